/*
 * Picks the status line's suffix by the order of its tests: completion hides all else, a replay
 * hides who has control, and a pause hides the speed.
 */
#include "kvb/kvb/remote/RemoteStatusSuffix.h"

#include <algorithm>

#include "kvb/kvb/remote/ReplaySpeeds.h"

std::string RemoteStatusSuffix(const RemoteStatusState& state) {
  if (state.completed) return kCompletedSuffix;
  if (!state.replaying) {
    if (state.mode == ModemMode::None || state.mode == ModemMode::Record) return {};
    return state.localTurn ? kLocalControlSuffix : kRemoteControlSuffix;
  }
  if (state.paused) return std::string(kReplayPausedSuffix);
  // A speed is recognised by its move pause alone, so these must stay distinct in the table: 50
  // gives the fast speed's suffix, 75 gives none.
  const auto speed = std::find_if(kReplaySpeeds.begin(), kReplaySpeeds.end(),
                                  [&state](const ReplaySpeed& each) { return each.movePause == state.movePause; });
  return speed == kReplaySpeeds.end() ? std::string() : std::string(speed->suffix);
}
