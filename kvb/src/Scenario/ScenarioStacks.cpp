// The "next stack" command: the stack cursor walks the map in scan order to the next hex
// whose units can still act in the phase.
#include "kvb/src/Scenario/Scenario.h"
#include "kvb/src/Units/map/HexGrid.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/rules/MeleeSnapshot.h"

HexCoor Scenario::NextStack(bool moving) {
  return WalkStacks(moving, [this](HexCoor hex) { return NextInScan(hex); });
}

HexCoor Scenario::PreviousStack(bool moving) {
  return WalkStacks(moving, [this](HexCoor hex) { return PreviousInScan(hex); });
}

template <class Step>
HexCoor Scenario::WalkStacks(bool moving, Step step) {
  do {
    stackCursor = step(stackCursor);
  } while (stackCursor != HexCoor() &&
           !(HasUnits(stackCursor.x, stackCursor.y) && CanActInPhase(stackCursor.x, stackCursor.y, moving)));
  return stackCursor;
}

HexCoor Scenario::NextInScan(HexCoor hex) const {
  const int width = grid.Width();
  const int height = grid.Height();
  if (width <= 0 || height <= 0) return HexCoor();
  // No hex, or one a smaller map no longer has: the walk starts over.
  if (!grid.IsOnMap(hex.x, hex.y)) return HexCoor(0, 0);
  if (hex.y + 1 < height) return HexCoor(hex.x, hex.y + 1);
  if (hex.x + 1 < width) return HexCoor(hex.x + 1, 0);
  return HexCoor();
}

HexCoor Scenario::PreviousInScan(HexCoor hex) const {
  const int width = grid.Width();
  const int height = grid.Height();
  if (width <= 0 || height <= 0) return HexCoor();
  if (!grid.IsOnMap(hex.x, hex.y)) return HexCoor(width - 1, height - 1);
  if (hex.y > 0) return HexCoor(hex.x, hex.y - 1);
  if (hex.x > 0) return HexCoor(hex.x - 1, height - 1);
  return HexCoor();
}

bool Scenario::CanActInPhase(int x, int y, bool moving) {
  switch (turnState.phase) {
    case kMeleePhase:
      return HasMeleeOption(x, y);
    case kMovementPhase:
      if (moving) return HasUnmovedMover(x, y);
      [[fallthrough]];
    default:
      return HasFireReadyUnit(x, y);
  }
}

bool Scenario::HasUnmovedMover(int x, int y) {
  for (const MapUnit& unit : unitStacks.At(x, y)) {
    if (UnitSide(unit) == turnState.side && unit.movementUsed == 0 && CanUnitMove(unit)) return true;
  }
  return false;
}

bool Scenario::HasFireReadyUnit(int x, int y) {
  for (const MapUnit& unit : unitStacks.At(x, y)) {
    if (UnitSide(unit) == turnState.side && IsFireCapable(unit, x, y) && HasTargetFor(unit, x, y)) return true;
  }
  return false;
}

bool Scenario::HasTargetFor(const MapUnit& unit, int x, int y) {
  const int radius = MaxRangeHexes(CurrentLoad(unit)) + 1;
  int minX = 0;
  int maxX = 0;
  int minY = 0;
  int maxY = 0;
  grid.ClampBox(x, y, radius, minX, maxX, minY, maxY);
  for (int targetX = minX; targetX <= maxX; ++targetX) {
    for (int targetY = minY; targetY <= maxY; ++targetY) {
      if (HasUnits(targetX, targetY) && HasEnemyUnits(targetX, targetY) &&
          CanUnitFireAt(unit, x, y, targetX, targetY, false)) {
        return true;
      }
    }
  }
  return false;
}

bool Scenario::HasMeleeOption(int x, int y) {
  if (!unitStacks.Contains(x, y)) return false;
  // The player may be building a melee while asking for the next stack: it is kept, and
  // the trials start from no melee, so that what it holds does not sway them.
  const MeleeSnapshot kept(*this);
  ClearMelee();
  for (const HexCoor neighbor : grid.Neighbors(x, y)) {
    for (MapUnit& unit : unitStacks[x][y]) {
      if (UnitSide(unit) == turnState.side && !unit.IsLeader() && CouldAttack(x, y, unit, neighbor)) return true;
    }
  }
  return false;
}

bool Scenario::CouldAttack(int x, int y, MapUnit& unit, HexCoor neighbor) {
  // A melee refused at its beginning leaves no defending hex to test the unit against; the
  // defence is counted before the unit is offered, as when the player adds attackers.
  bool accepted = DoBeginMelee(neighbor.x, neighbor.y, true);
  if (accepted) {
    Recount();
    accepted = CanAddAttackers(x, y, unit);
  }
  ClearMelee();
  return accepted;
}
