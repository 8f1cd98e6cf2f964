#include "kvb/src/rules/Retreat.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/map/TerrainType.h"
#include "kvb/src/Units/state/UnitState.h"
#include "tests/kvb/src/rules/MoraleFixture.h"

using namespace morale;

namespace {

// A stack on open ground facing Up, and the hexes around it (columns of even x stand
// half a row lower than their odd neighbours).
constexpr HexCoor kStand{10, 7};
constexpr HexCoor kAhead{10, 6};
constexpr HexCoor kBehind{10, 8};
constexpr HexCoor kBehindLeft{9, 8};
constexpr HexCoor kBehindRight{11, 8};

class RetreatTest : public MoraleTest {
protected:
  RetreatTest() { Build(); }

  HexCoor Choose(HexCoor hex) {
    std::vector<int> positions = WholeStack(hex);
    return game->ChooseRetreatHex(hex.x, hex.y, positions.data(), static_cast<int>(positions.size()), true, false,
                                  false);
  }

  // Retreats the whole stack of the hex one hex; the hex follows the stack.
  CharString RetreatWholeStack(HexCoor& hex, bool spare = false) {
    std::vector<int> positions = WholeStack(hex);
    int count = static_cast<int>(positions.size());
    CharString report;
    game->RetreatStack(report, hex, positions.data(), count, 1, spare);
    return report;
  }

  // The enemy in front of the stand, its zone reaching into it; the three hexes behind
  // hold friends of the given strength, too many to take the stand's 540 men.
  void PinAgainstFullHexes(int friendsStrength, int standStrength = 0) {
    Place(kSteady, kStand, {HexDirection::Up, standStrength});
    Place(kMilitia, kAhead, {HexDirection::Down});
    for (const HexCoor rear : {kBehind, kBehindLeft, kBehindRight}) {
      Place(kSteady, rear, {HexDirection::Up, friendsStrength});
    }
    ASSERT_TRUE(game->IsInEnemyZoc(kStand.x, kStand.y, 0));
  }
};

TEST_F(RetreatTest, GivesGroundOnlyToAnEnemyWithinSixHexes) {
  struct Case {
    int enemyRow;
    OptionalRules rules;
    bool retreats;
  };
  // Under "Partial Retreats" a stack with nothing to retreat from keeps every man.
  for (const Case& test : {Case{1, {}, true}, Case{0, {}, false}, Case{0, {OptionalRule::PartialRetreats}, false}}) {
    SCOPED_TRACE("enemy in row " + std::to_string(test.enemyRow) + ", rules " + std::to_string(test.rules.Word()));
    ClearUnits();
    game->SetRuleFlags(test.rules);
    Place(kSteady, kStand);
    Place(kMilitia, {10, test.enemyRow});
    EXPECT_EQ(Choose(kStand) != HexCoor(), test.retreats);
    HexCoor hex = kStand;
    EXPECT_EQ(RetreatWholeStack(hex), "");
    EXPECT_EQ(hex != kStand, test.retreats);
    EXPECT_EQ(UnitAt(hex).strength, 540);
  }
}

TEST_F(RetreatTest, StepsAwayFromAnAdjacentEnemy) {
  Place(kSteady, kStand);
  Place(kMilitia, kAhead, {HexDirection::Down});
  HexCoor hex = kStand;
  EXPECT_EQ(RetreatWholeStack(hex), "");
  EXPECT_EQ(HexDistance(hex.x, hex.y, kAhead.x, kAhead.y), 2);
  EXPECT_EQ(game->unitStacks[kStand.x][kStand.y].Count(), 0);
  EXPECT_EQ(StackPaths(*game, hex), std::vector<std::string>{kSteady});
}

TEST_F(RetreatTest, AnUnlimberedGunIsEliminatedAndItsAmmunitionLost) {
  const int nation = NationOf(kGuns);
  for (const auto& [state, eliminated] : {std::pair{0u, true}, std::pair{static_cast<unsigned>(kTravel), false}}) {
    SCOPED_TRACE(eliminated ? "unlimbered" : "limbered");
    ClearUnits();
    game->eliminatedUnits.Clear();
    game->supplyPoints[nation] = 100;
    Place(kSteady, kStand);
    Place(kGuns, kStand, UnitSetup{HexDirection::Up, 0, state});
    Place(kMilitia, kAhead, {HexDirection::Down});
    HexCoor hex = kStand;
    const CharString report = RetreatWholeStack(hex);
    if (eliminated) {
      EXPECT_EQ(report, "Units that could not leave hex and were eliminated:\nTarrow Mangonel\n");
      EXPECT_EQ(game->eliminatedUnits.Count(), 1);
      EXPECT_EQ(game->supplyPoints[nation], 0) << "both guns' shares of the nation's 100 points";
      EXPECT_EQ(StackPaths(*game, hex), std::vector<std::string>{kSteady});
    } else {
      EXPECT_EQ(report, "");
      EXPECT_EQ(game->supplyPoints[nation], 100);
      EXPECT_EQ(StackPaths(*game, hex), (std::vector<std::string>{kSteady, kGuns}));
    }
    EXPECT_NE(hex, kStand);
  }
}

TEST_F(RetreatTest, APartialRetreatLosesMenUntilAHexTakesTheStack) {
  game->SetRuleFlags({OptionalRule::PartialRetreats});
  // 1465 friends and 540 men pass Max Stacking (2000) by five.
  PinAgainstFullHexes(1465);
  HexCoor hex = kStand;
  EXPECT_EQ(RetreatWholeStack(hex), "5 lost due to overstacking or ZOC\n\n");
  EXPECT_TRUE(hex == kBehind || hex == kBehindLeft || hex == kBehindRight);
  EXPECT_EQ(UnitAt(hex, 2).strength, 535);
}

TEST_F(RetreatTest, APartialRetreatThatNoHexTakesCountsEveryManLostOnce) {
  game->SetRuleFlags({OptionalRule::PartialRetreats});
  PinAgainstFullHexes(2000, 3);
  HexCoor hex = kStand;
  EXPECT_EQ(RetreatWholeStack(hex),
            "Units that could not retreat out of ZOC and were eliminated:\nSteady Spearmen\n"
            "3 lost due to overstacking or ZOC\n\n");
  EXPECT_EQ(game->unitStacks[kStand.x][kStand.y].Count(), 0);
}

TEST_F(RetreatTest, AnAdjacentEnemyLeavesAnEscapeRouteOnlyWhenSomeLegalHexIsClearOfIt) {
  // Under "Weak Zone-Of-Control" the hexes next to the enemy stay legal; enemies behind
  // the stand leave every legal neighbour next to one of them.
  game->SetRuleFlags({OptionalRule::WeakZoneOfControl});
  for (const bool surrounded : {false, true}) {
    SCOPED_TRACE(surrounded ? "surrounded" : "open behind");
    ClearUnits();
    Place(kSteady, kStand);
    Place(kMilitia, kAhead, {HexDirection::Down});
    if (surrounded) {
      for (const HexCoor enemy : {HexCoor(10, 9), HexCoor(8, 8), HexCoor(12, 8)}) Place(kMilitia, enemy);
    }
    const std::vector<int> selection{1};
    EXPECT_EQ(game->HasEscapeRoute(kStand, selection, 0), !surrounded);
    // Either way the stack gives ground to its rear.
    const HexCoor to = Choose(kStand);
    EXPECT_TRUE(to == kBehind || to == kBehindLeft || to == kBehindRight) << to.x << ", " << to.y;
  }
}

// Water and Shallow alike are entered or left only by a crossing, as in a move, unless
// the ground is frozen.
TEST_F(RetreatTest, WaterWithoutACrossingIsEnteredOnlyWhenFrozen) {
  struct Case {
    TerrainType terrain;
    int groundState;
    bool legal;
  };
  for (const Case& c : {Case{TerrainType::Water, kUnfrozenGround, false}, Case{TerrainType::Shallow, kUnfrozenGround, false},
                        Case{TerrainType::Water, kFrozenGround, true},
                        Case{TerrainType::Shallow, kFrozenGround, true}}) {
    SCOPED_TRACE(std::string(c.terrain == TerrainType::Water ? "Water" : "Shallow") + ", ground " +
                 std::to_string(c.groundState));
    ClearUnits();
    Place(kSteady, kStand);
    game->grid.Cell(kBehind.x, kBehind.y).terrain = c.terrain;
    game->groundState = c.groundState;
    EXPECT_EQ(game->CanRetreatInto(kStand, kBehind, WholeStack(kStand), 0), c.legal);
    // Leaving the water hex needs the crossing too.
    Place(kSteady, kBehind);
    EXPECT_EQ(game->CanRetreatInto(kBehind, kBehindLeft, WholeStack(kBehind), 0), c.legal);
  }
}

TEST_F(RetreatTest, AStackOnAWallLeavesItOnlyThroughATowerOrABreach) {
  // The stand is a tower whose inside opens toward the hex behind; the hex ahead is a
  // wall hex, breached or standing.
  struct Case {
    const char* name;
    bool onWall;
    bool wallMode;
    HexCoor to;
    int aheadWallValue;
    bool legal;
  };
  const Case cases[] = {
      {"from the wall through the tower", true, true, kBehind, 10, true},
      {"from the wall onto open ground", true, true, kBehindLeft, 10, false},
      {"from the wall into a breach", true, true, kAhead, 0, true},
      {"from the wall against a standing wall", true, true, kAhead, 10, false},
      {"on the ground, into a breach", false, false, kAhead, 0, false},
      {"on the ground, onto open ground", false, false, kBehindLeft, 10, true},
      {"on the wall, asked as on the ground", true, false, kBehindLeft, 10, false},
  };
  const DirectionSet all(0x3F);
  game->towersA[kStand.x][kStand.y] = FortStructure{all, DirectionSet(HexDirection::Down.Value()), 10};
  const std::vector<int> selection{1};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    ClearUnits();
    game->wallsA[kAhead.x][kAhead.y] = FortStructure{all, DirectionSet(), test.aheadWallValue};
    Place(kVeteran, kStand, UnitSetup{HexDirection::Up, 0, 0, test.onWall ? static_cast<std::uint32_t>(kOnWall) : 0u});
    game->retreatWallMode = test.wallMode;
    EXPECT_EQ(game->CanRetreatInto(kStand, test.to, selection, 0), test.legal);
  }
}

TEST_F(RetreatTest, AStackMayJoinItsOwnNationWhicheverSideIsPhasing) {
  Place(kSteady, kStand);
  Place(kLevy, kBehind);
  const std::vector<int> selection{1};
  for (const int phasing : {0, 1}) {
    SCOPED_TRACE("side " + std::to_string(phasing) + " phasing");
    game->turnState.side = phasing;
    EXPECT_TRUE(game->CanRetreatInto(kStand, kBehind, selection, 0));
  }
}

TEST_F(RetreatTest, AStackOffAGateWallLeavesItsOwnUnitsBelowUntouched) {
  // The enemy holds the ground of the gate below the stack on its wall; the breached wall
  // ahead, the only way off, holds the stack's own levy.
  const DirectionSet all(0x3F);
  game->gates[kStand.x][kStand.y] = FortStructure{all, DirectionSet(), 10};
  game->wallsA[kAhead.x][kAhead.y] = FortStructure{all, DirectionSet(), 0};
  Place(kMilitia, kStand, {HexDirection::Down});
  Place(kVeteran, kStand, UnitSetup{HexDirection::Up, 0, 0, kOnWall});
  Place(kLevy, kAhead, {HexDirection::Up, 50});
  Place(kMilitia, {10, 11});
  HexCoor hex = kStand;
  std::vector<int> positions{2};
  int count = 1;
  CharString report;
  game->RetreatStack(report, hex, positions.data(), count, 1, false);
  EXPECT_EQ(report, "");
  EXPECT_EQ(hex, kAhead);
  EXPECT_EQ(StackPaths(*game, kAhead), (std::vector<std::string>{kLevy, kVeteran}));
  EXPECT_EQ(StackPaths(*game, kStand), std::vector<std::string>{kMilitia});
}

TEST_F(RetreatTest, AStackPinnedInAZoneOfControlIsEliminatedUnlessSpared) {
  for (const bool spare : {false, true}) {
    SCOPED_TRACE(spare ? "spared" : "not spared");
    ClearUnits();
    game->SetRuleFlags({OptionalRule::NoMeleeEliminations});
    PinAgainstFullHexes(1500);
    HexCoor hex = kStand;
    const CharString report = RetreatWholeStack(hex, spare);
    EXPECT_EQ(hex, kStand);
    if (spare) {
      EXPECT_EQ(report, "");
      EXPECT_EQ(UnitAt(kStand).strength, 540);
    } else {
      EXPECT_EQ(report, "Units that could not retreat out of ZOC and were eliminated:\nSteady Spearmen\n");
      EXPECT_EQ(game->unitStacks[kStand.x][kStand.y].Count(), 0);
    }
  }
}

TEST_F(RetreatTest, EnemyHexesAreEnteredOnlyToOverrunSkirmishersOrWagons) {
  struct Case {
    const char* name;
    const char* enemy;
    std::uint32_t state;
    OptionalRules rules;
    bool legal;
  };
  const Case cases[] = {
      {"skirmishers", kMilitia, kSkirmish, {}, true},
      {"skirmishers, no overruns", kMilitia, kSkirmish, {OptionalRule::NoRetreatOverruns}, false},
      {"formed troops", kMilitia, 0, {}, false},
      {"wagons, no overruns", kWagons, 0, {OptionalRule::NoRetreatOverruns}, true},
  };
  const std::vector<int> selection{1};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    ClearUnits();
    game->SetRuleFlags(test.rules);
    Place(kSteady, kStand);
    Place(test.enemy, kBehind, {HexDirection::Down, 0, test.state});
    EXPECT_EQ(game->CanRetreatInto(kStand, kBehind, selection, 0), test.legal);
  }

  // Pressed from the front with its other rear hex blocked, the stack overruns the
  // skirmishers behind it.
  ClearUnits();
  game->SetRuleFlags({});
  game->grid.Cell(kBehindLeft.x, kBehindLeft.y).terrain = TerrainType::Blocked;
  Place(kSteady, kStand);
  Place(kMilitia, kAhead, {HexDirection::Down});
  Place(kMilitia, kBehind, {HexDirection::Down, 0, kSkirmish});
  HexCoor hex = kStand;
  EXPECT_EQ(RetreatWholeStack(hex), "");
  EXPECT_EQ(hex, kBehind);
  EXPECT_EQ(StackPaths(*game, kBehind), std::vector<std::string>{kSteady});
  EXPECT_EQ(game->eliminatedUnits.Count(), 1);
}

TEST_F(RetreatTest, EqualHexesAreChosenAtRandomAndRepeatWithTheSeed) {
  // Three hexes behind the stack stand equally far from the enemy three hexes up, with
  // the same forces around them.
  Place(kSteady, kStand);
  Place(kMilitia, {10, 4});
  std::set<std::pair<int, int>> chosen;
  for (std::uint32_t seed = 1; seed <= 60; ++seed) {
    game->SeedTieBreaks(seed);
    const HexCoor first = Choose(kStand);
    game->SeedTieBreaks(seed);
    EXPECT_EQ(Choose(kStand), first) << "seed " << seed;
    chosen.insert({first.x, first.y});
  }
  const std::set<std::pair<int, int>> behind{
      {kBehind.x, kBehind.y}, {kBehindLeft.x, kBehindLeft.y}, {kBehindRight.x, kBehindRight.y}};
  EXPECT_EQ(chosen, behind);
}

TEST_F(RetreatTest, AStackFallsBackTowardItsOrganization) {
  // Of the three hexes behind, only the one to the right nears the company's other unit.
  Place(kSteady, kStand);
  Place(kLevy, {14, 7});
  Place(kMilitia, {10, 4});
  for (std::uint32_t seed = 1; seed <= 10; ++seed) {
    game->SeedTieBreaks(seed);
    EXPECT_EQ(Choose(kStand), kBehindRight) << "seed " << seed;
  }
}

TEST_F(RetreatTest, PushedBackSkirmishersStepTowardTheirParent) {
  Place(kSteady, kStand, UnitSetup{HexDirection::Up, 0, kSkirmish | kOpportunityFired});
  Place(kSteady, {10, 10});
  Place(kMilitia, {10, 5}, {HexDirection::Down});
  HexCoor hex = kStand;
  std::vector<int> positions{1};
  ASSERT_TRUE(game->PushBack(hex, positions.data(), 1));
  EXPECT_EQ(hex, kBehind);
  const MapUnit& pushed = UnitAt(kBehind);
  EXPECT_TRUE(pushed.Has(kRetreated));
  EXPECT_FALSE(pushed.Has(kOpportunityFired));
}

TEST_F(RetreatTest, TowerOccupantsAreEliminatedAndNamed) {
  Place(kVane, kStand, UnitSetup{HexDirection::Up, 0, 0, kInTower});
  Place(kSteady, kStand, {HexDirection::Up, 120, 0, kInTower});
  Place(kLevy, kStand);
  CharString report;
  EXPECT_TRUE(game->EliminateTowerOccupants(kStand.x, kStand.y, report));
  EXPECT_EQ(report, "\tSir Aldric Vane\n\tSteady Spearmen (120 men)\n\n");
  EXPECT_EQ(StackPaths(*game, kStand), std::vector<std::string>{kLevy});
  EXPECT_FALSE(game->EliminateTowerOccupants(kStand.x, kStand.y, report));
}

}  // namespace
