#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/addons/LinkedList.h"
#include "kvb/src/Ai/records/AiOrder.h"
#include "kvb/src/Ai/records/AiOrgSummaryList.h"

class Item;

// What an order's battle-file line does not carry: kept across a read that may fail, so
// that the orders the failed read restores from text get them back.
struct AiOrderExtras {
  std::uint32_t scriptValue;
  int reason;
  HexCoor planHex1;
  HexCoor planHex2;
};
// The extras of the orders that name an organisation, the ones a battle's text carries.
std::vector<AiOrderExtras> KeepOrderExtras(const LinkedList<AiOrder>& orders);
// Gives the orders their kept extras position by position; nothing when the counts differ.
void PutBackOrderExtras(LinkedList<AiOrder>& orders, const std::vector<AiOrderExtras>& extras);

// Orders with a script value go first, smallest first; the others keep their order behind them.
bool AiOrderScriptValueLess(const AiOrder& a, const AiOrder& b);

// The computer opponent's orders, one list per side (0 Side A, 1 Side B), and the summaries
// of both sides' organisations. An order belongs to the list of its organisation's side
// (the side of the item's nation); an item of no side has no list, and the operations
// leave it out. The lists own their records; the items they name belong to the open order
// of battle, so the lists are emptied whenever a scenario or battle is opened.
class AiOrderLists {
public:
  using OrderList = LinkedList<AiOrder>;
  using OrderNode = OrderList::Node;

  // The side's list; null for a side other than 0 and 1.
  OrderList* SideList(int side);
  const OrderList* SideList(int side) const;

  // Appends a copy to the side's list; null when RefusedOrderReason refuses it.
  OrderNode* AddOrder(const AiOrder& order, int side);
  // The first order of the item in its side's list; null when there is none.
  OrderNode* FindOrder(const Item* item) const;
  // Puts the order in place of the item's present order (if any), at the tail of its side's
  // list, or at its head; null for an order of no side.
  OrderNode* ReplaceOrder(const AiOrder& order);
  OrderNode* ReplaceOrderFront(const AiOrder& order);
  // Unlinks and frees a node of either list; false when neither holds it.
  bool Remove(OrderNode* node);

  void ClearSide(int side);
  // Both order lists and the summaries.
  void ClearAll();
  int Count(int side) const;
  bool HasOrders(int side) const { return Count(side) > 0; }
  // Every order of the side covers no hexes.
  void ResetAreas(int side);

  // Extends the area of the order of the unit's organisation, or else of its own item, by
  // the hex; a commanding leader becomes that order's leader. A unit without an order is left out.
  void AddUnitToOrder(const MapUnit& unit, HexCoor hex);
  void AddUnitToSummaries(const MapUnit& unit, HexCoor hex, bool mark) { summaries.AddUnit(unit, hex, mark); }
  void EnsureSummary(const Item* item) { summaries.Get(item); }
  // A summary for every order of the side given to a leader or unit rather than an organisation.
  void EnsureSummariesForUnits(int side);
  // The same after emptying the summaries.
  void RebuildSummaries(int side);
  void PropagateSummary(const AiOrgSummary& summary) { summaries.Propagate(summary); }
  // Every summary to its ancestors, then RefreshOrders.
  void PropagateAndRefresh(int side);

  // The orders of the organisation's direct children are appended to the list; the
  // organisation's own order is copied into the record. True when it has one.
  bool CollectSubOrders(const Item* organization, AiOrder& own, OrderList& subOrders) const;

  // The side's orders in AiOrderScriptValueLess order; untouched when no order has a value.
  void SortByScriptValue(int side);
  // Each order of the side from its organisation's summary: the weakened mark (little fire
  // strength for its men, unless it can besiege or is on an extreme order), its leader or,
  // for a siege force without one, the centroid; the crossing and breach marks are cleared.
  void RefreshOrders(int side);

  AiOrgSummaryList summaries;
  std::array<OrderList, 2> orders;

private:
  OrderNode* Replace(const AiOrder& order, bool atFront);
};

// Why the side's list cannot take the order: it names no item, an item of no side or of the
// other side, or an item the list already orders. Empty when it can. The lists and the
// battle file's reader keep to this alike, so every order the game holds reads back.
std::string RefusedOrderReason(const AiOrderLists::OrderList& list, const AiOrder& order, int side);
