/*
 * Keeps the orders of both sides and brings them up to date from the counted units. An order is
 * filed under the side of the item it names, and lookups, replacements and unit counts find the
 * list the same way. One round rebuilds the summaries, takes in the units one by one, then carries
 * the figures upwards and writes marks and leaders into the orders. The steps depend on that
 * sequence, because the refresh only reads what the summaries hold by then.
 */
#include "kvb/src/Ai/records/AiOrderLists.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "kvb/src/Units/oob/CompoundItem.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/support/EngineHelpers.h"

namespace {

bool IsWeakened(const AiOrder& order, const AiOrgSummary& summary) {
  const int total = summary.TotalStrength();
  // An organisation without counted men is not weakened, and this test also keeps zero out of the
  // division below. On an ordinary order, 450 fire strength for 1000 men gives 0.45 and counts as
  // weakened, while 500 gives exactly 0.5 and does not.
  if (summary.siegeCapable || total == 0) return false;
  if (order.type == kAiAttackExtreme || order.type == kAiDefendExtreme) return false;
  const double fire = summary.TotalFireStrength();
  return fire / total < kWeakenedFireShare;
}

}  // namespace

// The tests go from the item to its side to the list, and the first that fails gives the reason.
// AddOrder takes an empty text as leave to append.
std::string RefusedOrderReason(const AiOrderLists::OrderList& list, const AiOrder& order, int side) {
  if (!order.organization) return "names no item";
  const int itemSide = ItemSide(order.organization);
  if (itemSide != side) return IsSide(itemSide) ? "names an item of the other side" : "names an item of no side";
  const auto sameItem = [&order](const AiOrder& other) { return other.organization == order.organization; };
  if (std::any_of(list.begin(), list.end(), sameItem)) return "gives an item a second order";
  return {};
}

std::vector<AiOrderExtras> KeepOrderExtras(const LinkedList<AiOrder>& orders) {
  std::vector<AiOrderExtras> extras;
  // An order of no organisation is not read back, so it keeps no place.
  for (const AiOrder& order : orders) {
    if (order.organization) extras.push_back({order.scriptValue, order.reason, order.planHex1, order.planHex2});
  }
  return extras;
}

void PutBackOrderExtras(LinkedList<AiOrder>& orders, const std::vector<AiOrderExtras>& extras) {
  // Extras are matched by position alone, so with differing counts they could land on the wrong
  // orders.
  if (static_cast<std::size_t>(orders.Count()) != extras.size()) return;
  std::size_t index = 0;
  for (AiOrder& order : orders) {
    const AiOrderExtras& extra = extras[index++];
    order.scriptValue = extra.scriptValue;
    order.reason = extra.reason;
    order.planHex1 = extra.planHex1;
    order.planHex2 = extra.planHex2;
  }
}

bool AiOrderScriptValueLess(const AiOrder& a, const AiOrder& b) {
  // Zero stands for no value and sorts behind the others: 0, 3, 1, 0 becomes 1, 3, 0, 0. Two zeros
  // compare as equal, which leaves their order to the stable sort.
  if ((a.scriptValue == 0) != (b.scriptValue == 0)) return a.scriptValue != 0;
  return a.scriptValue < b.scriptValue;
}

AiOrderLists::OrderList* AiOrderLists::SideList(int side) {
  return IsSide(side) ? &orders[static_cast<std::size_t>(side)] : nullptr;
}

const AiOrderLists::OrderList* AiOrderLists::SideList(int side) const {
  return IsSide(side) ? &orders[static_cast<std::size_t>(side)] : nullptr;
}

AiOrderLists::OrderNode* AiOrderLists::AddOrder(const AiOrder& order, int side) {
  OrderList* list = SideList(side);
  return list && RefusedOrderReason(*list, order, side).empty() ? list->Append(order) : nullptr;
}

AiOrderLists::OrderNode* AiOrderLists::FindOrder(const Item* item) const {
  const OrderList* list = SideList(ItemSide(item));
  if (!list) return nullptr;
  for (OrderNode* node = list->Head(); node; node = node->next) {
    if (node->value.organization == item) return node;
  }
  return nullptr;
}

AiOrderLists::OrderNode* AiOrderLists::Replace(const AiOrder& order, bool atFront) {
  OrderList* list = SideList(ItemSide(order.organization));
  if (!list) return nullptr;
  // This path does not ask RefusedOrderReason; removing the present order first is what keeps the
  // item to one order. Pointers to the old node are dead afterwards.
  if (OrderNode* present = FindOrder(order.organization)) list->Remove(present);
  return atFront ? list->Prepend(order) : list->Append(order);
}

AiOrderLists::OrderNode* AiOrderLists::ReplaceOrder(const AiOrder& order) { return Replace(order, false); }

AiOrderLists::OrderNode* AiOrderLists::ReplaceOrderFront(const AiOrder& order) { return Replace(order, true); }

bool AiOrderLists::Remove(OrderNode* node) {
  for (OrderList& list : orders) {
    // IndexOf answers 0 for a node that is not in the list, so the node is unlinked only from the
    // list that holds it.
    if (list.IndexOf(node) != 0) {
      list.Remove(node);
      return true;
    }
  }
  return false;
}

void AiOrderLists::ClearSide(int side) {
  if (OrderList* list = SideList(side)) list->Clear();
}

void AiOrderLists::ClearAll() {
  for (OrderList& list : orders) list.Clear();
  summaries.Clear();
}

int AiOrderLists::Count(int side) const {
  const OrderList* list = SideList(side);
  return list ? list->Count() : 0;
}

void AiOrderLists::ResetAreas(int side) {
  if (OrderList* list = SideList(side)) {
    for (AiOrder& order : *list) order.area = HexArea();
  }
}

void AiOrderLists::AddUnitToOrder(const MapUnit& unit, HexCoor hex) {
  const Item* organization = unit.Organization();
  OrderList* list = SideList(ItemSide(organization));
  if (!list) return;
  // The first covering order in list order takes the hex, and later ones get nothing from this
  // unit.
  const auto ordered =
      std::find_if(list->begin(), list->end(), [&](const AiOrder& order) { return order.Covers(unit); });
  if (ordered == list->end()) return;
  ordered->area.Extend(hex.x, hex.y);
  if (unit.IsCommander()) ordered->SetLeader(unit, hex);
}

void AiOrderLists::EnsureSummariesForUnits(int side) {
  if (const OrderList* list = SideList(side)) {
    for (const AiOrder& order : *list) {
      // AiOrgSummaryList::AddUnit makes a missing summary for an organisation but not for a single
      // unit, so these must be listed before the units are counted.
      if (order.organization && !IsOrganization(order.organization->Kind())) EnsureSummary(order.organization);
    }
  }
}

void AiOrderLists::RebuildSummaries(int side) {
  // The summaries of both sides go, not just those of the given side. Starting empty also puts the
  // single units' summaries ahead of organisations added later, where AddUnit still reaches them.
  summaries.Clear();
  EnsureSummariesForUnits(side);
}

void AiOrderLists::PropagateAndRefresh(int side) {
  // Propagation adds to the sums already there, so it must run once for each count of the units; a
  // second run would add the lower strengths again.
  summaries.PropagateAll();
  RefreshOrders(side);
}

bool AiOrderLists::CollectSubOrders(const Item* organization, AiOrder& own, OrderList& subOrders) const {
  const OrderList* list = SideList(ItemSide(organization));
  if (!list) return false;
  bool found = false;
  for (const AiOrder& order : *list) {
    // The caller's list is not emptied first, and its own record stays untouched when the result
    // is false.
    if (order.organization && order.organization->Parent() == organization) subOrders.Append(order);
    if (order.organization == organization) {
      own = order;
      found = true;
    }
  }
  return found;
}

void AiOrderLists::SortByScriptValue(int side) {
  OrderList* list = SideList(side);
  if (!list) return;
  // The orders are sorted in a copy and assigned back into the same nodes, so a node pointer stays
  // valid but may afterwards hold another order.
  std::vector<AiOrder> sorted(list->begin(), list->end());
  const bool anyValue = std::any_of(sorted.begin(), sorted.end(), [](const AiOrder& o) { return o.scriptValue != 0; });
  if (!anyValue || sorted.size() < 2) return;
  std::stable_sort(sorted.begin(), sorted.end(), AiOrderScriptValueLess);
  std::copy(sorted.begin(), sorted.end(), list->begin());
}

void AiOrderLists::RefreshOrders(int side) {
  OrderList* list = SideList(side);
  if (!list) return;
  for (AiOrder& order : *list) {
    const AiOrgSummary& summary = summaries.Get(order.organization);
    // The mark is set or cleared on each refresh, so an organisation that has recovered loses it.
    order.flags = IsWeakened(order, summary) ? order.flags | kAiOrderWeakened : order.flags & ~kAiOrderWeakened;
    if (summary.siegeCapable && !summary.leader.item) {
      order.SetLeader(MapUnit(), summary.Centroid());
    } else {
      order.SetLeader(summary.leader, summary.leaderHex);
    }
    order.flags &= ~kAiOrderMoveMarks;
  }
}
