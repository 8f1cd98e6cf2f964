#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/addons/Logging.h"
#include "kvb/src/Ai/records/AiParameters.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/state/UnitState.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "tests/kvb/src/Ai/move/PathGame.h"
#include "tests/support/GameBuilder.h"
#include "tests/support/TempFolder.h"

namespace {

using pathgame::kAttacking;
using pathgame::kEnemy;
using pathgame::PathMoveTest;
using pathgame::PlaceBowmen;
using pathgame::PlaceMilitia;

// The general move walks up the column toward the enemy and stops where the next hex would
// bring it closer than the stop distance; it ends there and says so.
TEST_F(PathMoveTest, AMoveWalksTowardTheEnemyAndStopsAtTheThreat) {
  builder.Unit(oob::kSpearmen, {4, 8}).Unit(oob::kMilitia, kEnemy, {.facing = HexDirection::Down});
  Build();
  HexCoor destination{4, 2};
  ASSERT_TRUE(game->MoveAlongPath(4, 8, destination, selection, false, 4, path, false));
  EXPECT_EQ(Hexes(path), (std::vector<HexCoor>{{4, 8}, {4, 7}, {4, 6}, {4, 5}}));
  EXPECT_EQ(StackPaths(*game, {4, 5}), std::vector<std::string>{oob::kSpearmen});
  EXPECT_EQ(destination, HexCoor(4, 5)) << "the last hex reached is safe to stand in";
  EXPECT_EQ(Text(), "Moving units at (4, 8)\n    Tarrow Spearmen,\n to hex at (4, 5) ");
}

// Each walk's own stop rules, all on the column below the enemy.
TEST_F(PathMoveTest, EachWalkStopsByItsOwnRules) {
  using Run = std::function<bool(PathMoveTest&, HexCoor start)>;
  const Run move = [](PathMoveTest& t, HexCoor start) {
    HexCoor destination{4, 2};
    return t.game->MoveAlongPath(start.x, start.y, destination, t.selection, true, 4, t.path, false);
  };
  const Run follow = [](PathMoveTest& t, HexCoor start) {
    HexCoor destination{4, 2};
    return t.game->FollowPath(start.x, start.y, destination, t.selection, 4, t.path);
  };
  const auto advance = [](HexCoor target, int approach, int retreat) -> Run {
    return [=](PathMoveTest& t, HexCoor start) {
      t.game->moveState.targetHex = target;
      AiOrder order;
      order.type = kAiAttack;
      order.leaderHex = start;
      return t.game->AdvanceAlongPath(start.x, start.y, t.selection, approach, retreat, order, false, t.path, false);
    };
  };
  const struct {
    const char* what;
    HexCoor start;
    bool tired;
    Run run;
    bool acts;
    HexCoor end;
  } cases[] = {
      {"the general move does not close in within the stop distance", {4, 5}, false, move, false, {4, 5}},
      {"a tired selection stops far from the enemy", {4, 8}, true, move, false, {4, 8}},
      {"the follow move takes its first step whatever the enemy", {4, 5}, false, follow, true, {4, 4}},
      {"the advance stops at the approach distance", {4, 8}, false, advance({4, 2}, 3, 99), true, {4, 4}},
      {"the advance stops where it would pass the retreat distance",
       {4, 4},
       false,
       advance({4, 9}, 0, 5),
       true,
       {4, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameBuilder each;
    each.Parameters(LandCostsOne).Parameters(fire::LinesOfMen);
    each.Unit(oob::kSpearmen, c.start).Unit(oob::kMilitia, kEnemy, {.facing = HexDirection::Down});
    Build(each);
    MapUnit& spearmen = UnitAt(c.start);
    // Two thirds of the allowance used leaves a step or two, which a tired move does not take.
    if (c.tired) spearmen.movementUsed = game->GetPdtTable()->MovementAllowance(spearmen, false) * 2 / 3;
    path.Clear();
    selection = Selection{1};
    EXPECT_EQ(c.run(*this, c.start), c.acts);
    EXPECT_EQ(StackPaths(*game, c.end), std::vector<std::string>{oob::kSpearmen});
    if (!c.acts) {
      EXPECT_TRUE(path.IsEmpty());
      EXPECT_EQ(UnitAt(c.start).movementUsed, 1000) << "a move that cannot start ends the units' movement";
      continue;
    }
    EXPECT_EQ(path.Head()->value, c.start);
    EXPECT_EQ(Hexes(path).back(), c.end) << "the list ends where the walk stopped";
  }
}

// A march whose first step meets another item's units on the road waits rather than pass
// through them: it names the hex it could not pass and ends its units' movement.
TEST_F(PathMoveTest, AMarchHeldUpOnTheRoadReportsACongestedMove) {
  builder.Unit(oob::kSpearmen, {4, 6}).Unit(oob::kArchers, {4, 5});
  Build();
  Road({4, 6}, HexDirection::Up);
  HexCoor destination{4, 5};  // next to the start, held by the company: the path is the one step
  const Item* company = game->orderOfBattle->FindByPath(oob::kFirstCompany);
  ASSERT_TRUE(game->MarchAlongPath(4, 6, destination, selection, company, 0, path));
  EXPECT_EQ(Text(), "Moving units at (4, 6)\n    Tarrow Spearmen,\n congested move to hex at (4, 5) ");
  EXPECT_EQ(Hexes(path), (std::vector<HexCoor>{{4, 6}}));
  EXPECT_EQ(StackPaths(*game, {4, 6}), std::vector<std::string>{oob::kSpearmen});
  EXPECT_EQ(UnitAt({4, 6}).movementUsed, 1000);
  EXPECT_EQ(destination, HexCoor(4, 6));
}

// Column 4 between water, the archers half way up it, and a stack limit with no room for
// the spearmen beside them: the first search finds no way past, the slower one does and
// notes it in the path log when the computer's log level asks for it; the move then goes
// as far as the rules let it, up to the archers.
TEST_F(PathMoveTest, WhenTheFirstSearchFindsNoWayTheSlowerOneDoes) {
  for (int y = 0; y < 10; ++y) builder.Terrain({3, y}, TerrainType::Water).Terrain({5, y}, TerrainType::Water);
  builder.Unit(oob::kSpearmen, {4, 8}).Unit(oob::kArchers, {4, 6});
  for (const int level : {0, 1}) {
    SCOPED_TRACE(level);
    TempFolder logs;
    SetLogFolder(logs.Path().string());
    _ai_loglevel = level;
    Build();
    game->GetPdtTable()->stacking.maxCounters = game->SelectionGroundCounters(4, 8, std::vector<int>{1});
    path.Clear();
    selection = Selection{1};
    HexCoor destination{4, 5};
    const bool acted = game->MoveAlongPath(4, 8, destination, selection, false, 0, path, false);
    _ai_loglevel = 0;
    SetLogFolder("");
    EXPECT_TRUE(acted);
    EXPECT_EQ(Hexes(path), (std::vector<HexCoor>{{4, 8}, {4, 7}}));
    EXPECT_EQ(StackPaths(*game, {4, 7}), std::vector<std::string>{oob::kSpearmen});
    EXPECT_EQ(ReadWholeFile(logs / "Logs" / "path.log"), level > 0 ? "SLOW SUCCESS: Ret: 004 Range: 003\n" : "");
  }
}

// The scenario marches in column of march; beyond the distance limit the enemy is far.
void PathMarchFarBeyond(PathMoveTest& t, int limit) {
  t.game->GetPdtTable()->marchModifiers.infantryThreshold[oob::kFerrowen] = 300;
  t.game->parameters.Set(kAiDistanceLimit3, limit);
  ASSERT_EQ(t.game->AiDistanceLimit3(0), limit) << "the distances are not scaled on this map";
}

// The march of the archers up column 4 below the militia: its preparation, its stop rules,
// the destination it leaves behind, and opportunity fire on the way.
TEST_F(PathMoveTest, AMarchPreparesWalksAndStopsByItsRules) {
  const struct {
    const char* what;
    Place place;
    Arrange arrange;
    HexCoor start;
    HexCoor destination;
    int stopDistance;
    std::vector<HexCoor> passed;
    HexCoor destinationAfter;  // the last hex passed that holds no units
    std::function<void(PathMoveTest&)> check;
  } cases[] = {
      {"far from the enemy all the way, the march goes in column of march",
       [](GameBuilder& b) {
         PlaceMilitia(b.Unit(oob::kArchers, {4, 9}));
       },
       [](PathMoveTest& t) { PathMarchFarBeyond(t, 1); },
       {4, 9},
       {4, 6},
       0,
       {{4, 9}, {4, 8}, {4, 7}, {4, 6}},
       {4, 7},
       [](PathMoveTest& t) {
         EXPECT_TRUE(t.UnitAt({4, 6}).Has(kColumnOfMarch));
       }},
      {"coming near the enemy, it leaves column of march on the way",
       [](GameBuilder& b) {
         PlaceMilitia(b.Unit(oob::kArchers, {4, 9}));
       },
       [](PathMoveTest& t) { PathMarchFarBeyond(t, 5); },
       {4, 9},
       {4, 5},
       0,
       {{4, 9}, {4, 8}, {4, 7}, {4, 6}, {4, 5}},
       {4, 6},
       [](PathMoveTest& t) {
         EXPECT_FALSE(t.UnitAt({4, 5}).Has(kColumnOfMarch));
       }},
      {"it does not close in within the stop distance",
       [](GameBuilder& b) {
         PlaceMilitia(b.Unit(oob::kArchers, {4, 9}));
       },
       nullptr,
       {4, 9},
       {4, 3},
       5,
       {{4, 9}, {4, 8}, {4, 7}, {4, 6}},
       {4, 7},
       nullptr},
      {"a crossing order closes in all the same",
       [](GameBuilder& b) {
         PlaceMilitia(b.Unit(oob::kArchers, {4, 7}));
       },
       [](PathMoveTest& t) { t.GiveCompanyOrder(kAiOrderCrossing); },
       {4, 7},
       {4, 4},
       5,
       {{4, 7}, {4, 6}, {4, 5}, {4, 4}},
       {4, 5},
       nullptr},
      {"a hex passed that holds units is no destination",
       [](GameBuilder& b) {
         PlaceMilitia(b.Unit(oob::kArchers, {4, 9}).Unit(oob::kVane, {4, 7}));
       },
       nullptr,
       {4, 9},
       {4, 6},
       0,
       {{4, 9}, {4, 8}, {4, 7}, {4, 6}},
       {4, 8},
       nullptr},
      {"under fog of war the side still knows the hex passed holds its units",
       [](GameBuilder& b) {
         PlaceMilitia(b.Unit(oob::kArchers, {4, 9}).Unit(oob::kVane, {4, 7}));
       },
       [](PathMoveTest& t) { t.HideFromTheEnemy(); },
       {4, 9},
       {4, 6},
       0,
       {{4, 9}, {4, 8}, {4, 7}, {4, 6}},
       {4, 8},
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BuildCase(c.place, c.arrange);
    const Item* company = game->orderOfBattle->FindByPath(oob::kFirstCompany);
    HexCoor destination = c.destination;
    EXPECT_TRUE(game->MarchAlongPath(c.start.x, c.start.y, destination, selection, company, c.stopDistance, path));
    EXPECT_EQ(Hexes(path), c.passed);
    EXPECT_EQ(destination, c.destinationAfter);
    if (!selection.IsEmpty()) {
      EXPECT_EQ(StackPaths(*game, c.passed.back()), std::vector<std::string>{oob::kArchers});
    }
    if (c.check) c.check(*this);
  }
}

// The general move of a gun or of foot: guns stop short of a breach, and opportunity fire
// at the start can end the move before it begins.
TEST_F(PathMoveTest, AGeneralMoveReportsWhatItChangedEvenWhenItCannotGo) {
  const Place gun = [](GameBuilder& b) { b.Unit(oob::kMangonel, {4, 8}); };
  const auto unlimbered = [](bool travel) {
    return [=](PathMoveTest& t) {
      t.GiveCompanyOrder(kAiOrderBreach);
      t.StandingWall({4, 8});
      travel ? t.UnitAt({4, 8}).Set(kTravel) : t.UnitAt({4, 8}).Clear(kTravel);
    };
  };
  const struct {
    const char* what;
    Place place;
    Arrange arrange;
    HexCoor start;
    bool acts;
    std::vector<HexCoor> passed;
    std::function<void(PathMoveTest&)> check;
  } cases[] = {
      {"guns bound through a breach limber, stay, and say so",
       gun,
       unlimbered(false),
       {4, 8},
       true,
       {{4, 8}},
       [](PathMoveTest& t) {
         EXPECT_TRUE(t.UnitAt({4, 8}).Has(kTravel));
         EXPECT_TRUE(t.Text().ends_with(" to hex at (4, 8) ")) << t.Text();
       }},
      {"limbered guns bound through a breach do nothing", gun, unlimbered(true), {4, 8}, false, {}, nullptr},
      {"opportunity fire wipes out units that stop building at the start",
       [](GameBuilder& b) {
         PlaceBowmen(b.Unit(oob::kSpearmen, {4, 5}, {.state = kBreastworks | kAttacking}));
       },
       [](PathMoveTest& t) { t.ArmTripFire(); },
       {4, 5},
       true,
       {{4, 5}},
       [](PathMoveTest& t) {
         t.ExpectWipedOutAt({4, 5});
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BuildCase(c.place, c.arrange);
    HexCoor destination{4, 2};
    EXPECT_EQ(game->MoveAlongPath(c.start.x, c.start.y, destination, selection, false, 0, path, true), c.acts);
    EXPECT_EQ(Hexes(path), c.passed);
    if (c.check) c.check(*this);
  }
}

// Opportunity fire at the start of an advance takes the spearmen of the two companies that
// stop building there: the step text names the archers, who go on, and not the fallen.
TEST_F(PathMoveTest, AnAdvanceNamesTheUnitsTheFireAtTheStartLeft) {
  PlaceBowmen(builder.Unit(oob::kSpearmen, {4, 5}, {.state = kBreastworks | kAttacking})
                  .Unit(oob::kArchers, {4, 5}, {.state = kBreastworks | kAttacking}));
  Build();
  tripfire::Arm(*game, recorder);
  recorder.onCall = [this] {
    UnitStack& stack = game->unitStacks[4][5];
    if (recorder.calls == 1) stack.Remove(stack.At(1));  // the first fire, at the start
  };
  game->moveState.targetHex = {4, 8};
  selection = Selection{1, 2};
  AiOrder order;
  order.type = kAiAttack;
  game->AdvanceAlongPath(4, 5, selection, 0, 9, order, false, path, false);
  ASSERT_GE(recorder.calls, 1);
  EXPECT_TRUE(Text().starts_with("Moving units at (4, 5)\n    Holt Archers,\n ")) << Text();
}

// Under fog of war, in hexes the enemy has not seen, a move that took travel formation first
// reads as two phrases: the change in place, then where the units went.
TEST_F(PathMoveTest, AHiddenMoveAfterAFormationChangeReadsAsTwoPhrases) {
  builder.Unit(oob::kSpearmen, {4, 8});
  Build();
  HideFromTheEnemy();
  game->enemy = [](int, int) { return 30; };  // far off: the spearmen take travel formation
  HexCoor destination{4, 5};
  ASSERT_TRUE(game->MoveAlongPath(4, 8, destination, selection, false, 0, path, false));
  ASSERT_TRUE(UnitAt({4, 5}).Has(kTravel));
  EXPECT_EQ(Text(), "Movement at unknown location to hex at unknown location ");
}

}  // namespace
