// The move performer: land moves, ship moves and the following half of a column of march.
#include <algorithm>

#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/rules/Move.h"

namespace {

// How far the move performer's threat test looks for visible enemies.
constexpr int kMoveThreatRange = 6;

}  // namespace

// Makes one land step, or hands an all-vessel selection to DoShipMove. The refusals come first,
// then the movement is spent at the old hex, then the units are moved and the effects at the new
// hex follow. Positions and count are in-out: the selection may come back smaller or renumbered.
bool Move::DoMove(int fromX, int fromY, int toX, int toY, int* positions, int& count, CharString& report,
                  CharString& ladderReport) {
  report = "";
  // The count is raised to at least 0 because a negative one would turn into a huge span size.
  const std::span<const int> asked(positions, std::max(count, 0));
  // One position without a unit keeps the selection off the ship branch, and CanMove then judges
  // it.
  const bool allNamed = std::ranges::all_of(asked, [&](int position) { return UnitAt(fromX, fromY, position); });
  if (count > 0 && allNamed && AllSelectedVessels(fromX, fromY, asked)) {
    return DoShipMove(fromX, fromY, toX, toY, positions, count);
  }
  if (!CanMove(fromX, fromY, toX, toY, positions, count)) return false;
  // The span is built only after CanMove, which can cut units from the selection and so change
  // count.
  const std::span<const int> selection(positions, count);
  if (!CavalryThreatAllowsMove(fromX, fromY, toX, toY, selection)) return false;
  if (!ChargeStopTest(fromX, fromY, toX, toY, selection, report)) return false;
  if (!MoveThreatAllowsMove(fromX, fromY, toX, toY, selection)) return false;

  // The whole selection must be on a wall or in a tower to count as level 1; a mixed one is
  // compared with the destination on the ground level.
  const int level = AllSelectedOnWall(fromX, fromY, selection) || AllSelectedInTower(fromX, fromY, selection) ? 1 : 0;
  const int destinationSide = HexSide(toX, toY, level);
  if (destinationSide != -1 && OtherSide(destinationSide) == HexSide(fromX, fromY, level)) {
    // Pushes are made by the interface's own move, which moves the skirmishers first.
    if (CanPushSkirmishers(fromX, fromY, toX, toY, selection)) {
      return Refuse("Cannot push back skirmishers with auto moves");
    }
    CaptureHexContents(toX, toY, report, HexNation(fromX, fromY));
  }
  RecordMove(fromX, fromY, toX, toY);
  // The step must be paid before MoveUnits, since the units are looked up by position in the hex
  // they leave.
  SpendSelectionStep(fromX, fromY, HexDirection(fromX, fromY, toX, toY), selection);
  DestroyLaddersOnMove(fromX, fromY, toX, toY, ladderReport);
  MoveUnits(fromX, fromY, toX, toY, positions, count);
  DisorderMixedSkirmishers(toX, toY);
  RevealContacts(toX, toY, turnState.side);
  // The selection still views the caller's array, so it sees the positions as MoveUnits leaves
  // them. ExhaustMovement is applied at the destination, after the step itself has been paid.
  if (IsInEnemyZocKnown(toX, toY, -1)) ExhaustMovement(toX, toY, selection);
  return true;
}

// Wraps DoMove for callers that want the message: it is empty on success and otherwise whatever
// the refusal left in ruleMessage.
CharString Move::TryMove(bool& result, int fromX, int fromY, int toX, int toY, int* positions, int& count,
                         CharString& report, CharString& ladderReport) {
  result = DoMove(fromX, fromY, toX, toY, positions, count, report, ladderReport);
  return result ? CharString() : ruleMessage;
}

// Bars a selection made up of skirmishers, or one with any disordered infantry, from open ground
// next to enemy cavalry. A destination occupied by other than skirmishers, or with a standing
// fort, is not restricted here.
bool Move::CavalryThreatAllowsMove(int fromX, int fromY, int toX, int toY, std::span<const int> positions) {
  const bool exposed = AllSelectedSkirmishers(fromX, fromY, positions) ||
                       AnySelectedInfantryDisordered(fromX, fromY, positions);
  const bool openDestination = (!HasUnits(toX, toY) || HexAllSkirmishers(toX, toY)) &&
                               !IsStandingFortHex(toX, toY) && IsOpenTerrain(toX, toY);
  if (exposed && openDestination && IsAdjacentToEnemyCavalry(toX, toY)) {
    return Refuse("Movement prevent by enemy cavalry");
  }
  return true;
}

bool Move::MoveThreatAllowsMove(int fromX, int fromY, int toX, int toY, std::span<const int> positions) {
  if (!ruleFlags.Has(OptionalRule::MovementThreatDisorder)) return true;
  if (AllSelectedOnWall(fromX, fromY, positions) || AllSelectedInTower(fromX, fromY, positions)) return true;
  const int enemy = EnemySide();
  const int nearSource = NearestVisibleUnitDistance(fromX, fromY, enemy, kMoveThreatRange);
  const int nearDestination = NearestVisibleUnitDistance(toX, toY, enemy, kMoveThreatRange);
  // A distance of 0 means no visible enemy within 6 hexes. Going from 4 to 5 hexes away needs no
  // check, while going from 4 to 3 or staying at 4 does.
  if (nearDestination == 0 || nearSource < nearDestination) return true;
  moveThreatReport_ = "";
  if (MoveThreatCheck(fromX, fromY, positions, moveThreatReport_)) return true;
  // The units that failed keep their disorder and lost movement.
  ruleMessage = moveThreatReport_;
  return false;
}

// Moves vessels one hex. Every refusal comes before the first change, so a refused move leaves the
// ships and their movement as they were.
bool Move::DoShipMove(int fromX, int fromY, int toX, int toY, int* positions, int count) {
  const std::span<const int> selection(positions, std::max(count, 0));
  if (count <= 0) return Refuse("Unit is not allowed to make requested move");
  if (turnState.phase != 0) return Refuse("Cannot move units unless in Movement Phase");
  if (SelectionSide(fromX, fromY, positions, count) != turnState.side) {
    return Refuse("Cannot move units from other side");
  }
  // The side is read only for a hex on the map. The off-map refusal itself waits until after the
  // direction test.
  const bool onMap = grid.IsOnMap(toX, toY);
  const int destinationSide = onMap ? HexSide(toX, toY, 0) : -1;
  if (destinationSide != -1 && OtherSide(destinationSide) == HexSide(fromX, fromY, 0)) {
    return Refuse("Cannot overrun or pushback enemy units in destination hex");
  }
  const HexDirection direction(fromX, fromY, toX, toY);
  if (!direction.IsValid()) return Refuse("Cannot move units to non-adjacent hex");
  if (!onMap) return Refuse("Cannot move off map");
  // A Wall on the side of a water hex is a chain across it.
  if (grid.HexsideFeatures(fromX, fromY, HexsideFeature::Wall).Contains(direction)) {
    return Refuse("Ships cannot move past chains");
  }
  if (AllSelectedShips(fromX, fromY, selection) && grid.Terrain(toX, toY) != TerrainType::Water) {
    return Refuse("Must move normal draught ships from one non-shallow water hex to another");
  }
  if (AllSelectedShallowShips(fromX, fromY, selection) && !grid.IsWater(toX, toY)) {
    return Refuse("Must move shallow draught ships from one water hex to another");
  }
  // At most one ship may end in the hex, and none may enter where a unit is embarked.
  if (SelectionShipCount(fromX, fromY, selection) + HexShipCount(toX, toY) > 1 || HexHasEmbarkedUnit(toX, toY)) {
    return Refuse("Movement exceeds maximum ship stacking limitation");
  }
  for (const int position : selection) {
    const UnitNode* node = UnitAt(fromX, fromY, position);
    if (!node) continue;
    const MapUnit& ship = node->value;
    if (ship.movementUsed >= GetPdtTable()->MovementAllowance(ship, false)) {
      return Refuse("Movement allowance exceeded");
    }
    if (ship.Has(kFixed)) return Refuse("Fixed unit cannot move");
    // A ship can step only along its facing or the next direction clockwise from it.
    if (!ship.FacingDirection().IsSameOrNextClockwise(direction)) return Refuse("Ships can only move forwards");
  }
  // Charged in a second loop so that a ship refused late does not leave earlier ones already
  // charged. Each step costs 1, the same price PathStepCost gives ships.
  for (const int position : selection) {
    if (UnitNode* node = UnitAt(fromX, fromY, position)) ++node->value.movementUsed;
  }
  RecordMove(fromX, fromY, toX, toY);
  MoveUnits(fromX, fromY, toX, toY, positions, count);
  return true;
}

// Asks CanMove with the selection marked as moving, without making the move. The push test returns
// before any mark is set, so that refusal has nothing to clear.
bool Move::CanMoveSelection(int fromX, int fromY, int toX, int toY, int* positions, int& count) {
  const std::span<const int> selection(positions, count);
  if (!CanPushSkirmishers(fromX, fromY, toX, toY, selection)) {
    return Refuse("Cannot overrun or pushback enemy units in destination hex");
  }
  // The marks come off every unit that had them, also those the check cuts from the selection.
  const std::vector<int> marked(selection.begin(), selection.end());
  MarkMoving(fromX, fromY, marked, true);
  const bool allowed = CanMove(fromX, fromY, toX, toY, positions, count);
  MarkMoving(fromX, fromY, marked, false);
  return allowed;
}

// Leaders are exempt from the allowance test, and positions without a unit are skipped. Any other
// unit with its movement used up stops the whole selection.
bool Move::CanContinueMoving(int fromX, int fromY, int toX, int toY, std::span<const int> positions) {
  if (!CanOverrun(fromX, fromY, toX, toY, positions)) {
    return Refuse("Cannot overrun or pushback enemy units in destination hex");
  }
  for (const int position : positions) {
    const UnitNode* node = UnitAt(fromX, fromY, position);
    if (node && !node->value.IsLeader() &&
        node->value.movementUsed >= GetPdtTable()->MovementAllowance(node->value, false)) {
      return Refuse("Movement allowance exceeded");
    }
  }
  return true;
}

void Move::MarkMoving(int x, int y, std::span<const int> positions, bool on) {
  for (const int position : positions) {
    UnitNode* node = UnitAt(x, y, position);
    if (!node) continue;
    if (on) {
      node->value.Set(kMoving);
    } else {
      node->value.Clear(kMoving);
    }
  }
}

// Charges one unit for a step and applies its disorder. The cost is taken before the step can
// disorder the unit, but the allowance is read afterwards.
void Move::PayStep(MapUnit& unit, int x, int y, HexDirection direction, StepGroup group, bool boat, bool road) {
  HexCoor to;
  if (!grid.Neighbor(direction, x, y, to)) return;
  const int cost = StepMoveCost(unit, x, y, direction, group.movingCount, boat, group.bridgeWeight);
  if (StepDisordersUnit(x, y, to.x, to.y, unit, road)) unit.SetDisordered(true);
  // Movement used is capped at the allowance: with 10 of 12 used, a step of 4 leaves 12, not 14.
  unit.movementUsed = std::min(unit.movementUsed + cost, GetPdtTable()->MovementAllowance(unit, false));
  // Ships keep their attack commitment and are not marked as moved. For other units a step that
  // cost nothing does not mark them either, but still clears the commitment.
  if (unit.IsShip()) return;
  if (cost != 0) MarkUnitMoved(unit, IsNight());
  unit.Clear(kCommittedToAttack);
}

// The group count, bridge weight and road test are worked out once for the whole selection, so
// each unit pays as part of the group and not as if it moved alone.
void Move::SpendSelectionStep(int x, int y, HexDirection direction, std::span<const int> positions) {
  HexCoor to;
  if (!unitStacks.Contains(x, y) || !grid.Neighbor(direction, x, y, to)) return;
  const StepGroup group{SelectionNonLeaderCount(x, y, positions), SelectionBridgeWeight(x, y, positions)};
  const bool boats = AllSelectedEmbarkedOrShips(x, y, positions);
  const bool road = IsRoadStep(x, y, to.x, to.y, group.movingCount, group.bridgeWeight, true);
  for (const int position : positions) {
    if (UnitNode* node = UnitAt(x, y, position)) PayStep(node->value, x, y, direction, group, boats, road);
  }
}

// Pays for the following unit as a group of one, so its road and bridge tests do not depend on the
// unit it follows.
void Move::SpendPartnerStep(int x, int y, HexDirection direction, MapUnit& unit) {
  HexCoor to;
  if (!grid.Neighbor(direction, x, y, to)) return;
  const StepGroup group{1, BridgeWeightAtLeastOne(unit)};
  const bool road = IsRoadStep(x, y, to.x, to.y, group.movingCount, group.bridgeWeight, true);
  PayStep(unit, x, y, direction, group, IsShipOrEmbarked(unit), road);
}

// Moves the second unit of a column of march one hex. A missing unit, a non-adjacent step or a hex
// outside the stacks does nothing and reports nothing.
void Move::MoveMarchPartner(int fromX, int fromY, int toX, int toY, UnitNode* unit) {
  const HexDirection direction(fromX, fromY, toX, toY);
  if (!unit || !direction.IsValid() || !unitStacks.Contains(fromX, fromY) || !unitStacks.Contains(toX, toY)) return;
  RecordMove(fromX, fromY, toX, toY);
  SpendPartnerStep(fromX, fromY, direction, unit->value);
  // The copy is taken after the step is paid, so the spent movement and any disorder go with it,
  // and before Remove takes the node out of its hex. The caller's pointer should not be used after
  // that.
  MapUnit follower = unit->value;
  follower.facing = TurnToward(follower.facing, direction);
  SetTrailDirection(follower, toX, toY);
  unitStacks[fromX][fromY].Remove(unit);
  unitStacks[toX][toY].Append(follower);
  DisorderMixedFormations(toX, toY);
  // The redraw callback is optional and runs last, when both stacks already show the move.
  if (moveRedrawCallback) moveRedrawCallback->Call(HexCoor(fromX, fromY), HexCoor(toX, toY));
}
