// Orders about the stack itself: leaving the map, placing arrivals, the stacking order and
// the places units take in their hex.
#include <algorithm>
#include <cstddef>

#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/map/HexsideFeature.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/UnitGroup.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/rules/Move.h"

namespace {

// Arrivals march on in column of march only when no enemy-held hex is this near.
constexpr int kArrivalMarchEnemyRange = 19;

}  // namespace

// A hex is an exit as soon as one of its sides leads out, so the walk over the sides stops at the
// first that does. A hex that is itself off the map is never an exit.
bool Move::IsExitHex(int x, int y) const {
  if (!grid.IsOnMap(x, y)) return false;
  for (HexDirection side = HexDirection::Up; side.IsValid(); side.Next()) {
    HexCoor neighbor;
    // A side without a neighbor is the map edge, which is enough whatever the terrain or hexside
    // features.
    if (!grid.Neighbor(side, x, y, neighbor)) return true;
    if (grid.Terrain(neighbor.x, neighbor.y) != TerrainType::Blocked) continue;
    const auto carries = [&](HexsideFeature feature) { return grid.HexsideFeatures(x, y, feature).Contains(side); };
    // A side toward Blocked terrain leads out unless a creek closes it, and a pike, road or rail
    // reopens it. A creek alone sends the walk on to the next side, while a creek with a road
    // returns true.
    if (carries(HexsideFeature::Pike) || carries(HexsideFeature::Road) || carries(HexsideFeature::Rail) ||
        !carries(HexsideFeature::Creek)) {
      return true;
    }
  }
  return false;
}

// All tests come before RemoveUnits, so one refused unit keeps the whole selection on the map.
// Each refusal leaves its text in ruleMessage, which TryRemoveUnits hands back.
bool Move::DoRemoveUnits(int x, int y, std::span<const int> positions) {
  if (!RefuseIfEmpty(positions, "No units have been selected to remove") ||
      !RefuseUnlessMovementPhase("Cannot remove units unless in Movement Phase") ||
      !RefuseUnlessOwnSelection(x, y, positions, "Cannot remove units from other side")) {
    return false;
  }
  if (!IsExitHex(x, y)) return Refuse("Units are not on a valid exit hex");
  const bool removable = EachSelectedPasses(x, y, positions, [&](MapUnit& unit) {
    if (unit.Has(kFixed)) return Refuse("Fixed unit cannot be removed");
    if (unit.Has(kUncrewed)) return Refuse("Uncrewed/Captured unit cannot be removed");
    if (unit.Has(kBreastworks)) return Refuse("Units making breastworks cannot be removed");
    // Refuse returns false, so this one expression both passes a unit without stakes and refuses
    // one with them.
    return !unit.Has(kStakesPlaced) || Refuse("Units using archer stakes cannot be removed");
  });
  if (!removable) return false;
  RemoveUnits(x, y, positions);
  return true;
}

CharString Move::TryRemoveUnits(int x, int y, std::span<const int> positions) {
  return DoRemoveUnits(x, y, positions) ? CharString() : ruleMessage;
}

// Steps run in a fixed order: the enemy is cleared first, then the hex is tested for enemies, then
// gun supply and formation are settled, and the units are placed last.
bool Move::DoPlaceUnit(const UnitGroup& group, LinkedList<HexCoor>& changedHexes) {
  const HexCoor hex = group.hex;
  if (!grid.IsOnMap(hex.x, hex.y)) return Refuse("Cannot place unit off the map");
  // This has to precede the occupancy test below, because it eliminates enemies standing on the
  // arrival hex. With a value of 0 nothing is cleared and an enemy there refuses the placement.
  if (group.value != 0) RoutEnemiesAroundArrival(group, changedHexes);
  if (HexSide(hex.x, hex.y, 0) == EnemySide()) return Refuse("Cannot place unit with enemy units");
  AddArrivingGunSupply(group);
  // The caller's group is const, so the change of formation is made on this local group, which is
  // then the one placed.
  UnitGroup placed = group;
  PutArrivalsInColumnOfMarch(placed);
  PlaceArrivals(placed, HexMinMoveCost(hex.x, hex.y));
  return true;
}

CharString Move::TryPlaceUnit(const UnitGroup& group, LinkedList<HexCoor>& changedHexes) {
  return DoPlaceUnit(group, changedHexes) ? CharString() : ruleMessage;
}

// The group's value is a radius with an open end: a value of 3 routs combat units at distances 1
// and 2 but not at 3. The arrival hex is handled before the distance test, and its enemies are
// eliminated instead of routed.
void Move::RoutEnemiesAroundArrival(const UnitGroup& group, LinkedList<HexCoor>& changedHexes) {
  const int enemy = EnemySide();
  for (int x = 0; x < unitStacks.Width(); ++x) {
    for (int y = 0; y < unitStacks.Height(); ++y) {
      if (HexSide(x, y, 0) != enemy) continue;
      if (HexCoor(x, y) == group.hex) {
        // The units that stand on the arrival hex are lost, and count so toward victory.
        while (UnitNode* node = unitStacks[x][y].Head()) {
          // The loss is booked while the node still stands in the stack, since its item and
          // strength are read here. The loop fetches the head anew each time and so depends on
          // EliminateUnit taking the node out.
          AddLosses(node->value.item, x, y, node->value.strength, true, false, true);
          EliminateUnit(x, y, node);
        }
        continue;
      }
      if (HexDistance(x, y, group.hex.x, group.hex.y) >= group.value) continue;
      bool routed = false;
      for (UnitNode* node = unitStacks[x][y].Head(); node; node = node->next) {
        if (!IsCombatUnit(node->value)) continue;
        RoutUnit(x, y, node);
        routed = true;
      }
      // A hex is reported once however many of its units rout, and not at all if it held no combat
      // unit.
      if (routed) changedHexes.Append(HexCoor(x, y));
    }
  }
}

// Moves the ammunition of arriving guns from their nation's set-aside pool into its supply points.
// Units without an item or with a nation outside the tables are passed over, as the nation indexes
// both arrays.
void Move::AddArrivingGunSupply(const UnitGroup& group) {
  for (const MapUnit& unit : group.units) {
    const int nation = unit.item ? unit.item->Nation() : -1;
    if (nation < 0 || nation >= kMaxNations) continue;
    const auto n = static_cast<std::size_t>(nation);
    // The pool caps what comes back: a gun with 12 against a pool of 8 returns 8 and leaves 0 for
    // the next unit. The cap also keeps the subtraction from driving the pool below zero.
    const int returned = std::clamp(GunAmmunition(unit), 0, gunSupplySetAside[n]);
    gunSupplySetAside[n] -= returned;
    supplyPoints[n] += returned;
  }
}

// The clipped box only narrows the search, because its corners can lie farther away than the
// range. The distance test decides, and a hex at exactly the range counts.
bool Move::HasEnemyWithin(int x, int y, int range) const {
  int minX = 0, maxX = 0, minY = 0, maxY = 0;
  grid.ClampBox(x, y, range, minX, maxX, minY, maxY);
  for (int hx = minX; hx <= maxX; ++hx) {
    for (int hy = minY; hy <= maxY; ++hy) {
      if (HexSide(hx, hy, 0) == EnemySide() && HexDistance(x, y, hx, hy) <= range) return true;
    }
  }
  return false;
}

// Acts only if the table has march thresholds, the hex has a road, it is dry, bridged or frozen,
// and no enemy is near. Otherwise the arrivals keep the formation they came in.
void Move::PutArrivalsInColumnOfMarch(UnitGroup& group) {
  const HexCoor hex = group.hex;
  const bool dryOrBridged = HexHasBridge(hex.x, hex.y, 0) || !grid.IsWater(hex.x, hex.y) || IsFrozen();
  if (!GetPdtTable()->HasMarchThresholds() || !dryOrBridged || !HexHasRoad(hex.x, hex.y) ||
      HasEnemyWithin(hex.x, hex.y, kArrivalMarchEnemyRange)) {
    return;
  }
  for (auto* node = group.units.Head(); node; node = node->next) {
    MapUnit& unit = node->value;
    // The change below is a toggle, so a unit already in column of march must be skipped or it
    // would be taken out of it.
    if (unit.IsLeader() || unit.Has(kDisordered) || unit.Has(kColumnOfMarch)) continue;
    // The fitness test may write a refusal, and a unit that merely keeps its formation is no
    // failed order. Restoring the old text keeps that out of the placement's result.
    const CharString kept = ruleMessage;
    if (CanUnitColumnOfMarch(unit)) unit.ToggleColumnOfMarch();
    ruleMessage = kept;
  }
}

CharString Move::CanChangeStackingOrder(int x, int y, std::span<const int> positions) {
  if (positions.empty()) return Refusal("No units have been selected to change position");
  if (!RefuseUnlessOwnSelection(x, y, positions, "Cannot change units from other side") ||
      !RefuseUnlessMovementPhase("Cannot change stacking order except in Movement Phase")) {
    return ruleMessage;
  }
  // Once the hex has fired, only a selection made up wholly of leaders may still be reordered.
  if (HexFiredStrength(x, y, true) != 0 && !AllSelectedLeaders(x, y, positions)) {
    return Refusal("Cannot change stacking order if a unit has already fired");
  }
  const bool movable = EachSelectedPasses(x, y, positions, [&](MapUnit& unit) {
    if ((IsGun(unit) && !unit.InTravelFormation()) || unit.Has(kUncrewed)) {
      return Refuse("Cannot change stacking order of unlimbered or uncrewed artillery");
    }
    if (unit.Has(kBlock)) return Refuse("Cannot change stacking order of block formations");
    const int allowance = GetPdtTable()->MovementAllowance(unit, false);
    // A third of the allowance must still be unspent. With an allowance of 12 the third is 4, so a
    // unit that has used 8 passes and one that has used 9 is refused.
    return unit.IsLeader() || allowance >= allowance / 3 + unit.movementUsed ||
           Refuse("Cannot change stacking order - not enough movement left");
  });
  return movable ? CharString() : ruleMessage;
}

// Charges the same third that CanChangeStackingOrder tested, so it must follow that test to stay
// within the allowance. The division rounds down: an allowance of 2 costs nothing, and the unit is
// not marked as moved.
void Move::SpendStackingOrderMoves(int x, int y, std::span<const int> positions) {
  const bool night = IsNight();
  EachSelectedPasses(x, y, positions, [&](MapUnit& unit) {
    if (unit.IsLeader()) return true;
    const int cost = GetPdtTable()->MovementAllowance(unit, false) / 3;
    unit.movementUsed += cost;
    if (cost != 0) MarkUnitMoved(unit, night);
    return true;
  });
}

CharString Move::ReorderStack(int x, int y, std::span<const int> positions, bool toTop) {
  const int lastPosition = unitStacks.Contains(x, y) ? unitStacks[x][y].Count() : 0;
  // Positions count from 1 at the top down to the stack's size. A lone unit already in place is
  // refused here, before it could pay for a move that changes nothing.
  if (positions.size() == 1 && positions[0] == (toTop ? 1 : lastPosition)) {
    return Refusal("Unit is already at the requested position");
  }
  const CharString refusal = CanChangeStackingOrder(x, y, positions);
  if (refusal.Length() != 0) return refusal;
  // The charge looks units up by position, so it must come before the reordering, after which the
  // same numbers would name other units.
  SpendStackingOrderMoves(x, y, positions);
  if (toTop) {
    UnitsToTop(x, y, positions);
  } else {
    UnitsToBottom(x, y, positions);
  }
  return CharString();
}

CharString Move::TryUnitsToTop(int x, int y, std::span<const int> positions) {
  return ReorderStack(x, y, positions, true);
}

CharString Move::TryUnitsToBottom(int x, int y, std::span<const int> positions) {
  return ReorderStack(x, y, positions, false);
}

// Unlike a change of stacking order, this tests neither phase nor movement and charges nothing
// itself. The flag picks AssignPositions or ChangePosition to do the work.
CharString Move::Reseat(int x, int y, std::span<const int> positions, bool fromFacing) {
  if (positions.empty()) return Refusal("No units have been selected to change position");
  if (!RefuseUnlessOwnSelection(x, y, positions, "Cannot change position of units from other side")) return ruleMessage;
  if (fromFacing) {
    AssignPositions(x, y, positions);
  } else {
    ChangePosition(x, y, positions);
  }
  return CharString();
}

CharString Move::TryChangePositionHome(int x, int y, std::span<const int> positions) {
  return Reseat(x, y, positions, true);
}

CharString Move::TryChangePositionEnd(int x, int y, std::span<const int> positions) {
  return Reseat(x, y, positions, false);
}
