// Which candidate of a distributed order goes to a siege target: attackers with the means
// to break in go for the target the planner would choose; defenders in a fort go to the
// threatened walls, towers and gates of their own.
#include <algorithm>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Ai/records/ObjectiveKinds.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/UnitState.h"
#include "kvb/src/Units/state/UnitTraits.h"

namespace {

// The hex a force is led from: its leader's, else the mean hex of its units.
HexCoor SiegeForceHex(const AiOrgSummary& summary, const HexGrid& grid) {
  return grid.IsOnMap(summary.leaderHex.x, summary.leaderHex.y) ? summary.leaderHex : summary.Centroid();
}

}  // namespace

Control::SubOrderChoice Control::ChooseSiegeAssault(SubOrderList& candidates) {
  if (SiegeSwitch() == 0) return {};
  const int range = 2 * ProximityRange();
  for (SubOrderNode* node = candidates.Head(); node; node = node->next) {
    const AiOrgSummary& summary = SubOrderSummary(node->value);
    bool breachers = false;
    if (summary.TotalStrength() == 0 || node->value.scriptValue != 0 || !HasSiegeMeans(node->value, breachers)) {
      continue;
    }
    const HexCoor from = SiegeForceHex(summary, grid);
    const AiObjectiveTarget* target = ChooseSiegeTarget(from.x, from.y);
    if (!target) continue;
    const HexCoor hex = target->hex;
    const bool inRange = HexDistance(from.x, from.y, hex.x, hex.y) <= range;
    if (!IsOpenGateHex(hex)) {
      if (inRange) return {node, hex, kAiReasonAttack};
      continue;
    }
    bool out = false;
    if (FortOf(from, out) != 0) {
      const HexCoor inner = GateApproach(hex, true);
      if (!breachers && grid.IsOnMap(inner.x, inner.y)) return {node, inner, kAiReasonInnerGateApproach};
      if (inRange) return {node, hex, kAiReasonAttack};
      continue;
    }
    if (!inRange) continue;
    const HexCoor outer = GateApproach(hex, false);
    if (grid.IsOnMap(outer.x, outer.y)) return {node, outer, kAiReasonOuterGateApproach};
    return {node, hex, kAiReasonAttack};
  }
  return {};
}

// Forces in a fort of their own side that can man a wall: not ships, guns, unarmed, all
// cavalry or artillery, nor a brigade already mostly on the walls.
Control::SubOrderChoice Control::ChooseSiegeDefence(SubOrderList& candidates) {
  for (SubOrderNode* node = candidates.Head(); node; node = node->next) {
    const AiOrgSummary& summary = SubOrderSummary(node->value);
    if (node->value.scriptValue != 0 || summary.TotalStrength() == 0 || summary.allShips || summary.allUnarmed ||
        summary.allGuns || summary.allArmTwoOrThree) {
      continue;
    }
    if (node->value.organization->Kind() >= ItemKind::Level4 && summary.IsMostlyOnWall()) continue;
    const HexCoor from = SiegeForceHex(summary, grid);
    bool out = false;
    if (FortOf(from, out) == 0 || out) continue;
    const SubOrderChoice choice = SiegeDefenceFor(node, summary, from);
    if (choice.candidate) return choice;
  }
  return {};
}

// A contested siege objective near the force, else an open gate the planner chooses; a
// fresh brigade sent there keeps other defenders from the same target.
Control::SubOrderChoice Control::SiegeDefenceFor(SubOrderNode* candidate, const AiOrgSummary& summary, HexCoor from) {
  const bool claims = candidate->value.organization->Kind() == ItemKind::Level4 && !IsSpent(summary, kAiDefend);
  if (AiObjectiveTarget* nearby = NearbySiegeObjective(from)) {
    const HexCoor approach = SiegeObjectiveApproach(nearby->hex);
    if (grid.IsOnMap(approach.x, approach.y)) {
      if (claims) nearby->taken = true;
      return {candidate, approach, kAiReasonSiegeApproach};
    }
  }
  AiObjectiveTarget* gate = ChooseSiegeTarget(from.x, from.y);
  if (!gate || !IsOpenGateHex(gate->hex)) return {};
  const HexCoor inner = GateApproach(gate->hex, true);
  if (!grid.IsOnMap(inner.x, inner.y)) return {};
  if (claims) gate->taken = true;
  return {candidate, inner, kAiReasonGateBreakIn};
}

HexCoor Control::SiegeObjectiveApproach(HexCoor hex) {
  if (IsFortWall(hex.x, hex.y)) return RandomWallApproach(hex.x, hex.y, HasDestroyedWallOrTower(hex.x, hex.y), true);
  if (IsFortTower(hex.x, hex.y)) return RandomTowerApproach(hex.x, hex.y, HasDestroyedWallOrTower(hex.x, hex.y), true);
  if (IsFortGate(hex.x, hex.y)) return RandomGateApproach(hex.x, hex.y, IsGateDestroyed(hex.x, hex.y), true);
  return kNoHex;
}

AiObjectiveTarget* Control::NearbySiegeObjective(HexCoor hex) {
  if (!grid.IsOnMap(hex.x, hex.y)) return nullptr;
  const int range = ProximityRange();
  for (AiObjectiveTarget& target : objectiveTargets) {
    if (TargetSide(target) != turnState.side || !target.contested || target.taken) continue;
    if (!IsFortObjectiveKind(target.objective.kind)) continue;
    if (HexDistance(hex.x, hex.y, target.hex.x, target.hex.y) <= range) return &target;
  }
  return nullptr;
}

// Only a force of mounted cavalry with neither breachers nor missile troops lacks the
// means; a force without units on the map is not held back.
bool Control::HasSiegeMeans(const AiOrder& subOrder, bool& breachers) const {
  breachers = false;
  const HexArea& area = subOrder.area;
  if (area.IsEmpty()) return true;
  bool mounted = false;
  bool ranged = false;
  for (int x = std::max(area.minX, 0); x <= std::min(area.maxX, grid.Width() - 1); ++x) {
    for (int y = std::max(area.minY, 0); y <= std::min(area.maxY, grid.Height() - 1); ++y) {
      if (HexSide(x, y, 0) != turnState.side) continue;
      for (const MapUnit& unit : unitStacks.At(x, y)) {
        if (unit.Organization() != subOrder.organization) continue;
        if (IsMountedCavalry(unit)) {
          mounted = true;
        } else if (IsSiegeWorker(unit)) {
          breachers = true;
        } else if (HasRangedLoad(unit)) {
          ranged = true;
        }
      }
    }
  }
  return breachers || ranged || !mounted;
}

bool Control::IsSiegeWorker(const MapUnit& unit) const {
  return unit.item && (unit.item->IsGun() || unit.item->IsEngineer() || unit.Has(kHasLadder));
}
