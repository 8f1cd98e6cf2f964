// Sub-order distribution: what each sub-organisation of an order is to do. Armies and
// wings may send theirs to objectives one by one; every other order is spread over its
// destination and two flank hexes beside it.
#include <algorithm>
#include <climits>
#include <vector>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Ai/layer/OrderLogNames.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/Units/state/ScenarioAiFlags.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/tables/EngineVariant.h"
#include "kvb/src/Units/tables/OptionalRules.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/Units/tables/TitleTable.h"


void Control::DistributeOrder(AiOrder& order, LinkedList<AiOrder>& subOrders, bool changed) {
  // An order without an organisation has nobody below it to give orders to.
  if (!order.organization) return;
  if (order.type != kAiNoOrder) {
    if (order.organization->Kind() <= ItemKind::Level1 && (aiFlags & kArmyOrdersToObjectives) != 0) {
      DistributeArmyOrder(order, subOrders, changed);
    } else {
      DistributeSubOrders(order, subOrders, changed);
    }
  } else if (changed) {
    for (AiOrder& subOrder : subOrders) {
      subOrder.SetOrder(kAiNoOrder, kNoHex, kAiReasonNone, 0);
      subOrder.ClearPlanHexes();
    }
  }
}

int Control::SiegeSwitch() const { return IsSiege() ? GetPdtTable()->siege.active : 0; }

const AiOrgSummary& Control::SubOrderSummary(const AiOrder& order) {
  static const AiOrgSummary kNobody;
  return order.organization ? orderLists.summaries.Get(order.organization) : kNobody;
}

void Control::DistributeArmyOrder(AiOrder& order, SubOrderList& subOrders, bool changed) {
  const bool idle = AllSubOrdersIdle(subOrders);
  if (IsAttackOrderType(order.type) && (idle || changed)) {
    AssignAttackTargets(order, subOrders);
  } else if (IsDefendOrderType(order.type) && idle) {
    AssignDefendTargets(order, subOrders);
  }
  PlaceArrivedSubOrders(order, subOrders);
}

// Each sub-organisation is sent at most once a call: a sub-organisation nearest to every
// target, all of them under the side's own units, would otherwise be sent on forever.
void Control::AssignAttackTargets(const AiOrder& order, SubOrderList& subOrders) {
  HexCoor hex = order.destination;
  if (!grid.IsOnMap(hex.x, hex.y)) return;
  std::vector<const SubOrderNode*> sent;
  while (SubOrderNode* nearest = NearestSubOrder(subOrders, order.type, hex)) {
    AiOrder& subOrder = nearest->value;
    if (std::find(sent.begin(), sent.end(), nearest) != sent.end()) return;
    const HexCoor held = subOrder.destination;
    if (subOrder.type != kAiNoOrder && grid.IsOnMap(held.x, held.y) && HexSide(held.x, held.y, 0) != turnState.side) {
      return;
    }
    subOrder.SetOrder(order.type, hex, kAiReasonArmyAttack, 0);
    subOrder.ClearPlanHexes();
    sent.push_back(nearest);
    const AiObjectiveTarget* target = ChooseEnemyObjective(ItemSide(order.organization));
    if (!target) return;
    hex = target->hex;
  }
}

// Goes on to further own objectives while the sub-organisation just sent is all cavalry
// or artillery, or all guns. Only idle sub-organisations are sent, each once.
void Control::AssignDefendTargets(const AiOrder& order, SubOrderList& subOrders) {
  HexCoor hex = order.destination;
  if (!grid.IsOnMap(hex.x, hex.y)) return;
  SubOrderNode* nearest = NearestSubOrder(subOrders, order.type, hex);
  while (nearest) {
    AiOrder& subOrder = nearest->value;
    if (subOrder.type == kAiNoOrder) {
      subOrder.SetOrder(order.type, hex, kAiReasonArmyDefend, 0);
      subOrder.ClearPlanHexes();
    }
    const AiOrgSummary& summary = SubOrderSummary(subOrder);
    if (!summary.allArmTwoOrThree && !summary.allGuns) return;
    const AiObjectiveTarget* target = ChooseOwnObjective(ItemSide(order.organization), false);
    if (!target) return;
    hex = target->hex;
    nearest = NearestSubOrder(subOrders, order.type, hex);
  }
}

// Sub-organisations with men and a place on the map; for an extreme attack or a defence
// only idle ones. The first wins on equal distances.
Control::SubOrderNode* Control::NearestSubOrder(SubOrderList& subOrders, int type, HexCoor hex) {
  const bool idleOnly = type == kAiAttackExtreme || IsDefendOrderType(type);
  SubOrderNode* nearest = nullptr;
  int least = INT_MAX;
  for (SubOrderNode* node = subOrders.Head(); node; node = node->next) {
    const AiOrgSummary& summary = SubOrderSummary(node->value);
    const HexCoor centre = summary.Centroid();
    if (summary.TotalStrength() == 0 || !grid.IsOnMap(centre.x, centre.y)) continue;
    if (idleOnly && node->value.type != kAiNoOrder) continue;
    const int distance = HexDistance(centre.x, centre.y, hex.x, hex.y);
    if (distance < least) {
      least = distance;
      nearest = node;
    }
  }
  return nearest;
}

bool Control::AllSubOrdersIdle(const SubOrderList& subOrders) {
  return std::all_of(subOrders.begin(), subOrders.end(),
                     [](const AiOrder& subOrder) { return subOrder.type == kAiNoOrder; });
}

// Idle sub-organisations whose units all arrived this turn are placed beside the
// destinations the others already hold.
void Control::PlaceArrivedSubOrders(AiOrder& order, SubOrderList& subOrders) {
  SubOrderList arrived;
  LinkedList<HexCoor> assigned;
  for (SubOrderNode* node = subOrders.Head(); node;) {
    SubOrderNode* next = node->next;
    const AiOrder& subOrder = node->value;
    if (grid.IsOnMap(subOrder.destination.x, subOrder.destination.y)) assigned.Append(subOrder.destination);
    const AiOrgSummary& summary = SubOrderSummary(subOrder);
    if (summary.allMarked && summary.TotalStrength() != 0 && subOrder.type == kAiNoOrder) {
      arrived.Append(subOrder);
      subOrders.Remove(node);
    }
    node = next;
  }
  if (arrived.IsEmpty()) return;
  const HexCoor centre = SubOrderSummary(order).Centroid();
  while (!arrived.IsEmpty() && PlaceSubOrder(subOrders, arrived, assigned, order, centre, AllowedKinds{})) {
  }
}

void Control::DistributeSubOrders(AiOrder& order, SubOrderList& subOrders, bool changed) {
  const AiOrgSummary& summary = SubOrderSummary(order);
  const HexCoor centre = summary.Centroid();
  const AllowedKinds kinds{summary.allArmTwoOrThree, summary.allGuns, summary.allShips};
  SubOrderList candidates;
  LinkedList<HexCoor> assigned;
  SplitSubOrders(subOrders, candidates, assigned, kinds, order.type, changed);
  while (!candidates.IsEmpty() && PlaceSubOrder(subOrders, candidates, assigned, order, centre, kinds)) {
  }
}

// Idle sub-orders (or all, when the order changed) become candidates unless skipped; the
// rest keep their orders, and their destinations count as taken when they are of the
// parent's kinds.
void Control::SplitSubOrders(SubOrderList& subOrders, SubOrderList& candidates, LinkedList<HexCoor>& assigned,
                             const AllowedKinds& parentKinds, int parentType, bool changed) {
  candidates.Clear();
  assigned.Clear();
  for (SubOrderNode* node = subOrders.Head(); node;) {
    SubOrderNode* next = node->next;
    const AiOrder subOrder = node->value;
    const AiOrgSummary& summary = SubOrderSummary(subOrder);
    if (subOrder.type == kAiNoOrder || changed) {
      subOrders.Remove(node);
      if (subOrder.organization && SubOrderSkip(summary, subOrder, parentType)) candidates.Append(subOrder);
    } else if (summary.allArmTwoOrThree == parentKinds.armTwoOrThree && summary.allGuns == parentKinds.guns &&
               summary.allShips == parentKinds.ships && grid.IsOnMap(subOrder.destination.x, subOrder.destination.y)) {
      assigned.Append(subOrder.destination);
    }
    node = next;
  }
}

bool Control::SubOrderSkip(const AiOrgSummary& summary, const AiOrder& subOrder, int parentType) const {
  if (turnState.phase == kDefensiveFirePhase && ruleFlags.Has(OptionalRule::AutoDefensiveFire)) return true;
  const char* skipped = nullptr;
  const int total = summary.TotalStrength();
  if (subOrder.type == kAiNoOrder && subOrder.scriptValue != 0) {
    skipped = kOrderLogSkipScriptedIdle;
  } else if (total == 0) {
    skipped = kOrderLogSkipNoStrength;
  } else if (summary.allImmobile) {
    skipped = kOrderLogSkipImmobile;
  } else if (engineVariant == kSiegeEngineVariant && summary.allShips) {
    skipped = kOrderLogSkipShips;
  } else if ((aiFlags & kArmyOrdersToObjectives) == 0) {
    return true;
  } else if (subOrder.organization->Kind() == ItemKind::Level3 && parentType == kAiAttack &&
             summary.TotalFireStrength() * 100 / total < parameters[kAiSkipFirePercent]) {
    skipped = kOrderLogSkipWeakDivision;
  }
  if (!skipped) return true;
  LogOrders(skipped, subOrder);
  return false;
}
