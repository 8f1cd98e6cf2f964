/*
 * Turns printf-style calls into time-stamped lines and appends them to log files or standard
 * error. Log and LogAndExit hand their arguments to logit, which shortens the function signature,
 * builds header and text in one stack buffer and passes the line to WriteToDestination; LogPlain
 * goes there directly, without a header. One mutex covers the writing. The file paths are shared
 * state set by SetLogFolder; until it has run they are empty and lines meant for files are
 * dropped. Log does not test _loglevel itself: that is left to its callers, as FunctionTrace does.
 */
#include "common/addons/Logging.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <string_view>

#include "common/platform/MessageSink.h"

// Starts below the lowest trace threshold, 1, so FunctionTrace writes nothing until the level is
// raised.
int _loglevel = 0;
int _ai_loglevel = 0;

namespace {

constexpr std::size_t kLineBufferSize = 16384;
constexpr std::size_t kPlainBufferSize = 256;

struct LogFiles {
  std::string error;
  std::string engine;
  std::string ai;
  std::string path;
};

// A function-local static is built on first use, so code that logs while other static objects are
// being initialised still finds it constructed.
LogFiles& Files() {
  static LogFiles files;
  return files;
}

std::string& ProgramName() {
  static std::string name = "fwn1";
  return name;
}

// Lines may come from the sound thread as well as the interface thread.
std::mutex& WriteMutex() {
  static std::mutex mutex;
  return mutex;
}

// Returns a pointer into the given path, not a copy, so the result lives only as long as the path.
// "common/addons/Logging.cpp" gives "Logging.cpp".
const char* BaseName(const char* path) {
  if (!path) return "";
  const std::string_view view(path);
  const std::size_t slash = view.find_last_of("/\\");
  return slash == std::string_view::npos ? path : path + slash + 1;
}

bool CarriesPlace(LogKind kind) {
  return kind == LogKind::Debug || kind == LogKind::Error || kind == LogKind::Trace;
}

void ReportToStderr(const char* message, std::string_view text) {
  std::fprintf(stderr, "%s\n", message);
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

// Appends the text to the file, creating the log folder when it is missing.
// A file that cannot be written is reported on standard error with the text,
// and the program goes on: losing a log line must not end a game.
void AppendToFile(const std::string& path, std::string_view text, const char* caller) {
  if (path.empty()) return;
  FILE* file = std::fopen(path.c_str(), "a");
  if (!file) {
    // The error is ignored because the second fopen decides whether the folder can be used.
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    file = std::fopen(path.c_str(), "a");
  }
  char message[1024];
  if (!file) {
    std::snprintf(message, sizeof message, "in %s() (called from %s()): %s file open error", "logit", caller,
                  path.c_str());
    ReportToStderr(message, text);
    return;
  }
  // fwrite may only fill the stream's buffer, so a full disk can first show up in fflush.
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0;
  // fclose stands first in the condition so that the file is closed even when the write failed.
  if (std::fclose(file) != 0 || !written) {
    std::snprintf(message, sizeof message, "in %s(): %s file close error", "logit", path.c_str());
    ReportToStderr(message, text);
  }
}

void WriteToDestination(LogDestination destination, std::string_view text, const char* caller) {
  const std::lock_guard<std::mutex> lock(WriteMutex());
  const LogFiles& files = Files();
  switch (destination) {
    case LogDestination::StandardError:
      std::fwrite(text.data(), 1, text.size(), stderr);
      std::fflush(stderr);
      break;
    case LogDestination::ErrorLog:
      AppendToFile(files.error, text, caller);
      AppendToFile(files.engine, text, caller);
      break;
    case LogDestination::EngineLog:
      AppendToFile(files.engine, text, caller);
      break;
    case LogDestination::AiLog:
      AppendToFile(files.ai, text, caller);
      break;
    case LogDestination::PathLog:
      AppendToFile(files.path, text, caller);
      break;
    case LogDestination::Nowhere:
      break;
  }
}

// Formats the time stamp and header of a line into the buffer; returns the characters written.
std::size_t FormatHeader(char* buffer, std::size_t size, LogKind kind, int id, const char* sourceFile, int line,
                         const char* function) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // The header is formatted before the write lock is taken, so each call needs its own struct;
  // localtime would share one between threads.
  localtime_r(&now, &local);
  int written = std::snprintf(buffer, size, "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                              local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  if (CarriesPlace(kind)) {
    written += std::snprintf(buffer + written, size - written, " %s: [%s ID %d] (%s, line %d, %s()) ",
                             ProgramName().c_str(), LogKindName(kind), id, BaseName(sourceFile), line, function);
  } else {
    written += std::snprintf(buffer + written, size - written, " %s: [%s ID %d] ", ProgramName().c_str(),
                             LogKindName(kind), id);
  }
  // snprintf returns the length it wanted, not what fitted, so the result is capped at the index
  // of the terminator.
  return std::min<std::size_t>(written, size - 1);
}

constexpr std::string_view kOperator = "operator";

bool IsNameCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// True when the keyword "operator" begins at `at` (and is not part of a longer name).
bool IsOperatorAt(std::string_view signature, std::size_t at) {
  if (!signature.substr(at).starts_with(kOperator)) return false;
  const std::size_t after = at + kOperator.size();
  return (at == 0 || !IsNameCharacter(signature[at - 1])) &&
         (after == signature.size() || !IsNameCharacter(signature[after]));
}

// Where the name of a signature ends: at its parameter list, the first '(' outside template
// arguments, or past an operator's own symbols ("operator()", "operator<").
std::size_t NameEnd(std::string_view signature) {
  // Template brackets raise the depth, so a '(' inside them does not end the name. In "int
  // Count::Sum(int) const" the '(' at index 14 ends it, leaving "int Count::Sum", from which
  // NameStart drops the first 4 characters.
  int depth = 0;
  for (std::size_t i = 0; i < signature.size(); ++i) {
    if (IsOperatorAt(signature, i)) {
      const std::size_t symbol = i + kOperator.size();
      // The parentheses of "operator()" belong to the name and are stepped over. For other
      // operators the search starts behind the keyword, so the '<' of "operator<" is not counted
      // as a template bracket.
      return signature.substr(symbol).starts_with("()") ? symbol + 2 : signature.find('(', symbol);
    }
    const char c = signature[i];
    if (c == '<') ++depth;
    if (c == '>') --depth;
    if (c == '(' && depth == 0) return i;
  }
  return signature.size();
}

// Where the name begins: after the return type, the last blank outside template
// arguments (an operator's name keeps its own blank, as in "operator new").
std::size_t NameStart(std::string_view name) {
  std::size_t start = 0;
  int depth = 0;
  for (std::size_t i = 0; i < name.size() && !IsOperatorAt(name, i); ++i) {
    if (name[i] == '<') ++depth;
    if (name[i] == '>') --depth;
    if (name[i] == ' ' && depth == 0) start = i + 1;
  }
  return start;
}

void EraseAll(std::string& text, std::string_view part) {
  // After an erase the following text has moved up to the same position, so the next search starts
  // there and finds adjacent repeats.
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
}

struct TraceIds {
  int threshold;
  int entering;
  int exiting;
};

TraceIds IdsOf(TraceDepth depth) {
  switch (depth) {
    case TraceDepth::Framework: return {1, 2011, 2012};
    case TraceDepth::Detail: return {5, 2021, 2022};
    case TraceDepth::ObjectiveValue: return {7, 2041, 2042};
  }
  return {1, 2011, 2012};
}


}  // namespace

std::string QualifiedFunctionName(std::string_view signature) {
  // The compilers spell an anonymous namespace "{anonymous}" and "(anonymous namespace)".
  std::string plain(signature);
  EraseAll(plain, "{anonymous}::");
  // Both spellings must go before NameEnd runs: the '(' of this one would end the name too early.
  EraseAll(plain, "(anonymous namespace)::");
  const std::string_view name = std::string_view(plain).substr(0, NameEnd(plain));
  return std::string(name.substr(NameStart(name)));
}

const char* LogKindName(LogKind kind) {
  static constexpr std::array<const char*, 6> names = {"DEBUG", "INFO", "NOTICE", "WARNING", "ERROR", "TRACE"};
  // The enumerator's value is the index, so the names must stay in the order of LogKind; at()
  // throws for a value beyond 5.
  return names.at(static_cast<std::size_t>(kind));
}

void SetLogFolder(const std::string& gameHome) {
  const std::string folder = gameHome + "/Logs/";
  Files() = {folder + "error.log", folder + "engine.log", folder + "ai.log", folder + "path.log"};
}

std::string LogFilePath(LogDestination destination) {
  const LogFiles& files = Files();
  switch (destination) {
    case LogDestination::ErrorLog: return files.error;
    case LogDestination::EngineLog: return files.engine;
    case LogDestination::AiLog: return files.ai;
    case LogDestination::PathLog: return files.path;
    default: return {};
  }
}

void SetLogProgramName(const std::string& name) {
  ProgramName() = name;
}

const std::string& LogProgramName() {
  return ProgramName();
}

void logit(LogDestination destination, bool showBox, LogKind kind, int id, const char* sourceFile, int line,
           const char* function, const char* format, va_list arguments) {
  const std::string caller = QualifiedFunctionName(function ? function : "");
  char buffer[kLineBufferSize];
  std::size_t length = FormatHeader(buffer, sizeof buffer, kind, id, sourceFile, line, caller.c_str());
  // Leave room for the newline; an over-long text is cut.
  const int text = std::vsnprintf(buffer + length, sizeof buffer - length - 1, format, arguments);
  // vsnprintf returns the uncut length, so a longer text is capped at 16382: the newline then
  // lands there and the terminator in the last byte, 16383. A negative result, a formatting error,
  // leaves the header alone on the line.
  if (text > 0) length = std::min(length + text, sizeof buffer - 2);
  buffer[length++] = '\n';
  buffer[length] = '\0';

  WriteToDestination(destination, std::string_view(buffer, length), caller.c_str());
  if (showBox && destination != LogDestination::Nowhere) {
    // The write lock was released when WriteToDestination returned, so an open box does not hold
    // up lines from other threads. The box gets the line without its newline.
    ShowMessage(std::string(buffer, length - 1), LogKindName(kind));
  }
}

void Log(LogDestination destination, bool showBox, LogKind kind, int id, const char* sourceFile, int line,
         const char* function, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  logit(destination, showBox, kind, id, sourceFile, line, function, format, arguments);
  va_end(arguments);
}

void LogAndExit(LogDestination destination, bool showBox, LogKind kind, int id, const char* sourceFile, int line,
                const char* function, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  logit(destination, showBox, kind, id, sourceFile, line, function, format, arguments);
  va_end(arguments);
  // exit does not unwind the stack, so FunctionTrace objects in the callers write no "exiting"
  // line.
  std::exit(1);
}

void LogPlain(LogDestination destination, const char* sourceFile, const char* format, ...) {
  char buffer[kPlainBufferSize];
  va_list arguments;
  va_start(arguments, format);
  const int text = std::vsnprintf(buffer, sizeof buffer, format, arguments);
  va_end(arguments);
  if (text < 0) return;
  // A text of 300 characters returns 300 although 255 were stored; the smaller number is the one
  // written.
  const std::size_t length = std::min<std::size_t>(text, sizeof buffer - 1);
  WriteToDestination(destination, std::string_view(buffer, length), BaseName(sourceFile));
}

void SetLogLevel(int newLevel) {
  if (_loglevel >= 1) Log(LogDestination::EngineLog, false, LogKind::Trace, 2011, FWN_HERE, "entering %s()", "SetLogLevel");
  if (newLevel != _loglevel) {
    const int oldLevel = _loglevel;
    _loglevel = newLevel;
    Log(LogDestination::EngineLog, true, LogKind::Info, kLogIdInfo, FWN_HERE,
        "in %s(), old log level %d, new log level %d", "SetLogLevel", oldLevel, newLevel);
  }
  // The entry trace is decided by the old level and this one by the new, so going from 0 to 1 logs
  // an exit without an entry.
  if (_loglevel >= 1) Log(LogDestination::EngineLog, false, LogKind::Trace, 2012, FWN_HERE, "exiting %s()", "SetLogLevel");
}


// The pointers are kept, not copied, and are read again by the destructor, so both strings must
// outlive the object. FWN_HERE passes strings that last for the whole program.
FunctionTrace::FunctionTrace(TraceDepth depth, const char* sourceFile, int line, const char* function)
    : depth_(depth), sourceFile_(sourceFile), line_(line), function_(function) {
  const TraceIds ids = IdsOf(depth_);
  if (_loglevel >= ids.threshold) {
    Log(LogDestination::EngineLog, false, LogKind::Trace, ids.entering, sourceFile_, line_, function_,
        "entering %s()", QualifiedFunctionName(function_).c_str());
  }
}

// The level is tested afresh here, so a change during the traced function can leave an entry
// without its exit, or the reverse.
FunctionTrace::~FunctionTrace() {
  const TraceIds ids = IdsOf(depth_);
  if (_loglevel >= ids.threshold) {
    Log(LogDestination::EngineLog, false, LogKind::Trace, ids.exiting, sourceFile_, line_, function_,
        "exiting %s()", QualifiedFunctionName(function_).c_str());
  }
}
