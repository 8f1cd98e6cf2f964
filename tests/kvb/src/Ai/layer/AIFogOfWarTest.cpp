/*
 * Checks what fog of war does to a side played by the computer: the other side learns of its units
 * only through the spotted grid. The fixture builds the game first and then turns fog on for side
 * 1, in side 0's turn at noon. HasUnits combines that flag with what side 0 has spotted, so the
 * tests change one or the other and ask again. The last test lets a real move fill the grid
 * instead.
 */
#include <gtest/gtest.h>

#include "kvb/src/Ai/layer/AI.h"
#include "kvb/src/Units/state/UnitState.h"
#include "tests/kvb/src/Ai/AiTestCosts.h"
#include "tests/support/FogOfWarGameTest.h"

namespace {

// The League (side 1) is played by the computer with fog of war.
class FogOfWarTest : public FogOfWarGameTest {
protected:
  FogOfWarTest() { builder.Parameters(LandCostsOne); }

  void BuildWithTheLeagueUnseen() {
    Build();
    game->SetAutomaticWithFow(1, true);
    game->turnState.side = 0;
    AtHour(*game, 12);
  }
};

// The opponent query looks at the other side's flag, so with only side 1 fogged it is true for
// side 0 alone. Sides -1 and 2 answer false and change nothing when set.
TEST_F(FogOfWarTest, TheFlagsAnswerPerSideAndForTheOpponent) {
  BuildWithTheLeagueUnseen();
  EXPECT_FALSE(game->IsAutomaticWithFow(0));
  EXPECT_TRUE(game->IsAutomaticWithFow(1));
  EXPECT_TRUE(game->IsOpponentAutomaticWithFow(0));
  EXPECT_FALSE(game->IsOpponentAutomaticWithFow(1));
  for (const int side : {-1, 2}) {
    EXPECT_FALSE(game->IsAutomaticWithFow(side)) << side;
    EXPECT_FALSE(game->IsOpponentAutomaticWithFow(side)) << side;
  }
  game->SetAutomaticWithFow(-1, true);
  game->SetAutomaticWithFow(2, true);
  EXPECT_FALSE(game->IsAutomaticWithFow(0)) << "a side outside 0 and 1 sets nothing";
}

TEST_F(FogOfWarTest, TheComputersUnitsAreThereOnlyOnceTheEnemySpottedThem) {
  builder.Unit(oob::kMilitia, {6, 5}).Unit(oob::kSpearmen, {2, 2});
  BuildWithTheLeagueUnseen();
  // The grid is indexed by the observing side, then x and y. A 2 still hides the hex and a 1
  // reveals it.
  game->spotted[0][6][5] = 2;
  EXPECT_FALSE(game->HasUnits(6, 5)) << "seen from afar is not enough";
  EXPECT_TRUE(game->HasUnits(2, 2)) << "the side without fog";
  game->spotted[0][6][5] = 1;
  EXPECT_TRUE(game->HasUnits(6, 5));
  game->SetAutomaticWithFow(1, false);
  game->spotted[0][6][5] = 0;
  EXPECT_TRUE(game->HasUnits(6, 5)) << "without fog of war";
  EXPECT_FALSE(game->HasUnits(7, 5)) << "an empty hex";
}

TEST_F(FogOfWarTest, AHexOfCapturedUnitsOnlyBelongsToNoSideAndStaysThere) {
  builder.Unit(oob::kMangonel, {4, 4}, {.state = kUncrewed});
  BuildWithTheLeagueUnseen();
  // With both sides fogged, the hex would be hidden if it counted as either side's; HexSide gives
  // -1, so neither flag applies.
  game->SetAutomaticWithFow(0, true);
  ASSERT_EQ(game->HexSide(4, 4, 0), -1);
  EXPECT_TRUE(game->HasUnits(4, 4));
}

TEST_F(FogOfWarTest, AnEnemyNextToAMoveBecomesKnown) {
  // Night: nothing is seen from afar, only what the moving spearmen touch.
  builder.Unit(oob::kSpearmen, {2, 4}).Unit(oob::kMilitia, {4, 4});
  BuildWithTheLeagueUnseen();
  AtHour(*game, 23);
  ASSERT_EQ(game->spotted[0][4][4], 0);
  int positions[] = {1};
  int count = 1;
  bool moved = false;
  CharString report;
  CharString ladderReport;
  // The move ends at 3,4, one step from the militia at 4,4, which turns that hex's entry from 0 to
  // 1.
  const CharString refusal = game->TryMove(moved, 2, 4, 3, 4, positions, count, report, ladderReport);
  ASSERT_TRUE(moved) << refusal.str();
  EXPECT_EQ(game->spotted[0][4][4], 1);
  EXPECT_TRUE(game->HasUnits(4, 4));
}

}  // namespace
