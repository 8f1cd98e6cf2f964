// Tests of the tactical actions of one unit: the chain they are tried in, objectives taken in
// passing, guns covered, columns deploying on contact, routed units pulling back and the
// cavalry of one hex charging together.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kvb/src/Ai/move/UnitActionChain.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/state/UnitState.h"
#include "kvb/src/Units/tables/OptionalRules.h"
#include "tests/kvb/src/Ai/move/SiegeGame.h"
#include "tests/kvb/src/Ai/move/TacticalGame.h"
#include "tests/kvb/src/rules/FireFixture.h"

namespace tactical {
namespace {

constexpr HexCoor kHere{4, 6};
constexpr HexCoor kAbove{4, 5};
// Two hexes above kHere: adjacent to kAbove, within the base range of kHere.
constexpr HexCoor kTwoAbove{4, 4};
constexpr HexCoor kFar{11, 0};
constexpr HexCoor kBelow{4, 7};

std::vector<std::string> ChainNames(const UnitActionConditions& conditions) {
  std::vector<std::string> names;
  for (const UnitActionStep& step : UnitActionChain(conditions)) names.emplace_back(step.name);
  return names;
}

// By night only leader moves, removals, objectives, siege actions, facing, the wagons of
// script orders, ships, breastworks and sapping are offered.
TEST(UnitActionChainTest, TheChainOffersItsActionsInOrderByDaylightSiegeAndScript) {
  const struct {
    const char* what;
    UnitActionConditions conditions;
    std::vector<std::string> names;
  } cases[] = {
      {"a field battle by day",
       {.siegeScenario = false, .night = false, .orderMayMove = true, .siegeVariant = false},
       {"LeaderAction", "RemoveAtOwnExit", "TakeObjective", "LeaveColumnOfMarchNearEnemy",
        "WithdrawCavalryNearEnemy", "MoveArtilleryToPosition", "CoverGuns", "DeployOnContact", "SkirmisherAdvance",
        "FaceEnemyAction", "WagonMove", "ShipMove", "StopBreastworks"}},
      {"a siege by night without a script order",
       {.siegeScenario = true, .night = true, .orderMayMove = false, .siegeVariant = true},
       {"LeaderAction", "RemoveAtOwnExit", "TakeObjective", "DeployLadder", "EnterFortInterior", "MoveOntoBreach",
        "FaceEnemyAction", "ShipMove", "StopBreastworks", "SapperAction"}},
      {"a script order by night",
       {.siegeScenario = false, .night = true, .orderMayMove = true, .siegeVariant = false},
       {"LeaderAction", "RemoveAtOwnExit", "TakeObjective", "FaceEnemyAction", "WagonMove", "ShipMove",
        "StopBreastworks"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ChainNames(c.conditions), c.names);
  }
}

// Spearmen in column next to the enemy, beside an empty hex the enemy holds: taking it comes
// before deploying, so they step in still in column.
TEST_F(TacticalTest, AUnitTakesANeighbouringEnemyObjectiveBeforeItDeploys) {
  builder.Unit(oob::kSpearmen, kHere, {.state = kTravel}).Unit(oob::kMilitia, kBelow);
  Build();
  game->objectives[kAbove.x][kAbove.y].holder = oob::kMarcherLeague;
  AiOrder order;
  moved.Clear();
  game->scanHex = kHere;
  ASSERT_TRUE(game->UnitAction(NodeAt(kHere), order, moved));
  EXPECT_EQ(StackPaths(*game, kAbove), std::vector<std::string>{oob::kSpearmen});
  EXPECT_TRUE(UnitAt(kAbove).Has(kTravel));
  EXPECT_EQ(Moved(), (std::vector<HexCoor>{kHere, kAbove}));
  EXPECT_EQ(Text(), "Moving units at (4, 6)\n    Tarrow Spearmen,\n to hex at (4, 5) ");
}

TEST_F(TacticalTest, OnlyAFreeUnitTakesAnObjectiveAndADetachedOneOnlyWhereItsRuleAllows) {
  const struct {
    const char* what;
    const char* path;
    UnitSetup setup;
    int holder;
    bool noDetachedMelee;
    bool takes;
  } cases[] = {
      {"spearmen", oob::kSpearmen, {}, oob::kMarcherLeague, false, true},
      {"an objective of its own side", oob::kSpearmen, {}, oob::kFerrowen, false, false},
      {"routed spearmen", oob::kSpearmen, {.state = kRouted}, oob::kMarcherLeague, false, false},
      {"fixed spearmen", oob::kSpearmen, {.state = kFixed}, oob::kMarcherLeague, false, false},
      {"spearmen on a wall", oob::kSpearmen, {.state2 = kOnWall}, oob::kMarcherLeague, false, false},
      {"a leader", oob::kVane, {}, oob::kMarcherLeague, false, false},
      {"detached spearmen", oob::kSpearmen, {.state = kDetached}, oob::kMarcherLeague, false, true},
      {"detached spearmen that may not melee", oob::kSpearmen, {.state = kDetached}, oob::kMarcherLeague, true,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameBuilder each;
    each.Parameters(LandCostsOne).Unit(c.path, kHere, c.setup).Unit(oob::kMilitia, kFar);
    Start(each);
    if (c.noDetachedMelee) game->ruleFlags.Set(OptionalRule::NoDetachedMelee);
    game->objectives[kAbove.x][kAbove.y].holder = c.holder;
    EXPECT_EQ(Act(&AIMove::TakeObjective, kHere), c.takes);
    EXPECT_EQ(StackPaths(*game, kAbove).size(), c.takes ? 1U : 0U);
  }
}

// Spearmen on top of their own deployed mangonel go to the bottom of the stack.
TEST_F(TacticalTest, FootOnTopOfItsDeployedGunsStandsBehindThem) {
  builder.Unit(oob::kSpearmen, kHere).Unit(oob::kMangonel, kHere).Unit(oob::kMilitia, kFar);
  Build();
  UnitAt(kHere, 1).Clear(kTravel);
  UnitAt(kHere, 2).Clear(kTravel);
  ASSERT_TRUE(Act(&AIMove::CoverGuns, kHere));
  EXPECT_EQ(StackPaths(*game, kHere), (std::vector<std::string>{oob::kMangonel, oob::kSpearmen}));
  EXPECT_EQ(Moved(), std::vector<HexCoor>{kHere});
  EXPECT_EQ(Text(), "Unit moves to back at (4, 6)\n    Tarrow Spearmen, \n ");
}

// Guns or wagons alone near the enemy need cover; with foot, with the enemy far, or without
// guns or wagons a hex does not.
TEST_F(TacticalTest, GunsAloneNearTheEnemyNeedCover) {
  const struct {
    const char* what;
    std::function<void(GameBuilder&)> arrange;
    bool needs;
  } cases[] = {
      {"a mangonel alone, the enemy 2 hexes off",
       [](GameBuilder& b) { b.Unit(oob::kMangonel, kAbove).Unit(oob::kMilitia, {4, 3}); }, true},
      {"wagons alone", [](GameBuilder& b) { b.Unit(oob::kWagons, kAbove).Unit(oob::kMilitia, {4, 3}); }, true},
      {"a mangonel with archers",
       [](GameBuilder& b) { b.Unit(oob::kMangonel, kAbove).Unit(oob::kArchers, kAbove).Unit(oob::kMilitia, {4, 3}); },
       false},
      {"a mangonel, the enemy far", [](GameBuilder& b) { b.Unit(oob::kMangonel, kAbove).Unit(oob::kMilitia, kFar); },
       false},
      {"a leader alone", [](GameBuilder& b) { b.Unit(oob::kVane, kAbove).Unit(oob::kMilitia, {4, 3}); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameBuilder each;
    each.Parameters(LandCostsOne).Unit(oob::kSpearmen, kHere);
    c.arrange(each);
    Start(each);
    EXPECT_EQ(game->NeedsCover(kAbove.x, kAbove.y, UnitAt(kHere)), c.needs);
  }
}

// Formed spearmen facing Up look first two steps clockwise, Down-Right, for guns to cover.
TEST_F(TacticalTest, FormedFootStepsBesideGunsThatNeedCover) {
  builder.Unit(oob::kSpearmen, kHere);
  Build();
  const HexCoor guns = Neighbour(kHere, HexDirection::DownRight);
  const HexCoor enemy = Neighbour(Neighbour(guns, HexDirection::DownRight), HexDirection::DownRight);
  game->unitStacks[guns.x][guns.y].Append(MapUnit(game->orderOfBattle->FindByPath(oob::kMangonel)));
  game->unitStacks[enemy.x][enemy.y].Append(MapUnit(game->orderOfBattle->FindByPath(oob::kMilitia)));
  game->PrepareComputerTurn();
  UnitAt(kHere).Clear(kTravel);
  ASSERT_TRUE(game->NeedsCover(guns.x, guns.y, UnitAt(kHere)));
  ASSERT_TRUE(Act(&AIMove::CoverGuns, kHere));
  EXPECT_EQ(StackPaths(*game, guns), (std::vector<std::string>{oob::kMangonel, oob::kSpearmen}));
  EXPECT_EQ(Moved(), (std::vector<HexCoor>{kHere, guns}));
}

// Spearmen and archers in column, with the militia next to them, deploy together; out of
// contact they stay in column.
TEST_F(TacticalTest, ColumnsInContactDeployTogether) {
  for (const bool contact : {true, false}) {
    SCOPED_TRACE(contact ? "in contact" : "two hexes off");
    GameBuilder each;
    each.Parameters(LandCostsOne)
        .Unit(oob::kSpearmen, kHere, {.state = kTravel})
        .Unit(oob::kArchers, kHere, {.state = kTravel})
        .Unit(oob::kMilitia, contact ? kAbove : kTwoAbove, {.facing = HexDirection::Down});
    Start(each);
    EXPECT_EQ(Act(&AIMove::DeployOnContact, kHere), contact);
    EXPECT_EQ(UnitAt(kHere, 1).Has(kTravel), !contact);
    EXPECT_EQ(UnitAt(kHere, 2).Has(kTravel), !contact);
    EXPECT_EQ(Moved(), contact ? std::vector<HexCoor>{kHere} : std::vector<HexCoor>{});
    if (contact) {
      EXPECT_EQ(Text(), "Changing formation of units at (4, 6)\n    Tarrow Spearmen, \n    Holt Archers, \n ");
    }
  }
}

// A unit without its crew keeps its column while the others in contact deploy.
TEST_F(TacticalTest, AnUncrewedUnitKeepsItsColumnInContact) {
  GameBuilder each;
  each.Parameters(LandCostsOne)
      .Unit(oob::kSpearmen, kHere, {.state = kTravel})
      .Unit(oob::kArchers, kHere, {.state = kTravel | kUncrewed})
      .Unit(oob::kMilitia, kAbove, {.facing = HexDirection::Down});
  Start(each);
  EXPECT_TRUE(Act(&AIMove::DeployOnContact, kHere));
  EXPECT_FALSE(UnitAt(kHere, 1).Has(kTravel));
  EXPECT_TRUE(UnitAt(kHere, 2).Has(kTravel));
}

// Routed spearmen within the base range of the enemy fall back with their routed company
// and, as no formed unit is left in the hex, its leader; out of that range they stay.
TEST_F(TacticalTest, RoutedUnitsNearTheEnemyWithdrawWithTheirLeader) {
  for (const bool near : {true, false}) {
    SCOPED_TRACE(near ? "next to the enemy" : "beyond the base range");
    GameBuilder each;
    each.Parameters(LandCostsOne)
        .Unit(oob::kSpearmen, kHere, {.state = kRouted})
        .Unit(oob::kArchers, kHere, {.state = kRouted})
        .Unit(oob::kVane, kHere)
        .Unit(oob::kMilitia, near ? kAbove : kFar, {.facing = HexDirection::Down});
    Start(each);
    EXPECT_EQ(Act(&AIMove::RoutedWithdrawal, kHere), near);
    EXPECT_EQ(game->unitStacks.At(kHere.x, kHere.y).IsEmpty(), near);
    if (near) {
      ASSERT_FALSE(moved.IsEmpty());
      const HexCoor to = moved.Head()->prev->value;
      EXPECT_GT(game->EnemyDistance(to.x, to.y), 1) << "they end farther from the enemy";
      EXPECT_EQ(game->unitStacks.At(to.x, to.y).Count(), 3);
    }
  }
}

// A ship of the League with no objective in its reach sails along the river toward the nearest hex with a
// fixed objective value and stops short of it; a ship that has moved stays.
TEST_F(TacticalTest, AShipSailsTowardTheNearestObjective) {
  constexpr HexCoor kMooring{2, 9};
  constexpr HexCoor kHarbour{2, 0};
  for (const bool fresh : {true, false}) {
    SCOPED_TRACE(fresh ? "not moved yet" : "moved before");
    GameBuilder each;
    for (int y = 0; y <= kMooring.y; ++y) each.Terrain({kMooring.x, y}, TerrainType::Water);
    each.Unit(oob::kHeron, kMooring, {.facing = HexDirection::Up}).Unit(oob::kSpearmen, kFar);
    Start(each);
    game->turnState.side = 1;  // the ship's
    game->PrepareComputerTurn();
    game->objectives[kHarbour.x][kHarbour.y].value = {10, 10};
    if (!fresh) UnitAt(kMooring).movementUsed = 1;
    EXPECT_EQ(Act(&AIMove::ShipMove, kMooring), fresh);
    if (!fresh) continue;
    ASSERT_FALSE(moved.IsEmpty());
    const HexCoor to = moved.Head()->prev->value;
    EXPECT_EQ(to.x, kMooring.x);
    EXPECT_LT(to.y, kMooring.y) << "it sails upriver";
    EXPECT_GE(HexDistance(to.x, to.y, kHarbour.x, kHarbour.y), 2) << "and stops short of the objective";
    EXPECT_EQ(StackPaths(*game, to), std::vector<std::string>{oob::kHeron});
  }
}

}  // namespace
}  // namespace tactical

namespace siege {
namespace {

// In a siege scenario the chain of the spearmen carrying a ladder below the breach sets the
// ladder first, then, once they are on it, climbs onto the breach.
TEST_F(SiegeTest, TheUnitChainSetsALadderThenTakesTheBreach) {
  builder->Parameters([](PdtTable& table) { table.siege.active = 1; });
  builder->Unit(oob::kSpearmen, kBelowBreach, {.facing = HexDirection::Up, .state = kTravel, .state2 = kHasLadder});
  Build();
  HeldBy(oob::kMarcherLeague);
  AiOrder order;
  LinkedList<HexCoor> moved;
  game->scanHex = kBelowBreach;
  ASSERT_TRUE(game->UnitAction(NodeAt(kBelowBreach), order, moved));
  EXPECT_TRUE(game->HasLadderAgainst(kBreach.x, kBreach.y));
  EXPECT_EQ(game->moveState.stepText.str(), "Deploy ladders at (5, 7)\n    Tarrow Spearmen, \n ");

  UnitAt(kBelowBreach).Set(kOnLadder);
  moved.Clear();
  ASSERT_TRUE(game->UnitAction(NodeAt(kBelowBreach), order, moved));
  EXPECT_EQ(StackPaths(*game, kBreach), std::vector<std::string>{oob::kSpearmen});
  EXPECT_EQ(std::vector<HexCoor>(moved.begin(), moved.end()), (std::vector<HexCoor>{kBelowBreach, kBreach}));
}

// Sappers below the breach, facing it, start mining it; facing away they find nothing to mine.
TEST_F(SiegeTest, SappersFacingABreachStartMiningIt) {
  for (const HexDirection facing : {HexDirection::Up, HexDirection::Down}) {
    SCOPED_TRACE(facing == HexDirection::Up ? "facing the breach" : "facing away");
    NewGame();
    builder->Unit(oob::kSappers, kBelowBreach, {.facing = facing});
    Build();
    HeldBy(oob::kMarcherLeague);
    const bool mines = facing == HexDirection::Up;
    LinkedList<HexCoor> moved;
    game->scanHex = kBelowBreach;
    EXPECT_EQ(game->SapperAction(NodeAt(kBelowBreach), moved), mines);
    EXPECT_EQ(UnitAt(kBelowBreach).Has(kMining), mines);
    EXPECT_EQ(std::vector<HexCoor>(moved.begin(), moved.end()),
              mines ? std::vector<HexCoor>{kBelowBreach} : std::vector<HexCoor>{});
    if (mines) {
      EXPECT_EQ(game->moveState.stepText.str(), "Start mining at (5, 7)\n    Tarrow Sappers, \n ");
    }
  }
}

}  // namespace
}  // namespace siege
