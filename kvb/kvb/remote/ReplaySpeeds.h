#pragma once

#include <array>
#include <string_view>

#include "kvb/kvb/menus/CommandIds.h"
#include "kvb/src/remote/ReplayPacing.h"

// A replay speed: the command that chooses it (shared with the computer opponent's speeds),
// its pauses after a move or order, a fire and a melee in milliseconds, and the status
// line's suffix that names it.
struct ReplaySpeed {
  int command;
  int movePause;
  int firePause;
  int meleePause;
  std::string_view suffix;
};

inline constexpr std::array<ReplaySpeed, 4> kReplaySpeeds{{
    {kCmdSpeedNoDelay, 25, 200, 500, " (Replay: Top Speed)"},
    {kCmdSpeedHalfSecond, 50, 400, 1000, " (Replay: Fast Speed)"},
    {kCmdSpeedOneSecond, ReplayPacing::kMovePause, ReplayPacing::kFirePause, ReplayPacing::kMeleePause,
     " (Replay: Medium Speed)"},  // the pauses a replay starts with
    {kCmdSpeedTwoSeconds, 600, 800, 2000, " (Replay: Slow Speed)"},
}};

inline constexpr std::string_view kReplayPausedSuffix = " (Replay: Paused)";
