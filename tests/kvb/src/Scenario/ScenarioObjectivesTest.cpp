/*
 * Checks how held objectives become points for the side that moves first, and how those points
 * join the losses in a victory total, level and text. The fixture builds a game, writes objectives
 * straight into its hexes and changes turn, holder or first side before asking for the points.
 * Values given per side depend on holders recorded turn by turn through SetNations, so those tests
 * record first and score afterwards. The level and text tests at the end need no game.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Scenario/VictoryLevel.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/ItemNames.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "tests/support/GameBuilder.h"

namespace {

// Sets both the scenario's last turn and the length of each objective's record, which is why the
// expected holder lists have three entries.
constexpr int kTurns = 3;
constexpr HexCoor kObjectiveHex{4, 5};

// Objectives on the builder's map, in a scenario of three turns; Ferrowen (side 0) moves
// first unless a test says otherwise.
class ObjectivePointsTest : public ::testing::Test {
protected:
  // The game is built in the initializer list, which works only because builder_ is declared
  // before game_.
  ObjectivePointsTest() : game_(builder_.Build()) {
    game_->turnState.lastTurn = kTurns;
    // Objectives store a nation as their holder, not a side number, so this table translates side
    // 0 and side 1 for the tests.
    nation_ = {NationOf(oob::kSpearmen), NationOf(oob::kMilitia)};
  }

  // The path must name an item in the order of battle, as the result of the lookup is used
  // unchecked.
  int NationOf(const char* path) const { return game_->orderOfBattle->FindByPath(path)->Nation(); }

  // The hex's objective of the kind with the value text, held by the side.
  Objective& PlaceObjective(int kind, const char* text, int side, HexCoor hex = kObjectiveHex) {
    // A reference into the game's own grid: placing again on the same hex overwrites the earlier
    // objective, so successive cases do not add up.
    Objective& objective = game_->objectives[hex.x][hex.y];
    objective.Allocate(kTurns);
    EXPECT_TRUE(objective.ParseObjectiveValues(text, kTurns, kind)) << text;
    objective.kind = kind;
    objective.valueText = text;
    objective.holder = nation_[side];
    return objective;
  }

  // The objective's holders at the ends of turns 1, 2, ..., recorded as the game goes.
  void HoldByTurn(Objective& objective, const std::vector<int>& sides) {
    // Turns count from 1 while the list counts from 0. SetNations stores the current holder under
    // the current turn, so both must be set before it is called. The game is left on the last turn
    // recorded.
    for (std::size_t turn = 0; turn < sides.size(); ++turn) {
      game_->turnState.turn = static_cast<int>(turn) + 1;
      objective.holder = nation_[sides[turn]];
      game_->SetNations();
    }
  }

  void FirstSide(int side) { game_->GetPdtTable()->general.firstSide = side; }

  GameBuilder builder_;
  std::unique_ptr<Control> game_;
  std::array<int, 2> nation_{};
};

// With side 0 first, a point objective gives its value to that side and nothing when the other
// holds it, while an exit objective counts 4 or -4. A capture objective written as -7 gives 7 or
// -7 by holder, but a positive 7 gives nothing to either.
TEST_F(ObjectivePointsTest, FixedValuesCountByKindAndHolder) {
  struct Case {
    int kind;
    const char* text;
    int holder;
    int points;  // for the first side, 0
  };
  const Case cases[] = {
      {kPointObjective, "12", 0, 12},   {kPointObjective, "12", 1, 0},    {kExitObjective, "4", 0, 4},
      {kExitObjective, "4", 1, -4},     {kCaptureObjective, "-7", 0, 7},  {kCaptureObjective, "-7", 1, -7},
      {kCaptureObjective, "7", 0, 0},   {kCaptureObjective, "7", 1, 0},
  };
  for (const Case& c : cases) {
    PlaceObjective(c.kind, c.text, c.holder);
    EXPECT_EQ(game_->ObjectivePoints(), c.points) << "kind " << c.kind << " of " << c.text << " held by side "
                                                   << c.holder;
  }
}

TEST_F(ObjectivePointsTest, TheValuesAreTakenForTheFirstSide) {
  FirstSide(1);
  PlaceObjective(kCaptureObjective, "-7", 1);
  EXPECT_EQ(game_->ObjectivePoints(), 7);
  PlaceObjective(kExitObjective, "4", 0);
  EXPECT_EQ(game_->ObjectivePoints(), -4);
}

// Side 0 earns 5 a turn and side 1 earns 3, whichever moves first; the first side only decides the
// sign. Two turns for side 0 and one for side 1 give 5 + 5 - 3 = 7, or -7 seen from side 1.
TEST_F(ObjectivePointsTest, PerSideValuesCountTheHoldersOfEveryTurnSoFar) {
  Objective& objective = PlaceObjective(kPointObjective, "1-3[5/3]", 0);
  HoldByTurn(objective, {0, 0, 1});
  EXPECT_EQ(objective.holderByTurn, (std::vector<int>{nation_[0], nation_[0], nation_[1]}));
  EXPECT_EQ(game_->ObjectivePoints(), 5 + 5 - 3);
  game_->turnState.turn = 2;
  EXPECT_EQ(game_->ObjectivePoints(), 10) << "turns after the current one do not count";
  FirstSide(1);
  game_->turnState.turn = 3;
  EXPECT_EQ(game_->ObjectivePoints(), 3 - 5 - 5);
}

// A pair without turn ranges applies to each turn. Side 1 holds turn 1 for -4 and side 0 holds
// turn 2 for 10; the third entry has no holder yet and adds nothing.
TEST_F(ObjectivePointsTest, FixedPerSideValuesCountEachRecordedTurn) {
  Objective& objective = PlaceObjective(kPointObjective, "10/4", 1);
  HoldByTurn(objective, {1, 0});
  game_->turnState.turn = 3;
  EXPECT_EQ(game_->ObjectivePoints(), -4 + 10) << "turn 3 is not recorded yet";
}

// A single value per range is not summed over turns: turn 3 gives 6, not 2 + 2 + 6, and needs no
// recorded holders.
TEST_F(ObjectivePointsTest, OneValueByTurnCountsTheCurrentTurnForTheHolder) {
  PlaceObjective(kPointObjective, "1-2[2] 3-3[6]", 0);
  game_->turnState.turn = 3;
  EXPECT_EQ(game_->ObjectivePoints(), 6);
  game_->turnState.turn = 1;
  EXPECT_EQ(game_->ObjectivePoints(), 2);
  PlaceObjective(kPointObjective, "1-2[2] 3-3[6]", 1);
  EXPECT_EQ(game_->ObjectivePoints(), 0);
}

TEST_F(ObjectivePointsTest, HexesWithoutAHoldingSideAndFirstSidesThatAreNoSideCountNothing) {
  Objective& objective = PlaceObjective(kPointObjective, "12", 0);
  objective.holder = -1;
  EXPECT_EQ(game_->ObjectivePoints(), 0);
  objective.holder = nation_[0];
  // Sides are 0 and 1, so 2 matches neither; the points fall to 0 and Victory returns no outcome.
  FirstSide(2);
  EXPECT_EQ(game_->ObjectivePoints(), 0);
  EXPECT_FALSE(game_->Victory());
}

TEST_F(ObjectivePointsTest, SetNationsRecordsOnlyHeldObjectivesAndTurnsTheScenarioHas) {
  Objective& held = PlaceObjective(kPointObjective, "12", 0);
  Objective& open = PlaceObjective(kPointObjective, "12", 0, {1, 1});
  open.holder = -1;
  // Turn 4 lies past the three-entry record and must leave it untouched; turn 2 then fills only
  // the middle entry.
  game_->turnState.turn = kTurns + 1;
  game_->SetNations();
  game_->turnState.turn = 2;
  game_->SetNations();
  EXPECT_EQ(held.holderByTurn, (std::vector<int>{-1, nation_[0], -1}));
  EXPECT_EQ(open.holderByTurn, (std::vector<int>{-1, -1, -1}));
}

// For side 0 the total is 37, at least 15 but short of 40. For side 1 the losses swap signs and
// the point objective held by side 0 adds nothing, so -25 falls between -40 and -15.
TEST_F(ObjectivePointsTest, TheVictoryTotalIsTheOtherSidesLossesLessTheFirstSidesPlusItsObjectives) {
  game_->victoryThresholds = {-40, -15, 15, 40};
  game_->lossPoints.At(LossKind::OtherArms, 1) = 30;
  game_->lossPoints.At(LossKind::Ships, 0) = 5;
  PlaceObjective(kPointObjective, "12", 0);
  std::optional<VictoryOutcome> outcome = game_->Victory();
  ASSERT_TRUE(outcome);
  EXPECT_EQ(outcome->side, 0);
  EXPECT_EQ(outcome->total, 30 - 5 + 12);
  EXPECT_EQ(outcome->level, VictoryLevel::MinorVictory);
  FirstSide(1);
  outcome = game_->Victory();
  ASSERT_TRUE(outcome);
  EXPECT_EQ(outcome->total, 5 - 30);
  EXPECT_EQ(outcome->level, VictoryLevel::MinorDefeat);
}

// A total equal to a threshold takes the outer level: -15 is already a minor defeat and 15 a minor
// victory, leaving -14 to 14 as the draw. With all thresholds 0, a total of 0 meets every bound,
// so the order of the tests decides.
TEST(VictoryLevelTest, TheThresholdsBoundTheLevels) {
  const std::array<int, 4> thresholds = {-40, -15, 15, 40};
  struct Case {
    int total;
    VictoryLevel level;
  };
  for (const Case& c : {Case{-41, VictoryLevel::MajorDefeat}, Case{-40, VictoryLevel::MajorDefeat},
                        Case{-39, VictoryLevel::MinorDefeat}, Case{-15, VictoryLevel::MinorDefeat},
                        Case{-14, VictoryLevel::Draw}, Case{14, VictoryLevel::Draw},
                        Case{15, VictoryLevel::MinorVictory}, Case{39, VictoryLevel::MinorVictory},
                        Case{40, VictoryLevel::MajorVictory}}) {
    EXPECT_EQ(VictoryLevelOf(c.total, thresholds), c.level) << c.total;
  }
  EXPECT_EQ(VictoryLevelOf(0, {0, 0, 0, 0}), VictoryLevel::MajorDefeat) << "the defeats are tested first";
}

// The number in the outcome does not appear in the text; only the side and the level shape it.
TEST(VictoryLevelTest, TheTextNamesTheFirstSideUnlessItIsADraw) {
  const TitleScope title;
  const std::string side = SideName(1);
  EXPECT_EQ(VictoryText({1, -50, VictoryLevel::MajorDefeat}), side + " Major Defeat");
  EXPECT_EQ(VictoryText({1, -20, VictoryLevel::MinorDefeat}), side + " Minor Defeat");
  EXPECT_EQ(VictoryText({1, 0, VictoryLevel::Draw}), "Draw");
  EXPECT_EQ(VictoryText({1, 20, VictoryLevel::MinorVictory}), side + " Minor Victory");
  EXPECT_EQ(VictoryText({1, 50, VictoryLevel::MajorVictory}), side + " Major Victory");
}

}  // namespace
