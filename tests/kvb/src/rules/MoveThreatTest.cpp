/*
 * Checks when units fail a threat check or fall into disorder through movement. The threat tests
 * place a huge cavalry force two hexes from the source, fix the week so that the roll is known,
 * and call the check directly or through a step. The later tests leave the threat aside: a table
 * of single steps varies formation, terrain, road, hour and rules, and two more tests cover the
 * line roll and mixed skirmishers. Scenes are described on the builder before Build, and anything
 * the game object holds is changed after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kvb/src/Units/support/RandomDraws.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/rules/Move.h"
#include "tests/kvb/src/rules/MoveFixture.h"
#include "tests/support/CaseNames.h"

namespace {

using movemap::kSource;
using movemap::kUp;

// Two hexes above the source: a mass of cavalry there, facing it, makes a failure all but certain.
constexpr HexCoor kThreat{3, 1};

// The two Tarrow units differ in the number after their strength, 3 against 6. That is the rating
// which decides whether a failed check can also cost movement.
constexpr const char* kThreatOrderOfBattle =
    "3\n"
    "Ferrowen B First Company\n"
    "\tBegin\n"
    "\tU 540 3 I 9 0 1 0 3 6 2 1 Tarrow Spearmen\n"
    "\tU 540 6 I 9 0 1 0 3 6 2 1 Tarrow Veterans\n"
    "\tEnd\n"
    "Marcher_League B Fenwick Company\n"
    "\tBegin\n"
    "\tU 300 2 D 3 0 32 0 3 12 2 0 Fenwick Mounted Crossbows\n"
    "\tEnd\n";
constexpr const char* kThreatSpearmen = "1.1";
constexpr const char* kThreatVeterans = "1.2";
constexpr const char* kThreatCrossbows = "2.1";

class ThreatTest : public MoveTest {
protected:
  // The week feeds the threat roll, so it is pinned before any game is built. The destructor puts
  // it back to 0 so that later tests do not inherit it.
  ThreatTest() {
    FixWeekOfYear(7);
    builder.OrderOfBattle(kThreatOrderOfBattle).Unit(kThreatCrossbows, kThreat, UnitSetup{HexDirection::Down, 100000, 0, 0});
  }
  ~ThreatTest() override { FixWeekOfYear(0); }

  // Checks only the first unit in the source stack. The report is emptied first, so what it holds
  // afterwards comes from this call alone.
  bool Check(bool moving) {
    threatReport = "";
    const int positions[] = {1};
    return game->ThreatCheck(kSource.x, kSource.y, moving, positions, threatReport);
  }

  CharString threatReport;
};

TEST_F(ThreatTest, TheSameSituationDrawsTheSameRollsWhateverCameBefore) {
  builder.Unit(kThreatSpearmen, kSource);
  Build();
  // Guards the setup: if the chance were low, a pass or a failure below would say little about the
  // rolls.
  EXPECT_GE(game->ThreatFailPercent(UnitAt(kSource, 1), kSource.x, kSource.y, 0), 90);
  const bool first = Check(false);
  const std::string firstReport = threatReport.str();
  const std::string firstBattle = BattleText();

  // Building again restores the battle as it was before the first check changed it. The extra draw
  // and the reseed then disturb the random streams, so equal results show that the roll depends on
  // the situation and not on earlier draws.
  Build();
  RandomFraction(Draw::General);
  ReseedRandom(12345, Draw::Combat);
  EXPECT_EQ(Check(false), first);
  EXPECT_EQ(threatReport.str(), firstReport);
  EXPECT_EQ(BattleText(), firstBattle);
  EXPECT_FALSE(first);
}

// Both checks face the same roll, because Build restores the same situation between them. With a
// chance of 90, say, a moving unit fails only at 45, so a roll of 60 fails the first check and
// passes the second.
TEST_F(ThreatTest, AMoveHalvesTheChanceOfTheSameRoll) {
  builder.Unit(kThreatSpearmen, kSource);
  Build();
  EXPECT_FALSE(Check(false));
  Build();
  EXPECT_TRUE(Check(true)) << "this week's roll lies between half the chance and the whole of it";
  EXPECT_FALSE(UnitAt(kSource, 1).Has(kDisordered));
}

// Both units fail, and the report carries one line for each in stack order. The spearmen, rated 3,
// may or may not lose their movement as well, while the veterans, rated 6, cannot.
TEST_F(ThreatTest, AFailureDisordersAndMayCostTheMovementOfAUnitRatedFiveOrLess) {
  builder.Unit(kThreatSpearmen, kSource).Unit(kThreatVeterans, kSource);
  Build();
  CharString report;
  const int positions[] = {1, 2};
  EXPECT_FALSE(game->ChangeThreatCheck(kSource.x, kSource.y, positions, report));
  EXPECT_TRUE(UnitAt(kSource, 1).Has(kDisordered));
  EXPECT_TRUE(UnitAt(kSource, 2).Has(kDisordered));
  EXPECT_EQ(UnitAt(kSource, 2).movementUsed, 0) << "a unit rated 6 keeps its movement";
  // Whether the spearmen lost movement is left to the roll, so the expected wording is taken from
  // the unit's state after the check.
  const std::string spearmenLine = UnitAt(kSource, 1).movementUsed != 0
                                       ? "Tarrow Spearmen failed threat check, became disordered and lost movement\n"
                                       : "Tarrow Spearmen failed threat check and became disordered\n";
  EXPECT_EQ(report.str(), spearmenLine + "Tarrow Veterans failed threat check and became disordered\n");
}

// A unit that is already disordered cannot be disordered further, so the failure takes all its
// remaining movement and movementUsed rises to the full allowance. The second check then finds
// nothing to take and passes with an empty report.
TEST_F(ThreatTest, ADisorderedUnitLosesWhatMovementItHasLeft) {
  builder.Unit(kThreatSpearmen, kSource, State(kDisordered));
  Build();
  EXPECT_FALSE(Check(false));
  EXPECT_EQ(threatReport.str(), "Tarrow Spearmen failed threat check and lost movement\n");
  EXPECT_EQ(UnitAt(kSource, 1).movementUsed, game->GetPdtTable()->MovementAllowance(UnitAt(kSource, 1), false));

  EXPECT_TRUE(Check(false)) << "with nothing left to lose it does not fail";
  EXPECT_EQ(threatReport.str(), "");
}

// One unit is exempt through the second state word and the other through the first. With no unit
// left to check, the result is a pass and the report stays empty.
TEST_F(ThreatTest, UnitsOnAWallLeadersAndRoutedUnitsAreNotChecked) {
  builder.Unit(kThreatSpearmen, kSource, State(0, kOnWall)).Unit(kThreatSpearmen, kSource, State(kRouted));
  Build();
  CharString report;
  const int positions[] = {1, 2};
  EXPECT_TRUE(game->ChangeThreatCheck(kSource.x, kSource.y, positions, report));
  EXPECT_EQ(report.str(), "");
}

// Under "Movement Threat Disorder" a move toward a visible enemy is checked first; a failure
// refuses the move with the threat report, and the failure's disorder stands.
TEST_F(ThreatTest, AMoveThatFailsItsThreatCheckIsRefusedWithTheReport) {
  FixWeekOfYear(3);  // a week whose roll falls within the halved chance of a move
  builder.Unit(kThreatSpearmen, kSource);
  Build();
  game->SetRuleFlags({OptionalRule::MovementThreatDisorder});
  // The visible enemy is 2 hexes from the source and 1 from the destination, so this step brings
  // the unit closer and counts as a move toward the enemy.
  game->visibleEnemyDistance = {{{kSource.x, kSource.y}, 2}, {{2, 3}, 1}};
  // Taken after the rules and distances are set, so the comparison at the end covers only what the
  // refused step did.
  const std::string before = BattleText();
  const CharString refusal = TryStep(kSource, HexCoor(2, 3), {1});
  ASSERT_NE(refusal.str(), "");
  // Searching backwards from position 0 makes this a test of the prefix. The rest of the line
  // varies with whether movement was lost.
  EXPECT_EQ(refusal.str().rfind("Tarrow Spearmen failed threat check", 0), 0u) << refusal.str();
  MapUnit& spearmen = UnitAt(kSource, 1);
  EXPECT_TRUE(spearmen.Has(kDisordered));

  // Nothing else changed: without the disorder and the movement it cost, the battle is as it was.
  spearmen.Clear(kDisordered);
  // The failure sets this second flag along with the disorder, so both must be cleared before the
  // texts can match.
  spearmen.Clear(kNewlyDisordered);
  spearmen.movementUsed = 0;
  EXPECT_EQ(BattleText(), before);
}

// A move with no enemy in sight is not threat checked.
TEST_F(ThreatTest, WithNoEnemyInSightNoMoveIsThreatChecked) {
  builder.Unit(kThreatSpearmen, kSource);
  Build();
  game->SetRuleFlags({OptionalRule::MovementThreatDisorder});
  // The cavalry still stands on the map, but visibleEnemyDistance is not filled in here, and so
  // the step goes through without a check.
  EXPECT_EQ(TryStep(kSource, HexCoor(2, 3), {1}).str(), "");
  EXPECT_FALSE(UnitAt(HexCoor(2, 3), 1).Has(kDisordered));
}

// One step from the source to the hex above it. The two state words are given to the unit before
// Build; the flag, hour and rules are set on the built game.
struct StepCase {
  const char* name;
  const char* path;  // of the default order of battle
  std::uint32_t state;
  std::uint32_t state2;
  TerrainType terrain;  // of the destination
  int hexFlag;          // kAbatisFlag, kTrenchFlag or 0
  bool road;
  int hour;
  OptionalRules rules;
  bool disorders;
};

// Lets GoogleTest name the row in its messages instead of dumping its bytes.
void PrintTo(const StepCase& row, std::ostream* out) { *out << row.name; }

class StepDisorderTest : public MoveTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepDisorderTest, AStepDisordersByWhatItCrosses) {
  const StepCase& row = GetParam();
  builder.Unit(row.path, kSource, State(row.state, row.state2)).Terrain(kUp, row.terrain);
  Build();
  game->hexFlags[kUp.x][kUp.y] = row.hexFlag;
  game->turnState.date.hour = row.hour;
  game->SetRuleFlags(row.rules);
  EXPECT_EQ(game->StepDisordersUnit(kSource.x, kSource.y, kUp.x, kUp.y, UnitAt(kSource, 1), row.road), row.disorders);
}

// Neighbouring rows mostly differ in one condition, which shows what tips the result. Line fails
// in forest where open order and column do not, and at hour 1 but not at hour 12. A road spares a
// column the abatis and mounted troops the forest. The routed and leader rows pile up forest,
// abatis and night to show that their exemption outweighs them all.
INSTANTIATE_TEST_SUITE_P(
    Steps, StepDisorderTest,
    ::testing::Values(
        StepCase{"LineIntoForest", oob::kSpearmen, 0, 0, TerrainType::Forest, 0, false, 12, {}, true},
        StepCase{"OpenOrderIntoForest", oob::kSpearmen, 0, kOpenOrder, TerrainType::Forest, 0, false, 12, {}, false},
        StepCase{"OpenOrderIntoVillage", oob::kSpearmen, 0, kOpenOrder, TerrainType::Village, 0, false, 12, {}, true},
        StepCase{"LineIntoClearByDay", oob::kSpearmen, 0, 0, TerrainType::Clear, 0, false, 12, {}, false},
        StepCase{"LineIntoClearAtNight", oob::kSpearmen, 0, 0, TerrainType::Clear, 0, false, 1, {}, true},
        StepCase{"ColumnIntoClearAtNight", oob::kSpearmen, kTravel, 0, TerrainType::Clear, 0, false, 1, {}, false},
        StepCase{"ColumnIntoAbatis", oob::kSpearmen, kTravel, 0, TerrainType::Clear, kAbatisFlag, false, 12, {}, true},
        StepCase{"ColumnByRoadIntoAbatis", oob::kSpearmen, kTravel, 0, TerrainType::Clear, kAbatisFlag, true, 12, {}, false},
        StepCase{"ColumnIntoTrench", oob::kSpearmen, kTravel, 0, TerrainType::Clear, kTrenchFlag, false, 12, {}, true},
        StepCase{"MountedIntoForest", oob::kBorderHorse, 0, 0, TerrainType::Forest, 0, false, 12, {}, true},
        StepCase{"MountedByRoadIntoForest", oob::kBorderHorse, 0, 0, TerrainType::Forest, 0, true, 12, {}, false},
        StepCase{"ColumnIntoForest", oob::kSpearmen, kTravel, 0, TerrainType::Forest, 0, false, 12, {}, false},
        StepCase{"ColumnIntoForestUnderColumnRule", oob::kSpearmen, kTravel, 0, TerrainType::Forest, 0, false, 12,
                 {OptionalRule::ColumnMovementRestriction}, true},
        StepCase{"RoutedNever", oob::kSpearmen, kRouted, 0, TerrainType::Forest, kAbatisFlag, false, 1, {}, false},
        StepCase{"LeaderNever", oob::kVane, 0, 0, TerrainType::Forest, kAbatisFlag, false, 1, {}, false}),
    CaseLabelName());

TEST_F(MoveTest, TheLineRollFollowsTheNationsLineDisorderValue) {
  builder.Unit(oob::kSpearmen, kSource);
  Build();
  const MapUnit& unit = UnitAt(kSource, 1);
  // The values 200 and -100 push the chance past either end, so the outcome does not hang on the
  // draw. The first call shows that even 200 has no effect while the rule is off.
  game->GetPdtTable()->nationModifiers.lineDisorder.fill(200);
  EXPECT_FALSE(game->LineMovementDisorderRoll(unit, 3, 3, 3, 2)) << "only under the rule";
  game->SetRuleFlags({OptionalRule::LineMovementRestriction});
  EXPECT_TRUE(game->LineMovementDisorderRoll(unit, 3, 3, 3, 2));
  game->GetPdtTable()->nationModifiers.lineDisorder.fill(-100);
  EXPECT_FALSE(game->LineMovementDisorderRoll(unit, 3, 3, 3, 2));
}

// The skirmishers are disordered in either case; the cavalry only when the skirmishers exceed an
// eighth of its strength. For 2000 cavalry the limit is 250, so 200 leave it in order and 300 do
// not.
TEST_F(MoveTest, SkirmishersAndCavalryInOneHexFallIntoDisorder) {
  builder.Unit(oob::kMilitia, kSource, UnitSetup{HexDirection::Up, 200, kSkirmish, 0}).Unit(oob::kCrossbows, kSource);
  Build();
  game->DisorderMixedSkirmishers(kSource.x, kSource.y);
  EXPECT_TRUE(UnitAt(kSource, 1).Has(kDisordered));
  EXPECT_FALSE(UnitAt(kSource, 2).Has(kDisordered)) << "200 skirmishers are within an eighth of 2000";

  UnitAt(kSource, 1).strength = 300;
  game->DisorderMixedSkirmishers(kSource.x, kSource.y);
  EXPECT_TRUE(UnitAt(kSource, 2).Has(kDisordered));
}

}  // namespace
