#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/state/UnitState.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "tests/kvb/src/Ai/move/LeaderGame.h"
#include "tests/kvb/src/Ai/move/StrategicGame.h"
#include "tests/support/GameBuilder.h"

namespace {

using namespace corps;
using namespace strategic;

// The enemy at the top of column 8; the lone movers start at its foot.
constexpr HexCoor kLoneEnemy{8, 0};
constexpr HexCoor kLoneStart{8, 10};
constexpr HexCoor kLoneGoal{8, 1};

std::vector<HexCoor> LoneHexes(const LinkedList<HexCoor>& list) { return {list.begin(), list.end()}; }

// The order of the item, its area the start hex, the scan there, the effective destination
// the goal.
AiOrder& LoneOrder(Control& g, const char* path) {
  AiOrder order;
  order.organization = g.orderOfBattle->FindByPath(path);
  order.type = kAiAttack;
  order.destination = kLoneGoal;
  order.area = HexArea{kLoneStart.x, kLoneStart.x, kLoneStart.y, kLoneStart.y};
  g.orderLists.AddOrder(order, 0);
  g.currentOrder = g.orderLists.orders[0].Head();
  g.StartAreaScan();
  g.moveState.destinationHex = kLoneGoal;
  return g.currentOrder->value;
}

// A leader ordered alone walks up the column toward the enemy and stops at its stand-off:
// the brigade's command range of 6, or one hex when the order moves it on its own.
TEST_F(StrategicTest, ALoneLeaderWalksToItsStandOff) {
  for (const bool lone : {false, true}) {
    SCOPED_TRACE(lone ? "lone unit order" : "leader's stand-off");
    GameBuilder each;
    CorpsGame(each).Unit(kHolt, kLoneStart).Unit(kMilitia, kLoneEnemy);
    std::unique_ptr<Control> g = Built(each);
    AiOrder& order = LoneOrder(*g, kHolt);
    g->moveState.loneUnitOrder = lone;
    LinkedList<HexCoor> moved;
    ASSERT_TRUE(g->LoneLeaderMove(order, moved));
    const HexCoor end = lone ? HexCoor(8, 4) : HexCoor(8, 6);  // one hex off: as far as it may go
    EXPECT_EQ(LoneHexes(moved).back(), end);
    EXPECT_EQ(StackPaths(*g, end), std::vector<std::string>{kHolt});
    EXPECT_EQ(g->moveState.stepText.str(),
              "Moving leader at (8, 10)\n    Sir Brand Holt,\n to hex at (" + std::to_string(end.x) + ", " +
                  std::to_string(end.y) + ") ");
  }
}

// A leader ordered alone that is not in the scan hex does nothing.
TEST_F(StrategicTest, ALoneLeaderOutsideTheScanHexStays) {
  builder.Unit(kSpearmen, kLoneStart).Unit(kHolt, {4, 4}).Unit(kMilitia, kLoneEnemy);
  game = Built(builder);
  AiOrder& order = LoneOrder(*game, kHolt);
  LinkedList<HexCoor> moved;
  EXPECT_FALSE(game->LoneLeaderMove(order, moved));
  EXPECT_TRUE(moved.IsEmpty());
  EXPECT_EQ(StackPaths(*game, {4, 4}), std::vector<std::string>{kHolt});
}

// An organisation without a leader moves one unit toward the target: by the march while
// the enemy is beyond the third limit, by the general move within it, stopping at the
// unit's stand-off. A unit ordered on its own is found in the scan hex.
TEST_F(StrategicTest, ALoneUnitWalksTowardTheTargetToItsStandOff) {
  const struct {
    const char* what;
    const char* organization;
    HexCoor enemy;
    HexCoor end;
    const char* text;
  } cases[] = {
      {"the brigade, the enemy far", kFirstBrigade, kLoneEnemy, {8, 2}, "Moving units at (8, 10)\n    Holt Archers,\n to hex at (8, 2) "},
      {"the brigade, the enemy within the third limit", kFirstBrigade, {8, 3}, {7, 7},
       "Changing formation of units at (8, 10)\n    Holt Archers, \n to hex at (7, 7) "},
      {"the archers' own order", kArchers, kLoneEnemy, {8, 2}, "Moving units at (8, 10)\n    Holt Archers,\n to hex at (8, 2) "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameBuilder each;
    CorpsGame(each).Unit(kArchers, kLoneStart).Unit(kMilitia, c.enemy);
    std::unique_ptr<Control> g = Built(each);
    AiOrder& order = LoneOrder(*g, c.organization);
    LinkedList<HexCoor> moved;
    ASSERT_TRUE(g->LoneUnitMove(order, moved));
    ASSERT_FALSE(moved.IsEmpty());
    EXPECT_EQ(LoneHexes(moved).back(), c.end);
    EXPECT_EQ(StackPaths(*g, c.end), std::vector<std::string>{kArchers});
    EXPECT_EQ(g->moveState.stepText.str(), c.text);
  }
}

// A target the enemy has come near gives way to the destination; one still clear stays.
TEST_F(StrategicTest, ALoneUnitsTargetNearTheEnemyFallsBackToTheDestination) {
  builder.Unit(kArchers, kLoneStart).Unit(kMilitia, kLoneEnemy);
  game = Built(builder);
  AiOrder& order = LoneOrder(*game, kFirstBrigade);
  const struct {
    HexCoor target;
    HexCoor after;
  } cases[] = {{kNoHex, kLoneGoal}, {{8, 1}, kLoneGoal}, {{8, 2}, kLoneGoal}, {{4, 8}, {4, 8}}};
  for (const auto& c : cases) {
    game->moveState.targetHex = c.target;
    game->StartAreaScan();
    game->scanHex = kNoHex;  // the target is settled before the scan
    LinkedList<HexCoor> moved;
    EXPECT_FALSE(game->LoneUnitMove(order, moved));
    EXPECT_EQ(game->moveState.targetHex, c.after) << c.target.x << "," << c.target.y;
  }
}

// The enemy distance a lone unit's path move stops at.
TEST_F(StrategicTest, EachKindOfUnitKeepsItsOwnStandOff) {
  const struct {
    const char* what;
    const char* path;
    UnitSetup setup;
    bool lone;
    int standoff;
  } cases[] = {
      {"archers", kArchers, {}, false, kBaseRange},
      {"mounted horse", kBorderHorse, {.state = kTravel}, false, kBaseRange + 3},
      {"a mangonel: its fire reach", kMangonel, {}, false, -1},
      {"archers on a lone unit order", kArchers, {}, true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameBuilder each;
    CorpsGame(each).Unit(c.path, kBody, c.setup).Unit(kMilitia, kEnemyFar);
    std::unique_ptr<Control> g = Built(each);
    g->moveState.loneUnitOrder = c.lone;
    const MapUnit& unit = g->unitStacks[kBody.x][kBody.y].At(1)->value;
    EXPECT_EQ(g->UnitStandoff(unit), c.standoff < 0 ? g->FireReach(unit, false) : c.standoff);
  }
}

}  // namespace
