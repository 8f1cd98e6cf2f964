// Where one unit of the computer's scan hex fires: at the most urgent target nearby, across
// its front, or at the best value within its reach.
#include <algorithm>
#include <climits>

#include "kvb/src/Ai/combat/AIFire.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/ControlMode.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/tables/PdtTable.h"

namespace {

// A terrain combat modifier (percent) below this makes a target a poor one.
constexpr int kPoorCoverModifier = -19;

// The categories of FindTargetHex, most urgent first. Each kind of target after the first
// two has a later category in a hex that gives the firer poor odds.
constexpr int kNoCategory = 0;
constexpr int kUrgentCategory = 1;     // charging, climbing, sapping, or facing the firer on the walls
constexpr int kAttackingCategory = 2;  // committed to a melee attack

// A lower number is more urgent, so the pair lets poor cover push a target behind other kinds and
// not just behind its own.
struct FireCategory {
  int good;
  int poor;
  int In(bool poorCover) const { return poorCover ? poor : good; }
};
// A mounted target in poor cover ranks 5, behind a column in the open at 4 and level with a formed
// unit in the open.
constexpr FireCategory kGunOrHorseCategory{3, 5};
constexpr FireCategory kColumnCategory{4, 7};
constexpr FireCategory kFormedCategory{5, 8};
constexpr FireCategory kGunCategory{6, 9};
constexpr FireCategory kScreenCategory{7, 10};
constexpr FireCategory kAdjacentSkirmisherCategory{11, 12};
constexpr FireCategory kUnarmedFirerCategory{13, 14};

}  // namespace

// The destination is the order's. When it is set, fire toward it at the shorter range comes first,
// and fire at full range is the fallback.
bool AIFire::TryUnitFire(const MapUnit& unit, HexCoor destination) {
  if (!destination.IsSet()) {
    // An engaged unit fires wherever it can; another fires toward its own front.
    return unit.Has(kLossMark) ? TryFireAnywhere(unit) : TryFireToward(unit, scanHex);
  }
  return TryFireToward(unit, destination) || TryFireAnywhere(unit);
}

// Goes from the most pressing choice to the most general: an urgent target within two hexes, then
// the first worthwhile front neighbour, then the best value in a box around the given hex.
bool AIFire::TryFireToward(const MapUnit& unit, HexCoor hex) {
  if (!CanUnitFire(unit, scanHex.x, scanHex.y, false)) return false;
  return TryPriorityFire(unit) || TryAdjacentFire(unit) || TryFireInBox(unit, hex, FireRange(unit, true));
}

// At night a unit is left with TryFireToward alone.
bool AIFire::TryFireAnywhere(const MapUnit& unit) {
  if (!CanUnitFire(unit, scanHex.x, scanHex.y, false) || IsNight()) return false;
  return TryFireInBox(unit, scanHex, FireRange(unit, false));
}

int AIFire::FireRange(const MapUnit& unit, bool shortRange) const {
  const int side = UnitSide(unit);
  // In the defensive phase a manually controlled side fires at the level set for it, guns apart
  // from other units, and shortRange then has no effect.
  if (turnState.phase == kDefensiveFirePhase && (side == 0 || side == 1) && ControlMode(side) == kManualControl) {
    return FireRangeAtLevel(unit, AutoDefensiveFireLevel(side, IsGun(unit)));
  }
  return FireRangeAtLevel(unit, shortRange ? kAutoFireHalf : kAutoFireFull);
}

// firingPosition must already hold the unit's place in the scan hex's stack, as the stack walks of
// the sweeps set it.
bool AIFire::CanFireFromScanHex(HexCoor target) {
  if (CanFire(scanHex.x, scanHex.y, target.x, target.y, &firingPosition, 1, false)) return true;
  blockingHex = HexCoor();
  return false;
}

bool AIFire::TryPriorityFire(const MapUnit& unit) {
  const HexCoor target = ChooseTargetHex(unit);
  if (!target.IsSet()) return false;
  const int distance = HexDistance(scanHex.x, scanHex.y, target.x, target.y);
  // Only the one chosen hex is tried. If it is worth nothing or cannot be fired at, the caller
  // goes on to TryAdjacentFire instead of the next most urgent hex.
  if (TargetValue(unit, scanHex, target, distance) == 0 || !CanFireFromScanHex(target)) return false;
  return TakeFire(unit, target);
}

HexCoor AIFire::ChooseTargetHex(const MapUnit& unit) {
  const HexCoor adjacent = FindTargetHex(unit, 1);
  // An adjacent target wins over one two hexes off, however urgent the farther one is.
  if (adjacent.IsSet() || FireRange(unit, false) < 2) return adjacent;
  return FindTargetHex(unit, 2);
}

// Searches only the ring at exactly this distance and returns an unset hex when nothing in it has
// a category.
HexCoor AIFire::FindTargetHex(const MapUnit& unit, int distance) {
  int minX = 0;
  int maxX = 0;
  int minY = 0;
  int maxY = 0;
  grid.ClampBox(scanHex.x, scanHex.y, distance, minX, maxX, minY, maxY);
  // These units are not bound to their front, so the sector test below is skipped for them.
  const bool allRound = unit.Has(kSkirmish) || unit.Has(kBlock);
  HexCoor found;
  int best = INT_MAX;
  for (int x = minX; x <= maxX; ++x) {
    for (int y = minY; y <= maxY; ++y) {
      if (HexDistance(scanHex.x, scanHex.y, x, y) != distance || !HasEnemyUnits(x, y)) continue;
      if (!allRound && !InSector(scanHex.x, scanHex.y, unit.FacingDirection(), x, y)) continue;
      // A gun does not spend itself on a thin screen two hexes off.
      if (distance == 2 && IsGun(unit) && HexHasOnlySkirmishersOutsideChateau(x, y)) continue;
      for (const MapUnit& target : unitStacks.At(x, y)) {
        if (target.IsLeader() || target.IsSupply()) continue;
        const int category = TargetCategory(unit, target, HexCoor(x, y), distance);
        // The strict comparison keeps the first hex found among equals: the lowest x, then the
        // lowest y.
        if (category != kNoCategory && category < best) {
          best = category;
          found = HexCoor(x, y);
        }
      }
    }
  }
  return found;
}

// The tests run from most to least urgent and the first match decides, so their order is part of
// the ranking.
int AIFire::TargetCategory(const MapUnit& unit, const MapUnit& target, HexCoor hex, int distance) const {
  const PdtTable& table = *GetPdtTable();
  // A modifier of -20 is poor, while -19 is not. The whole hex shares the answer.
  const bool poor = table.terrainCombat.terrain[static_cast<int>(grid.Terrain(hex.x, hex.y))] < kPoorCoverModifier;
  // For a firer without a weapon the kind of target does not count, only its cover.
  if (unit.item == nullptr || unit.item->IsUnarmed()) return kUnarmedFirerCategory.In(poor);
  // The last two conditions look at the hex and not the unit, so they make any target standing
  // there urgent.
  const bool siegeThreat = table.IsSiegeScenario() &&
                           (target.Has(kOnLadder) || target.Has(kHasLadder) || (target.item && target.item->IsEngineer()) ||
                            IsHotOilWeapon(target) || HasLadderAgainst(hex.x, hex.y) || IsGateDestroyed(hex.x, hex.y));
  if (target.Has(kCharging) || siegeThreat || (unit.Has(kOnWall) && target.Has(kOnWall))) return kUrgentCategory;
  if (target.Has(kCommittedToAttack) && !target.Has(kSkirmish)) return kAttackingCategory;
  // A gun that is farther off or on the move misses this category and can still rank as a plain
  // gun below.
  const bool deployedGunAdjacent = distance == 1 && IsGun(target) && !target.Has(kTravel) && !target.Has(kColumnOfMarch);
  if (deployedGunAdjacent || IsMountedCavalry(target)) return kGunOrHorseCategory.In(poor);
  if (IsInfantryInColumn(target)) return kColumnCategory.In(poor);
  if (IsFormedUnit(target, false)) return kFormedCategory.In(poor);
  if (IsGun(target)) return kGunCategory.In(poor);
  if (HexSkirmisherStrength(hex.x, hex.y) > SkirmisherScreenLimit()) return kScreenCategory.In(poor);
  if (distance == 1 && target.Has(kSkirmish)) return kAdjacentSkirmisherCategory.In(poor);
  return kNoCategory;
}

// Takes the first front neighbour with any value, in direction order, without comparing the two.
bool AIFire::TryAdjacentFire(const MapUnit& unit) {
  const HexDirection facing = unit.FacingDirection();
  for (HexDirection direction = HexDirection::Up; direction.IsValid(); direction.Next()) {
    HexCoor neighbour;
    if (!grid.Neighbor(direction, scanHex.x, scanHex.y, neighbour)) continue;
    // fireTarget changes here even for neighbours that are then passed over, so it means something
    // only after a true return.
    fireTarget = neighbour;
    if (!facing.IsSameOrNextClockwise(direction) || TargetValue(unit, scanHex, neighbour, 1) == 0) continue;
    if (CanFireFromScanHex(neighbour)) return TakeFire(unit, neighbour);
  }
  return false;
}

// The box is centred on the given hex, but TryBestValueInBox measures range from the scan hex, so
// a target must satisfy both. With range 4 and a destination 6 columns to the right, the box
// starts 2 columns from the unit and only its near part counts.
bool AIFire::TryFireInBox(const MapUnit& unit, HexCoor hex, int range) {
  HexArea box;
  return FireBox(unit, hex, range, box) && TryBestValueInBox(box, unit, range);
}

bool AIFire::FireBox(const MapUnit& unit, HexCoor hex, int range, HexArea& box) const {
  const int x = hex.x;
  const int y = hex.y;
  box = HexArea{x - range, x + range, y - range, y + range};
  if (hex == scanHex && !unit.IsShip()) {
    // From the unit's own hex only the half of the square before its front.
    const HexDirection facing = unit.FacingDirection();
    // With range 3 at (10, 8), facing up gives x from 7 to 13 and y from 5 to 8, since y grows
    // downward. The unit's own row stays in.
    if (facing == HexDirection::Up) {
      box.maxY = y;
    } else if (facing == HexDirection::UpRight || facing == HexDirection::DownRight) {
      box.minX = x;
    } else if (facing == HexDirection::Down) {
      box.minY = y;
    } else if (facing == HexDirection::DownLeft || facing == HexDirection::UpLeft) {
      box.maxX = x;
    } else {
      // Without a valid facing there is no front to search, and the caller gives up the fire.
      return false;
    }
  }
  // Clamping keeps the search on the map: at column 1 with range 3, minX goes from -2 to 0.
  box.minX = std::max(box.minX, 0);
  box.minY = std::max(box.minY, 0);
  box.maxX = std::min(box.maxX, grid.Width() - 1);
  box.maxY = std::min(box.maxY, grid.Height() - 1);
  return true;
}

bool AIFire::TryBestValueInBox(const HexArea& box, const MapUnit& unit, int range) {
  // Starting at 0 keeps worthless hexes from being chosen.
  int best = 0;
  HexCoor chosen;
  for (int x = box.minX; x <= box.maxX; ++x) {
    for (int y = box.minY; y <= box.maxY; ++y) {
      const int distance = HexDistance(scanHex.x, scanHex.y, x, y);
      // The corners of the square lie beyond the range.
      if (distance > range) continue;
      const int value = TargetValue(unit, scanHex, HexCoor(x, y), distance);
      // CanFire is asked only for a hex that would beat the best so far, and equal values keep the
      // earlier hex.
      if (value > best && CanFireFromScanHex(HexCoor(x, y))) {
        best = value;
        chosen = HexCoor(x, y);
      }
    }
  }
  if (best == 0) return false;
  // The aimed hex is kept before the scatter, because DescribeTarget compares it with where the
  // shot fell.
  const HexCoor aimed = chosen;
  if (IsIndirectFireUnit(unit.item, scanHex.x, scanHex.y, chosen.x, chosen.y)) ScatterHex(chosen);
  return TakeFire(unit, chosen, aimed);
}

bool AIFire::TakeFire(const MapUnit& unit, HexCoor target) { return TakeFire(unit, target, target); }

// ChooseFireTargetUnit must run before DescribeTarget, which reads the fireTargetPosition and
// targetUnit it sets. The target unit is chosen in the hex where the shot falls, not where it was
// aimed.
bool AIFire::TakeFire(const MapUnit& unit, HexCoor target, HexCoor aimed) {
  firingUnit = unit;
  firingHex = scanHex;
  fireTarget = target;
  fireText = "Firing unit" + HexLocationText(firingHex.x, firingHex.y) + "\n";
  if (!IsAutomaticWithFow(turnState.side)) fireText += "    " + unit.DisplayName() + "\n";
  ChooseFireTargetUnit(unit, firingHex, target);
  DescribeTarget(aimed);
  return true;
}

// A shot that scattered says where it was aimed, then names the unit where it fell, or
// says that none was there.
void AIFire::DescribeTarget(HexCoor aimed) {
  const bool scattered = aimed != fireTarget;
  if (scattered) fireText += "Shot aimed" + HexLocationText(aimed.x, aimed.y) + " scattered\n";
  if (scattered && fireTargetPosition == 0) {
    fireText += "Shot fell" + HexLocationText(fireTarget.x, fireTarget.y) + " on no unit\n";
    return;
  }
  fireText += "Target unit" + HexLocationText(fireTarget.x, fireTarget.y) + "\n";
  // Position 0 means no unit was picked, as when the target is an empty wall, and then the hex
  // alone is named.
  if (fireTargetPosition != 0) fireText += "    " + targetUnit.DisplayName() + "\n";
}
