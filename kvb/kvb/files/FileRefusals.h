#pragma once

#include <optional>
#include <string>

#include "kvb/src/remote/ModemMode.h"

// The File menu's commands that change or hand over the open game.
enum class FileCommand { New, Open, Save, Selection, Snapshot };

// What the refusals look at, as the frame knows it when the command comes.
struct FileCommandState {
  bool campaign = false;          // the frame runs one battle of a campaign
  bool keyPending = false;        // a network host waits for the caller's key
  ModemMode mode = ModemMode::None;
  bool saveDisabled = false;  // the e-mail game forbids saving while the player has the turn
  bool replaying = false;
  bool localControl = true;
  bool pbemAiTurn = false;        // this computer plays the computer's part of an e-mail turn
  bool aiActive = false;          // the computer opponent is running its steps
};

// The status-line text that refuses the command, tests in a fixed order; none when the
// command may run.
std::optional<std::string> FileCommandRefusal(FileCommand command, const FileCommandState& state);
