/*
 * Runs the rally, disorder, rout and flight steps on small maps and compares the report text, the
 * unit states and the list of changed hexes with values worked out by hand. A test queues units on
 * the builder, calls Build and then runs the steps on the game; two tests that loop over cases
 * build once and swap the units for each row. Marks carry over between steps: kMoraleMarkA asks
 * for a check, and the mark a rally leaves exempts the unit until the rout step ends, so the order
 * of the steps matters.
 */
#include "kvb/src/rules/Rout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/map/TerrainType.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/Units/state/UnitState.h"
#include "tests/kvb/src/rules/MoraleFixture.h"
#include "tests/support/CaseNames.h"

using namespace morale;

namespace {

UnitSetup Marked(std::uint32_t state) { return UnitSetup{HexDirection::Up, 0, state}; }

class RoutTest : public MoraleTest {
protected:
  // The report starts empty here, so the returned text belongs to this step alone, while the hexes
  // the step touches go to the fixture's changed list.
  CharString Rally() {
    CharString report;
    game->RallyPhase(report, changed);
    return report;
  }

  CharString RoutStep() {
    CharString report;
    game->RoutPhase(report, changed);
    return report;
  }
};

TEST_F(RoutTest, TheMovementPhaseStepsReportInTheirOrder) {
  // A routed levy with its leader rallies; a marked steady unit checks for rout and
  // stands, disordered; the levy, rallied this phase, takes no rout check though marked.
  // The other side's charge ends in disorder.
  builder.Unit(kVane, {3, 3})
      .Unit(kLevy, {3, 3}, Marked(kRouted | kMoraleMarkA))
      .Unit(kSteady, {6, 3}, Marked(kMoraleMarkA))
      .Unit(kMilitia, {15, 10}, Marked(kCharging));
  Build();

  CharString report;
  game->DisorderChargedUnits(changed);
  game->RallyPhase(report, changed);
  game->RoutPhase(report, changed);
  LinkedList<HexCoor> passed;
  game->RoutMovement(changed, passed);

  // The rally counts only the levy. The rout step counts only the steady unit, since the rally
  // exempts the levy: 1 of 1 disordered, 0 of 1 routed.
  EXPECT_EQ(report,
            "***** 1 units rallied out of 1 units checked *****\n"
            "***** 1 units disordered out of 1 units checked *****\n"
            "***** 0 units routed out of 1 units checked *****\n");
  const MapUnit& militia = UnitAt({15, 10});
  EXPECT_TRUE(militia.Has(kDisordered));
  EXPECT_FALSE(militia.Has(kCharging));
  // Places in a stack count from 1 in the order of building: the leader first, the levy second.
  const MapUnit& levy = UnitAt({3, 3}, 2);
  EXPECT_FALSE(levy.Has(kRouted));
  EXPECT_TRUE(levy.Has(kDisordered));
  EXPECT_TRUE(UnitAt({6, 3}).Has(kDisordered));
  for (const HexCoor hex : {HexCoor(3, 3), HexCoor(6, 3)}) {
    for (const MapUnit& unit : game->unitStacks[hex.x][hex.y]) {
      EXPECT_EQ(unit.state & (kMoraleMarkA | kMoraleMarkB | kMoraleMarkC | kFiredUpon), 0u);
    }
  }
  EXPECT_EQ(passed.Count(), 0);
}

TEST_F(RoutTest, TheOffensiveFireDisorderChecksSkipGuns) {
  builder.Unit(kLevy, {3, 3}, Marked(kMoraleMarkA))
      .Unit(kGuns, {3, 3}, Marked(kMoraleMarkA))
      .Unit(kSteady, {6, 3}, Marked(kMoraleMarkA));
  Build();
  game->turnState.phase = 2;
  CharString report;
  game->DisorderChecks(report, changed);
  EXPECT_EQ(report, "***** 1 units disordered out of 2 units checked *****\n");
  EXPECT_TRUE(UnitAt({3, 3}, 1).Has(kDisordered));
  // The guns lose their mark although they were skipped, so it cannot call for a check later.
  EXPECT_FALSE(UnitAt({3, 3}, 2).Has(kMoraleMarkA));
  EXPECT_FALSE(UnitAt({6, 3}).Has(kDisordered));
  ASSERT_EQ(changed.Count(), 1);
  EXPECT_EQ(changed.Head()->value, HexCoor(3, 3));
}

TEST_F(RoutTest, ARallyWantsALeaderAndReleasesFixedUnitsInAZone) {
  builder.Unit(kLevy, {3, 3}, Marked(kRouted))
      .Unit(kSteady, {10, 7}, Marked(kFixed))
      .Unit(kMilitia, {10, 6}, {HexDirection::Down});
  Build();
  // Without a leader the levy's own rating of 0 gives a leadership of 1: no roll is below it.
  EXPECT_EQ(Rally(), "***** 0 units rallied out of 1 units checked *****\n");
  EXPECT_TRUE(UnitAt({3, 3}).Has(kRouted));
  EXPECT_FALSE(UnitAt({10, 7}).Has(kFixed));
  // The failed rally changed nothing at (3, 3), so only the hex of the released unit is listed.
  ASSERT_EQ(changed.Count(), 1);
  EXPECT_EQ(changed.Head()->value, HexCoor(10, 7));
}

TEST_F(RoutTest, TheRallyMarkEndsWithTheRoutStepEvenWithoutChecks) {
  builder.Unit(kVane, {3, 3}).Unit(kLevy, {3, 3}, Marked(kRouted));
  Build();
  EXPECT_EQ(Rally(), "***** 1 units rallied out of 1 units checked *****\n");
  EXPECT_TRUE(UnitAt({3, 3}, 2).Has(kMoraleMarkB));
  // No unit carries kMoraleMarkA, so there is nothing to report, yet the step still has to clear
  // the rally mark. Left on, it would exempt the levy from the check it must take next turn.
  EXPECT_EQ(RoutStep(), "");
  EXPECT_FALSE(UnitAt({3, 3}, 2).Has(kMoraleMarkB));

  // A later turn's fire marks it again: it checks, and with its rating of 0 it routs.
  game->turnState.turn += 1;
  UnitAt({3, 3}, 2).Set(kMoraleMarkA);
  EXPECT_EQ(RoutStep(), "***** 1 units routed out of 1 units checked *****\nRaw Levy at (3, 3)\n");
  EXPECT_TRUE(UnitAt({3, 3}, 2).Has(kRouted));
}

TEST_F(RoutTest, TheRoutListNamesEightAndLostStragglers) {
  // Nine levies far enough apart that the rout does not spread between them; the first
  // had routed before.
  const std::vector<HexCoor> hexes{{1, 1}, {1, 4}, {1, 7}, {1, 10}, {4, 1}, {4, 4}, {4, 7}, {4, 10}, {7, 1}};
  // The hexes run column by column, the order in which the report names the units, so the expected
  // text can be built from this list.
  for (const HexCoor hex : hexes) {
    builder.Unit(kLevy, hex, Marked(hex == hexes.front() ? kRouted | kMoraleMarkA : kMoraleMarkA));
  }
  Build();
  // The count covers all nine, but the names stop at eight: this one and the seven the loop adds
  // for i = 1 to 7. The levy at (7, 1) falls under the closing line.
  std::string expected = "***** 9 units routed out of 9 units checked *****\nRaw Levy at (1, 1) [lost stragglers]\n";
  for (std::size_t i = 1; i < 8; ++i) {
    expected += "Raw Levy at (" + std::to_string(hexes[i].x) + ", " + std::to_string(hexes[i].y) + ")\n";
  }
  expected += "and others...\n";
  EXPECT_EQ(RoutStep(), expected.c_str());
  const MapUnit& straggling = UnitAt(hexes.front());
  EXPECT_LT(straggling.strength, 400);
  EXPECT_GE(straggling.strength, 1);
  for (const HexCoor hex : hexes) EXPECT_TRUE(UnitAt(hex).Has(kRouted));
}

TEST_F(RoutTest, ARoutSpreadsToEveryNeighbourOrOnlyToSkirmishers) {
  struct Case {
    const char* name;
    std::uint32_t failing;
    const char* report;
  };
  const Case cases[] = {
      {"formed unit fails", kMoraleMarkA,
       "***** 1 units disordered out of 2 units checked *****\n"
       "***** 1 units routed out of 2 units checked *****\nRaw Levy at (5, 5)\n"},
      {"skirmishers fail", kMoraleMarkA | kSkirmish,
       "***** 1 units routed out of 1 units checked *****\nRaw Levy at (5, 5)\n"},
  };
  Build();
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    ClearUnits();
    Place(kLevy, {5, 5}, Marked(test.failing));
    // The steady unit carries no mark, so a check it takes can only come from the spread. It is
    // not skirmishing, so the formed levy's rout makes 2 checks and the skirmishing levy's just 1.
    Place(kSteady, {5, 6});
    EXPECT_EQ(RoutStep(), test.report);
  }
}

TEST_F(RoutTest, OnlyALimberedGunChecksForRout) {
  Build();
  for (const bool limbered : {false, true}) {
    SCOPED_TRACE(limbered ? "limbered" : "unlimbered");
    ClearUnits();
    // kTravel is the limbered state. Without it the marked guns take no check, and a step without
    // checks returns an empty report instead of lines counting 0.
    Place(kGuns, {5, 5}, Marked(kMoraleMarkA | (limbered ? kTravel : 0u)));
    EXPECT_EQ(RoutStep(), limbered ? "***** 1 units routed out of 1 units checked *****\nTarrow Mangonel at (5, 5)\n"
                                   : "");
    EXPECT_EQ(UnitAt({5, 5}).Has(kRouted), limbered);
  }
}

TEST_F(RoutTest, UnderRoutLimitingTheFirstRingChecksWithOneMore) {
  // The veteran's 5 and the first ring's 1 pass every roll.
  builder.Unit(kLevy, {5, 5}, Marked(kMoraleMarkA)).Unit(kVeteran, {5, 6});
  Build();
  game->SetRuleFlags({OptionalRule::RoutLimiting});
  // The veteran checks with 5 + 1 = 6 and does not rout, but passing still leaves it disordered: 2
  // checked, 1 disordered, 1 routed.
  EXPECT_EQ(RoutStep(),
            "***** 1 units disordered out of 2 units checked *****\n"
            "***** 1 units routed out of 2 units checked *****\nRaw Levy at (5, 5)\n");
  EXPECT_TRUE(UnitAt({5, 6}).Has(kDisordered));
}

// A routed unit with an enemy next to it flees straight away from it, a hex a step.
struct FlightCase {
  const char* name;
  const char* path;
  bool inSight;
  // Covers the whole 20 x 14 map with Field, so that the movement points end the flight before the
  // step limit does.
  bool field;
  int steps;
};

void PrintTo(const FlightCase& row, std::ostream* out) { *out << row.name; }

class RoutFlightTest : public RoutTest, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(RoutFlightTest, FleesWithinItsStepLimitAndBudget) {
  const FlightCase& flight = GetParam();
  const HexCoor start{10, 2};
  const HexCoor enemy{10, 1};
  if (flight.field) {
    for (int x = 0; x < 20; ++x) {
      for (int y = 0; y < 14; ++y) builder.Terrain({x, y}, TerrainType::Field);
    }
  }
  builder.Unit(kVane, start).Unit(flight.path, start, Marked(kRouted)).Unit(kMilitia, enemy, {HexDirection::Down});
  Build();
  if (flight.inSight) SpotEverything();
  // Read before the flight, because afterwards the start hex is empty and has no second unit to
  // ask.
  const int allowance = game->GetPdtTable()->MovementAllowance(UnitAt(start, 2), false);

  LinkedList<HexCoor> passed;
  game->RoutMovement(changed, passed);

  ASSERT_EQ(game->unitStacks[start.x][start.y].Count(), 0) << "the lone leader flees with the unit";
  // Only the two ends of the flight are listed as changed, start first; the hexes between go to
  // passed. The reads of both entries below rely on this count.
  ASSERT_EQ(changed.Count(), 2);
  EXPECT_EQ(changed.Head()->value, start);
  const HexCoor end = changed.Head()->next->value;
  // The enemy starts 1 hex away and each step adds one: 6 steps end at distance 7, with 5 hexes
  // passed on the way.
  EXPECT_EQ(HexDistance(end.x, end.y, enemy.x, enemy.y), 1 + flight.steps);
  EXPECT_EQ(passed.Count(), flight.steps - 1);
  EXPECT_EQ(StackPaths(*game, end), (std::vector<std::string>{flight.path, kVane}));
  // Half the allowance is charged, whether the flight took 6, 4 or 2 steps.
  EXPECT_EQ(UnitAt(end).movementUsed, allowance / 2);
}

INSTANTIATE_TEST_SUITE_P(Flights, RoutFlightTest,
                         ::testing::Values(FlightCase{"six steps at most", kHorse, true, false, 6},
                                           FlightCase{"four out of the enemy's sight", kHorse, false, false, 4},
                                           FlightCase{"as far as the movement points go", kLevy, true, true, 2}),
                         CaseLabelName());

// Shallow water is no way out without a bridge or a ford: a routed unit ringed by it stays.
TEST_F(RoutTest, ARoutedUnitDoesNotFleeIntoShallowWater) {
  const HexCoor start{10, 2};
  const HexCoor enemy{10, 1};
  for (HexDirection direction = HexDirection::Up; direction.IsValid(); direction.Next()) {
    HexCoor neighbor;
    if (NeighborHex(direction, start.x, start.y, neighbor, 20, 14) && neighbor != enemy) {
      builder.Terrain(neighbor, TerrainType::Shallow);
    }
  }
  builder.Unit(kHorse, start, Marked(kRouted)).Unit(kMilitia, enemy, {HexDirection::Down});
  Build();
  // With the enemy in sight the same horse runs six hexes in the flights above, so the water is
  // what holds it here.
  SpotEverything();
  LinkedList<HexCoor> passed;
  game->RoutMovement(changed, passed);
  EXPECT_EQ(StackPaths(*game, start), std::vector<std::string>{kHorse});
}

TEST_F(RoutTest, AUnitWithoutMovementStaysToFleeNextTurn) {
  builder.Unit(kGuard, {10, 2}, Marked(kRouted)).Unit(kMilitia, {10, 1}, {HexDirection::Down});
  Build();
  LinkedList<HexCoor> passed;
  game->RoutMovement(changed, passed);
  EXPECT_EQ(StackPaths(*game, {10, 2}), std::vector<std::string>{kGuard});
  EXPECT_EQ(UnitAt({10, 2}).movementUsed, 0);
  EXPECT_EQ(passed.Count(), 0);
}

}  // namespace
