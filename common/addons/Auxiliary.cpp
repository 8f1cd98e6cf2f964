/*
 * Keeps the program's game key and home folder, builds and finds game file paths, and offers text
 * helpers and a logged message box. ExeBaseName derives the key from the running executable, while
 * the home stays empty until SetGameHome is called. GameFile only checks a name and joins it to
 * its folder without looking at the disk; LocateFile does the looking and falls back to the home
 * folder. The key and the home are plain shared strings without a lock.
 */
#include "common/addons/Auxiliary.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "common/addons/AutoScrollPause.h"
#include "common/addons/Logging.h"
#include "common/addons/MessageNames.h"
#include "common/platform/MessageSink.h"

namespace {

// A function-local static is built on first use, so the key can be set or read even while other
// files' globals are still being initialised.
std::string& GameKeyText() {
  static std::string key;
  return key;
}

std::string& GameHomeText() {
  static std::string home;
  return home;
}

// Compares whole path parts, so "maps/../x" is caught while a name such as "a..b" passes.
bool HasParentStep(std::string_view name) {
  const std::filesystem::path path(name);
  for (const auto& part : path) {
    if (part == "..") return true;
  }
  return false;
}

// Why a name from a file may not be used, or the empty text when it may.
std::string ConfinementError(std::string_view name) {
  const std::string quoted = QuotedName(name);
  // front() needs a non-empty name; GameFile returns before this check when the name is empty.
  if (name.front() == '/') return "the file name " + quoted + " is absolute; game files must lie in the game folder";
  if (HasParentStep(name)) return "the file name " + quoted + " leaves the game folder through \"..\"";
  return {};
}

// The error_code overload does not throw: a path that cannot be examined counts as absent.
bool Exists(const std::filesystem::path& path) {
  std::error_code ignored;
  return std::filesystem::exists(path, ignored);
}

// The cast matters for bytes above 127: where char is signed they are negative, which std::isspace
// does not accept.
bool IsSpace(char c) {
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

bool IsDigit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

constexpr char kMessageBoxName[] = "MessageBoxX";
constexpr int kMessageBoxDebugLevel = 2;

void LogAutoScrollPause() {
  if (_loglevel < kMessageBoxDebugLevel) return;
  Log(LogDestination::EngineLog, false, LogKind::Debug, kLogIdDebug, __FILE__, __LINE__, kMessageBoxName,
      "in %s(), _pause_auto_scrollX %d", kMessageBoxName, _pause_auto_scrollX ? 1 : 0);
}

}  // namespace

// The folder is cut off first, so full stops in folder names do not count: "/opt/a.b/game.v2.bin"
// gives the program name "game.v2.bin" and the key "game.v2".
ExecutableNames SplitExecutablePath(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  const std::string_view program = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = program.find_last_of('.');
  return {std::string(program), std::string(dot == std::string_view::npos ? program : program.substr(0, dot))};
}

void ExeBaseName() {
  std::error_code error;
  // On Linux this link names the running executable. When it cannot be read, "fwn1" serves as both
  // program name and game key.
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  const ExecutableNames names = SplitExecutablePath(error ? "fwn1" : executable.string());
  SetLogProgramName(names.programName);
  SetGameKey(names.gameKey);
}

const std::string& GameKey() {
  return GameKeyText();
}

void SetGameKey(const std::string& key) {
  GameKeyText() = key;
}

const std::string& GameHome() {
  return GameHomeText();
}

void SetGameHome(const std::string& folder) {
  GameHomeText() = folder;
}

// An empty name returns an empty path and an empty error, so ok() is true for it; callers that
// need a file must test the path as well. With the folder "maps", "a.map" becomes "maps/a.map" and
// "other/a.map" stays as it is.
GameFilePath GameFile(std::string_view folder, std::string_view name) {
  if (name.empty()) {
    Log(LogDestination::EngineLog, false, LogKind::Debug, kLogIdDebug, FWN_HERE, "in %s(), file is empty string",
        "GameFile");
    return {};
  }
  if (std::string error = ConfinementError(name); !error.empty()) return {{}, std::move(error)};
  if (name.find('/') != std::string_view::npos || folder.empty()) return {std::string(name), {}};
  return {std::string(folder) + "/" + std::string(name), {}};
}

std::optional<std::string> LocateFile(std::string_view path) {
  if (path.empty()) return std::nullopt;
  if (Exists(path)) return std::string(path);
  // An absolute path has had its one chance above; putting the home in front of it would name a
  // different file.
  if (GameHome().empty() || path.front() == '/') return std::nullopt;
  std::string underHome = GameHome() + "/" + std::string(path);
  if (Exists(underHome)) return underHome;
  return std::nullopt;
}

bool FileExists(std::string_view path) {
  return LocateFile(path).has_value();
}

// Only the first blank after a break goes: a backslash, two blanks and "b" give CR LF, one blank
// and "b". The blank often follows the backslash in the source text and would otherwise indent the
// new line.
std::string ExpandLineBreaks(std::string_view text) {
  std::string expanded;
  expanded.reserve(text.size() + 8);
  bool justBroke = false;
  for (const char c : text) {
    if (c == '\\') {
      expanded += "\r\n";
      justBroke = true;
    } else if (c == ' ' && justBroke) {
      justBroke = false;
    } else {
      expanded += c;
      justBroke = false;
    }
  }
  return expanded;
}

// Checks the form only, not the range, so a number too long for an int still passes. " - 12 " is
// accepted; "1 2", "+5", "--5", a lone "-" and the empty text are not.
bool IsInteger(std::string_view text) {
  bool seenDigit = false;
  bool seenSign = false;
  bool spaceAfterDigit = false;
  for (const char c : text) {
    if (IsSpace(c)) {
      // White space before the first digit leaves this false; after a digit it makes a further
      // digit an error.
      spaceAfterDigit = seenDigit;
    } else if (IsDigit(c)) {
      if (spaceAfterDigit) return false;
      seenDigit = true;
    } else if (c == '-' && !seenSign && !seenDigit) {
      seenSign = true;
    } else {
      return false;
    }
  }
  return seenDigit;
}

// The member trace_ is built before this body and destroyed after the destructor's body, so the
// two pause lines lie between the entering and exiting lines.
MessageBoxTrace::MessageBoxTrace() : trace_(TraceDepth::Detail, __FILE__, __LINE__, kMessageBoxName) {
  LogAutoScrollPause();
}

MessageBoxTrace::~MessageBoxTrace() { LogAutoScrollPause(); }

void MessageBoxX(const std::string& text, const std::string& caption) {
  // It has to be a named object: an unnamed temporary would be destroyed before ShowMessage runs.
  const MessageBoxTrace trace;
  ShowMessage(text, caption);
}
