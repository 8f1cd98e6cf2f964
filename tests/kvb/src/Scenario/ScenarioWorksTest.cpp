/*
 * Checks the steps of a turn that work on structures and guns: breastworks, archer stakes,
 * ladders, repairs, sapping, and the setting up and recrewing of artillery. Each test adds units
 * and parameters to a GameBuilder, builds the game, writes structures or orders straight into it,
 * then runs one step and compares its report, the state left behind and the list of changed hexes.
 * The builder has to be filled before the build, since units and tables come from it, and the map
 * can be written only afterwards. Outcomes that hang on chance are fixed by certain or zero
 * chances or by seeding the shared general generator just before the step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/map/HexGrid.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/Units/tables/EngineVariant.h"
#include "kvb/src/Units/tables/TitleTable.h"
#include "kvb/src/Units/tables/WeatherPeriod.h"
#include "tests/support/GameBuilder.h"

namespace {

// The works hex in open ground and its neighbours.
constexpr HexCoor kHex{3, 3};
constexpr HexCoor kUp{3, 2};
constexpr HexCoor kUpRight{4, 2};
constexpr HexCoor kDown{3, 4};
constexpr HexCoor kFar{8, 7};

// Seeds the general generator with the first seed from 1 on whose first two draws pass
// the test, so that a case states the draw it needs rather than a bare number.
int SeedWhere(const std::function<bool(double first, double second)>& test) {
  constexpr int kLastSeed = 10000;
  for (int seed = 1; seed <= kLastSeed; ++seed) {
    ReseedRandom(seed, Draw::General);
    // The two draws are separate statements because C++ leaves the order of evaluation of function
    // arguments open; drawn inside the call to test, first and second could change places.
    const double first = RandomFraction(Draw::General);
    const double second = RandomFraction(Draw::General);
    if (test(first, second)) {
      // The trial has used up two draws, so the generator is seeded again and the code under test
      // gets exactly the draws that passed.
      ReseedRandom(seed, Draw::General);
      return seed;
    }
  }
  // The failure is recorded but the caller runs on, with the generator left wherever the last
  // trial put it.
  ADD_FAILURE() << "no seed up to " << kLastSeed << " draws as the test asks";
  return 0;
}

// A strength of 0 here does not make an empty unit: builders placed with it still succeed, whereas
// BreastworksRoll fails for a unit whose strength is set to 0 after the build.
UnitSetup With(std::uint32_t state, HexDirection facing = HexDirection::Up, int strength = 0,
               std::uint32_t state2 = 0) {
  return UnitSetup{facing, strength, state, state2};
}

// The works of the phasing side (Ferrowen, side 0) on the builder's 12 x 10 map of Clear
// hexes, at noon.
class WorksTest : public ::testing::Test {
protected:
  void Build() {
    game = builder.Build();
    game->turnState.side = 0;
    game->turnState.date.hour = 12;
  }

  // Positions in a stack count from 1. The result of At is used unchecked, so the unit must exist,
  // and the game must have been built.
  MapUnit& UnitAt(HexCoor hex, int position = 1) { return game->unitStacks[hex.x][hex.y].At(position)->value; }

  // The changed hexes in order, "(x, y)" each.
  std::string Changed() const {
    std::string text;
    for (const HexCoor& hex : changed) text += "(" + std::to_string(hex.x) + ", " + std::to_string(hex.y) + ")";
    return text;
  }

  static std::string Line(const char* name, HexCoor hex) {
    return std::string("    ") + name + " at (" + std::to_string(hex.x) + ", " + std::to_string(hex.y) + ")\n";
  }

  GameBuilder builder;
  std::unique_ptr<Control> game;
  // The steps append to this list and do not empty it, so it gathers the hexes of several calls in
  // one test unless the test clears it.
  LinkedList<HexCoor> changed;
};

// Breastworks.

class BreastworksTest : public WorksTest {
protected:
  // The chance is a percentage and has to reach the builder before Build; later changes go through
  // the game's own table.
  void BuildWithChance(int building) {
    builder.Parameters([building](PdtTable& table) { table.breastworks.building = building; });
    Build();
  }

  // An order to build needs two things: the kBreastworks flag given when the unit is placed, and
  // the hexside, which is kept in miningDirection, the same field that sappers use. Call it after
  // the build, as it writes to the unit in the game.
  void StartBuilding(HexCoor hex, int position, HexDirection side) {
    UnitAt(hex, position).miningDirection = side;
  }
};

TEST_F(BreastworksTest, TheFirstBuilderOfASideEndsTheOrdersOnItAnotherSideStillRolls) {
  for (int i = 0; i < 3; ++i) builder.Unit(oob::kSpearmen, kHex, With(kBreastworks));
  BuildWithChance(100);
  StartBuilding(kHex, 1, HexDirection::Up);
  StartBuilding(kHex, 2, HexDirection::Up);
  StartBuilding(kHex, 3, HexDirection::UpRight);

  // Units 1 and 2 both work on Up. The first succeeds at 100 percent, which ends the second's
  // order without a line of its own, so three builders give two lines: one for Up and one for
  // UpRight.
  EXPECT_EQ(game->BuildBreastworks(changed).str(), "**** Units constructed breastworks ****\n" +
                                                       Line("Tarrow Spearmen", kHex) + Line("Tarrow Spearmen", kHex));
  EXPECT_EQ(game->breastworks[kHex.x][kHex.y].Bits(), HexDirection::Up.Value() | HexDirection::UpRight.Value());
  for (int position = 1; position <= 3; ++position) {
    EXPECT_FALSE(UnitAt(kHex, position).Has(kBreastworks)) << position;
    EXPECT_EQ(UnitAt(kHex, position).miningDirection, HexDirection::None) << position;
  }
  // New breastworks alone do not put their hex in the list of changed hexes.
  EXPECT_EQ(Changed(), "");
}

TEST_F(BreastworksTest, NothingIsBuiltAtNoChanceNorInTheEnemysHexes) {
  builder.Unit(oob::kSpearmen, kHex, With(kBreastworks)).Unit(oob::kMilitia, kFar, With(kBreastworks));
  BuildWithChance(0);
  StartBuilding(kHex, 1, HexDirection::Up);
  StartBuilding(kFar, 1, HexDirection::Up);
  ReseedRandom(1, Draw::General);
  EXPECT_EQ(game->BuildBreastworks(changed).str(), "");
  // A failed roll keeps the order, so the unit tries again on the next call.
  EXPECT_TRUE(UnitAt(kHex).Has(kBreastworks));
  EXPECT_TRUE(game->breastworks[kHex.x][kHex.y].IsEmpty());

  // The game reads the live table, so the same unit, with its order still standing, now builds for
  // certain.
  game->GetPdtTable()->breastworks.building = 100;
  EXPECT_EQ(game->BuildBreastworks(changed).str(),
            "**** Units constructed breastworks ****\n" + Line("Tarrow Spearmen", kHex));
  EXPECT_TRUE(UnitAt(kFar).Has(kBreastworks)) << "the enemy builds in his own turn";
  EXPECT_TRUE(game->breastworks[kFar.x][kFar.y].IsEmpty());
}

// Each man draws once until one succeeds: 1 - (1 - p) to the power of the strength.
TEST_F(BreastworksTest, TheChanceGrowsWithTheMen) {
  // At 10 percent a man, five men succeed with 1 - 0.9^5 = 1 - 0.59049 = 0.40951, and a single man
  // with 0.1.
  builder.Unit(oob::kSpearmen, kHex, With(kBreastworks, HexDirection::Up, 5))
      .Unit(oob::kSpearmen, kHex, With(kBreastworks, HexDirection::Up, 1));
  BuildWithChance(10);
  // The fixed seed makes the counts repeatable. Over 4000 tries the standard deviations are about
  // 0.008 and 0.005, so the tolerances below are roughly four of them wide and leave room for a
  // change in the order of the draws.
  ReseedRandom(2024, Draw::General);
  constexpr int kTries = 4000;
  int five = 0;
  int one = 0;
  for (int i = 0; i < kTries; ++i) {
    five += game->BreastworksRoll(UnitAt(kHex, 1)) ? 1 : 0;
    one += game->BreastworksRoll(UnitAt(kHex, 2)) ? 1 : 0;
  }
  EXPECT_NEAR(five / static_cast<double>(kTries), 0.40951, 0.03);
  EXPECT_NEAR(one / static_cast<double>(kTries), 0.1, 0.02);
  // With no men there is no draw that could succeed.
  UnitAt(kHex, 1).strength = 0;
  EXPECT_FALSE(game->BreastworksRoll(UnitAt(kHex, 1)));
}

// Archer stakes.

class StakesTest : public WorksTest {
protected:
  // Runs before the test body, so a test that adds another Parameters call can still change the
  // rule, as the one that switches it off does.
  StakesTest() {
    builder.Parameters([](PdtTable& table) { table.archerStakes.allowed = true; });
  }

  DirectionSet Stakes(HexCoor hex) const { return game->archerStakes[hex.x][hex.y]; }

  // Stakes cover two hexsides: the one the unit faces and the next one clockwise. A unit facing Up
  // covers Up and UpRight; one facing Down covers Down and DownLeft.
  static constexpr int kFacingPair = HexDirection::Up.Value() | HexDirection::UpRight.Value();
};

TEST_F(StakesTest, TheFirstUnitOfAHexAddsTheMissingStakesThenLiftsThem) {
  builder.Unit(oob::kArchers, kHex, With(0, HexDirection::Up, 0, kStakesPlaced))
      .Unit(oob::kArchers, kHex, With(0, HexDirection::Down, 0, kStakesPlaced));
  Build();
  // Half of the first unit's pair already stands, so the step has to add only UpRight. Had it
  // taken any stake on the front as a reason to lift them, the hex would end up empty.
  game->archerStakes[kHex.x][kHex.y] = DirectionSet(HexDirection::Up.Value());

  EXPECT_EQ(game->PlaceArcherStakes(changed).str(),
            "**** Units used archer stakes ****\n    Holt Archers added Archer Stakes at (3, 3)\n");
  // Nothing is added for the second unit, which faces Down: once one unit of a hex has acted, the
  // others only lose their orders.
  EXPECT_EQ(Stakes(kHex).Bits(), kFacingPair);
  EXPECT_FALSE(UnitAt(kHex, 1).Has(kStakesPlaced));
  EXPECT_FALSE(UnitAt(kHex, 2).Has(kStakesPlaced)) << "every unit's order ends";
  EXPECT_EQ(Changed(), "(3, 3)");

  // The order ended with the first call and has to be given again. Both hexsides are now staked,
  // so the same order lifts them.
  UnitAt(kHex, 1).Set(kStakesPlaced);
  EXPECT_EQ(game->PlaceArcherStakes(changed).str(),
            "**** Units used archer stakes ****\n    Holt Archers removed Archer Stakes at (3, 3)\n");
  EXPECT_TRUE(Stakes(kHex).IsEmpty());
}

TEST_F(StakesTest, ADisorderedUnitThatFailsLeavesTheTurnToTheNextUnit) {
  builder.Unit(oob::kArchers, kHex, With(kDisordered, HexDirection::Up, 0, kStakesPlaced))
      .Unit(oob::kArchers, kHex, With(0, HexDirection::Down, 0, kStakesPlaced));
  Build();
  // A disordered unit fails when the draw is below 0.5. That does not use up the hex's turn, so
  // the second unit, in good order, places its own pair. The report puts the successes before the
  // failures, whatever the order of the units.
  SeedWhere([](double first, double) { return first < 0.5; });
  EXPECT_EQ(game->PlaceArcherStakes(changed).str(),
            "**** Units used archer stakes ****\n    Holt Archers added Archer Stakes at (3, 3)\n"
            "**** Units failed to use archer stakes ****\n    Holt Archers at (3, 3)\n");
  EXPECT_EQ(Stakes(kHex).Bits(), HexDirection::Down.Value() | HexDirection::DownLeft.Value());

  UnitAt(kHex, 1).Set(kStakesPlaced);
  // Now the draw lets the disordered unit succeed. Its pair joins the two hexsides already staked
  // by the other unit, so four are staked in the end.
  SeedWhere([](double first, double) { return first >= 0.5; });
  EXPECT_EQ(game->PlaceArcherStakes(changed).str(),
            "**** Units used archer stakes ****\n    Holt Archers added Archer Stakes at (3, 3)\n");
  EXPECT_EQ(Stakes(kHex).Bits(), HexDirection::Down.Value() | HexDirection::DownLeft.Value() | kFacingPair);
}

TEST_F(StakesTest, BadWeatherFailsEveryUnitAndSaysSo) {
  builder.Unit(oob::kArchers, kHex, With(0, HexDirection::Up, 0, kStakesPlaced))
      .Unit(oob::kArchers, kFar, With(0, HexDirection::Up, 0, kStakesPlaced))
      .Parameters([](PdtTable& table) {
        WeatherPeriod rain;
        rain.flags = kWeatherNoArcherStakes;
        table.weather.push_back(rain);
      });
  Build();
  // Weather periods count from 1, so this picks the entry just added to the list.
  game->weatherPeriod = 1;
  EXPECT_EQ(game->PlaceArcherStakes(changed).str(),
            "**** Current weather does not permit the use of archer stakes ****\n"
            "**** Units failed to use archer stakes ****\n" +
                Line("Holt Archers", kHex) + Line("Holt Archers", kFar));
  // Weather ends the order even though no stakes were placed; no hex changes, so none is listed.
  EXPECT_FALSE(UnitAt(kHex).Has(kStakesPlaced));
  EXPECT_TRUE(Stakes(kHex).IsEmpty());
  EXPECT_EQ(Changed(), "");
}

TEST_F(StakesTest, WithoutTheRuleNothingChanges) {
  builder.Unit(oob::kArchers, kHex, With(0, HexDirection::Up, 0, kStakesPlaced))
      .Parameters([](PdtTable& table) { table.archerStakes.allowed = false; });
  Build();
  EXPECT_EQ(game->PlaceArcherStakes(changed).str(), "");
  // Unlike bad weather, a rule that is switched off leaves the order standing and reports nothing.
  EXPECT_TRUE(UnitAt(kHex).Has(kStakesPlaced));
  EXPECT_TRUE(Stakes(kHex).IsEmpty());
}

// Ladders against a fort wall that the Marcher League (side 1) holds.

struct LadderCase {
  const char* name;
  const char* onLadder;  // item path, or null
  // Item path of the unit in the hex above the ladder, or null.
  const char* onWall;
  int phasingSide;
  bool destroyed;
};

// The holder, side 1, removes an empty ladder from the wall above it in either side's turn.
// Standing on the ladder himself he does so only in his own turn. An attacker on the ladder
// protects it, and neither an empty wall nor an attacker on it brings the ladder down.
const LadderCase kLadderCases[] = {
    {"empty ladder below the holder's wall, attacker's turn", nullptr, oob::kMilitia, 0, true},
    {"empty ladder below the holder's wall, holder's turn", nullptr, oob::kMilitia, 1, true},
    {"holder on the ladder, his turn", oob::kMilitia, nullptr, 1, true},
    {"holder on the ladder, attacker's turn", oob::kMilitia, nullptr, 0, false},
    {"attacker on the ladder", oob::kSpearmen, oob::kMilitia, 0, false},
    {"nobody on the ladder or the wall", nullptr, nullptr, 0, false},
    {"attacker on the wall", nullptr, oob::kSpearmen, 0, false},
};

TEST_F(WorksTest, LaddersGoWhenTheFortsHolderStandsOnThemOrAboveThemUnopposed) {
  for (const LadderCase& c : kLadderCases) {
    GameBuilder cased;
    if (c.onLadder) cased.Unit(c.onLadder, kHex);
    if (c.onWall) cased.Unit(c.onWall, kUp);
    std::unique_ptr<Control> fortGame = cased.Build();
    fortGame->turnState.side = c.phasingSide;
    // The wall in (3, 2) faces Down and the ladder in (3, 3) faces Up: the same hexside, named
    // from its two hexes.
    fortGame->wallsA[kUp.x][kUp.y] = FortStructure{DirectionSet(HexDirection::Down.Value()), DirectionSet(), 100};
    // The wall alone does not say whose fort it is; the group's holderSide does, for the hexes
    // among its members.
    FortGroup& fort = fortGame->fortGroups[0];
    fort.radius = 1;
    fort.holderSide = 1;
    fort.members.Append(kUp);
    fortGame->ladders[kHex.x][kHex.y] = DirectionSet(HexDirection::Up.Value());

    LinkedList<HexCoor> hexes;
    // Only the engine variant with forts takes ladders away.
    const int variant = engineVariant;
    engineVariant = kHorseArtilleryEngineVariant;
    EXPECT_EQ(fortGame->RemoveUnmannedLadders(hexes).str(), "") << c.name;
    // engineVariant is a global, so it must be put back before the second call, which is the one
    // expected to take the ladder, and before any other test runs.
    engineVariant = variant;
    EXPECT_EQ(fortGame->HexLadder(kHex.x, kHex.y).Bits(), HexDirection::Up.Value()) << c.name;

    const std::string report = fortGame->RemoveUnmannedLadders(hexes).str();
    EXPECT_EQ(report, c.destroyed ? "Unmanned enemy ladder at (3, 3) has been destroyed\n" : "") << c.name;
    EXPECT_EQ(fortGame->HexLadder(kHex.x, kHex.y).Bits(),
              c.destroyed ? HexDirection::None.Value() : HexDirection::Up.Value())
        << c.name;
    EXPECT_EQ(hexes.Count(), c.destroyed ? 1 : 0) << c.name;
  }
}

// Repairs, by units facing Up: the bridge before them and the wall Up-Right of them.

class RepairTest : public WorksTest {
protected:
  // Place also builds the game, so other units have to be given to the builder before it, and
  // Bridge can be called only after it.
  void Place(int strength, std::uint32_t state = kRepairing) {
    builder.Unit(oob::kSpearmen, kHex, With(state, HexDirection::Up, strength));
    Build();
  }
  // The bridge lies in the hex above and faces Down, so it joins the hexside in front of a unit in
  // the works hex that faces Up.
  void Bridge(int value) {
    game->bridges[kUp.x][kUp.y] = HexBridge{DirectionSet(HexDirection::Down.Value()), value};
  }
  std::string Repair() { return game->RepairWorks(changed).str(); }

  const std::string kHeading = "**** Units repairing bridges / fort wall ****\n";
};

// A unit adds a twenty-fifth of its men to the bridge and the wall in front of it, each up
// to its full value; a unit that fills one still repairs the other, then stops.
struct RepairCase {
  const char* name;
  int strength;
  int bridge;
  int wall;
  int bridgeAfter;
  int wallAfter;
  bool stillRepairing;
  const char* changed;
};

// The gain is the strength divided by 25, rounded down. 300 men add 12: a bridge at 190 would
// reach 202 and stops at 200, and a wall at 295 stops at 300. 250 men add 10 to both. The bridge
// is handled before the wall, and each repaired structure lists its hex. Filling one lists the
// unit's hex first, as its order ends there, which is why (3, 3) comes before (3, 2) in the first
// case and between the two hexes in the last.
const RepairCase kRepairCases[] = {
    {"bridge filled", 300, 190, 300, 200, 300, false, "(3, 3)(3, 2)"},
    {"broken bridge and breached wall", 250, 0, 0, 10, 10, true, "(3, 2)(4, 2)"},
    {"wall filled, bridge repaired", 300, 100, 295, 112, 300, false, "(3, 2)(3, 3)(4, 2)"},
};

TEST_F(RepairTest, EachStructureInFrontGainsATwentyFifthOfTheMenUpToItsFullValue) {
  for (const RepairCase& c : kRepairCases) {
    GameBuilder cased;
    cased.Unit(oob::kSpearmen, kHex, With(kRepairing, HexDirection::Up, c.strength));
    std::unique_ptr<Control> repairGame = cased.Build();
    repairGame->turnState.side = 0;
    repairGame->bridges[kUp.x][kUp.y] = HexBridge{DirectionSet(HexDirection::Down.Value()), c.bridge};
    repairGame->wallsA[kUpRight.x][kUpRight.y] =
        FortStructure{DirectionSet(HexDirection::DownLeft.Value()), DirectionSet(), c.wall};

    // The list belongs to the fixture and would otherwise carry hexes over from the case before.
    changed.Clear();
    // The unit gets a line for each structure below its full value, 200 for a bridge and 300 for a
    // wall, so the same line can appear twice.
    const int lines = (c.bridge < 200 ? 1 : 0) + (c.wall < 300 ? 1 : 0);
    std::string expected = kHeading;
    for (int line = 0; line < lines; ++line) expected += Line("Tarrow Spearmen", kHex);
    EXPECT_EQ(repairGame->RepairWorks(changed).str(), expected) << c.name;
    EXPECT_EQ(repairGame->bridges[kUp.x][kUp.y].value, c.bridgeAfter) << c.name;
    EXPECT_EQ(repairGame->wallsA[kUpRight.x][kUpRight.y].value, c.wallAfter) << c.name;
    EXPECT_EQ(repairGame->unitStacks[kHex.x][kHex.y].At(1)->value.Has(kRepairing), c.stillRepairing) << c.name;
    EXPECT_EQ(Changed(), c.changed) << c.name;
  }
}

TEST_F(RepairTest, FewerThanTwentyFiveMenAddNothingYetAreListedEveryTurn) {
  Place(24);
  Bridge(0);
  // 24 / 25 is 0 in whole numbers, so nothing builds up from one turn to the next, yet the order
  // goes on and the unit is reported again.
  for (int turn = 0; turn < 2; ++turn) {
    EXPECT_EQ(Repair(), kHeading + Line("Tarrow Spearmen", kHex));
    EXPECT_EQ(game->bridges[kUp.x][kUp.y].value, 0);
    EXPECT_TRUE(UnitAt(kHex).Has(kRepairing));
  }
}

TEST_F(RepairTest, NothingToRepairEndsTheWork) {
  Place(300);
  Bridge(200);  // whole
  EXPECT_EQ(Repair(), "");
  EXPECT_FALSE(UnitAt(kHex).Has(kRepairing));
  // The unit's own hex is listed because its order ended, not because a structure changed.
  EXPECT_EQ(Changed(), "(3, 3)");
}

TEST_F(RepairTest, AStructureTheEnemyHoldsOrADisorderedUnitRepairsNothing) {
  // The militia must go in before Place, which builds the game.
  builder.Unit(oob::kMilitia, kUp);
  Place(300);
  Bridge(50);
  EXPECT_EQ(Repair(), "");
  EXPECT_EQ(game->bridges[kUp.x][kUp.y].value, 50);
  EXPECT_TRUE(UnitAt(kHex).Has(kRepairing));

  // With the enemy gone, disorder is the only thing left that can stop the work. Both obstacles
  // merely suspend the order, whereas having nothing to repair ends it.
  game->unitStacks[kUp.x][kUp.y].Clear();
  UnitAt(kHex).Set(kDisordered);
  EXPECT_EQ(Repair(), "");
  EXPECT_EQ(game->bridges[kUp.x][kUp.y].value, 50);
  EXPECT_TRUE(UnitAt(kHex).Has(kRepairing));
  EXPECT_EQ(Changed(), "");
}

// Sappers and random bridge damage. The sappers' weapon here is a mace (melee attack 1.25),
// so 24 men strike with 30.

std::string SapperOrderOfBattle() {
  // Only the last number of the sappers' entry, their weapon, changes. If the default text did not
  // hold the entry, find would return npos and replace would throw std::out_of_range, so the tests
  // could not quietly run with another weapon.
  std::string text = GameBuilder::DefaultOrderOfBattle();
  const std::string dagger = "U 150 2 P 21";
  text.replace(text.find(dagger), dagger.size(), "U 150 2 P 12");
  return text;
}

class SapperTest : public WorksTest {
protected:
  SapperTest() { builder.OrderOfBattle(SapperOrderOfBattle()); }

  // Sappers in the works hex mining the hex above it.
  void Place(int strength, std::uint32_t state = 0) {
    // The order consists of this flag and a direction, and the direction can be set only on the
    // built unit, in BuildWith.
    builder.Unit(oob::kSappers, kHex, With(state, HexDirection::Up, strength, kMining));
  }
  void BuildWith(int wallDamage, int towerDamage) {
    builder.Parameters([=](PdtTable& table) {
      table.general.wallDamage = wallDamage;
      table.general.towerDamage = towerDamage;
    });
    Build();
    // Points the miners of the works hex at the hex above them. Miners placed elsewhere have to be
    // given a direction by the test.
    for (int position = 1; position <= game->unitStacks[kHex.x][kHex.y].Count(); ++position) {
      if (UnitAt(kHex, position).Has(kMining)) UnitAt(kHex, position).miningDirection = HexDirection::Up;
    }
  }
  // Puts a structure in the hex above, on the hexside shared with the sappers. The reference leads
  // into the game's table, so a test can read the value after the blow through it.
  FortStructure& Structure(HexTable<FortStructure>& table, int value) {
    table[kUp.x][kUp.y] = FortStructure{DirectionSet(HexDirection::Down.Value()), DirectionSet(), value};
    return table[kUp.x][kUp.y];
  }
  std::string Sap() { return game->SapperDamage(changed).str(); }
};

struct SapperCase {
  const char* name;
  // Pointer to the member of Control that holds the structure, so one loop can test walls and
  // towers alike.
  HexTable<FortStructure> Control::*table;
  int value;
  int wallDamage;
  int towerDamage;
  int valueAfter;
  const char* report;
};

// 24 men strike with 30, divided by the damage value and rounded down: 30 / 10 = 3, 30 / 7 = 4, 30
// / 5 = 6, 30 / 4 = 7, while 30 / 31 gives 0 and no report. Both wall tables use wallDamage and
// both tower tables towerDamage. A towerDamage of 0 spares the towers, but a wallDamage of 0 stops
// sapping altogether, even against a tower.
const SapperCase kSapperCases[] = {
    {"wall", &Control::wallsA, 100, 10, 5, 97, "Wall damage at (3, 2) is 3 pts from Sapper at (3, 3)\n"},
    {"second wall", &Control::wallsB, 100, 7, 5, 96, "Wall damage at (3, 2) is 4 pts from Sapper at (3, 3)\n"},
    {"tower", &Control::towersA, 100, 10, 5, 94, "Tower damage at (3, 2) is 6 pts from Sapper at (3, 3)\n"},
    {"second tower", &Control::towersB, 100, 10, 4, 93, "Tower damage at (3, 2) is 7 pts from Sapper at (3, 3)\n"},
    {"tower without a damage value", &Control::towersA, 100, 10, 0, 100, ""},
    {"blow too weak to count", &Control::wallsA, 100, 31, 5, 100, ""},
    {"no sapping without a wall damage value", &Control::towersA, 100, 0, 5, 100, ""},
};

TEST_F(SapperTest, ABlowIsTheMeleeForceOverTheStructuresDamageValue) {
  for (const SapperCase& c : kSapperCases) {
    GameBuilder cased;
    cased.OrderOfBattle(SapperOrderOfBattle())
        .Unit(oob::kSappers, kHex, With(0, HexDirection::Up, 24, kMining))
        .Parameters([&c](PdtTable& table) {
          table.general.wallDamage = c.wallDamage;
          table.general.towerDamage = c.towerDamage;
        });
    std::unique_ptr<Control> sapGame = cased.Build();
    sapGame->turnState.side = 0;
    MapUnit& sapper = sapGame->unitStacks[kHex.x][kHex.y].At(1)->value;
    sapper.miningDirection = HexDirection::Up;
    (sapGame.get()->*c.table)[kUp.x][kUp.y] =
        FortStructure{DirectionSet(HexDirection::Down.Value()), DirectionSet(), c.value};

    LinkedList<HexCoor> hexes;
    EXPECT_EQ(sapGame->SapperDamage(hexes).str(), c.report) << c.name;
    EXPECT_EQ((sapGame.get()->*c.table)[kUp.x][kUp.y].value, c.valueAfter) << c.name;
    EXPECT_TRUE(sapper.Has(kMining)) << c.name;
    EXPECT_EQ(hexes.Count(), 0) << c.name << ": a structure still standing is not redrawn";
  }
}

TEST_F(SapperTest, AFallenWallTakesItsDefendersAndEndsEveryMiningAgainstIt) {
  Place(24);
  builder.Unit(oob::kSappers, kUpRight, With(0, HexDirection::DownLeft, 0, kMining))
      .Unit(oob::kMilitia, kUp);
  BuildWith(10, 5);
  MapUnit& other = UnitAt(kUpRight);
  // Worked out from the two hexes because it is not the way the unit faces: from (4, 2), DownLeft
  // leads to the works hex, not to (3, 2).
  other.miningDirection = HexDirection(kUpRight.x, kUpRight.y, kUp.x, kUp.y);
  FortStructure& wall = Structure(game->wallsA, 2);

  // The blow is worth 3, but the wall has only 2 points left, and the report gives what was really
  // lost.
  EXPECT_EQ(Sap(), "Wall damage at (3, 2) is 2 pts from Sapper at (3, 3)\n");
  EXPECT_EQ(wall.value, 0);
  EXPECT_FALSE(game->HasUnits(kUp.x, kUp.y));
  EXPECT_EQ(game->eliminatedUnits.Count(), 1);
  // The order of the second sapper ends too, though the report has no blow from him: the fall of
  // the wall ends the mining aimed at its hex.
  for (const HexCoor sapperHex : {kHex, kUpRight}) {
    EXPECT_FALSE(UnitAt(sapperHex).Has(kMining));
    EXPECT_EQ(UnitAt(sapperHex).miningDirection, HexDirection::None);
  }
  EXPECT_EQ(Changed(), "(3, 2)");
}

// A damaged battle file may give a wall any value; one below 0 counts as already fallen
// when struck, rather than wrapping round to a wall that stands for ever.
TEST_F(SapperTest, AWallWithTheLowestValueOfADamagedFileFallsAtTheFirstBlow) {
  Place(24);
  builder.Unit(oob::kMilitia, kUp);
  BuildWith(10, 5);
  // Taking 3 points from the lowest int would overflow, which is undefined behaviour for signed
  // numbers in C++.
  FortStructure& wall = Structure(game->wallsA, std::numeric_limits<int>::min());

  // The wall has no points to lose, so there is no damage line, yet the fall has its full effect:
  // defenders gone, order ended and hex listed.
  EXPECT_EQ(Sap(), "");
  EXPECT_EQ(wall.value, 0);
  EXPECT_FALSE(game->HasUnits(kUp.x, kUp.y));
  EXPECT_FALSE(UnitAt(kHex).Has(kMining));
  EXPECT_EQ(Changed(), "(3, 2)");
}

TEST_F(SapperTest, SappersOutOfOrderAgainstAGateOrInAnotherEngineDoNothing) {
  Place(24, kDisordered);
  BuildWith(10, 5);
  FortStructure& wall = Structure(game->wallsA, 100);
  EXPECT_EQ(Sap(), "");
  EXPECT_EQ(wall.value, 100);

  UnitAt(kHex).Clear(kDisordered);
  // wall refers into the game's table, so this removes the wall and leaves the gate as the only
  // possible target. The gate is cleared in the same way further down.
  wall = FortStructure{};
  FortStructure& gate = Structure(game->gates, 100);
  EXPECT_EQ(Sap(), "");
  EXPECT_EQ(gate.value, 100);

  gate = FortStructure{};
  Structure(game->wallsA, 100);
  const int variant = engineVariant;
  engineVariant = kHorseArtilleryEngineVariant;
  // EXPECT_EQ does not leave the test when it fails, so the global variant is restored on the next
  // line in either case; an ASSERT could carry it over into other tests.
  EXPECT_EQ(Sap(), "");
  engineVariant = variant;
  EXPECT_EQ(game->wallsA[kUp.x][kUp.y].value, 100);
}

// With "Bridge Damage Value" 10 a struck bridge loses the second draw times 10, plus 1,
// at most what it has; the sappers then rest for the turn.
TEST_F(SapperTest, RandomBridgeDamageStrikesTheOnlyBridgeAndTheSappersRest) {
  Place(24);
  builder.Unit(oob::kMilitia, kDown).Parameters([](PdtTable& table) { table.general.bridgeDamage = 10; });
  BuildWith(10, 5);
  Structure(game->wallsA, 100);
  game->bridges[kDown.x][kDown.y] = HexBridge{DirectionSet(HexDirection::Up.Value()), 30};

  // A first draw below 0.5 sends the damage to the bridge. A second draw below 0.1 times 10 rounds
  // down to 0, and plus 1 makes 1 point: 30 becomes 29.
  SeedWhere([](double first, double second) { return first < 0.5 && second < 0.1; });
  EXPECT_EQ(Sap(), "Bridge damage at (3, 4) of 1 pts\n");
  EXPECT_EQ(game->bridges[kDown.x][kDown.y].value, 29);
  EXPECT_EQ(game->wallsA[kUp.x][kUp.y].value, 100);
  EXPECT_EQ(Changed(), "(3, 4)");

  game->bridges[kDown.x][kDown.y].value = 3;
  // A second draw of 0.5 or more means at least 6 points, cut down to the 3 that the bridge still
  // has. At 0 it falls, and the militia in its hex goes with it.
  SeedWhere([](double first, double second) { return first < 0.5 && second >= 0.5; });
  EXPECT_EQ(Sap(), "Bridge damage at (3, 4) of 3 pts\n");
  EXPECT_EQ(game->bridges[kDown.x][kDown.y].value, 0);
  EXPECT_FALSE(game->HasUnits(kDown.x, kDown.y)) << "the bridge falls with its units";
  EXPECT_EQ(game->wallsA[kUp.x][kUp.y].value, 100);
}

TEST_F(SapperTest, WithoutAStandingBridgeOrOnAnEvenDrawTheSappersWork) {
  Place(24);
  builder.Parameters([](PdtTable& table) { table.general.bridgeDamage = 10; });
  BuildWith(10, 5);
  FortStructure& wall = Structure(game->wallsA, 100);
  // A bridge at 0 has already fallen, so even a draw that would strike a bridge leaves the sappers
  // to their work.
  game->bridges[kDown.x][kDown.y] = HexBridge{DirectionSet(HexDirection::Up.Value()), 0};
  SeedWhere([](double first, double) { return first < 0.5; });
  EXPECT_EQ(Sap(), "Wall damage at (3, 2) is 3 pts from Sapper at (3, 3)\n");
  EXPECT_EQ(wall.value, 97);

  game->bridges[kDown.x][kDown.y].value = 30;
  // The bridge stands again, but a first draw of 0.5 or more spares it, and the wall takes the
  // usual blow of 30 / 10 = 3.
  SeedWhere([](double first, double) { return first >= 0.5; });
  EXPECT_EQ(Sap(), "Wall damage at (3, 2) is 3 pts from Sapper at (3, 3)\n");
  EXPECT_EQ(game->bridges[kDown.x][kDown.y].value, 30);
}

// Guns setting up and recrewed.

class GunsTest : public WorksTest {
protected:
  std::string SetUpGuns() { return game->SetUpArtillery(changed).str(); }
  std::string Recrew() { return game->RecrewGuns(changed).str(); }
};

struct SetUpCase {
  const char* name;
  // Chance in percent of setting up on this try; 0 means that the battery is set up.
  int ready;
  bool drawBelowReady;
  int readyAfter;
};

// A failed battery's next chance is 66, and after that certain: every draw is below 100.
const SetUpCase kSetUpCases[] = {
    {"certain", 100, true, 0}, {"likely, drawn below", 66, true, 0}, {"likely, drawn above", 66, false, 100},
    {"first try fails", 30, false, 66}, {"first try succeeds", 30, true, 0}, {"high chance fails", 80, false, 100},
};

// A failure below 66 raises the value to 66, so 30 becomes 66; from 66 upwards it becomes 100, as
// for 66 and 80.
TEST_F(GunsTest, ABatterySetsUpOnADrawBelowItsReadyValueElseItsNextTryIsLikelier) {
  for (const SetUpCase& c : kSetUpCases) {
    GameBuilder cased;
    cased.Unit(oob::kMangonel, kHex);
    std::unique_ptr<Control> gunGame = cased.Build();
    gunGame->turnState.side = 0;
    MapUnit& gun = gunGame->unitStacks[kHex.x][kHex.y].At(1)->value;
    gun.weaponReady = c.ready;
    const double ready = c.ready / 100.0;
    // Looks for a seed whose first draw falls on the wanted side of the chance. At 100 only
    // "below" can be found, because draws stay under 1.
    SeedWhere([&](double first, double) { return (first < ready) == c.drawBelowReady; });

    LinkedList<HexCoor> hexes;
    EXPECT_EQ(gunGame->SetUpArtillery(hexes).str(),
              c.readyAfter == 0 ? "***** 1 batteries setup out of 1 units checked *****\n" : "")
        << c.name;
    EXPECT_EQ(gun.weaponReady, c.readyAfter) << c.name;
    // The hex is listed after a failure too, though the report is then empty.
    EXPECT_EQ(hexes.Count(), 1) << c.name;
  }
}

TEST_F(GunsTest, OnlyThePhasingSidesBatteriesAreCountedAndReadyOnesAreLeftOut) {
  builder.Unit(oob::kMangonel, kHex).Unit(oob::kMangonel, kHex).Unit(oob::kMangonel, kDown)
      .Unit(oob::kMilitia, kFar);
  Build();
  UnitAt(kHex, 1).weaponReady = 100;
  UnitAt(kHex, 2).weaponReady = 100;
  UnitAt(kFar).weaponReady = 100;
  // The third gun, in the hex below, was left at its starting value and so is not among the units
  // checked.
  EXPECT_EQ(SetUpGuns(), "***** 2 batteries setup out of 2 units checked *****\n");
  EXPECT_EQ(UnitAt(kFar).weaponReady, 100);
  // Two batteries set up in this hex, but it is listed once.
  EXPECT_EQ(Changed(), "(3, 3)");
}

struct RecrewCase {
  const char* name;
  const char* withGun;   // another unit in the gun's hex, or null
  const char* besideGun; // a unit in the hex below it, or null
  bool recrewed;
  const char* report;
};

// Infantry of the gun's own side has to stand in its hex or next to it. Cavalry and enemy infantry
// do not count, and an enemy in the gun's hex rules out recrewing even with friendly infantry
// beside it.
const RecrewCase kRecrewCases[] = {
    {"friendly infantry beside", nullptr, oob::kSpearmen, true,
     "***** 1 batteries recrewed out of 1 units checked *****\n"},
    {"friendly infantry with it", oob::kSpearmen, nullptr, true,
     "***** 1 batteries recrewed out of 1 units checked *****\n"},
    {"no infantry near", nullptr, nullptr, false, ""},
    {"only cavalry beside", nullptr, oob::kBorderHorse, false, ""},
    {"enemy infantry beside", nullptr, oob::kMilitia, false, ""},
    {"captured: the enemy holds its hex", oob::kMilitia, oob::kSpearmen, false, ""},
};

TEST_F(GunsTest, AnUncrewedGunIsRecrewedByFriendlyInfantryWithOrBesideIt) {
  for (const RecrewCase& c : kRecrewCases) {
    GameBuilder cased;
    cased.Unit(oob::kMangonel, kHex, With(kUncrewed));
    if (c.withGun) cased.Unit(c.withGun, kHex);
    if (c.besideGun) cased.Unit(c.besideGun, kDown);
    std::unique_ptr<Control> gunGame = cased.Build();
    gunGame->turnState.side = 0;
    const MapUnit& gun = gunGame->unitStacks[kHex.x][kHex.y].At(1)->value;
    // Read before the call because a recrewed gun takes the rating 1; the cases without a new crew
    // must keep this value.
    const int rating = gun.Rating();

    LinkedList<HexCoor> hexes;
    EXPECT_EQ(gunGame->RecrewGuns(hexes).str(), c.report) << c.name;
    EXPECT_EQ(gun.Has(kUncrewed), !c.recrewed) << c.name;
    EXPECT_EQ(gun.Has(kReplacementLeader), c.recrewed) << c.name;
    EXPECT_EQ(gun.Rating(), c.recrewed ? 1 : rating) << c.name;
    EXPECT_EQ(hexes.Count(), c.recrewed ? 1 : 0) << c.name;
  }
}

TEST_F(GunsTest, TheEnemysUncrewedGunsWaitForHisTurn) {
  builder.Unit(oob::kMangonel, kHex, With(kUncrewed)).Unit(oob::kSpearmen, kDown);
  Build();
  // The spearmen beside the gun could recrew it, so the phasing side alone makes the difference
  // here.
  game->turnState.side = 1;
  EXPECT_EQ(Recrew(), "");
  EXPECT_TRUE(UnitAt(kHex).Has(kUncrewed));
}

}  // namespace
