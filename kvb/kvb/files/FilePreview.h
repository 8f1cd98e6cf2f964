#pragma once

#include <iosfwd>
#include <string>

#include "kvb/src/remote/ModemMode.h"

// What the file selection dialog shows of the selected file.
struct FilePreview {
  std::string title;
  std::string turns;        // the scenario's last turn
  std::string designer;     // for a new scenario only
  std::string description;  // for a new scenario only; line breaks as CR LF
};

inline constexpr const char* kEncryptedTitle = "*** Encrypted ***";

// Reads the preview from a scenario or battle file with the game's own header reader.
// An old e-mail or hot-seat game starts with its section header, and a scrambled one
// shows as encrypted, without turns; an old network host's game shows nothing (it is
// scrambled whole). Whatever cannot be read stays empty.
FilePreview ReadFilePreview(std::istream& in, ModemMode mode, bool newScenario);

// The same for a file the list names (see ListedFilePath); empty when it cannot be opened.
FilePreview ReadListedFilePreview(const std::string& name, ModemMode mode, bool newScenario);
