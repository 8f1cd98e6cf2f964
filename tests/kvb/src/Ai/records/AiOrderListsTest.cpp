/*
 * Checks how computer orders and the summaries of their units are listed, looked up, sorted and
 * brought up to date. The fixture builds a game for its order of battle and leaves the order lists
 * empty, so a test fills in the orders and units it needs. Units feed the summaries, propagation
 * passes their totals up to listed ancestors, and refreshing then writes the result into the
 * orders as flags, leader and leader hex. That sequence matters: a refresh reads the summaries as
 * they stand at that moment.
 */
#include "kvb/src/Ai/records/AiOrderLists.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "tests/support/GameBuilder.h"

namespace {

class AiOrderListsTest : public ::testing::Test {
protected:
  // The pointer belongs to the game's order of battle. Orders and summaries are matched by this
  // pointer, so tests must take their items from the one game of the fixture.
  Item* ItemAt(const char* path) const { return game->orderOfBattle->FindByPath(path); }

  // A script value of 0 means the order has none. The area starts empty and no leader is set, so
  // whatever a test later finds there was put in by the calls it made.
  AiOrder OrderOf(const char* path, int type = kAiAttack, std::uint32_t scriptValue = 0) const {
    AiOrder order(ItemAt(path), type, {5, 5}, HexArea(), MapUnit(), kNoHex, 0, 0);
    order.scriptValue = scriptValue;
    return order;
  }

  // The script values of the side's orders, in list order.
  std::vector<unsigned> ScriptValues(int side) const {
    std::vector<unsigned> values;
    for (const AiOrder& order : lists.orders[side]) values.push_back(order.scriptValue);
    return values;
  }

  // Turns items into paths in list order, so that a failed comparison shows readable paths instead
  // of pointers.
  std::vector<std::string> Paths(const AiOrderLists::OrderList& list) const {
    std::vector<std::string> paths;
    for (const AiOrder& order : list) paths.push_back(game->orderOfBattle->ItemPath(order.organization).str());
    return paths;
  }

  GameBuilder builder;
  // Built by the member initialiser from the builder, which therefore has to be declared above it.
  // The lists come last and so are destroyed before the items they point to.
  std::unique_ptr<Control> game = builder.Build();
  AiOrderLists lists;
};

TEST_F(AiOrderListsTest, AnOrderGoesToTheListOfItsNationsSide) {
  EXPECT_EQ(ItemSide(ItemAt(oob::kSpearmen)), 0);
  EXPECT_EQ(ItemSide(ItemAt(oob::kMilitia)), 1);
  EXPECT_EQ(ItemSide(nullptr), -1);
  // Sides 0 and 1 have a list; a side on either side of that range is refused with null instead of
  // indexing past the lists.
  EXPECT_EQ(lists.AddOrder(OrderOf(oob::kFirstCompany), -1), nullptr);
  EXPECT_EQ(lists.AddOrder(OrderOf(oob::kFirstCompany), 2), nullptr);
  EXPECT_EQ(lists.ReplaceOrder(AiOrder()), nullptr) << "an order of no item has no side";

  lists.AddOrder(OrderOf(oob::kFirstCompany), 0);
  lists.AddOrder(OrderOf(oob::kSpearmen), 0);
  lists.AddOrder(OrderOf(oob::kSecondCompany), 1);
  EXPECT_EQ(lists.Count(0), 2);
  EXPECT_EQ(lists.Count(1), 1);
  EXPECT_EQ(lists.Count(-1), 0);
  ASSERT_NE(lists.FindOrder(ItemAt(oob::kSpearmen)), nullptr);
  EXPECT_EQ(lists.FindOrder(ItemAt(oob::kSpearmen))->value.organization, ItemAt(oob::kSpearmen));
  EXPECT_EQ(lists.FindOrder(ItemAt(oob::kArchers)), nullptr);

  // Replacing drops the company's old attack order and appends the new one, so the company moves
  // from first to last: "1", "1.2" becomes "1.2", "1".
  lists.ReplaceOrder(OrderOf(oob::kFirstCompany, kAiDefend));
  EXPECT_EQ(Paths(lists.orders[0]), (std::vector<std::string>{"1.2", "1"}));
  // At counts from the tail here: At(0) is the last order, the company's, while Head is the first.
  EXPECT_EQ(lists.orders[0].At(0)->value.type, kAiDefend);
  lists.ReplaceOrderFront(OrderOf(oob::kArchers));
  EXPECT_EQ(Paths(lists.orders[0]), (std::vector<std::string>{"1.3", "1.2", "1"}));

  EXPECT_FALSE(lists.Remove(nullptr));
  // Neither call is given a side: FindOrder reaches the second side's list too, and Remove takes
  // the node out of the list that holds it.
  EXPECT_TRUE(lists.Remove(lists.FindOrder(ItemAt(oob::kSecondCompany))));
  EXPECT_EQ(lists.Count(1), 0);
  EXPECT_TRUE(lists.Remove(lists.orders[0].At(0)));
  EXPECT_EQ(Paths(lists.orders[0]), (std::vector<std::string>{"1.3", "1.2"}));

  // Makes a summary, so that the check after ClearAll shows that the summaries go together with
  // the orders.
  lists.summaries.Get(ItemAt(oob::kFirstCompany));
  lists.ClearAll();
  EXPECT_EQ(lists.Count(0), 0);
  EXPECT_TRUE(lists.summaries.Summaries().IsEmpty());
}

TEST_F(AiOrderListsTest, AUnitExtendsTheAreaOfItsOrganisationsOrOwnOrder) {
  lists.AddOrder(OrderOf(oob::kSpearmen), 0);
  lists.AddOrder(OrderOf(oob::kFirstCompany), 0);
  // The archers have no order of their own, so their hex goes to the company's order.
  lists.AddUnitToOrder(MapUnit(ItemAt(oob::kArchers)), {2, 3});
  lists.AddUnitToOrder(MapUnit(ItemAt(oob::kVane)), {4, 1});
  lists.AddUnitToOrder(MapUnit(ItemAt(oob::kSpearmen)), {7, 7});  // its own order comes first
  lists.AddUnitToOrder(MapUnit(ItemAt(oob::kMilitia)), {9, 9});   // no order of its side
  const AiOrder& company = lists.FindOrder(ItemAt(oob::kFirstCompany))->value;
  // The bounds are least x, greatest x, least y, greatest y: (2, 3) and (4, 1) give 2 to 4 and 1
  // to 3. The spearmen's (7, 7) would have stretched them to 7, so it went to their own order
  // alone.
  EXPECT_EQ(company.area, (HexArea{2, 4, 1, 3}));
  // Vane is a leader, so adding him also records him and his hex in the order, besides extending
  // the area.
  EXPECT_EQ(company.leader.item, ItemAt(oob::kVane));
  EXPECT_EQ(company.leaderHex, HexCoor(4, 1));
  EXPECT_EQ(lists.FindOrder(ItemAt(oob::kSpearmen))->value.area, (HexArea{7, 7, 7, 7}));

  lists.ResetAreas(0);
  EXPECT_TRUE(lists.FindOrder(ItemAt(oob::kFirstCompany))->value.area.IsEmpty());
}

TEST_F(AiOrderListsTest, SubOrdersAreTheOrdersOfTheDirectChildren) {
  lists.AddOrder(OrderOf(oob::kSpearmen), 0);
  lists.AddOrder(OrderOf(oob::kFirstCompany, kAiDefend), 0);
  lists.AddOrder(OrderOf(oob::kArchers), 0);
  AiOrder own;
  AiOrderLists::OrderList subOrders;
  // The company's own order stands between those of its children; it is copied to own and left out
  // of the sub-orders, which keep list order.
  EXPECT_TRUE(lists.CollectSubOrders(ItemAt(oob::kFirstCompany), own, subOrders));
  EXPECT_EQ(own.type, kAiDefend);
  EXPECT_EQ(Paths(subOrders), (std::vector<std::string>{"1.2", "1.3"}));
  AiOrderLists::OrderList none;
  EXPECT_FALSE(lists.CollectSubOrders(ItemAt(oob::kSecondCompany), own, none));
  EXPECT_TRUE(none.IsEmpty());
}

TEST_F(AiOrderListsTest, OrdersWithAScriptValueGoFirstSmallestFirst) {
  const char* paths[] = {oob::kSpearmen, oob::kArchers, oob::kBorderHorse, oob::kMangonel};
  const unsigned values[] = {0, 3, 0, 1};
  for (int i = 0; i < 4; ++i) lists.AddOrder(OrderOf(paths[i], kAiAttack, values[i]), 0);
  lists.SortByScriptValue(0);
  // The values 0, 3, 0, 1 sort to 1, 3, 0, 0: zero ranks behind every set value.
  EXPECT_EQ(ScriptValues(0), (std::vector<unsigned>{1, 3, 0, 0}));
  // The spearmen and the horse both have 0 and keep the order in which they were added, so the
  // sort has to be stable.
  EXPECT_EQ(Paths(lists.orders[0]), (std::vector<std::string>{"1.5", "1.3", "1.2", "1.4"}));

  for (const char* path : {oob::kMilitia, oob::kCrossbows, oob::kSecondCompany}) lists.AddOrder(OrderOf(path), 1);
  lists.SortByScriptValue(1);
  EXPECT_EQ(Paths(lists.orders[1]), (std::vector<std::string>{"2.2", "2.3", "2"}));

  // Zero ranks last even against a huge value, and two zeros are equal, as a strict ordering
  // requires. The value 4000000000 does not fit a signed 32-bit integer; compared as signed it
  // would turn negative and wrongly go before 5.
  EXPECT_TRUE(AiOrderScriptValueLess(OrderOf(oob::kSpearmen, 2, 4000000000u), OrderOf(oob::kSpearmen, 2, 0)));
  EXPECT_FALSE(AiOrderScriptValueLess(OrderOf(oob::kSpearmen, 2, 0), OrderOf(oob::kSpearmen, 2, 0)));
  EXPECT_TRUE(AiOrderScriptValueLess(OrderOf(oob::kSpearmen, 2, 5), OrderOf(oob::kSpearmen, 2, 4000000000u)));
}

TEST_F(AiOrderListsTest, GetMakesASummaryOfTheDescendantsAlreadyListed) {
  AiOrgSummaryList& summaries = lists.summaries;
  summaries.Get(ItemAt(oob::kSpearmen)).AddUnit(MapUnit(ItemAt(oob::kSpearmen)), {2, 2}, false);
  summaries.Get(ItemAt(oob::kMangonel)).AddUnit(MapUnit(ItemAt(oob::kMangonel)), {4, 2}, false);
  summaries.Get(ItemAt(oob::kMilitia)).AddUnit(MapUnit(ItemAt(oob::kMilitia)), {8, 8}, false);

  // Made after its units' summaries, the company's takes them in at once: 540 spearmen and 50 for
  // the mangonel give a subStrength of 590. Its own strength stays 0, as no unit was added to it
  // directly, and the militia of the other company is left out.
  AiOrgSummary& company = summaries.Get(ItemAt(oob::kFirstCompany));
  EXPECT_EQ(company.strength, 0);
  EXPECT_EQ(company.subStrength, 590);
  EXPECT_EQ(company.unitCount, 2);
  // The midpoint of the two hexes, x = (2 + 4) / 2 = 3. Weighted by strength, x would be 1280 /
  // 590, about 2.2.
  EXPECT_EQ(company.Centroid(), HexCoor(3, 2));
  EXPECT_FALSE(company.allGuns);
  EXPECT_EQ(&summaries.Get(ItemAt(oob::kFirstCompany)), &company);
  EXPECT_EQ(summaries.Summaries().Count(), 4);

  const AiOrgSummary& empty = summaries.Get(ItemAt(oob::kArchers));
  EXPECT_EQ(empty.unitCount, 0);
  // The "all" marks start true and a unit that doesn't fit clears them, so they hold for a summary
  // without units. Code reading them must check unitCount too.
  EXPECT_TRUE(empty.allGuns && empty.allShips && empty.allMarked && empty.allImmobile);
  EXPECT_FALSE(empty.siegeCapable);
  EXPECT_EQ(&summaries.Summaries().At(0)->value, &empty) << "appended";
}

// A unit goes to its organisation's summary, which is made when missing, and to its own
// item's summary when that is listed before the organisation's.
TEST_F(AiOrderListsTest, AUnitGoesToItsOrganisationsSummaryAndToItsOwnListedBefore) {
  AiOrgSummaryList& summaries = lists.summaries;
  summaries.Get(ItemAt(oob::kSpearmen));
  // The spearmen's summary is already listed, so the unit counts there and also in the company's
  // summary, which this call makes. The archers' summary below comes after the company's and gets
  // nothing.
  lists.AddUnitToSummaries(MapUnit(ItemAt(oob::kSpearmen)), {2, 2}, false);
  summaries.Get(ItemAt(oob::kArchers));
  lists.AddUnitToSummaries(MapUnit(ItemAt(oob::kArchers)), {3, 3}, true);
  EXPECT_EQ(summaries.Get(ItemAt(oob::kSpearmen)).strength, 540);
  EXPECT_EQ(summaries.Get(ItemAt(oob::kArchers)).strength, 0) << "listed after the company's";
  const AiOrgSummary& company = summaries.Get(ItemAt(oob::kFirstCompany));
  // 540 spearmen and 200 archers, both added directly.
  EXPECT_EQ(company.strength, 740);
  EXPECT_TRUE(company.marked);
  EXPECT_EQ(summaries.Summaries().Count(), 3);
}

TEST_F(AiOrderListsTest, SummariesPassUpToEveryListedAncestor) {
  AiOrgSummaryList& summaries = lists.summaries;
  // The company's summary is made before the archers'. Made after it, Get would already take in
  // their 200 men, and the propagation below would add them a second time.
  summaries.Get(ItemAt(oob::kFirstCompany));
  summaries.AddUnit(MapUnit(ItemAt(oob::kSpearmen)), {2, 2}, false);
  summaries.Get(ItemAt(oob::kArchers)).AddUnit(MapUnit(ItemAt(oob::kArchers)), {3, 3}, false);
  lists.PropagateSummary(summaries.Get(ItemAt(oob::kArchers)));
  const AiOrgSummary& company = summaries.Get(ItemAt(oob::kFirstCompany));
  EXPECT_EQ(company.strength, 540);
  EXPECT_EQ(company.subStrength, 200);
  EXPECT_EQ(company.unitCount, 2);
}

TEST_F(AiOrderListsTest, RebuildingKeepsSummariesOnlyForOrdersOfLeadersAndUnits) {
  lists.AddOrder(OrderOf(oob::kFirstCompany), 0);
  lists.AddOrder(OrderOf(oob::kSpearmen), 0);
  lists.AddOrder(OrderOf(oob::kVane), 0);
  lists.EnsureSummary(ItemAt(oob::kSecondCompany));
  // Drops the second company's summary, which no order of this side calls for, and makes none for
  // the first company although it has an order.
  lists.RebuildSummaries(0);
  std::vector<const Item*> summarised;
  for (const AiOrgSummary& summary : lists.summaries.Summaries()) summarised.push_back(summary.organization);
  EXPECT_EQ(summarised, (std::vector<const Item*>{ItemAt(oob::kSpearmen), ItemAt(oob::kVane)}));
}

// An order is weakened when its men have little fire strength: below half, unless the
// organisation can besiege or the order is an extreme one.
TEST_F(AiOrderListsTest, RefreshingSetsTheWeakenedMarkFromTheSummary) {
  struct Case {
    const char* what;
    int strength, subStrength, fire, subFire, type;
    bool siegeCapable, weakened;
  } cases[] = {
      {"below half", 300, 100, 100, 99, kAiAttack, false, true},
      {"half", 300, 100, 100, 100, kAiAttack, false, false},
      {"no men", 0, 0, 0, 0, kAiDefend, false, false},
      {"attack to the last", 300, 0, 0, 0, kAiAttackExtreme, false, false},
      {"defend to the last", 300, 0, 0, 0, kAiDefendExtreme, false, false},
      {"no order", 300, 0, 0, 0, kAiNoOrder, false, true},
      {"siege force", 300, 0, 0, 0, kAiAttack, true, false},
  };
  for (const Case& c : cases) {
    // Without this, Head would still be the first case's order and Get would return its summary.
    lists.ClearAll();
    AiOrder order = OrderOf(oob::kFirstCompany, c.type);
    // The order starts with the opposite of the expected mark, so refreshing must really set or
    // clear it. The crossing and breach flags have to disappear as well.
    order.flags = c.weakened ? kAiOrderCrossing | kAiOrderBreach : kAiOrderWeakened | kAiOrderBreach;
    lists.AddOrder(order, 0);
    AiOrgSummary& summary = lists.summaries.Get(ItemAt(oob::kFirstCompany));
    summary.strength = c.strength;
    summary.subStrength = c.subStrength;
    summary.fireStrength = c.fire;
    summary.subFireStrength = c.subFire;
    summary.siegeCapable = c.siegeCapable;
    lists.RefreshOrders(0);
    EXPECT_EQ(lists.orders[0].Head()->value.flags, c.weakened ? kAiOrderWeakened : 0u) << c.what;
  }
}

TEST_F(AiOrderListsTest, RefreshingTakesTheLeaderOrTheSiegeForcesCentroid) {
  lists.AddOrder(OrderOf(oob::kFirstCompany), 0);
  lists.AddOrder(OrderOf(oob::kSecondCompany), 1);
  lists.summaries.AddUnit(MapUnit(ItemAt(oob::kVane)), {1, 2}, false);
  lists.summaries.AddUnit(MapUnit(ItemAt(oob::kSpearmen)), {5, 5}, false);
  lists.summaries.AddUnit(MapUnit(ItemAt(oob::kMangonel)), {7, 5}, false);
  lists.summaries.AddUnit(MapUnit(ItemAt(oob::kMilitia)), {9, 9}, false);
  AiOrder& company = lists.orders[0].Head()->value;
  // A stale leader, to show that refreshing overwrites it with the one the summary holds.
  company.SetLeader(MapUnit(ItemAt(oob::kSpearmen)), {0, 0});
  lists.RefreshOrders(0);
  EXPECT_EQ(company.leader.item, ItemAt(oob::kVane));
  EXPECT_EQ(company.leaderHex, HexCoor(1, 2));

  AiOrgSummary& second = lists.summaries.Get(ItemAt(oob::kSecondCompany));
  second.siegeCapable = true;
  AiOrder& secondOrder = lists.orders[1].Head()->value;
  secondOrder.SetLeader(MapUnit(ItemAt(oob::kMorrow)), {0, 0});
  // A siege force gets no leader, and its leader hex is the centroid of its units, here the
  // militia's hex (9, 9).
  lists.RefreshOrders(1);
  EXPECT_EQ(secondOrder.leader.item, nullptr);
  EXPECT_EQ(secondOrder.leaderHex, HexCoor(9, 9));
  second.siegeCapable = false;
  lists.RefreshOrders(1);
  EXPECT_EQ(secondOrder.leaderHex, kNoHex) << "without a leader in the summary";
}

TEST_F(AiOrderListsTest, PropagatingThenRefreshingWorksOnTheWholeTree) {
  lists.AddOrder(OrderOf(oob::kFirstCompany), 0);
  lists.AddOrder(OrderOf(oob::kSpearmen), 0);
  lists.RebuildSummaries(0);
  MapUnit worn(ItemAt(oob::kSpearmen));
  // Routed men still count in the strength but bring less than half of it as fire strength, which
  // is what weakens both orders.
  worn.state |= kRouted;
  lists.AddUnitToSummaries(worn, {3, 3}, false);
  lists.PropagateAndRefresh(0);
  EXPECT_EQ(lists.FindOrder(ItemAt(oob::kFirstCompany))->value.flags, kAiOrderWeakened);
  EXPECT_EQ(lists.FindOrder(ItemAt(oob::kSpearmen))->value.flags, kAiOrderWeakened);
  // The 540 men pass up from the spearmen's own summary once; counted twice they would be 1080.
  EXPECT_EQ(lists.summaries.Get(ItemAt(oob::kFirstCompany)).subStrength, 540);
}

}  // namespace
