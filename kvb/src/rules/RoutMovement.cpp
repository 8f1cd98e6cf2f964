// The flight of routed units at the end of the Movement phase's steps.
#include <algorithm>
#include <utility>

#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/rules/Rout.h"

namespace {

// A flight takes at most this many steps, and only this many once the enemy has lost
// sight of the fleeing unit or it has reached cover.
constexpr int kMaxFlightSteps = 6;
constexpr int kStepsBeforeCover = 4;

// The organisation of a division or a brigade.
bool IsLowOrganization(const Item* organization) {
  return organization && (organization->Kind() == ItemKind::Level3 || organization->Kind() == ItemKind::Level4);
}

// The 1-based position of the node in the stack; 0 when it is not there.
int PositionOf(const UnitStack& stack, const UnitNode* wanted) {
  int position = 0;
  for (const UnitNode* node = stack.Head(); node; node = node->next) {
    ++position;
    if (node == wanted) return position;
  }
  return 0;
}

}  // namespace

void Rout::RoutMovement(LinkedList<HexCoor>& changedHexes, LinkedList<HexCoor>& passedHexes) {
  const int side = turnState.side;
  // Every fleeing unit is chosen before any flees, so none flees twice.
  std::vector<std::pair<HexCoor, UnitNode*>> fleeing;
  ForEachHexOfSide(side, [&](int x, int y) {
    for (UnitNode* node = unitStacks[x][y].Head(); node; node = node->next) {
      const MapUnit& unit = node->value;
      if (UnitSide(unit) == side && unit.Has(kRouted) && unit.movementUsed == 0) fleeing.emplace_back(HexCoor(x, y), node);
    }
  });
  for (const auto& [hex, node] : fleeing) {
    // A flight before this one may have carried the unit off with it.
    if (PositionOf(unitStacks[hex.x][hex.y], node) == 0) continue;
    RoutMoveUnit(hex.x, hex.y, node, changedHexes, passedHexes);
  }
}

void Rout::LeadersJoiningRout(int x, int y, const MapUnit& unit, std::vector<int>& positions) const {
  const bool alone = HexNonLeaderActiveCount(x, y) == 0;
  if (!alone && ControlMode(UnitSide(unit)) == kManualControl) return;
  const Item* organization = unit.Organization();
  int position = 0;
  for (const UnitNode* node = unitStacks[x][y].Head(); node; node = node->next) {
    ++position;
    const MapUnit& leader = node->value;
    if (!leader.IsLeader()) continue;
    const Item* command = leader.Organization();
    const bool above = command && organization && command != organization && command->IsAncestorOf(organization);
    if (alone || leader.IsCommander() || above) positions.push_back(position);
  }
}

HexCoor Rout::NextFlightHex(HexCoor hex, const MapUnit& unit, std::span<const int> positions, int step,
                            const std::vector<HexCoor>& visited) {
  if (step >= kStepsBeforeCover &&
      (EnemySpottedLevel(hex.x, hex.y) == 0 || grid.IsObstructedTerrain(hex.x, hex.y, false, false))) {
    return HexCoor();
  }
  const HexCoor next =
      ChooseRetreatHex(hex.x, hex.y, positions.data(), static_cast<int>(positions.size()),
                       IsLowOrganization(unit.Organization()), AllSelectedOnWall(hex.x, hex.y, positions), false);
  if (next == HexCoor() || std::ranges::find(visited, next) != visited.end()) return HexCoor();
  return next;
}

void Rout::RoutMoveUnit(int x, int y, UnitNode* node, LinkedList<HexCoor>& changedHexes,
                        LinkedList<HexCoor>& passedHexes) {
  MapUnit& fleeing = node->value;
  const int allowance = GetPdtTable()->MovementAllowance(fleeing, false);
  fleeing.movementUsed = allowance / 2;
  if (allowance < 1) {
    fleeing.movementUsed = 0;  // it cannot flee; next turn it is looked at again
    return;
  }
  std::vector<int> positions{PositionOf(unitStacks[x][y], node)};
  LeadersJoiningRout(x, y, fleeing, positions);
  const StepGroup group{1, BridgeWeightAtLeastOne(fleeing)};
  HexCoor hex(x, y);
  std::vector<HexCoor> visited{hex};
  int spent = 0;
  for (int step = 0; step < kMaxFlightSteps && spent < allowance; ++step) {
    // The fleeing unit heads the selection wherever it stands.
    const MapUnit unit = unitStacks[hex.x][hex.y].At(positions.front())->value;
    const HexCoor next = NextFlightHex(hex, unit, positions, step, visited);
    if (next == HexCoor()) break;
    if (HexSide(next.x, next.y, 0) == OtherSide(UnitSide(unit))) {
      CaptureNonCombatants(next.x, next.y, HexNation(hex.x, hex.y));
    }
    MoveUnits(hex.x, hex.y, next.x, next.y, positions.data(), static_cast<int>(positions.size()));
    spent += ColumnMoveCost(hex.x, hex.y, HexDirection(hex.x, hex.y, next.x, next.y), group);
    (step == 0 ? changedHexes : passedHexes).Append(hex);
    MarkMove(hex.x, hex.y, next.x, next.y);
    visited.push_back(next);
    hex = next;
  }
  if (visited.size() == 1) fleeing.movementUsed = 0;
  changedHexes.Append(hex);
}
