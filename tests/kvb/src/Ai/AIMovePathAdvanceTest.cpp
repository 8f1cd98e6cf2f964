/*
 * Drives one unit's advance up a column of hexes through a table of cases and checks where it
 * stops and what state it and its order are left in. Each case places units on a builder, then
 * adjusts the built game: terrain, roads, walls, or the functions that answer how near the enemy
 * or its cavalry is. The loop then writes the target into the move state, makes an attack order
 * for the first company and calls the advance. The return value, the recorded path and the stack
 * at the expected end are compared before the case's own check runs.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kvb/src/Ai/AiOrder.h"
#include "kvb/src/Ai/Control.h"
#include "kvb/src/Units/ForcesTables.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/state/HexWorks.h"
#include "kvb/src/Units/state/ScenarioAiFlags.h"
#include "kvb/src/Units/state/UnitState.h"
#include "tests/kvb/src/Ai/PathGame.h"
#include "tests/support/GameBuilder.h"

namespace {

using pathgame::Hexes;
using pathgame::kAttacking;
using pathgame::PathMoveTest;
using pathgame::PlaceBowmen;
using pathgame::PlaceMilitia;

constexpr int kAdvanceNoRetreat = 99;  // a retreat distance no step reaches

// What an advance is asked: from where toward which target hex, and with which order.
struct AdvanceCall {
  // The hex the advance is called from; the case must place its unit here. The selected positions
  // and their count come from the fixture.
  HexCoor start;
  // Not an argument of the call: it goes into the game's move state, where the advance reads it
  // and may change it.
  HexCoor target;
  // With 3, the two cases aimed at (4, 2) stop at (4, 4), two hexes short of the target; with 0,
  // an advance that acts ends on its target.
  int approach = 0;
  bool formed = false;
  HexCoor leader;           // of the order; unset: none
  // Starting flags only. The advance writes into the same order, so a case that begins at 0 can
  // end with a crossing or breach flag.
  std::uint32_t flags = 0;  // of the order
};

// The advance of one unit up column 4 toward the target hex, for an attack order of the
// first company: the crossing and breach decision, the formation on the way, the stop rules
// that keep it off the enemy's front, the target hex it leaves, and opportunity fire.
TEST_F(PathMoveTest, AnAdvanceDecidesItsWayAndKeepsToItsDistances) {
  // Returns a placement to be run later, when the case is built. The inner function captures by
  // value because the hex and state are parameters that are gone by then; the other factories
  // below capture the same way.
  const auto spearmenAt = [](HexCoor hex, std::uint32_t state = 0) -> Place {
    return [=](GameBuilder& b) { PlaceMilitia(b.Unit(oob::kSpearmen, hex, {.state = state})); };
  };
  const auto archersAt = [](HexCoor hex) -> Place {
    return [=](GameBuilder& b) { PlaceMilitia(b.Unit(oob::kArchers, hex)); };
  };
  const auto limberedGunsAt = [](HexCoor hex) -> Place {
    return [=](GameBuilder& b) { PlaceMilitia(b.Unit(oob::kMangonel, hex, {.state = kTravel})); };
  };
  // The unit at (4, 8) and no enemy on the map.
  const auto aloneAt = [](const char* item) -> Place { return [=](GameBuilder& b) { b.Unit(item, {4, 8}); }; };
  // No enemy is placed, so in these cases any threat comes from the cavalry distances set below.
  const Place horseInFrontOfWoods = [](GameBuilder& b) { b.Unit(oob::kBorderHorse, {4, 6}); };
  const auto woodsAt = [](HexCoor hex) -> Arrange {
    return [=](PathMoveTest& t) { t.game->grid.Cell(hex.x, hex.y).terrain = TerrainType::Forest; };
  };
  // The assignment replaces all flags of the hex, leaving the trench as the only one.
  const auto trenchAt = [](HexCoor hex) -> Arrange {
    return [=](PathMoveTest& t) { t.game->hexFlags[hex.x][hex.y] = kTrenchFlag; };
  };
  // A road from the hex below into it.
  const auto roadTo = [](HexCoor hex) -> Arrange {
    // For (4, 4) the road starts at (4, 5), so it lies along the very step by which a unit coming
    // up column 4 enters the hex.
    return [=](PathMoveTest& t) { t.Road({hex.x, hex.y + 1}, HexDirection::Up); };
  };
  const Arrange wallAtStart = [](PathMoveTest& t) { t.StandingWall({4, 8}); };
  // The enemy is next to every hex, so each step runs along its front.
  const Arrange alongTheFront = [](PathMoveTest& t) { t.game->enemy = [](int, int) { return 1; }; };
  // Woods at (4, 5), where enemy cavalry comes closer than at (4, 6).
  const Arrange cavalryInWoods = [](PathMoveTest& t) {
    t.game->grid.Cell(4, 5).terrain = TerrainType::Forest;
    // Stepping from (4, 6) into the woods brings enemy cavalry from 4 to 3; elsewhere there is
    // none to measure.
    t.game->cavalry = [](int x, int y) {
      if (HexCoor(x, y) == HexCoor(4, 5)) return 3;
      return HexCoor(x, y) == HexCoor(4, 6) ? 4 : kNoDistance;
    };
  };
  using Check = std::function<void(PathMoveTest&, const AiOrder&, HexCoor end)>;
  // The cases using this all start in travel formation, so true means the unit kept it and false
  // that it deployed on the way.
  const auto inTravel = [](bool travel) -> Check {
    return [=](PathMoveTest& t, const AiOrder&, HexCoor end) { EXPECT_EQ(t.UnitAt(end).Has(kTravel), travel); };
  };
  // Compares the whole flag word, so 0 also proves that neither crossing nor breach was decided.
  // The spearmen here start out of travel formation, so true means the advance put them into it.
  const auto flagsAndTravel = [](std::uint32_t flags, bool travel) -> Check {
    return [=](PathMoveTest& t, const AiOrder& order, HexCoor end) {
      EXPECT_EQ(order.flags, flags);
      EXPECT_EQ(t.UnitAt(end).Has(kTravel), travel);
    };
  };
  // Reads the move state after the call. Both users stop at (4, 4) with a target of (4, 2): for
  // the spearmen it becomes (4, 4), for the guns it stays (4, 2).
  const auto targetAfter = [](HexCoor hex) -> Check {
    return [=](PathMoveTest& t, const AiOrder&, HexCoor) { EXPECT_EQ(t.game->moveState.targetHex, hex); };
  };
  const struct {
    const char* what;
    Place place;
    Arrange arrange;
    AdvanceCall call;
    bool acts;
    // For a refused advance this is the start hex, which lets the same stack count show that the
    // unit did not move.
    HexCoor end;
    // Runs after the common checks and may be null when those are enough.
    Check check;
  } cases[] = {
      {"a way over a creek crossed by a road needs a crossing, taken in travel formation",
       spearmenAt({4, 8}),
       [](PathMoveTest& t) {
         // The creek and the road share one hexside, so only the step from (4, 7) to (4, 6)
         // crosses water.
         t.Hexside({4, 7}, HexDirection::Up, HexsideFeature::Creek);
         t.Road({4, 7}, HexDirection::Up);
       },
       {.start = {4, 8}, .target = {4, 5}},
       true,
       {4, 5},
       flagsAndTravel(kAiOrderCrossing, true)},
      {"once the assault has begun, an attack out of a standing wall is a breach",
       spearmenAt({4, 8}),
       [](PathMoveTest& t) {
         // This flag is the only difference in setup from the next case, where the same wall leads
         // to no breach.
         t.game->aiFlags |= kSiegeAssaultBegun;
         t.StandingWall({4, 8});
       },
       {.start = {4, 8}, .target = {4, 5}},
       true,
       {4, 5},
       flagsAndTravel(kAiOrderBreach, true)},
      {"before the assault the wall needs no breach",
       spearmenAt({4, 8}),
       wallAtStart,
       {.start = {4, 8}, .target = {4, 5}},
       true,
       {4, 5},
       flagsAndTravel(0, false)},
      {"a way into woods is taken in open order",
       archersAt({4, 8}),
       woodsAt({4, 6}),
       {.start = {4, 8}, .target = {4, 5}},
       true,
       {4, 5},
       [](PathMoveTest& t, const AiOrder&, HexCoor end) { EXPECT_TRUE(t.UnitAt(end).Has(kOpenOrder)); }},
      {"units in travel formation deploy three hexes from the enemy",
       spearmenAt({4, 6}, kTravel),
       nullptr,
       {.start = {4, 6}, .target = {4, 4}},
       true,
       {4, 4},
       inTravel(false)},
      {"a trench is no obstructed ground to deploy on",
       spearmenAt({4, 6}, kTravel),
       trenchAt({4, 4}),
       {.start = {4, 6}, .target = {4, 4}},
       true,
       {4, 4},
       inTravel(false)},
      {"in woods they stay in travel formation",
       spearmenAt({4, 6}, kTravel),
       woodsAt({4, 4}),
       {.start = {4, 6}, .target = {4, 4}},
       true,
       {4, 4},
       inTravel(true)},
      {"on a road they stay in travel formation",
       spearmenAt({4, 6}, kTravel),
       roadTo({4, 4}),
       {.start = {4, 6}, .target = {4, 4}},
       true,
       {4, 4},
       inTravel(true)},
      {"so do units that move formed",
       spearmenAt({4, 6}, kTravel),
       nullptr,
       {.start = {4, 6}, .target = {4, 4}, .formed = true},
       true,
       {4, 4},
       inTravel(true)},
      {"the target hex follows the advance to where it stops",
       spearmenAt({4, 8}),
       nullptr,
       {.start = {4, 8}, .target = {4, 2}, .approach = 3},
       true,
       {4, 4},
       targetAfter({4, 4})},
      {"guns leave the target hex where it was",
       limberedGunsAt({4, 5}),
       nullptr,
       {.start = {4, 5}, .target = {4, 2}, .approach = 3},
       true,
       {4, 4},
       targetAfter({4, 2})},
      {"foot does not slide along the enemy's front",
       aloneAt(oob::kSpearmen),
       alongTheFront,
       {.start = {4, 8}, .target = {4, 5}},
       false,
       {4, 8},
       nullptr},
      {"but it steps into the target hex",
       aloneAt(oob::kSpearmen),
       alongTheFront,
       {.start = {4, 8}, .target = {4, 7}},
       true,
       {4, 7},
       nullptr},
      {"and slides under a crossing order",
       aloneAt(oob::kSpearmen),
       alongTheFront,
       {.start = {4, 8}, .target = {4, 5}, .flags = kAiOrderCrossing},
       true,
       {4, 5},
       nullptr},
      {"mounted cavalry slides along it",
       aloneAt(oob::kBorderHorse),
       alongTheFront,
       {.start = {4, 8}, .target = {4, 5}},
       true,
       {4, 5},
       nullptr},
      {"cavalry with no leader hex keeps out of woods where enemy cavalry closes",
       horseInFrontOfWoods,
       cavalryInWoods,
       {.start = {4, 6}, .target = {4, 5}},
       false,
       {4, 6},
       nullptr},
      {"nor does it go in with its leader near",
       horseInFrontOfWoods,
       cavalryInWoods,
       {.start = {4, 6}, .target = {4, 5}, .leader = {4, 7}},
       false,
       {4, 6},
       nullptr},
      {"it goes in with its leader more than five hexes off",
       horseInFrontOfWoods,
       cavalryInWoods,
       {.start = {4, 6}, .target = {4, 5}, .leader = {10, 6}},
       true,
       {4, 5},
       nullptr},
      {"opportunity fire wipes the advance out on its first step",
       [](GameBuilder& b) {
         PlaceBowmen(b.Unit(oob::kSpearmen, {4, 6}, {.state = kAttacking}));
       },
       [](PathMoveTest& t) { t.ArmTripFire(); },
       {.start = {4, 6}, .target = {4, 5}},
       true,
       {4, 5},
       [](PathMoveTest& t, const AiOrder&, HexCoor) {
         t.ExpectWipedOutAt({4, 5});
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Has to come first: the target and the organisation set below belong to the game of this
    // case.
    BuildCase(c.place, c.arrange);
    const AdvanceCall& call = c.call;
    game->moveState.targetHex = call.target;
    AiOrder order;
    order.organization = game->orderOfBattle->FindByPath(oob::kFirstCompany);
    order.type = kAiAttack;
    order.leaderHex = call.leader;
    order.flags = call.flags;
    EXPECT_EQ(game->AdvanceAlongPath(call.start.x, call.start.y, positions, count, call.approach, kAdvanceNoRetreat,
                                     order, call.formed, path, false),
              c.acts);
    if (!c.acts) {
      EXPECT_TRUE(path.IsEmpty());
    } else {
      EXPECT_EQ(Hexes(path).back(), c.end);
    }
    // The count is read again after the call. A selection emptied by opportunity fire has no unit
    // to find at the end, so that case relies on its own check.
    if (count > 0) EXPECT_EQ(game->unitStacks.At(c.end.x, c.end.y).Count(), 1) << "the unit stands at the end";
    if (c.check) c.check(*this, order, c.end);
  }
}

}  // namespace
