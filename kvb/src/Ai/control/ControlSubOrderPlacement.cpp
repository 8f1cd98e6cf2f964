// Placing one sub-organisation of a distributed order: on a flank, at a siege target, or
// at the parent's destination.
#include <cstdint>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/tables/PdtTable.h"

namespace {

// Outside sieges every fourth placement goes to the destination itself.
constexpr int kCentrePlacementEvery = 4;

}  // namespace

bool Control::PlaceSubOrder(SubOrderList& subOrders, SubOrderList& candidates, LinkedList<HexCoor>& assigned,
                            AiOrder& order, HexCoor centre, const AllowedKinds& allowed) {
  const Flanks flanks = FlankHexes(order, centre, assigned);
  order.planHex1 = flanks.left;
  order.planHex2 = flanks.right;
  const int placed = assigned.Count() + 1;
  bool forcedDefence = false;
  const SubOrderChoice choice = ChooseForPlacement(candidates, order, centre, flanks, placed, forcedDefence);
  if (!choice.candidate) return false;

  AiOrder subOrder = choice.candidate->value;
  const std::uint32_t scriptValue = subOrder.scriptValue != 0 ? subOrder.scriptValue : order.scriptValue;
  const AiOrgSummary& summary = SubOrderSummary(subOrder);
  const bool kindAllowed = (!summary.allGuns || allowed.guns) && (!summary.allArmTwoOrThree || allowed.armTwoOrThree) &&
                           (!summary.allShips || allowed.ships);
  const bool centreTurn = SiegeSwitch() == 0 && placed % kCentrePlacementEvery == 0;
  if (kindAllowed && !centreTurn && !IsUnsuitableHex(choice.target.x, choice.target.y, summary.allShips)) {
    subOrder.SetOrder(order.type, choice.target, choice.reason, scriptValue);
    assigned.Append(choice.target);
  } else {
    subOrder.SetOrder(order.type, order.destination, order.reason, scriptValue);
  }
  candidates.Remove(choice.candidate);
  // A siege force without a leader is led from where its units stand.
  if (summary.siegeCapable && !summary.leader.item) subOrder.SetLeader(MapUnit(), summary.Centroid());
  subOrder.planHex1 = flanks.left;
  subOrder.planHex2 = flanks.right;
  if (IsWeakenedOrder(summary, subOrder.type)) {
    subOrder.flags |= kAiOrderWeakened;
  } else {
    subOrder.flags &= ~static_cast<std::uint32_t>(kAiOrderWeakened);
  }
  if (forcedDefence) subOrder.type = kAiDefendExtreme;
  subOrder.flags &= ~kAiOrderMoveMarks;
  subOrders.Append(subOrder);
  return true;
}

// Outside sieges attacks take a flank; in sieges attacks first look for an assault and
// defences for a siege post, which makes every such defence extreme.
Control::SubOrderChoice Control::ChooseForPlacement(SubOrderList& candidates, const AiOrder& order, HexCoor centre,
                                                    Flanks flanks, int placed, bool& forcedDefence) {
  const int siege = SiegeSwitch();
  const bool attack = IsAttackOrderType(order.type);
  if (siege == 0) return attack ? ChooseAttackFlank(candidates, flanks) : ChooseFlank(candidates, order, flanks, placed);
  const bool defendsOwnFort = siege == kSecondSiegeMode && IsOwnHeldFort(centre);
  if (attack && !defendsOwnFort) {
    const SubOrderChoice assault = ChooseSiegeAssault(candidates);
    return assault.candidate ? assault : ChooseAttackFlank(candidates, flanks);
  }
  forcedDefence = true;
  const SubOrderChoice post = ChooseSiegeDefence(candidates);
  return post.candidate ? post : ChooseFlank(candidates, order, flanks, placed);
}

// Of an organisation below the army with a destination, the first, third, fifth ...
// placement takes the flank nearer the destination; any other, the flank nearer the enemy.
Control::SubOrderChoice Control::ChooseFlank(SubOrderList& candidates, const AiOrder& order, Flanks flanks,
                                             int placed) {
  const bool hasDestination = grid.IsOnMap(order.destination.x, order.destination.y);
  if (placed % 2 == 1 && order.organization->Kind() != ItemKind::Level0 && hasDestination) {
    return ChooseRearFlank(candidates, flanks, order.destination);
  }
  return ChooseDefendFlank(candidates, flanks);
}

bool Control::IsOwnHeldFort(HexCoor hex) const {
  bool out = false;
  const int fort = FortOf(hex, out);
  return fort != 0 && !out && IsFortHeldBy(fort, turnState.side);
}
