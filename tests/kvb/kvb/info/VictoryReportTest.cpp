/*
 * Checks the end-of-game report that MakeVictoryReport() derives from a game's loss tables,
 * objectives, withdrawn units and rule flags. Each test writes its numbers straight into the built
 * game, makes a report and compares its fields. The fixture sets the four thresholds once, and
 * they decide the result text in the tests that follow. Loss points help the opponent, so a side's
 * own losses lower its total and the other side's raise it.
 */
#include "kvb/kvb/info/VictoryReport.h"

#include <gtest/gtest.h>

#include "kvb/src/Units/state/WithdrawnUnit.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "tests/support/FogOfWarGameTest.h"

namespace {

class VictoryReportTest : public FogOfWarGameTest {
protected:
  VictoryReportTest() {
    Build();
    // The thresholds are written into the game, so Build() has to come first. They split the
    // totals into -20 and below, -19 to -10, -9 to 9, 10 to 19, and 20 and above.
    game->victoryThresholds = {-20, -10, 10, 20};
  }

  void SetFirstSide(int side) { game->GetPdtTable()->general.firstSide = side; }
};

TEST_F(VictoryReportTest, LossesAndTheirPointsForEachSide) {
  game->lossCounts.At(LossKind::Infantry, 0) = 540;
  // The stored points are divided by 25 for infantry and cavalry: 540 * 5 = 2700 gives 108, and
  // 120 * 10 = 1200 gives 48.
  game->lossPoints.At(LossKind::Infantry, 0) = 540 * 5;  // points come in 25s
  game->lossCounts.At(LossKind::Cavalry, 1) = 120;
  game->lossPoints.At(LossKind::Cavalry, 1) = 120 * 10;
  game->lossCounts.At(LossKind::OtherArms, 1) = 2;
  game->lossPoints.At(LossKind::OtherArms, 1) = 30;
  game->lossCounts.At(LossKind::Supply, 0) = 15;
  // Dividing by 10 cuts the remainder, so 75 is reported as 7. The points of other arms and ships
  // are taken over undivided.
  game->lossPoints.At(LossKind::Supply, 0) = 75;  // points come in 10s
  game->lossCounts.At(LossKind::Ships, 1) = 1;
  game->lossPoints.At(LossKind::Ships, 1) = 40;

  const VictoryReport report = MakeVictoryReport(*game);

  const VictoryReport::SideLosses& a = report.sides[0];
  const VictoryReport::SideLosses& b = report.sides[1];
  EXPECT_EQ(a.caption, "Side A Losses");
  EXPECT_EQ(b.caption, "Side B Losses");
  EXPECT_EQ(a.infantry, 540);
  EXPECT_EQ(a.infantryPoints, 108);
  EXPECT_EQ(a.supply, 15);
  EXPECT_EQ(a.supplyPoints, 7);
  EXPECT_EQ(b.cavalry, 120);
  EXPECT_EQ(b.cavalryPoints, 48);
  EXPECT_EQ(b.ArtilleryText(), "2 / 0");
  EXPECT_EQ(b.artilleryPoints, 30);
  EXPECT_EQ(b.ships, 1);
  EXPECT_EQ(b.shipPoints, 40);
  EXPECT_EQ(report.firstSideName, "Side A");
  EXPECT_EQ(report.thresholds, (std::array<int, 4>{-20, -10, 10, 20}));
  // Side B lost 48 + 30 + 40 points, Side A 108 + 7.
  EXPECT_EQ(report.totalPoints, 118 - 115);
  // The total of 3 lies between the middle thresholds -10 and 10.
  EXPECT_EQ(report.result, "Draw");
  EXPECT_FALSE(report.leaderFields);
}

// The total counts for the first side: the other side's loss points less its own, plus
// the objective points; a total on a threshold reaches that threshold's level.
TEST_F(VictoryReportTest, TotalAndResultForTheFirstSide) {
  // The rows stand on both sides of the thresholds: 10 own points make -10, a minor defeat, while
  // 9 make -9, a draw. The last two rows make Side B the first side, so 12 points lost by Side A
  // become +12 for Side B.
  const struct {
    int firstSide;
    int sideAPoints;
    int sideBPoints;
    const char* result;
  } cases[] = {
      {0, 20, 0, "Side A Major Defeat"},  {0, 21, 0, "Side A Major Defeat"}, {0, 19, 0, "Side A Minor Defeat"},
      {0, 10, 0, "Side A Minor Defeat"},  {0, 9, 0, "Draw"},                 {0, 0, 9, "Draw"},
      {0, 0, 10, "Side A Minor Victory"}, {0, 0, 19, "Side A Minor Victory"}, {0, 0, 20, "Side A Major Victory"},
      {1, 0, 20, "Side B Major Defeat"},  {1, 12, 0, "Side B Minor Victory"},
  };
  for (const auto& c : cases) {
    SetFirstSide(c.firstSide);
    // Both sides' points are overwritten for each row, because the game is shared by the whole
    // loop and the values of the row before would still count.
    game->lossPoints.At(LossKind::OtherArms, 0) = c.sideAPoints;
    game->lossPoints.At(LossKind::OtherArms, 1) = c.sideBPoints;
    const VictoryReport report = MakeVictoryReport(*game);
    const int own = c.firstSide == 0 ? c.sideAPoints : c.sideBPoints;
    const int other = c.firstSide == 0 ? c.sideBPoints : c.sideAPoints;
    EXPECT_EQ(report.totalPoints, other - own) << c.result;
    EXPECT_EQ(report.result, c.result) << c.sideAPoints << " " << c.sideBPoints;
    EXPECT_EQ(report.firstSideName, c.firstSide == 0 ? "Side A" : "Side B");
  }
}

TEST_F(VictoryReportTest, ObjectivePointsAddToTheTotal) {
  Objective& objective = game->objectives[4][4];
  // The spearmen's nation belongs to Side A, the first side here, so holding the objective adds
  // its 15 points. Less the 3 points lost, the total is 12, inside the 10 to 19 of a minor
  // victory.
  objective.holder = ItemAt(oob::kSpearmen)->Nation();
  objective.kind = kPointObjective;
  objective.valueText = "15";
  objective.value = {15, 15};
  game->lossPoints.At(LossKind::OtherArms, 0) = 3;

  const VictoryReport report = MakeVictoryReport(*game);
  EXPECT_EQ(report.objectivePoints, 15);
  EXPECT_EQ(report.totalPoints, 15 - 3);
  EXPECT_EQ(report.result, "Side A Minor Victory");
}

// Leader casualties count only under their rule, and only then does the report show them.
TEST_F(VictoryReportTest, LeaderCasualtiesCountUnderTheirRule) {
  const WithdrawnUnit casualty(UnitOf(oob::kMorrow), {6, 1}, 0, false);
  game->withdrawnUnits.Append(casualty);
  // The expected value is asked of the game, so the test checks how the points are passed on and
  // not how a leader is valued.
  const int value = game->WithdrawnUnitValue(casualty);

  VictoryReport report = MakeVictoryReport(*game);
  EXPECT_FALSE(report.leaderFields);
  EXPECT_EQ(report.sides[1].leaders, 0);
  EXPECT_EQ(report.totalPoints, 0);

  // The casualty is already in the list; setting the flag alone changes the next report. Its value
  // counts as a loss of side 1 and so raises the total of side 0.
  game->ruleFlags.Set(OptionalRule::VictoryPointsForLeaderCasualties);
  report = MakeVictoryReport(*game);
  EXPECT_TRUE(report.leaderFields);
  EXPECT_EQ(report.sides[1].leaders, 1);
  EXPECT_EQ(report.sides[1].leaderPoints, value);
  EXPECT_EQ(report.sides[1].PointTotal(), value);
  EXPECT_EQ(report.totalPoints, value);
}

TEST_F(VictoryReportTest, NoFirstSideGivesNoResult) {
  // No side has the index 5, so the report falls back to a placeholder name, a zero total and an
  // empty result.
  SetFirstSide(5);
  const VictoryReport report = MakeVictoryReport(*game);
  EXPECT_EQ(report.firstSideName, "Unknown");
  EXPECT_EQ(report.totalPoints, 0);
  EXPECT_EQ(report.result, "");
}

}  // namespace
