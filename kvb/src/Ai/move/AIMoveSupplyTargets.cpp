// Where the computer's supply wagons go: to commanders with ranged units to feed, and to
// friendly foot short of ammunition.
#include <limits>

#include "kvb/src/Ai/move/AIMove.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/WeaponRecord.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/support/EngineHelpers.h"

namespace {

// How far a wagon looks for units short of ammunition, in hexes.
constexpr int kAmmunitionSearchRadius = 15;

// The unit's weapon is used up by firing, so a wagon cannot refill it.
bool HasSingleUseWeapon(const MapUnit& unit) {
  const WeaponRecord* weapon = unit.item->Weapon();
  return weapon != nullptr && weapon->HasFlag(kWeaponSingleUse);
}

}  // namespace

// One matching unit is enough: it must belong under the organisation, be neither leader, wagon nor
// gun, carry no single-use weapon, and reach at least one hex with its current load. A null
// organisation or a hex off the map gives false.
bool AIMove::HexHasRangedUnitOf(int x, int y, const Item* organization) const {
  if (organization == nullptr || !grid.IsOnMap(x, y)) return false;
  for (const MapUnit& unit : unitStacks.At(x, y)) {
    if (unit.item == nullptr || IsLeaderOrWagon(unit) || !organization->IsAncestorOf(unit.item)) continue;
    if (IsGun(unit) || HasSingleUseWeapon(unit)) continue;
    if (MaxRangeHexes(CurrentLoad(unit)) >= 1) return true;
  }
  return false;
}

bool AIMove::RangedUnitInCommandRange(int x, int y, const UnitNode* leader) {
  if (leader == nullptr) return false;
  const Item* organization = leader->value.Organization();
  bool found = false;
  ForEachHexWithin(x, y, CommandRange(leader->value, false), [&](int tx, int ty, int) {
    // The lambda returns nothing that could stop the walk, so found latches: after the first match
    // the remaining hexes skip the stack scan.
    found = found || (HasSideUnits(tx, ty, turnState.side) && HexHasRangedUnitOf(tx, ty, organization));
  });
  return found;
}

// WagonMove asks here first and turns to commanders only on kNoHex. The side is read from the
// starting hex itself, so a hex with no valid side finds nothing.
HexCoor AIMove::FindAmmunitionNeed(int x, int y) {
  if (!grid.IsOnMap(x, y)) return kNoHex;
  const int side = HexSide(x, y, 0);
  if (!IsSide(side)) return kNoHex;
  RandomTieBreaker ties = DecisionTies();
  HexCoor nearest = kNoHex;
  int best = std::numeric_limits<int>::max();
  ForEachHexWithin(x, y, kAmmunitionSearchRadius, [&](int tx, int ty, int distance) {
    // Equal distances must get past this test to reach the tie-breaker. With needy hexes met at
    // distances 5, 3, 3 and 4, the 5 is taken, the first 3 replaces it, the second 3 goes to
    // TakeTie and the 4 is dropped. The starting hex never counts.
    if (distance == 0 || distance > best || !HexNeedsAmmunition(tx, ty, side)) return;
    if (distance < best) {
      best = distance;
      ties.NewBest();
    } else if (!ties.TakeTie()) {
      return;
    }
    nearest = HexCoor(tx, ty);
  });
  return nearest;
}

bool AIMove::HexNeedsAmmunition(int x, int y, int side) const {
  if (!grid.IsOnMap(x, y)) return false;
  for (const MapUnit& unit : unitStacks.At(x, y)) {
    if (!IsCombatUnit(unit) || UnitSide(unit) != side || IsMountedCavalry(unit) || IsGun(unit)) continue;
    // Units marked kSkirmish or kRouted are passed over even when low on ammunition, so a hex
    // holding only such units draws no wagon.
    if (HasSingleUseWeapon(unit) || unit.Has(kSkirmish) || unit.Has(kRouted)) continue;
    if (unit.Has(kLowAmmo) || unit.Has(kNoAmmo)) return true;
  }
  return false;
}
