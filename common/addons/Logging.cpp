#include "common/addons/Logging.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <string_view>

#include "common/platform/MessageSink.h"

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
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0;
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
  localtime_r(&now, &local);
  int written = std::snprintf(buffer, size, "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                              local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  if (CarriesPlace(kind)) {
    written += std::snprintf(buffer + written, size - written, " %s: [%s ID %d] (%s, line %d, %s()) ",
                             ProgramName().c_str(), LogKindName(kind), id, BaseName(sourceFile), line,
                             function ? function : "");
  } else {
    written += std::snprintf(buffer + written, size - written, " %s: [%s ID %d] ", ProgramName().c_str(),
                             LogKindName(kind), id);
  }
  return std::min<std::size_t>(written, size - 1);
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

const char* LogKindName(LogKind kind) {
  static constexpr std::array<const char*, 6> names = {"DEBUG", "INFO", "NOTICE", "WARNING", "ERROR", "TRACE"};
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
  char buffer[kLineBufferSize];
  std::size_t length = FormatHeader(buffer, sizeof buffer, kind, id, sourceFile, line, function);
  // Leave room for the newline; an over-long text is cut.
  const int text = std::vsnprintf(buffer + length, sizeof buffer - length - 1, format, arguments);
  if (text > 0) length = std::min(length + text, sizeof buffer - 2);
  buffer[length++] = '\n';
  buffer[length] = '\0';

  WriteToDestination(destination, std::string_view(buffer, length), function ? function : "");
  if (showBox && destination != LogDestination::Nowhere) {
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
  std::exit(1);
}

void LogPlain(LogDestination destination, const char* sourceFile, const char* format, ...) {
  char buffer[kPlainBufferSize];
  va_list arguments;
  va_start(arguments, format);
  const int text = std::vsnprintf(buffer, sizeof buffer, format, arguments);
  va_end(arguments);
  if (text < 0) return;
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
  if (_loglevel >= 1) Log(LogDestination::EngineLog, false, LogKind::Trace, 2012, FWN_HERE, "exiting %s()", "SetLogLevel");
}


FunctionTrace::FunctionTrace(TraceDepth depth, const char* sourceFile, int line, const char* function)
    : depth_(depth), sourceFile_(sourceFile), line_(line), function_(function) {
  const TraceIds ids = IdsOf(depth_);
  if (_loglevel >= ids.threshold) {
    Log(LogDestination::EngineLog, false, LogKind::Trace, ids.entering, sourceFile_, line_, function_,
        "entering %s()", function_);
  }
}

FunctionTrace::~FunctionTrace() {
  const TraceIds ids = IdsOf(depth_);
  if (_loglevel >= ids.threshold) {
    Log(LogDestination::EngineLog, false, LogKind::Trace, ids.exiting, sourceFile_, line_, function_,
        "exiting %s()", function_);
  }
}
