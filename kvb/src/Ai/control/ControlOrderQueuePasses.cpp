// The order queue's closing passes, once every queued order is passed down: orders for
// arriving organisations, falling back when spent, script orders of single leaders and
// units, and a counter-attack toward a threatened objective.
#include <climits>

#include "common/addons/RandomSC.h"
#include "common/addons/RandomTieBreaker.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Ai/layer/OrderLogNames.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/CompoundItem.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/AiScript.h"
#include "kvb/src/Units/state/UnitState.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/support/EngineHelpers.h"

namespace {

// With fewer turns left than this (the current one counted) a counter-attack is extreme.
constexpr int kLastTurnsOfCounterAttack = 10;
// How many attack orders may aim at a threatened objective before a reserve is sent too.
constexpr int kAttacksBeforeReserve = 2;

}  // namespace

void Control::AssignReinforcements() {
  // Storing orders does not change the summaries, so the walk may go on over the list.
  for (const AiOrgSummary& summary : orderLists.summaries.Summaries()) {
    if (summary.marked && summary.TotalStrength() != 0) AssignReinforcement(summary);
  }
}

void Control::AssignReinforcement(const AiOrgSummary& summary) {
  const int side = ItemSide(summary.organization);
  if (!IsSide(side)) return;
  const AiOrderLists::OrderNode* existing = orderLists.FindOrder(summary.organization);
  if (existing && existing->value.type != kAiNoOrder) {
    const AiOrder kept = existing->value;
    LogOrders(kOrderLogArrivalKeeps, kept);
    StoreOrder(kept);
    return;
  }
  AiObjectiveTarget* own = ChooseOwnObjective(side, false);
  AiObjectiveTarget* enemy = ChooseEnemyObjective(side);
  const int fireStrength = summary.TotalFireStrength();
  AiOrder order;
  if (own && ArrivalDistance(summary, own->hex) < ArrivalDistance(summary, enemy ? enemy->hex : kNoHex)) {
    own->balance += fireStrength;
    order = MakeOrder(summary, kAiDefend, own->hex.x, own->hex.y);
    LogOrders(kOrderLogArrivalDefends, order);
  } else if (enemy) {
    enemy->balance += fireStrength;
    order = MakeOrder(summary, kAiAttack, enemy->hex.x, enemy->hex.y);
    LogOrders(kOrderLogArrivalAttacks, order);
  } else if (existing) {
    order = existing->value;
    LogOrders(kOrderLogArrivalKeeps, order);
  } else {
    return;
  }
  StoreOrder(order);
}

// From the centroid of an arriving organisation to an objective; the largest int for no
// objective. A centroid off the map is not measured: every objective counts as as far.
int Control::ArrivalDistance(const AiOrgSummary& summary, HexCoor objective) const {
  if (!objective.IsSet()) return INT_MAX;
  const HexCoor centroid = summary.Centroid();
  if (!grid.IsOnMap(centroid.x, centroid.y)) return 0;
  return HexDistance(objective.x, objective.y, centroid.x, centroid.y);
}

void Control::FallBackAll() {
  const LinkedList<AiOrgSummary>& summaries = orderLists.summaries.Summaries();
  if (summaries.IsEmpty()) return;
  const auto* first = summaries.Head();
  for (const auto* node = first->prev;; node = node->prev) {
    const AiOrgSummary& summary = node->value;
    const HexCoor centroid = summary.Centroid();
    // Only a centroid on the map is measured: an organisation without counted units has none.
    if (summary.organization && summary.organization->Kind() >= ItemKind::Level3 &&
        grid.IsOnMap(centroid.x, centroid.y) && AiBaseRange() >= EnemyDistance(centroid.x, centroid.y)) {
      AiOrderLists::OrderNode* stored = orderLists.FindOrder(summary.organization);
      if (stored && FollowsComputer(stored->value) && IsSpent(summary, stored->value.type)) {
        FallBackOrder(stored->value, centroid, summary.allShips);
      }
    }
    if (node == first) break;
  }
}

bool Control::FollowsComputer(const AiOrder& order) const {
  return !IsManualLeader(order.leader.item) || order.leader.Has(kReplacementLeader);
}

void Control::FallBackOrder(AiOrder& order, HexCoor from, bool ships) {
  const HexCoor hex = FallBackHex(from, ships);
  if (!grid.IsOnMap(hex.x, hex.y)) return;
  order.SetOrder(order.type == kAiNoOrder ? kAiDefend : order.type, hex, kAiReasonFallBack, 0);
  order.ClearPlanHexes();
  LogOrders(kOrderLogFallBack, order);
}

// Steps away from the enemy, a random one of the suitable neighbours farther from it each
// time, until out of the base range or no neighbour is farther.
HexCoor Control::FallBackHex(HexCoor from, bool ships) const {
  RandomSC random(DecisionSeed());
  HexCoor position = from;
  while (AiBaseRange() >= EnemyDistance(position.x, position.y)) {
    const int here = EnemyDistance(position.x, position.y);
    RandomTieBreaker ties(&random);
    HexCoor choice = kNoHex;
    for (const HexCoor next : grid.Neighbors(position.x, position.y)) {
      if (EnemyDistance(next.x, next.y) > here && !IsUnsuitableHex(next.x, next.y, ships) && ties.TakeTie()) {
        choice = next;
      }
    }
    if (!choice.IsSet()) break;
    position = choice;
  }
  return position;
}

bool Control::IsDueUnitScriptEntry(const AiScriptOrder& entry, int side) const {
  return entry.item && ItemSide(entry.item) == side && !IsOrganization(entry.item->Kind()) &&
         entry.time <= turnState.date && !IsUnderManualLeader(entry.item);
}

void Control::ScriptOrdersForUnits() {
  LinkedList<AiScriptOrder>* entries = CurrentScriptOrders();
  if (!entries) return;
  for (auto* node = entries->Head(); node;) {
    auto* next = node->next;
    const AiScriptOrder& entry = node->value;
    if (IsDueUnitScriptEntry(entry, turnState.side)) {
      AiOrder order = DefaultOrder(entry.item);
      ApplyScriptOrder(entry, order);
      LogOrders(kOrderLogScriptForUnit, order);
      StoreOrderFront(order);
      entries->Remove(node);
    }
    node = next;
  }
}

void Control::CounterAttack() {
  const int turnsLeft = turnState.lastTurn - turnState.turn + 1;
  const int extreme = turnsLeft < kLastTurnsOfCounterAttack ? 1 : 0;
  const AiObjectiveTarget* threatened = ChooseOwnObjective(turnState.side, false);
  if (!threatened || threatened->balance >= 0) return;
  if (AttackOrdersOnHex(threatened->hex) >= kAttacksBeforeReserve + extreme) return;
  AiOrder* reserve = NearestIdleBrigade(threatened->hex);
  if (!reserve) return;
  reserve->SetOrder(kAiAttack + extreme, threatened->hex, kAiReasonReserve, 0);
  reserve->ClearPlanHexes();
  LogOrders(kOrderLogReserve, *reserve);
}

int Control::AttackOrdersOnHex(HexCoor hex) const {
  const AiOrderLists::OrderList* list = orderLists.SideList(turnState.side);
  if (!list) return 0;
  int count = 0;
  for (const AiOrder& order : *list) {
    if (IsAttackOrderType(order.type) && order.destination == hex) ++count;
  }
  return count;
}

// A brigade without an order, marching, whose whole force above has one; the nearest by
// its leader's hex, the first of equals. A leader hex off the map is not measured.
AiOrder* Control::NearestIdleBrigade(HexCoor hex) {
  AiOrderLists::OrderList* list = orderLists.SideList(turnState.side);
  if (!list) return nullptr;
  AiOrder* nearest = nullptr;
  int least = INT_MAX;
  for (AiOrder& order : *list) {
    const HexCoor from = order.leaderHex;
    if (order.type != kAiNoOrder || !order.organization || order.organization->Kind() != ItemKind::Level4 ||
        !order.leader.Has(kTravel) || !grid.IsOnMap(from.x, from.y)) {
      continue;
    }
    const int distance = HexDistance(from.x, from.y, hex.x, hex.y);
    const AiOrder* root = RootOrder(order.organization);
    if (distance < least && root && root->type != kAiNoOrder) {
      least = distance;
      nearest = &order;
    }
  }
  return nearest;
}

const AiOrder* Control::RootOrder(const Item* item) const {
  const Item* root = item;
  while (root->Parent()) root = root->Parent();
  const AiOrderLists::OrderNode* node = orderLists.FindOrder(root);
  return node ? &node->value : nullptr;
}
