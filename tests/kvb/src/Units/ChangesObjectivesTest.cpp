/*
 * Checks what CaptureObjective does to the objective of one hex: who holds it afterwards, what its
 * pair of values is and what its text says. Each test places units through the builder, builds the
 * game and then writes the objective straight into the game's table, so the state before the call
 * is fully known. The outcome depends on the kind and value of the objective, on the state of the
 * troops, and on walls, gates and rule switches.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/addons/StartupValues.h"
#include "kvb/src/Units/tables/OptionalRules.h"
#include "tests/kvb/src/Units/ChangesFixture.h"

namespace {

using ::testing::ElementsAre;

using ChangesObjectivesTest = ChangesFixture;


// Names a holder without a nation number. The nation lambda in the loop turns it into one after
// each Build.
enum class Holder { None, Ferrowen, League };

// Each row checks holder, values and text together, so a row where nothing is taken also shows
// that nothing else was altered.
TEST_F(ChangesObjectivesTest, UnitsInAHexTakeItsObjectiveFromTheOtherSide) {
  // The last field is the structure's remaining strength, and 0 means broken. The gate test below
  // uses the same field with 300 for a gate that stands.
  const FortStructure brokenWall{DirectionSet(HexDirection::Up.Value()), DirectionSet(), 0};
  struct Case {
    const char* name;
    const char* path;
    UnitSetup setup;
    int kind;
    Holder holder;
    int value;
    Holder holderAfter;
    int valueAfter;
    std::string textAfter;
    OptionalRules ruleFlags{};
    bool cavalryAlwaysTakes = false;  // the first title switch
    bool wallDown = false;
  };
  const std::vector<Case> cases = {
      {"infantry takes a point objective", oob::kSpearmen, {}, kPointObjective, Holder::League, 5, Holder::Ferrowen, 5, "5"},
      {"an objective nobody holds stays so", oob::kSpearmen, {}, kPointObjective, Holder::None, 5, Holder::None, 5, "5"},
      {"a negative point value is not taken", oob::kSpearmen, {}, kPointObjective, Holder::League, -2, Holder::League, -2,
       "5"},
      {"a side keeps its own objective", oob::kSpearmen, {}, kPointObjective, Holder::Ferrowen, 5, Holder::Ferrowen, 5, "5"},
      {"a leader takes nothing", oob::kVane, {}, kPointObjective, Holder::League, 5, Holder::League, 5, "5"},
      {"wagons take nothing", oob::kWagons, {}, kPointObjective, Holder::League, 5, Holder::League, 5, "5"},
      {"routed troops take nothing", oob::kSpearmen, {.state = kRouted}, kPointObjective, Holder::League, 5,
       Holder::League, 5, "5"},
      {"detached troops take nothing under the rule", oob::kSpearmen, {.state = kDetached}, kPointObjective, Holder::League, 5,
       Holder::League, 5, "5", {OptionalRule::NoDetachedMelee}},
      {"detached troops take without the rule", oob::kSpearmen, {.state = kDetached}, kPointObjective, Holder::League, 5,
       Holder::Ferrowen, 5, "5"},
      {"routed horse takes where the title lets cavalry", oob::kBorderHorse, {.state = kRouted}, kPointObjective,
       Holder::League, 5, Holder::Ferrowen, 5, "5", {}, true},
      {"troops on a broken wall take nothing", oob::kSpearmen, {.state2 = kOnWall}, kPointObjective, Holder::League, 5,
       Holder::League, 5, "5", {}, false, true},
      {"a capture objective turns negative", oob::kSpearmen, {}, kCaptureObjective, Holder::League, 7, Holder::Ferrowen,
       -7, "-7"},
      {"a capture objective is taken once", oob::kSpearmen, {}, kCaptureObjective, Holder::League, -7, Holder::League,
       -7, "5"},
      {"an exit objective changes no hands", oob::kSpearmen, {}, kExitObjective, Holder::League, 5, Holder::League, 5, "5"},
  };
  for (const Case& c : cases) {
    // Every row places its unit in the same hex, so it needs a new start; units of earlier rows
    // would otherwise share the hex and could decide the result.
    Fresh();
    builder->Unit(c.path, kHex, c.setup);
    Build();
    const auto nation = [&](Holder holder) {
      return holder == Holder::None ? kNoNation : NationOf(holder == Holder::Ferrowen ? oob::kSpearmen : oob::kMilitia);
    };
    game->ruleFlags = c.ruleFlags;
    titleSwitches.detachedMeleeInfantryOnly = c.cavalryAlwaysTakes;  // the builder's title scope puts it back
    // Only the wall row gets this structure. Its unit carries kOnWall, and with the wall at 0 the
    // League keeps the objective.
    if (c.wallDown) game->wallsA[kHex.x][kHex.y] = brokenWall;
    Objective& objective = game->objectives[kHex.x][kHex.y];
    objective.holder = nation(c.holder);
    objective.kind = c.kind;
    // Both entries start equal, so a capture that changed only one of them would fail the
    // ElementsAre check below.
    objective.value = {c.value, c.value};
    // The text starts as "5" in every row, even where the value is -2 or -7. An expected "5" in
    // those rows therefore shows that the text was left alone, not that it was written again.
    objective.valueText = "5";

    game->CaptureObjective(kHex.x, kHex.y);
    EXPECT_EQ(objective.holder, nation(c.holderAfter)) << c.name;
    EXPECT_THAT(objective.value, ElementsAre(c.valueAfter, c.valueAfter)) << c.name;
    EXPECT_EQ(objective.valueText.str(), c.textAfter) << c.name;
  }
}

// Turn 3 falls in the second half of {2, 2, 6, 6}, so the objective is worth 6 when taken, and as
// a capture objective it turns to -6. The capture also ends the valuation by turn: perTurn is
// false afterwards.
TEST_F(ChangesObjectivesTest, ACaptureObjectiveValuedByTurnIsTakenAtTheTurnsValue) {
  builder->Unit(oob::kSpearmen, kHex);
  Build();
  game->turnState.turn = 3;
  Objective& objective = game->objectives[kHex.x][kHex.y];
  objective.holder = NationOf(oob::kMilitia);
  objective.kind = kCaptureObjective;
  // Comes before valuesByTurn is filled; the 4 matches the four entries written to each row.
  objective.Allocate(4);
  objective.perTurn = true;
  objective.valuesByTurn[0] = {2, 2, 6, 6};
  objective.valuesByTurn[1] = {2, 2, 6, 6};
  game->CaptureObjective(kHex.x, kHex.y);
  EXPECT_EQ(objective.holder, NationOf(oob::kSpearmen));
  EXPECT_THAT(objective.value, ElementsAre(-6, -6));
  EXPECT_EQ(objective.valueText.str(), "-6");
  EXPECT_FALSE(objective.perTurn);
}

TEST_F(ChangesObjectivesTest, AtAStandingGateTheTroopsOnTheGroundTakeTheObjective) {
  for (const bool gateStands : {true, false}) {
    Fresh();
    // The militia has to be placed first. With the spearmen at the head of the hex, they would
    // take the objective past a fallen gate too, and the two cases would no longer differ.
    builder->Unit(oob::kMilitia, kHex, {.state2 = kOnWall}).Unit(oob::kSpearmen, kHex);
    Build();
    const int gateValue = gateStands ? 300 : 0;
    game->gates[kHex.x][kHex.y] = FortStructure{DirectionSet(HexDirection::Up.Value()), DirectionSet(), gateValue};
    Objective& objective = game->objectives[kHex.x][kHex.y];
    objective.holder = NationOf(oob::kMilitia);
    objective.kind = kPointObjective;
    objective.value = {5, 5};
    game->CaptureObjective(kHex.x, kHex.y);
    // Past a fallen gate the hex is the first unit's, the militia's own.
    EXPECT_EQ(objective.holder, NationOf(gateStands ? oob::kSpearmen : oob::kMilitia)) << gateStands;
  }
}

// The objective is a point objective with a positive value, so neither its kind nor its value
// stops a capture. What stops it is kUncrewed: the gun is alone in the hex.
TEST_F(ChangesObjectivesTest, AHexHeldOnlyByAnAbandonedGunKeepsItsHolder) {
  builder->Unit(oob::kMangonel, kHex, {.state = kUncrewed});
  Build();
  Objective& objective = game->objectives[kHex.x][kHex.y];
  objective.holder = NationOf(oob::kMilitia);
  objective.kind = kPointObjective;
  objective.value = {5, 5};
  game->CaptureObjective(kHex.x, kHex.y);
  EXPECT_EQ(objective.holder, NationOf(oob::kMilitia));
}

}  // namespace
