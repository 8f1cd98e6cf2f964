// The small searches and tests the computer's moves share: where a stack withdraws to, where
// the enemy stands, the nearest objective or road, and what a hex or a unit lacks.
#include <limits>
#include <span>
#include <vector>

#include "kvb/src/Ai/move/AIMove.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/state/Objective.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/tables/PdtTable.h"

// Answers questions about the ground around a stack by walking neighbours, a radius or the whole
// map and keeping the best hex so far. Searches that find nothing report it through kNoHex, a
// false result or an unchanged argument, so callers must check before using a hex. Ties depend on
// the order of the walk and on whether the comparison is strict. The closing tests judge single
// hexes, units and orders.
HexCoor AIMove::PickWithdrawalHex(int x, int y, std::span<const int> selection) {
  if (!grid.IsOnMap(x, y)) return kNoHex;
  const int enemy = EnemyDistance(x, y);
  // Leaders, wagons, skirmishers and guns go where they may; other troops keep out of
  // friendly stacks while an empty way back is open.
  const bool supportOnly = AllSelectedSupportOrGuns(x, y, selection);
  DirectionSet open;
  DirectionSet second;
  for (HexDirection direction = HexDirection::Up; direction.IsValid(); direction.Next()) {
    HexCoor n;
    // Only a hex strictly farther from the enemy is a way back. With the enemy at 3, a neighbour
    // at 4 qualifies and one at 3 does not.
    if (!grid.Neighbor(direction, x, y, n) || EnemyDistance(n.x, n.y) <= enemy || HexHasCrossing(n.x, n.y)) continue;
    // CanMove takes the positions through a writable pointer, so each direction tries its own copy
    // and the caller's selection stays intact.
    std::vector<int> trial(selection.begin(), selection.end());
    int trialCount = static_cast<int>(trial.size());
    if (!CanMove(x, y, n.x, n.y, trial.data(), trialCount)) continue;
    if (IsCavalryStepUnsafe(x, y, n.x, n.y, selection, false)) continue;
    (supportOnly || HexHoldsUnits(n.x, n.y) ? second : open).Add(direction);
  }
  return BestHexInDirections(HexCoor(x, y), turnState.side, open.IsEmpty() ? second : open);
}

// Each hex with enemy strength weighs the same, however strong it is. Integer division drops the
// fraction, so columns 10 and 11 average to 10, and the result may be a hex without enemies.
HexCoor AIMove::EnemyCentroid(int x, int y) const {
  int columns = 0;
  int rows = 0;
  int count = 0;
  ForEachHexWithin(x, y, AiBaseRange(), [&](int tx, int ty, int /*distance*/) {
    if (!HoldsEnemyStrength(tx, ty)) return;
    columns += tx;
    rows += ty;
    ++count;
  });
  return count == 0 ? kNoHex : HexCoor(columns / count, rows / count);
}

// Objectives count only if at least one of their two values is nonzero. The whole map is searched,
// with no limit on distance.
HexCoor AIMove::NearestFixedObjective(int x, int y) const {
  HexCoor nearest = kNoHex;
  int best = std::numeric_limits<int>::max();
  ForEachHex([&](int tx, int ty) {
    const Objective& objective = objectives.At(tx, ty);
    if (objective.value[0] == 0 && objective.value[1] == 0) return;
    const int distance = HexDistance(x, y, tx, ty);
    if (distance >= best) return;  // the first found keeps a tie
    best = distance;
    nearest = HexCoor(tx, ty);
  });
  return nearest;
}

// The search is centred on scanHex, which must be set to the right hex beforehand. The first match
// in walking order is taken, not the nearest, and hex is written only on success.
bool AIMove::FindUnitNearby(const Item* item, HexCoor& hex, int radius) const {
  const HexCoor from = scanHex;
  bool found = false;
  ForEachHexWithin(from.x, from.y, radius, [&](int tx, int ty, int /*distance*/) {
    if (found || HexCoor(tx, ty) == from || !HasFriendlyUnits(tx, ty) || FindUnitNode(item, tx, ty) == nullptr) return;
    hex = HexCoor(tx, ty);
    found = true;
  });
  return found;
}

// A hex already on a road keeps its place, as distance 0 cannot be tied. Without a road in the
// radius the argument is unchanged.
void AIMove::SnapToRoad(HexCoor& hex, int radius) const {
  HexCoor road = kNoHex;
  int best = std::numeric_limits<int>::max();
  ForEachHexWithin(hex.x, hex.y, radius, [&](int tx, int ty, int distance) {
    if (distance > best || !HexHasRoad(tx, ty)) return;  // the last found takes a tie
    best = distance;
    road = HexCoor(tx, ty);
  });
  if (road.IsSet()) hex = road;
}

bool AIMove::HexLacksFormedUnits(int x, int y) const {
  if (!grid.IsOnMap(x, y)) return true;
  for (const MapUnit& unit : unitStacks.At(x, y)) {
    if (!IsCombatUnit(unit) || IsSkirmishing(unit) || IsGun(unit)) continue;
    // A routed unit is overlooked only while it has used no movement; once it has moved it counts
    // as formed here.
    if (!unit.Has(kRouted) || unit.movementUsed != 0) return false;
  }
  return true;
}

bool AIMove::IsUnitUnsupported(const MapUnit& unit, int x, int y) const {
  if (GetPdtTable()->IsSiegeScenario() || moveState.loneUnitOrder || !grid.IsOnMap(x, y)) return false;
  if (!IsCombatUnit(unit) || unit.Has(kFixed) || unit.Has(kRouted)) return false;
  const int range = AiBaseRange();
  if (EnemyDistance(x, y) > range) return false;
  const int side = UnitSide(unit);
  bool supported = false;
  // Friends must stand one hex closer than the enemy limit: at a range of 5, an enemy at 5 matters
  // but support must be within 4. The unit's own hex is skipped, so stack mates give no support.
  ForEachHexWithin(x, y, range - 1, [&](int tx, int ty, int distance) {
    if (distance == 0 || HexSide(tx, ty, 0) != side || HexStrength(tx, ty, true) == 0) return;
    supported = true;
  });
  return !supported;
}

bool AIMove::IsEnemyCavalryNear(int x, int y) const {
  // The limit is inclusive, so a charge range of 6 makes cavalry at 7 near and at 8 not.
  return grid.IsOnMap(x, y) && EnemyCavalryMoveDistance(x, y) <= ChargeRange() + 1;
}

// Weighs the unit's strength alone, without what already stands in the fort.
bool AIMove::FitsFortStacking(const MapUnit& unit) const {
  return unit.strength <= GetPdtTable()->stacking.maxFortStacking;
}

bool AIMove::LeaderMovesWithGroup(const AiOrder& order) const {
  return order.leaderHex.IsSet() && order.leader.Has(kAiMark);
}
