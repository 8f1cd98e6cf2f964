#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/addons/Logging.h"

// Names of the running program, taken from its executable by ExeBaseName.
struct ExecutableNames {
  std::string programName;  // the file name with its extension, written in every log line
  std::string gameKey;      // the file name without its extension: the settings file's name
};

// Splits an executable's path: the text after the last '/' is the program name, and that
// name up to its last full stop is the game key.
ExecutableNames SplitExecutablePath(std::string_view path);

// Takes the names from the running executable, makes the program name the log lines'
// program and remembers the game key.
void ExeBaseName();
const std::string& GameKey();
void SetGameKey(const std::string& key);

// The game home: the folder the program started in; most game files are relative to it.
const std::string& GameHome();
void SetGameHome(const std::string& folder);

// The path of a game file, relative to the game home, or why its name was refused.
struct GameFilePath {
  std::string path;   // empty when refused, and for an empty name
  std::string error;  // empty when the name was accepted
  bool ok() const { return error.empty(); }
};

// "<folder>/<name>" for a plain name; a name that holds a '/' already names its folder and
// is kept as it is. Names come from scenario, battle, map and turn files, so nothing may
// reach outside the game home: absolute names and ".." parts are refused.
GameFilePath GameFile(std::string_view folder, std::string_view name);

// Where an existing file is: the path itself when it exists from the current folder,
// else the path under the game home (the current folder may have changed since start-up).
std::optional<std::string> LocateFile(std::string_view path);
bool FileExists(std::string_view path);

// Each backslash becomes a line break (CR LF), and one blank right after a break is dropped.
std::string ExpandLineBreaks(std::string_view text);

// True for one optionally negative decimal integer with white space around it and,
// between the sign and the digits; never between two digits.
bool IsInteger(std::string_view text);

// What every message box of the program writes around itself: "entering MessageBoxX()"
// and "exiting MessageBoxX()" at log level 5 or more, and the auto-scroll pause just
// before and just after the box at level 2 or more. Made before the box is shown and
// destroyed once the player has closed it.
class MessageBoxTrace {
public:
  MessageBoxTrace();
  ~MessageBoxTrace();
  MessageBoxTrace(const MessageBoxTrace&) = delete;
  MessageBoxTrace& operator=(const MessageBoxTrace&) = delete;

private:
  FunctionTrace trace_;
};

// Shows the text in a box with the caption and waits until the player closes it.
void MessageBoxX(const std::string& text, const std::string& caption);
