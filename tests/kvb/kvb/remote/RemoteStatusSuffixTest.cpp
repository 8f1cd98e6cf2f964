/*
 * Checks the words added to the status line for the state of remote play and of replays. Three
 * small builders compose a state, and one table pairs states with the expected suffix. The table
 * also fixes which condition wins when several hold.
 */
#include "kvb/kvb/remote/RemoteStatusSuffix.h"

#include <gtest/gtest.h>

namespace {

RemoteStatusState Mode(ModemMode mode, bool localTurn = true) {
  RemoteStatusState state;
  state.mode = mode;
  state.localTurn = localTurn;
  return state;
}

// Starts from Mode with the local player's turn, so a hot seat replay would read "Local Control"
// if the replay did not take precedence.
RemoteStatusState Replay(ModemMode mode, int movePause, bool paused = false) {
  RemoteStatusState state = Mode(mode);
  state.replaying = true;
  state.movePause = movePause;
  state.paused = paused;
  return state;
}

// Takes a copy, so it can wrap the result of either builder.
RemoteStatusState Completed(RemoteStatusState state) {
  state.completed = true;
  return state;
}

TEST(RemoteStatusSuffixTest, NamesControlOutsideReplaysAndTheSpeedDuringThem) {
  // Completed beats a replay, and paused beats the speed. Speeds match by exact pause: 25 is top
  // speed, while 30 gives no suffix.
  const struct {
    const char* name;
    RemoteStatusState state;
    const char* suffix;
  } cases[] = {
      {"alone", Mode(ModemMode::None), ""},
      {"recording", Mode(ModemMode::Record, false), ""},
      {"hot seat, own turn", Mode(ModemMode::HotSeat), " (Local Control)"},
      {"e-mail, the opponent's turn", Mode(ModemMode::PlayByEmail, false), " (Remote Control)"},
      {"handed over, own turn", Completed(Mode(ModemMode::PlayByEmail)), " (Completed)"},
      {"handed over, during a replay", Completed(Replay(ModemMode::PlayByEmail, 25)), " (Completed)"},
      {"replay at top speed", Replay(ModemMode::None, 25), " (Replay: Top Speed)"},
      {"replay at fast speed", Replay(ModemMode::HotSeat, 50), " (Replay: Fast Speed)"},
      {"replay at medium speed", Replay(ModemMode::None, 300), " (Replay: Medium Speed)"},
      {"replay at slow speed", Replay(ModemMode::None, 600), " (Replay: Slow Speed)"},
      {"replay at no known speed", Replay(ModemMode::None, 30), ""},
      {"paused replay", Replay(ModemMode::None, 25, true), " (Replay: Paused)"},
  };
  for (const auto& each : cases) EXPECT_EQ(RemoteStatusSuffix(each.state), each.suffix) << each.name;
}

}  // namespace
