#include "kvb/src/remote/TerminationBid.h"

#include <gtest/gtest.h>

#include <array>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/Units/state/TurnState.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "tests/kvb/src/remote/RemoteTestHelpers.h"

namespace {

// Puts the demo battle's first side and thresholds back when the test ends.
class BattleScope {
public:
  explicit BattleScope(Control& game)
      : game_(game), thresholds_(game.victoryThresholds), firstSide_(game.GetPdtTable()->general.firstSide) {}
  ~BattleScope() {
    game_.victoryThresholds = thresholds_;
    game_.GetPdtTable()->general.firstSide = firstSide_;
  }

private:
  Control& game_;
  std::array<int, 4> thresholds_;
  int firstSide_;
};

// The level counts the first side's points against the thresholds: at or below the first a
// major defeat, at or below the second a minor one, at or above the fourth a major victory,
// at or above the third a minor one, a draw between.
TEST(TerminationBid, TheCurrentLevelIsTheFirstSidesByTheThresholds) {
  Control& game = RemoteTestGame();
  const BattleScope scope(game);
  const int points = game.Victory()->total;
  const struct {
    std::array<int, 4> thresholds;
    int level;
  } cases[] = {
      {{points, points + 1, points + 2, points + 3}, 0},     {{points - 1, points, points + 2, points + 3}, 1},
      {{points - 2, points - 1, points + 1, points + 2}, 2}, {{points - 3, points - 2, points, points + 1}, 3},
      {{points - 3, points - 2, points - 1, points}, 4},
  };
  for (const auto& each : cases) {
    game.victoryThresholds = each.thresholds;
    for (const int firstSide : {0, 1}) {
      game.GetPdtTable()->general.firstSide = firstSide;
      const SideVictoryLevel current = CurrentVictoryLevel(game);
      EXPECT_EQ(current.side, firstSide);
      EXPECT_EQ(current.level, each.level) << "thresholds from " << each.thresholds[0] - points;
    }
  }
}

// The bid is made from the first side's point of view; the final level is Side A's.
TEST(TerminationBid, TheFinalLevelOfABidCountsFromSideA) {
  EXPECT_EQ(SideALevelOfBid(0, 3), 3);
  EXPECT_EQ(SideALevelOfBid(1, 3), 1);
  EXPECT_EQ(SideALevelOfBid(1, 0), 4);
  EXPECT_EQ(SideALevelOfBid(1, 2), 2);
  EXPECT_TRUE(IsBid(0));
  EXPECT_TRUE(IsBid(4));
  EXPECT_FALSE(IsBid(TurnStateLine::kNoBid));
  EXPECT_FALSE(IsBid(5));
}

// An accepted bid leaves the battle in the last phase of its last turn: the next advance ends
// it, at the time it was accepted.
TEST(TerminationBid, TheAcceptedBidLeavesTheBattleAtItsLastPhase) {
  Control& game = RemoteTestGame();
  const TurnState current = game.turnState;
  for (const int firstSide : {0, 1}) {
    const TurnState final = FinalTurnStateForBid(current, firstSide);
    EXPECT_EQ(final.side, 1 - firstSide);
    EXPECT_EQ(final.phase, kMeleePhase);
    EXPECT_EQ(final.turn, current.lastTurn);
    EXPECT_EQ(final.lastTurn, current.lastTurn);
    EXPECT_EQ(final.date, current.date);
    TurnState next = final;
    EXPECT_FALSE(next.Advance(firstSide, 30, TurnMode::Phases));
    EXPECT_FALSE(next.Advance(firstSide, 30, TurnMode::TurnsWithMeleePhase));
  }
}

}  // namespace
