/*
 * Checks the status text built from an AIStatusState, using one table of states and expected
 * suffixes; two helpers build each state from the defaults.
 */
#include "kvb/kvb/ai/AIStatusSuffix.h"

#include <gtest/gtest.h>

namespace {

// Only the exact delays 0, 500, 1000 and 2000 are expected to name a speed; 750 gives no text.
AIStatusState Computer(int speed) {
  AIStatusState state;
  state.manualSide = false;
  state.speed = speed;
  return state;
}

// Works on a copy, so calls nest to set several flags and leave the shared default state
// unchanged.
AIStatusState With(AIStatusState state, bool AIStatusState::*flag, bool value) {
  state.*flag = value;
  return state;
}

TEST(AIStatusSuffixTest, NamesTheControlPauseAndSpeedOnlyWhileTheComputerPlays) {
  // Rows built from this set no speed yet expect Medium, so they rely on the default speed.
  const AIStatusState player;
  const struct {
    const char* name;
    AIStatusState state;
    const char* suffix;
  } cases[] = {
      {"the player's side", player, ""},
      {"the player's side, paused on the map",
       With(With(player, &AIStatusState::onMapResults, true), &AIStatusState::paused, true), ""},
      {"activated", With(player, &AIStatusState::activated, true), " (A/I Control) (Speed: Medium)"},
      {"e-mail turn of the computer", With(player, &AIStatusState::pbemAITurn, true), " (A/I Control) (Speed: Medium)"},
      {"computer side, top", Computer(0), " (Speed: Top)"},
      {"computer side, fast", Computer(500), " (Speed: Fast)"},
      {"computer side, slow", Computer(2000), " (Speed: Slow)"},
      {"computer side, another delay", Computer(750), ""},
      {"paused in the window", With(Computer(1000), &AIStatusState::paused, true), " (Speed: Medium)"},
      {"paused on the map",
       With(With(Computer(1000), &AIStatusState::paused, true), &AIStatusState::onMapResults, true),
       " (Paused) (Speed: Medium)"},
  };
  for (const auto& c : cases) EXPECT_EQ(AIStatusSuffix(c.state), c.suffix) << c.name;
}

}  // namespace
