/*
 * Checks the small questions a path move asks before or during a walk: whether a cavalry step is
 * too risky, where a destination has to shift, whether a selection leaves the map, and whether a
 * way needs a crossing or a breach or enters cover. Each test describes its units to the shared
 * builder once, then runs a table of cases. Build() comes first in a case and the case's changes
 * to terrain, roads or distances after it, so that nothing set for one case reaches the next.
 * Selections are lists of positions in the hex's stack, counted from 1 in the order the units were
 * added.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/map/DirectionSet.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/state/GroundState.h"
#include "kvb/src/Units/state/Objective.h"
#include "kvb/src/Units/state/UnitState.h"
#include "tests/kvb/src/Ai/move/PathGame.h"
#include "tests/support/GameBuilder.h"

namespace {

using pathgame::PathMoveTest;
using pathgame::PathProbe;

// Mounted cavalry in (4, 6) stepping up to (4, 5), with the enemy's move distances set for
// each case and none elsewhere.
TEST_F(PathMoveTest, CavalryKeepsOutOfReachOfEnemyFootAndOutOfWoodsNearEnemyCavalry) {
  constexpr HexCoor kFrom{4, 6};
  constexpr HexCoor kTo{4, 5};
  // The distance is `there` at the hex stepped into and `here` at the hex left. The returned
  // function copies both numbers, because it is called after this helper has returned.
  const auto near = [&](int there, int here) -> PathProbe::Distances {
    return [=](int x, int y) {
      if (HexCoor(x, y) == kTo) return there;
      return HexCoor(x, y) == kFrom ? here : kNoDistance;
    };
  };
  // Changes the target hex alone. The start stays open ground unless a case says otherwise, which
  // matters because the woods rule looks at both ends of the step.
  const auto woods = [&](PathMoveTest& t) { t.game->grid.Cell(kTo.x, kTo.y).terrain = TerrainType::Forest; };
  // The order fixes the numbers used in the selections below: 1 is the cavalry, 2 the leader, 3
  // the foot.
  builder.Unit(oob::kBorderHorse, kFrom).Unit(oob::kVane, kFrom).Unit(oob::kSpearmen, kFrom);
  Build();
  // Both limits are read from a first game and kept as plain numbers, so the cases can sit just
  // inside or just outside them whatever the parameters are. The loop builds a new game for each
  // case, which is why the arrangers reach it through their argument.
  const int reach = game->ChargeRange();
  const int cavalryWatch = game->AreaDistanceCap();
  using Arrange = std::function<void(PathMoveTest&)>;
  // One hex inside the range after the step and on its limit before it. The next case ends exactly
  // on the limit and is allowed, so the distance must be less than the range to stop the step.
  const Arrange footCloses = [&](PathMoveTest& t) { t.game->foot = near(reach - 1, reach); };
  const Arrange cavalryInWoods = [&](PathMoveTest& t) {
    woods(t);
    t.game->cavalry = near(3, 4);
  };
  // Both reasons to stop at once. The cases that use it expect no stop, which shows that the
  // selection or the kind of order lifts the rule, not a lack of threat.
  const Arrange everyThreat = [&](PathMoveTest& t) {
    footCloses(t);
    cavalryInWoods(t);
  };
  const struct {
    const char* what;
    Arrange arrange;
    std::vector<int> selection;
    bool forced;
    bool unsafe;
  } cases[] = {
      {"enemy foot closes within the charge range", footCloses, {1}, false, true},
      {"enemy foot stays at the charge range",
       [&](PathMoveTest& t) { t.game->foot = near(reach, reach + 1); },
       {1},
       false,
       false},
      {"enemy guns close in as foot does",
       [&](PathMoveTest& t) { t.game->artillery = near(reach - 1, reach); },
       {1},
       false,
       true},
      {"a disordered selection keeps two hexes more",
       [&](PathMoveTest& t) {
         // Outside the normal range, but disorder adds two to it: reach + 1 is still less than
         // reach + 2, so the step is unsafe.
         t.game->foot = near(reach + 1, reach + 2);
         t.UnitAt(kFrom).Set(kDisordered);
       },
       {1},
       false,
       true},
      {"leaders only are never stopped", everyThreat, {2}, false, false},
      {"foot without cavalry is never stopped", everyThreat, {3}, false, false},
      {"nor is a lone unit's move",
       [&](PathMoveTest& t) {
         everyThreat(t);
         // The selection holds cavalry and every threat is present, so this flag alone makes the
         // step acceptable.
         t.game->moveState.loneUnitOrder = true;
       },
       {1, 2},
       false,
       false},
      {"from open ground into woods with enemy cavalry closing", cavalryInWoods, {1}, false, true},
      {"the same when forced along off a road", cavalryInWoods, {1}, true, false},
      {"forced along, but leaving a road",
       [&](PathMoveTest& t) {
         cavalryInWoods(t);
         // The road leaves the start on the side away from the target. Being forced along excuses
         // the step into the woods from a start without a road, as in the case before, but not
         // from this one.
         t.Road(kFrom, HexDirection::Down);
       },
       {1},
       true,
       true},
      {"already among the woods",
       [&](PathMoveTest& t) {
         cavalryInWoods(t);
         // With woods at both ends the cavalry does not enter them from open ground, so the same
         // enemy distances no longer matter.
         t.game->grid.Cell(kFrom.x, kFrom.y).terrain = TerrainType::Forest;
       },
       {1},
       false,
       false},
      {"into the woods along the road",
       [&](PathMoveTest& t) {
         cavalryInWoods(t);
         // Up is the side shared by (4, 6) and (4, 5), so here the step itself follows the road.
         t.Road(kFrom, HexDirection::Up);
       },
       {1},
       false,
       false},
      {"enemy cavalry no nearer than here",
       [&](PathMoveTest& t) {
         woods(t);
         // Equal distances mean the step brings the enemy no closer, unlike the 3 against 4 used
         // above.
         t.game->cavalry = near(4, 4);
       },
       {1},
       false,
       false},
      {"enemy cavalry beyond its watch",
       [&](PathMoveTest& t) {
         woods(t);
         // The step still closes by one hex, so only the cap on the watched distance can make it
         // acceptable.
         t.game->cavalry = near(cavalryWatch + 1, cavalryWatch + 2);
       },
       {1},
       false,
       false},
      {"open ground ahead", [&](PathMoveTest& t) { t.game->cavalry = near(3, 4); }, {1}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Build();
    c.arrange(*this);
    EXPECT_EQ(game->IsCavalryStepUnsafe(kFrom.x, kFrom.y, kTo.x, kTo.y, c.selection, c.forced), c.unsafe);
  }
}

// Guns and mounted cavalry bound for a Chateau stop in the first neighbour, from Up
// clockwise, that is neither Chateau nor water.
TEST_F(PathMoveTest, AChateauDestinationMovesToANeighbourForGunsAndCavalry) {
  constexpr HexCoor kChateau{6, 4};
  const HexDirection up = HexDirection::Up;
  const HexDirection none = HexDirection::None;
  // Selection 1 is the cavalry, 2 the gun and 3 the foot. The pair {2, 3} shows that one gun is
  // enough to move the destination for the whole selection.
  builder.Unit(oob::kBorderHorse, {2, 4}).Unit(oob::kMangonel, {2, 4}).Unit(oob::kSpearmen, {2, 4});
  const struct {
    const char* what;
    bool chateau;
    std::vector<HexDirection> chateauSides;
    std::vector<HexDirection> waterSides;
    std::vector<int> selection;
    HexDirection expected;  // None: the destination stays
  } cases[] = {
      {"cavalry", true, {}, {}, {1}, up},
      {"guns with infantry", true, {}, {}, {2, 3}, up},
      {"infantry keeps its destination", true, {}, {}, {3}, none},
      {"past a Chateau and water", true, {up}, {HexDirection::UpRight}, {1}, HexDirection::DownRight},
      {"no neighbour will do",
       true,
       {up, HexDirection::UpRight, HexDirection::DownRight},
       {HexDirection::Down, HexDirection::DownLeft, HexDirection::UpLeft},
       {1},
       none},
      {"no Chateau", false, {}, {}, {1}, none},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Build();
    const auto neighbour = [&](HexDirection side) {
      HexCoor hex;
      // The Chateau lies inside the map with neighbours on all six sides; a side without one would
      // fail here instead of quietly changing terrain at a default hex.
      EXPECT_TRUE(game->grid.Neighbor(side, kChateau.x, kChateau.y, hex));
      return hex;
    };
    const auto setTerrain = [&](HexCoor hex, TerrainType terrain) { game->grid.Cell(hex.x, hex.y).terrain = terrain; };
    if (c.chateau) setTerrain(kChateau, TerrainType::Chateau);
    for (const HexDirection side : c.chateauSides) setTerrain(neighbour(side), TerrainType::Chateau);
    for (const HexDirection side : c.waterSides) setTerrain(neighbour(side), TerrainType::Water);
    // None is not a valid side, so those cases expect the Chateau hex itself back. With Up a
    // Chateau and UpRight water, the clockwise search ends at DownRight.
    const HexCoor expected = c.expected.IsValid() ? neighbour(c.expected) : kChateau;
    EXPECT_EQ(game->AdjustDestination({2, 4}, kChateau, c.selection), expected);
  }
}

// At an exit objective on the map's edge the selection leaves the map, unless opportunity
// fire waits to be resolved.
TEST_F(PathMoveTest, AtAnExitTheSelectionLeavesTheMap) {
  constexpr HexCoor kExit{0, 5};
  builder.Unit(oob::kSpearmen, kExit).Unit(oob::kArchers, kExit);
  // The archers share the hex but are not selected, so they must still be there after the spearmen
  // leave.
  const std::vector<int> spearmen = {1};
  const struct {
    const char* what;
    int kind;
    bool firePending;
    bool removed;
  } cases[] = {
      {"an exit", kExitObjective, false, true},
      {"an exit under pending fire", kExitObjective, true, false},
      {"a point objective", kPointObjective, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Build();
    // The objectives get the map's size before one of them is written.
    game->objectives.Allocate(game->grid.Width(), game->grid.Height());
    game->objectives[kExit.x][kExit.y].kind = c.kind;
    // A firer's hex that is set stands for fire still waiting to be resolved.
    if (c.firePending) game->firerHex = HexCoor(1, 5);
    // Text already present shows that the removal adds a line of its own to the step text and that
    // a refusal leaves it as it was.
    game->moveState.stepText = "before";
    EXPECT_EQ(game->RemoveAtExit(kExit.x, kExit.y, spearmen), c.removed);
    const std::vector<std::string> left =
        c.removed ? std::vector<std::string>{oob::kArchers} : std::vector<std::string>{oob::kSpearmen, oob::kArchers};
    EXPECT_EQ(StackPaths(*game, kExit), left);
    EXPECT_EQ(Text(), c.removed ? "before\nRemoving units from map" : "before");
  }
}

// The way up column 4 from (4, 8) to (4, 5), with a hex or a hexside of it changed in
// each case: whether its first hexes need a crossing or a breach, or enter cover.
TEST_F(PathMoveTest, AWayNeedsACrossingOrABreachOrEntersCover) {
  using Arrange = std::function<void(PathMoveTest&)>;
  const auto terrain = [](HexCoor hex, TerrainType type) -> Arrange {
    return [=](PathMoveTest& t) { t.game->grid.Cell(hex.x, hex.y).terrain = type; };
  };
  const auto wall = [](int value) -> Arrange {
    return [=](PathMoveTest& t) {
      // The wall stands on the side between (4, 6) and (4, 5), so the way meets it on its last
      // step. Values 100 and 0 both call for a breach.
      t.game->wallsA[4][6] = FortStructure{DirectionSet(HexDirection::Up.Value()), DirectionSet(), value};
    };
  };
  const Arrange water = terrain({4, 6}, TerrainType::Water);
  const struct {
    const char* what;
    Arrange arrange;
    // Counts hexes with the start included: a length of 2 covers (4, 8) and (4, 7), so water at
    // (4, 6) goes unnoticed, while 4 covers the whole way.
    int length;
    bool crossing;
    bool breach;
    bool cover;
  } cases[] = {
      {"open ground", [](PathMoveTest&) {}, 4, false, false, false},
      {"water", water, 4, true, false, false},
      {"water beyond the length", water, 2, false, false, false},
      {"frozen water",
       [&](PathMoveTest& t) {
         water(t);
         // Frozen ground lets the units walk over the same water without a crossing.
         t.game->groundState = kFrozenGround;
       },
       4, false, false, false},
      {"a creek crossed by a road",
       [](PathMoveTest& t) {
         t.Hexside({4, 7}, HexDirection::Up, HexsideFeature::Creek);
         // The road runs over the very hexside that carries the creek, yet the way is still
         // expected to need a crossing.
         t.Road({4, 7}, HexDirection::Up);
       },
       4, true, false, false},
      {"a standing wall", wall(100), 4, false, true, false},
      {"a fort breached", wall(0), 4, false, true, false},
      {"woods", terrain({4, 6}, TerrainType::Forest), 4, false, false, true},
      {"woods beyond the length", terrain({4, 5}, TerrainType::Forest), 2, false, false, false},
      {"woods beyond the enemy",
       [&](PathMoveTest& t) {
         terrain({4, 5}, TerrainType::Forest)(t);
         // The militia now stands one hex before the woods, and the look for cover ends at the
         // enemy.
         t.game->unitStacks[4][6].Append(t.UnitAt({9, 9}));
       },
       4, false, false, false},
  };
  // The militia waits at (9, 9), off the way, until a case puts it there.
  builder.Unit(oob::kSpearmen, {4, 8}).Unit(oob::kMilitia, {9, 9});
  LinkedList<HexCoor> way;
  // The way is a plain list of hexes, tied to no game, so one list serves all the cases.
  for (const HexCoor hex : {HexCoor(4, 8), HexCoor(4, 7), HexCoor(4, 6), HexCoor(4, 5)}) way.Append(hex);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Build();
    c.arrange(*this);
    // The last argument chooses the question: false asks about a crossing, true about a breach.
    EXPECT_EQ(game->PathNeedsCrossingOrBreach(way, c.length, false), c.crossing);
    EXPECT_EQ(game->PathNeedsCrossingOrBreach(way, c.length, true), c.breach);
    EXPECT_EQ(game->PathEntersCover(way, c.length), c.cover);
  }
}

// The strategic move asks whether the way from (4, 8) to (4, 5) needs a crossing or a breach
// that its order does not carry yet: a start in water needs a crossing.
TEST_F(PathMoveTest, TheWayToADestinationNeedsACrossingTheOrderLacks) {
  builder.Unit(oob::kSpearmen, {4, 8});
  const struct {
    const char* what;
    bool startInWater;
    HexCoor start;
    std::uint32_t flags;
    const char* organization;
    bool crossing;
    bool hidden = false;  // under fog of war, unseen by the enemy
  } cases[] = {
      {"open ground", false, {4, 8}, 0, oob::kFirstCompany, false},
      {"the start in water", true, {4, 8}, 0, oob::kFirstCompany, true},
      {"an order that already crosses", true, {4, 8}, kAiOrderCrossing, oob::kFirstCompany, false},
      {"a ship's order", true, {4, 8}, 0, oob::kHeron, false},
      {"nobody at the start", true, {4, 9}, 0, oob::kFirstCompany, false},
      {"the start in water, unseen under fog of war", true, {4, 8}, 0, oob::kFirstCompany, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Build();
    if (c.hidden) HideFromTheEnemy();
    // The water goes under the case's own start. At (4, 9) there are no units, so even a start in
    // water calls for no crossing.
    if (c.startInWater) game->grid.Cell(c.start.x, c.start.y).terrain = TerrainType::Water;
    AiOrder order;
    order.organization = game->orderOfBattle->FindByPath(c.organization);
    order.flags = c.flags;
    const HexCoor destination{4, 5};
    EXPECT_EQ(game->NeedsCrossingOrBreach(c.start.x, c.start.y, destination, order, 4, false), c.crossing);
    // No case puts up a wall, so the breach question is answered no even where a crossing is
    // needed.
    EXPECT_FALSE(game->NeedsCrossingOrBreach(c.start.x, c.start.y, destination, order, 4, true));
  }
}

}  // namespace
