// The planner's prime orders and the choice of their targets.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "common/addons/RandomTieBreaker.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Ai/records/ObjectiveKinds.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "kvb/src/Units/tables/NationTable.h"

// The organisation keeps the order it has unless it has none, or none with a destination,
// or (under a posture) it attacks a hex its side already holds while the enemy holds
// some target, or it defends an open gate.
bool Control::NeedsNewOrder(const AiOrder& order, bool found) const {
  // An unfound order has to be ruled out first: PrimeOrder passes a default AiOrder in that case,
  // and the organisation is dereferenced just below.
  if (!found || !grid.IsOnMap(order.destination.x, order.destination.y)) return true;
  // With no posture for its nation, an order that still has a destination on the map is kept,
  // whoever holds that hex by now.
  if (NationPosture(order.organization->Nation()) == kAiNoOrder) return false;
  const int enemy = OtherSide(turnState.side);
  const bool enemyHoldsTarget = std::any_of(objectiveTargets.begin(), objectiveTargets.end(),
                                            [&](const AiObjectiveTarget& t) { return TargetSide(t) == enemy; });
  const bool attackingOwnHex =
      HexSide(order.destination.x, order.destination.y, 0) == turnState.side && IsAttackOrderType(order.type);
  return (attackingOwnHex && enemyHoldsTarget) || (IsDefendOrderType(order.type) && IsOpenGateHex(order.destination));
}

// A nation outside the posture table, -1 included, counts as having no posture.
int Control::NationPosture(int nation) const {
  return nation >= 0 && nation < static_cast<int>(aiPosture.size()) ? aiPosture[static_cast<std::size_t>(nation)]
                                                                    : kAiNoOrder;
}

// PlanSide queues whatever this returns. An order cleared by ReserveOrders has lost its
// destination, so it is chosen afresh here, as is one that DefaultOrder left without a target. An
// organisation with no strength, or whose posture is neither attack nor defence, gets the default
// order.
AiOrder Control::PrimeOrder(const Item* organization) {
  const AiOrderLists::OrderNode* present = orderLists.FindOrder(organization);
  const AiOrder order = present ? present->value : AiOrder();
  if (!NeedsNewOrder(order, present != nullptr)) return order;
  const AiOrgSummary& summary = orderLists.summaries.Get(organization);
  const int posture = NationPosture(organization->Nation());
  if (summary.TotalStrength() != 0) {
    if (IsAttackOrderType(posture)) return AttackOrder(organization, posture);
    if (IsDefendOrderType(posture)) return DefendOrder(organization, posture);
  }
  return DefaultOrder(organization);
}

// Carries the organisation's area and leader but no destination, so NeedsNewOrder asks for a new
// order at the next plan unless something fills it in first, as ApplyScriptOrder may for a
// scripted unit.
AiOrder Control::DefaultOrder(const Item* organization) {
  const AiOrgSummary& summary = orderLists.summaries.Get(organization);
  return AiOrder(organization, kAiNoOrder, kNoHex, summary.area, summary.leader, summary.leaderHex, 0,
                 kAiReasonDefaultOrder);
}

// Little fire strength for the men, outside sieges and extreme orders.
bool Control::IsWeakenedOrder(const AiOrgSummary& summary, int type) const {
  const int total = summary.TotalStrength();
  // The zero check also protects the division below.
  if (IsSiege() || total == 0 || type == kAiDefendExtreme || type == kAiAttackExtreme) return false;
  // The cast keeps the fraction: 300 fire strength among 1000 men gives 0.3, where integer
  // division would give 0.
  return static_cast<double>(summary.TotalFireStrength()) / total < kWeakenedFireShare;
}

// A special target is tried first and the weighted draw fills in when there is none. In a siege
// with the leader on the map, the headquarters is not looked for, even when leaders are hunted.
AiOrder Control::AttackOrder(const Item* organization, int type) {
  const AiOrgSummary& summary = orderLists.summaries.Get(organization);
  const HexCoor leaderHex = summary.leaderHex;
  AiObjectiveTarget* target = nullptr;
  if (IsSiege() && grid.IsOnMap(leaderHex.x, leaderHex.y)) {
    bool lost = false;
    if (!IsFortHeldBy(FortOf(leaderHex, lost), turnState.side)) target = ChooseSiegeTarget(leaderHex.x, leaderHex.y);
  } else if (HuntsLeaders() && organization->Kind() == ItemKind::Level0) {
    target = FindEnemyHeadquarters(turnState.side);
  }
  if (!target) target = ChooseEnemyObjective(turnState.side);
  if (!target) return DefaultOrder(organization);
  return TargetOrder(organization, type, *target, leaderHex, false, kAiReasonAttack);
}

AiOrder Control::DefendOrder(const Item* organization, int type) {
  const AiOrgSummary& summary = orderLists.summaries.Get(organization);
  // Without a leader on the map the centroid stands in, both for the fort tests here and as the
  // leader hex written into the order.
  const HexCoor from = grid.IsOnMap(summary.leaderHex.x, summary.leaderHex.y) ? summary.leaderHex : summary.Centroid();
  bool lost = false;
  const bool inFort = FortOf(from, lost) != 0;
  AiObjectiveTarget* target = nullptr;
  bool noGates = false;
  if (IsSiege() && grid.IsOnMap(from.x, from.y)) {
    // A force inside a fort its own side holds takes no siege target and is kept from choosing a
    // gate to defend.
    noGates = IsFortHeldBy(FortOf(from, lost), turnState.side);
    if (!noGates) target = ChooseSiegeTarget(from.x, from.y);
  }
  if (!target) target = ChooseOwnObjective(ItemSide(organization), noGates);
  if (!target) return DefaultOrder(organization);
  return TargetOrder(organization, type, *target, from, inFort, kAiReasonDefend);
}

// An order to the target's hex; an open gate is approached from inside the fort by a
// force in one, else from outside, when it has such an approach.
AiOrder Control::TargetOrder(const Item* organization, int type, const AiObjectiveTarget& target, HexCoor leaderHex,
                             bool inside, int reason) {
  const AiOrgSummary& summary = orderLists.summaries.Get(organization);
  HexCoor destination = target.hex;
  if (IsOpenGateHex(destination)) {
    const HexCoor approach = GateApproach(destination, inside);
    // Without an approach on the map the order goes to the gate hex itself.
    if (grid.IsOnMap(approach.x, approach.y)) destination = approach;
  }
  const std::uint32_t flags = IsWeakenedOrder(summary, type) ? std::uint32_t{kAiOrderWeakened} : 0U;
  return AiOrder(organization, type, destination, summary.area, summary.leader, leaderHex, flags, reason);
}

HexCoor Control::GateApproach(HexCoor gate, bool inside) { return RandomGateApproach(gate.x, gate.y, true, inside); }

// A weighted draw among the contested enemy targets, from the game's general generator:
// the better the balance around a target, the likelier it is chosen.
AiObjectiveTarget* Control::ChooseEnemyObjective(int side) {
  const int enemy = OtherSide(side);
  double total = 0.0;
  for (const AiObjectiveTarget& target : objectiveTargets) {
    if (target.contested && TargetSide(target) == enemy) total += target.weight;
  }
  // For example, weights 1.0 and 0.25 give a total of 1.25. A fraction of 0.5 draws 0.625 and
  // takes the first target; 0.9 draws 1.125, which the running sum passes only at the second.
  const double draw = RandomFraction(Draw::General) * total;
  double running = 0.0;
  for (AiObjectiveTarget& target : objectiveTargets) {
    if (!target.contested || TargetSide(target) != enemy || IsFortObjectiveKind(target.objective.kind)) continue;
    running += target.weight;
    // The comparison includes equality so that a draw of 0 still picks a target when the weights
    // are all 0.
    if (running >= draw) return &target;
  }
  // The fallback ignores whether a target is contested, so an attacker may be sent to one nobody
  // was found able to reach.
  return NearestObjectiveToEnemy(enemy, false);
}

// The contested point objective of the side where its balance is worst; equals are drawn
// from the game's tie-break generator.
AiObjectiveTarget* Control::ChooseOwnObjective(int side, bool noGates) {
  RandomTieBreaker ties(&TieBreakRandom());
  AiObjectiveTarget* chosen = nullptr;
  int least = INT_MAX;
  for (AiObjectiveTarget& target : objectiveTargets) {
    if (TargetSide(target) != side || !target.contested || target.objective.kind != kPointObjective) continue;
    if (noGates && IsOpenGateHex(target.hex)) continue;
    // Balance is own strength less enemy strength, so the lowest is the most threatened. With
    // balances of -50, 20 and -50, the first is taken, the second passed over, and the third left
    // to the tie-break. AssignReinforcement raises the balance of its choice, which can steer the
    // next arrival elsewhere.
    if (!chosen || target.balance < least) {
      least = target.balance;
      chosen = &target;
      ties.NewBest();
    } else if (target.balance == least && ties.TakeTie()) {
      chosen = &target;
    }
  }
  return chosen ? chosen : NearestObjectiveToEnemy(side, noGates);
}

// The last resort of both choosers: contested state, weight and balance play no part. Here noGates
// bars every fort gate, while ChooseOwnObjective bars just the open ones.
AiObjectiveTarget* Control::NearestObjectiveToEnemy(int side, bool noGates) {
  const int enemy = OtherSide(side);
  AiObjectiveTarget* nearest = nullptr;
  int least = INT_MAX;
  for (AiObjectiveTarget& target : objectiveTargets) {
    if (TargetSide(target) != side || IsFortObjectiveKind(target.objective.kind)) continue;
    if (noGates && IsFortGate(target.hex.x, target.hex.y)) continue;
    const int distance = DistanceToSide(target.hex, enemy);
    // The null test lets the first candidate in even at INT_MAX, which DistanceToSide returns when
    // the enemy holds no hex. Equal distances keep the earlier target.
    if (!nearest || distance < least) {
      least = distance;
      nearest = &target;
    }
  }
  return nearest;
}

// Finds the marker PlanSide sets near the enemy's centre when leaders are hunted. It is null if no
// free objective hex was there, and AttackOrder then draws an ordinary target. The pointer leads
// into objectiveTargets, so it must not outlive the next CollectObjectives, which clears that
// list.
AiObjectiveTarget* Control::FindEnemyHeadquarters(int side) {
  const int enemy = OtherSide(side);
  for (AiObjectiveTarget& target : objectiveTargets) {
    if (target.objective.kind == kHeadquartersObjective && TargetSide(target) == enemy) return &target;
  }
  return nullptr;
}
