// The order queue: the planner's prime orders passed down the organisation tree.
#include "common/addons/Logging.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Ai/layer/OrderLogNames.h"
#include "kvb/src/Units/map/TerrainType.h"
#include "kvb/src/Units/oob/CompoundItem.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/ItemNames.h"
#include "kvb/src/Units/state/AiScript.h"
#include "kvb/src/Units/state/HexWorks.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/Units/state/UnitState.h"
#include "kvb/src/Units/state/UnitTraits.h"

namespace {

constexpr int kDroppedQueueOrderMessage = 7;
// A script order carries no type of its own: it sends its item toward its hex to attack.
constexpr int kScriptOrderType = kAiAttack;

}  // namespace

// Worked from the tail, so the sub-orders queued last are passed down first and the tree
// is walked depth first.
bool Control::ProcessOrderQueue(AiOrder& order, LinkedList<AiOrder>& subOrders) {
  while (!orderQueue.IsEmpty()) {
    AiOrderLists::OrderNode* last = orderQueue.Head()->prev;
    if (!last->value.organization) {
      DropQueuedOrder(last);
      continue;
    }
    order = last->value;
    LogOrders(kOrderLogNeed, order);
    bool changed = false;
    GatherSubOrders(order, subOrders, changed);
    ScriptOrdersForOrganization(order, changed);
    if (IsManualLeader(order.leader.item) && !order.leader.Has(kReplacementLeader)) {
      // The player sets this order. It stays queued as it now is, so that a script order
      // applied to it (and consumed) is not lost when the queue is asked again.
      last->value = order;
      resetBeforeSolve = true;
      return true;
    }
    DistributeOrder(order, subOrders, changed);
    PlaceOrders(order, subOrders);
  }
  AssignReinforcements();
  FallBackAll();
  if (turnState.phase == kMovementPhase) {
    ScriptOrdersForUnits();
    CounterAttack();
  }
  resetBeforeSolve = true;
  return false;
}

void Control::PassOrdersDown() {
  AiOrder stoppedAt;
  LinkedList<AiOrder> subOrders;
  ProcessOrderQueue(stoppedAt, subOrders);
}

// An order of no organisation has nobody to pass it to: it leaves the queue with a line in
// the order log.
void Control::DropQueuedOrder(AiOrderLists::OrderNode* node) {
  const AiOrder& dropped = node->value;
  Log(LogDestination::AiLog, false, LogKind::Warning, kDroppedQueueOrderMessage, FWN_HERE,
      "%s: Turn [%d] Side [%s] an order of the queue names no organisation and is dropped: Dest [%d,%d] Type [%s]",
      "Control::ProcessOrderQueue", turnState.turn, SideName(turnState.side), dropped.destination.x,
      dropped.destination.y, AiOrderTypeLogName(dropped.type));
  orderQueue.Remove(node);
}

void Control::GatherSubOrders(const AiOrder& order, LinkedList<AiOrder>& subOrders, bool& changed) {
  changed = false;
  subOrders.Clear();
  const Item* organization = order.organization;
  if (!IsOrganization(organization->Kind())) return;
  AiOrder stored;
  orderLists.CollectSubOrders(organization, stored, subOrders);
  changed = stored.type != order.type || stored.destination != order.destination;
  for (const Item* child : static_cast<const CompoundItem*>(organization)->Children()) {
    if (IsOrganization(child->Kind()) && !orderLists.FindOrder(child)) subOrders.Append(DefaultOrder(child));
  }
}

LinkedList<AiScriptOrder>* Control::CurrentScriptOrders() {
  if (chosenAiScript < 0 || chosenAiScript >= static_cast<int>(aiScripts.size())) return nullptr;
  return &aiScripts[static_cast<std::size_t>(chosenAiScript)].orders;
}

// Due script orders of the organisation are used up here, applied or not: under a leader
// the player keeps they are dropped unapplied.
void Control::ScriptOrdersForOrganization(AiOrder& order, bool& changed) {
  LinkedList<AiScriptOrder>* entries = CurrentScriptOrders();
  if (!entries) return;
  for (auto* node = entries->Head(); node;) {
    auto* next = node->next;
    const AiScriptOrder& entry = node->value;
    if (entry.item == order.organization && entry.time <= turnState.date) {
      if (!IsUnderManualLeader(order.organization)) {
        ApplyScriptOrder(entry, order);
        LogOrders(kOrderLogScriptForOrganization, order);
        changed = true;
      }
      entries->Remove(node);
    }
    node = next;
  }
}

void Control::ApplyScriptOrder(const AiScriptOrder& entry, AiOrder& order) const {
  order.SetOrder(kScriptOrderType, entry.hex, kAiReasonScript, static_cast<std::uint32_t>(entry.value));
}

void Control::PlaceOrders(const AiOrder& order, const LinkedList<AiOrder>& subOrders) {
  if (!orderQueue.IsEmpty()) orderQueue.Remove(orderQueue.Head()->prev);
  StoreOrderFront(order);
  for (const AiOrder& subOrder : subOrders) {
    orderQueue.Append(subOrder);
    LogOrders(kOrderLogPlace, subOrder);
  }
}

void Control::StoreOrder(const AiOrder& order) {
  orderLists.ReplaceOrder(order);
  MakeStoredOrdersCurrent();
}

void Control::StoreOrderFront(const AiOrder& order) {
  orderLists.ReplaceOrderFront(order);
  MakeStoredOrdersCurrent();
}

// The stored order may have replaced the current one: the phasing side's orders are worked
// from their first again.
void Control::MakeStoredOrdersCurrent() {
  const int side = turnState.side;
  orderLists.SortByScriptValue(side);
  const AiOrderLists::OrderList* list = orderLists.SideList(side);
  currentOrder = list ? list->Head() : nullptr;
  StartAreaScan();
}

bool Control::IsSpent(const AiOrgSummary& summary, int type) const {
  const int total = summary.TotalStrength();
  if (total == 0 || summary.allShips) return false;
  int percent = summary.TotalFireStrength() * 100 / total;
  if (type == kAiDefendExtreme) return percent == 0;
  if (type == kAiAttackExtreme) percent += 30;
  if (summary.allArmTwoOrThree) return percent < parameters[kAiSpentMountedPercent];
  if (summary.allGuns) return percent < parameters[kAiSpentGunsPercent];
  return percent < parameters[kAiSpentPercent];
}

bool Control::IsUnsuitableHex(int x, int y, bool ships) const {
  if (!grid.IsOnMap(x, y)) return true;
  return HasHexFlag(x, y, kAbatisFlag) || !HexStakes(x, y).IsEmpty() || grid.Terrain(x, y) == TerrainType::Marsh ||
         IsWallOrTower(x, y) || grid.IsWater(x, y) != ships;
}

AiOrder Control::MakeOrder(const AiOrgSummary& summary, int type, int x, int y) const {
  const std::uint32_t flags = IsWeakenedOrder(summary, type) ? std::uint32_t{kAiOrderWeakened} : 0U;
  return AiOrder(summary.organization, type, {x, y}, summary.area, summary.leader, summary.leaderHex, flags,
                 kAiReasonReinforcement);
}
