#pragma once

#include <cstdarg>
#include <string>
#include <string_view>

// Where a log line goes.
enum class LogDestination {
  StandardError = 0,
  ErrorLog = 1,  // every line written here also goes to the engine log
  EngineLog = 2,
  AiLog = 3,
  Nowhere = 5,  // formatted and discarded; never shown in a box
  PathLog = 6,
};

// The kind of a line; Debug, Error and Trace lines carry the caller's place.
enum class LogKind { Debug = 0, Info = 1, Notice = 2, Warning = 3, Error = 4, Trace = 5 };

// Message numbers of the lines every subsystem writes.
enum LogId : int {
  kLogIdDebug = 0,
  kLogIdInfo = 1,
  kLogIdFileNotFound = 100,
  kLogIdFileOpen = 102,
  kLogIdFileClose = 103,
  kLogIdSoundFileUnreadable = 107,
  kLogIdFileWrite = 108,
  kLogIdOutOfMemory = 200,
  kLogIdSoundEngine = 800,
  kLogIdFileData = 1000,
  kLogIdWindowPlacement = 1020,
  kLogIdObjectiveValue = 1030,
};

// The caller's place, for the three trailing place arguments of Log. The function comes as
// the compiler's full signature; lines show its qualified name (QualifiedFunctionName).
#define FWN_HERE __FILE__, __LINE__, __PRETTY_FUNCTION__

// The qualified name of the calling function, for texts that name it ("in %s(), ...").
#define FWN_FUNCTION_NAME QualifiedFunctionName(__PRETTY_FUNCTION__).c_str()

// The qualified name in a function's full signature: "XCData::XCData" for
// "XCData::XCData(long int, const CharString&)", "Count::Sum" for
// "int Count::Sum(int) const [with T = int]". Anonymous namespaces are left out; a name
// without a signature ("SetLogLevel", "Objective::Value") comes back as it is.
std::string QualifiedFunctionName(std::string_view signature);

// The program's log level: callers test it before writing their traces and debug lines.
extern int _loglevel;
// The level of the computer opponent's and the path solver's traces.
extern int _ai_loglevel;

const char* LogKindName(LogKind kind);

// Points the four log files at "<gameHome>/Logs/<name>". The folder is created
// when a line is first written to it.
void SetLogFolder(const std::string& gameHome);
std::string LogFilePath(LogDestination destination);

// The program name written in every line (the executable's base name).
void SetLogProgramName(const std::string& name);
const std::string& LogProgramName();

// Writes one time-stamped line, and shows it to the player when showBox is set.
void Log(LogDestination destination, bool showBox, LogKind kind, int id, const char* sourceFile, int line,
         const char* function, const char* format, ...) __attribute__((format(printf, 8, 9)));

void logit(LogDestination destination, bool showBox, LogKind kind, int id, const char* sourceFile, int line,
           const char* function, const char* format, va_list arguments) __attribute__((format(printf, 8, 0)));

// Log, then end the program with exit code 1.
[[noreturn]] void LogAndExit(LogDestination destination, bool showBox, LogKind kind, int id,
                             const char* sourceFile, int line, const char* function, const char* format, ...)
    __attribute__((format(printf, 8, 9)));

// Writes the formatted text alone: no time stamp, no header, no newline of its own.
// Texts longer than 255 characters are cut.
void LogPlain(LogDestination destination, const char* sourceFile, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

void SetLogLevel(int newLevel);

// How deep a function sits, which decides the level its entry and exit traces need.
enum class TraceDepth {
  Framework,       // level 1, ids 2011/2012
  Detail,          // level 5, ids 2021/2022
  ObjectiveValue,  // level 7, ids 2041/2042
};

// Writes "entering %s()" when made and "exiting %s()" when destroyed, with the function's
// qualified name, when the log level reaches the depth's threshold.
class FunctionTrace {
public:
  FunctionTrace(TraceDepth depth, const char* sourceFile, int line, const char* function);
  ~FunctionTrace();
  FunctionTrace(const FunctionTrace&) = delete;
  FunctionTrace& operator=(const FunctionTrace&) = delete;

private:
  TraceDepth depth_;
  const char* sourceFile_;
  int line_;
  const char* function_;
};

#define FWN_TRACE_FUNCTION(depth) FunctionTrace functionTrace_(depth, FWN_HERE)
