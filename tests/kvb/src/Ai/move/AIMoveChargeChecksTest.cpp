/*
 * Tests the checks the computer makes before it sends a cavalry charge: whether the defenders face
 * away, whether a hex lacks support, whether the chosen units are shaken, how many charges were
 * made nearby, and whether a hex may send a charge at all. Most tests run a table of cases, each
 * named through SCOPED_TRACE, against a small game with the charger's hex and hexes two and four
 * ahead of it. The last test runs the whole scan over an order's area and looks at the state it
 * leaves for the following passes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kvb/src/Ai/records/AiOrder.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/state/UnitState.h"
#include "tests/kvb/src/Ai/move/ChargeGame.h"
#include "tests/support/GameBuilder.h"

namespace charge {

// One row of a table: arrange adds the row's units to a builder that already holds the common
// setup, and expected is the answer of the check under test.
struct HexCase {
  const char* what;
  std::function<void(GameBuilder&)> arrange;
  bool expected;
};

// Only combat units can turn to meet a charge: one in block, or one with the charger in its
// front, does.
TEST_F(ChargeTest, DefendersFaceAwayWhenNoneIsInBlockOrHasTheChargerInFront) {
  // Returns a function that places the militia later, so that a row can be used alone or combined
  // with another unit, as the crossbows row does.
  const auto militia = [](HexDirection facing, std::uint32_t state = 0) {
    return [=](GameBuilder& b) { b.Unit(oob::kMilitia, kFourAhead, {.facing = facing, .state = state}); };
  };
  const HexCase cases[] = {
      {"an empty hex", [](GameBuilder&) {}, true},
      {"militia facing away", militia(HexDirection::Up), true},
      {"militia facing the charger", militia(HexDirection::Down), false},
      {"militia facing away in block", militia(HexDirection::Up, kBlock), false},
      {"a leader facing the charger", [](GameBuilder& b) { b.Unit(oob::kMorrow, kFourAhead, kMilitiaFacingCharger); },
       true},
      {"militia facing away, crossbows facing the charger",
       [&](GameBuilder& b) {
         militia(HexDirection::Up)(b);
         b.Unit(oob::kCrossbows, kFourAhead, kMilitiaFacingCharger);
       },
       false},
  };
  for (const HexCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Units add up in a builder, so each row gets its own. Sharing one would leave the militia of
    // an earlier row in the hex.
    GameBuilder each;
    Arrange(each);
    c.arrange(each);
    EXPECT_EQ(Built(each)->DefendersFaceAway(kFourAhead.x, kFourAhead.y, kCharger.x, kCharger.y), c.expected);
  }
}

// A hex of the Marcher League two hexes ahead stands alone unless a neighbour of its own
// side has fighting strength.
TEST_F(ChargeTest, AHexIsUnsupportedWithoutAFightingNeighbourOfItsSide) {
  const auto at = [](const char* path, HexCoor hex) { return [=](GameBuilder& b) { b.Unit(path, hex); }; };
  const HexCase cases[] = {
      {"no neighbour", [](GameBuilder&) {}, true},
      {"militia beside", at(oob::kMilitia, HexCoor(4, 5)), false},
      {"Ferrowen spearmen beside", at(oob::kSpearmen, HexCoor(4, 5)), true},
      {"a leader alone beside", at(oob::kMorrow, HexCoor(4, 5)), true},
      {"militia two hexes off", at(oob::kMilitia, kFourAhead), true},
  };
  for (const HexCase& c : cases) {
    SCOPED_TRACE(c.what);
    GameBuilder each;
    Arrange(each);
    each.Unit(oob::kCrossbows, kTwoAhead);
    c.arrange(each);
    // The 1 is the side whose support is sought, that of the crossbows. The spearmen belong to the
    // other side, so they give none.
    EXPECT_EQ(Built(each)->IsUnsupported(kTwoAhead.x, kTwoAhead.y, 1), c.expected);
  }
}

// The stack: horse, spearmen, archers, sappers and Sir Aldric Vane.
TEST_F(ChargeTest, ASelectionIsShakenWhenMoreThanAQuarterOfItsCombatUnitsAre) {
  // Selections name units by their position in the stack, counted from 1 in the order placed here:
  // 1 is the horse and 5 is Vane, the only leader.
  builder.Unit(oob::kBorderHorse, kCharger, kMounted)
      .Unit(oob::kSpearmen, kCharger)
      .Unit(oob::kArchers, kCharger)
      .Unit(oob::kSappers, kCharger)
      .Unit(oob::kVane, kCharger);
  const struct {
    const char* what;
    std::vector<int> selection;
    std::vector<int> disordered;
    std::vector<int> routed;
    bool shaken;
  } cases[] = {
      {"1 of 4 disordered: a quarter exactly", {1, 2, 3, 4}, {1}, {}, false},
      {"2 of 4 disordered", {1, 2, 3, 4}, {1, 2}, {}, true},
      {"1 of 3 routed", {1, 2, 3}, {}, {2}, true},
      {"a disordered leader does not count", {1, 2, 3, 4, 5}, {1, 5}, {}, false},
      {"leaders alone", {5}, {5}, {}, false},
      {"nothing selected", {}, {}, {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new game for each row clears the disorder and rout set by the row before.
    Build();
    for (const int position : c.disordered) UnitAt(*game, kCharger, position).Set(kDisordered);
    for (const int position : c.routed) UnitAt(*game, kCharger, position).Set(kRouted);
    // The share must exceed a quarter: 1 of 4 does not, 1 of 3 does. With Vane also disordered it
    // is still 1 of 4, as leaders count on neither side. A selection without combat units is not
    // shaken.
    EXPECT_EQ(game->IsSelectionShaken(kCharger.x, kCharger.y, c.selection), c.shaken);
  }
}

// The marks around the hex two ahead within 3 hexes, the hex itself left out.
TEST_F(ChargeTest, ChargedHexesAreCountedAroundAHexNotOnIt) {
  Build();
  const struct {
    const char* what;
    HexCoor marked;
    HexCoor mark;
    int count;
  } cases[] = {
      {"none", kNoHex, kNoHex, 0},
      {"on the hex itself", kTwoAhead, HexCoor(4, 7), 0},
      {"beside it", HexCoor(4, 5), HexCoor(4, 6), 1},
      {"3 hexes off", HexCoor(4, 3), HexCoor(4, 4), 1},
      {"4 hexes off", HexCoor(4, 2), HexCoor(4, 3), 0},
      {"a mark with one coordinate", HexCoor(4, 5), HexCoor(4, -1), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    game->targetHexGrid.Clear();
    // The grid is indexed by the charged hex and holds a second hex as its mark. Distance is taken
    // to the charged hex: (4, 2) is 4 hexes off and does not count, although its mark (4, 3) is
    // only 3 off.
    if (c.marked.IsSet()) game->targetHexGrid[c.marked.x][c.marked.y] = c.mark;
    EXPECT_EQ(game->CountChargedHexesAround(kTwoAhead.x, kTwoAhead.y, 3), c.count);
  }
}

// The hexes the charge scan sends charges from, on a wide map whose far corner is the
// destination, 18 hexes away, beyond the side's second distance limit (10).
TEST_F(ChargeTest, ChargesGoFromMountedCavalryNearTheEnemyWithinReachOfTheGoal) {
  const HexCoor farGoal(22, 8);
  const struct {
    const char* what;
    std::function<void(GameBuilder&)> arrange;
    HexCoor destination;
    int orderType;
    bool charges;
    bool dismount = false;
  } cases[] = {
      {"mounted, the enemy 4 hexes off, no goal",
       [](GameBuilder& b) { b.Unit(oob::kBorderHorse, kCharger, kMounted).Unit(oob::kMilitia, kFourAhead); }, kNoHex,
       kAiDefend, true},
      {"dismounted", [](GameBuilder& b) { b.Unit(oob::kBorderHorse, kCharger).Unit(oob::kMilitia, kFourAhead); },
       kNoHex, kAiDefend, false, true},
      {"foot alone", [](GameBuilder& b) { b.Unit(oob::kSpearmen, kCharger).Unit(oob::kMilitia, kFourAhead); }, kNoHex,
       kAiDefend, false},
      {"the enemy 5 hexes off",
       [](GameBuilder& b) { b.Unit(oob::kBorderHorse, kCharger, kMounted).Unit(oob::kMilitia, HexCoor(4, 3)); }, kNoHex,
       kAiDefend, false},
      {"a defend order's goal beyond the limit",
       [](GameBuilder& b) { b.Unit(oob::kBorderHorse, kCharger, kMounted).Unit(oob::kMilitia, kFourAhead); }, farGoal,
       kAiDefend, false},
      {"an attack order's goal beyond the limit",
       [](GameBuilder& b) { b.Unit(oob::kBorderHorse, kCharger, kMounted).Unit(oob::kMilitia, kFourAhead); }, farGoal,
       kAiAttack, true},
      {"a defend order's goal near",
       [](GameBuilder& b) { b.Unit(oob::kBorderHorse, kCharger, kMounted).Unit(oob::kMilitia, kFourAhead); },
       HexCoor(8, 8), kAiDefend, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameBuilder each;
    Arrange(each);
    // Column 22 of the far goal needs a map at least 23 columns wide.
    each.Map(24, 10);
    c.arrange(each);
    std::unique_ptr<ChargeProbe> g = Built(each);
    // Clearing both states on the built unit makes the row dismounted whatever state the horse was
    // set up with.
    if (c.dismount) {
      UnitAt(*g, kCharger).Clear(kTravel);
      UnitAt(*g, kCharger).Clear(kColumnOfMarch);
    }
    // The far goal rows prove something only while the goal lies beyond the limit, so a changed
    // limit stops the test here.
    ASSERT_GT(HexDistance(kCharger.x, kCharger.y, farGoal.x, farGoal.y), g->AiDistanceLimit2(0));
    AiOrder order;
    order.type = c.orderType;
    order.destination = c.destination;
    // An enemy 4 hexes off is near enough and one 5 off is not. The distance to the goal holds
    // back a defend order but not an attack order.
    EXPECT_EQ(g->MayChargeFrom(order, kCharger), c.charges);
  }
}

// A scan of the order's area that finds no charge closes the charge pass for the order and
// leaves the scan at its start for the passes after it.
TEST_F(ChargeTest, AScanWithoutAChargeClosesThePassAndStartsTheScanAgain) {
  // The militia stand 8 hexes from the horse, twice the distance at which a charge may start, so
  // the scan finds none.
  builder.Unit(oob::kBorderHorse, kCharger, kMounted)
      .Unit(oob::kSpearmen, HexCoor(6, 8))
      .Unit(oob::kMilitia, HexCoor(4, 0));
  Build();
  AiOrder order;
  // The order names its company but sets no area here. The scan can start only once the order has
  // one, which the check on the first hex confirms.
  order.organization = game->orderOfBattle->FindByPath(oob::kFirstCompany);
  order.type = kAiAttack;
  game->orderLists.AddOrder(order, 0);
  game->RefreshSideOrders(0);
  // The current order must point at the entry in the side's list, not at the local order, which
  // the list does not follow.
  game->currentOrder = game->orderLists.orders[0].Head();
  game->StartAreaScan();
  const HexCoor first = game->scanHex;
  // Without this check, a scan that never started would also pass the comparison of hexes below.
  ASSERT_TRUE(first.IsSet());
  LinkedList<HexCoor> moved;
  EXPECT_FALSE(game->ScanForCharges(game->currentOrder->value, moved));
  // This flag is what closes the charge pass. The scan hex is back at the first one, so a later
  // pass walks the whole area.
  EXPECT_FALSE(game->moveState.chargeAllowed);
  EXPECT_EQ(game->scanHex, first);
  EXPECT_TRUE(moved.IsEmpty());
}

}  // namespace charge
