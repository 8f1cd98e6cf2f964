/*
 * Handles the aim around a fire: scattering the target hex, picking a random unit, turning
 * skirmishers and recording who fires at whom. TurnToFaceTarget gets the two directions toward the
 * target and lets FacingToward choose each skirmisher's new facing. Stack positions are 1-based,
 * and those below 1 are skipped.
 */
#include "kvb/src/Units/map/DirectionSet.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "kvb/src/rules/Target.h"

void Target::ScatterHex(HexCoor& hex) {
  for (int step = 0; step < 2; ++step) {
    // The second step starts from wherever the first ended, so the two can cancel out.
    const HexDirection direction = HexDirection::Up.Rotate(RollDie(6, Draw::General) - 1);
    HexCoor next;
    if (grid.Neighbor(direction, hex.x, hex.y, next)) hex = next;
  }
}

UnitNode* Target::PickRandomUnit(int x, int y) {
  return PickRandomNode(x, y, [](const MapUnit& unit) { return KindOf(unit) == ItemKind::Unit; });
}

HexDirection Target::FacingToward(HexDirection s1, HexDirection s2, HexDirection facing) {
  if (!facing.IsSingle()) return facing;
  HexDirection counter = facing;
  HexDirection clockwise = facing.Clockwise();
  // Searches both ways at once, so the smaller turn wins and a tie goes counterclockwise. Counting
  // clockwise from Up as 0, facing 0 with s1 = s2 = 2 matches clockwise at the second step and
  // returns 1, whose front is 1 and 2.
  for (int step = 0; step < 6; ++step) {
    if (counter == s1) return s1;
    if (clockwise == s2) return s2.CounterClockwise();
    counter = counter.CounterClockwise();
    clockwise = clockwise.Clockwise();
  }
  return facing;
}

void Target::TurnToFaceTarget(const int* positions, int count, int x1, int y1, int x2, int y2) {
  if ((x1 == x2 && y1 == y2) || !unitStacks.Contains(x1, y1)) return;
  HexDirection s1;
  HexDirection s2;
  DirectionsToward(x1, y1, x2, y2, s1, s2);
  for (int i = 0; i < count; ++i) {
    UnitNode* node = positions[i] > 0 ? unitStacks[x1][y1].At(positions[i]) : nullptr;
    if (!node || !node->value.Has(kSkirmish)) continue;
    const HexDirection facing = FacingToward(s1, s2, HexDirection(node->value.facing.Bits()));
    node->value.facing = DirectionSet(facing.Value());
  }
}


void Target::SetCurrentFire(const int* positions, int count, int x1, int y1, int x2, int y2, int targetNumber) {
  currentFiringHex = HexCoor{x1, y1};
  currentTargetHex = HexCoor{x2, y2};
  const UnitNode* target = NthNonLeader(x2, y2, targetNumber);
  currentTargetUnit = target ? target->value : MapUnit();
  // Reset before the early return, so no unit of an earlier fire lingers.
  currentFiringUnit = MapUnit();
  if (!unitStacks.Contains(x1, y1)) return;
  for (int i = 0; i < count; ++i) {
    const UnitNode* node = positions[i] > 0 ? unitStacks[x1][y1].At(positions[i]) : nullptr;
    if (node && !node->value.IsLeader()) {
      currentFiringUnit = node->value;
      return;
    }
  }
}
