#pragma once

#include <string>

#include "kvb/src/remote/ModemMode.h"

// What the remote-play layer adds to the status line.
struct RemoteStatusState {
  ModemMode mode = ModemMode::None;
  bool completed = false;  // the e-mail turn has been handed over
  bool replaying = false;
  bool paused = false;    // the replay is paused
  int movePause = 300;    // the replay's pause after a move, which names its speed
  bool localTurn = true;  // the local side is the phasing side
};

inline constexpr const char* kCompletedSuffix = " (Completed)";
inline constexpr const char* kLocalControlSuffix = " (Local Control)";
inline constexpr const char* kRemoteControlSuffix = " (Remote Control)";

// " (Completed)" once the e-mail turn is handed over; outside replays nothing when playing
// alone or recording, else who has control; during a replay its speed or " (Replay:
// Paused)", nothing for a pause of no known speed.
std::string RemoteStatusSuffix(const RemoteStatusState& state);
