/*
 * Judges the circumstances in which the two sides meet: whether terrain hinders an attacker, how
 * much fire the defenders can bring to bear, what the hexside is worth and who is taken in flank.
 * The methods only read the map, the stacks and the melee record, so they can be asked repeatedly
 * without changing anything. Several look for units carrying the commitment flag and therefore
 * give a meaningful answer only after attackers have been added.
 */
#include <algorithm>

#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/map/HexsideFeature.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/rules/Melee.h"
#include "kvb/src/rules/Move.h"

// The situation of a melee: how terrain, facing, fire and flanks bear on the strengths.

namespace {

constexpr int kWorstHexsideModifier = -90;

}  // namespace

// True means that the attacker is hindered. Disorder is enough in either formation. Outside open
// order, obstructed ground is forgiven to a unit in travel formation unless it is cavalry.
bool Melee::CheckAttackTerrain(const MapUnit& unit, int x1, int y1, int x2, int y2) const {
  const HexDirection side(x1, y1, x2, y2);
  const bool hexsideObstructed = grid.IsObstructedHexside(x1, y1, side, groundState);
  const bool disordered = unit.Has(kDisordered);
  if (unit.Has(kOpenOrder)) {
    if (disordered || hexsideObstructed || grid.IsObstructedTerrain(x2, y2, true, true)) return true;
  } else {
    const HexCoor d = melee.defendingHex;
    const bool obstructed = hexsideObstructed || grid.IsObstructedTerrain(x2, y2, false, true);
    if (disordered || (obstructed && (!unit.Has(kTravel) || IsCavalry(unit))) ||
        (grid.IsObstructedTerrain(d.x, d.y, false, false) && ruleFlags.Has(OptionalRule::ColumnMovementRestriction) &&
         IsInfantryInColumn(unit))) {
      return true;
    }
  }
  // Stakes count from both sides of the hexside: those of the target hex that face back towards
  // the attacker, and those of his own hex that he must cross.
  return HexStakes(x2, y2).Contains(side.Opposite()) || HexStakes(x1, y1).Contains(side);
}

// Compares the defenders able to fire at this hex with the committed strength in it, leaders
// excluded. Against 800 attackers, 800 firing gives 20, 400 gives 10 and 399 gives 0.
int Melee::DefenderFireMalus(int x, int y) const {
  const HexCoor d = melee.defendingHex;
  int firing = 0;
  for (const MapUnit& unit : unitStacks.At(d.x, d.y)) {
    if (IsFireCapable(unit, d.x, d.y) &&
        (unit.Has(kBlock) || unit.Has(kSkirmish) || InSector(d.x, d.y, unit.FacingDirection(), x, y))) {
      firing += unit.strength;
    }
  }
  int attacking = 0;
  for (const MapUnit& unit : unitStacks.At(x, y)) {
    if (unit.Has(kCommittedToAttack) && !unit.IsLeader()) attacking += unit.strength;
  }
  if (firing >= attacking) return 20;
  return firing >= attacking / 2 ? 10 : 0;
}

bool Melee::IsFlankAttack(int x, int y) const {
  // Defenders who have all meleed count as flanked whatever their facing, so this comes before the
  // tests that deny a flank.
  if (AllDefendersMeleed()) return true;
  const HexCoor d = melee.defendingHex;
  if (HexAllSkirmishers(d.x, d.y) || HexAllUnitsMoved(d.x, d.y)) return false;
  for (const MapUnit& unit : unitStacks.At(d.x, d.y)) {
    if (unit.Has(kBlock) || (IsGun(unit) && unit.Has(kOnWall))) return false;
    if (IsCombatUnit(unit) && !unit.Has(kSkirmish) && InSector(d.x, d.y, unit.FacingDirection(), x, y)) return false;
  }
  return true;
}

bool Melee::HexAllUnitsMoved(int x, int y) const {
  const UnitStack& stack = unitStacks.At(x, y);
  // An empty stack would satisfy all_of, so the head is checked first.
  return stack.Head() && std::all_of(stack.begin(), stack.end(), [](const MapUnit& unit) { return unit.Has(kMoved); });
}

int Melee::HexsideModifier(HexDirection direction) const {
  const HexCoor d = melee.defendingHex;
  const PdtTable& table = *GetPdtTable();
  int modifier = 0;
  for (int feature = 0; feature < kHexsideFeatureCount; ++feature) {
    if (grid.HexsideFeatures(d.x, d.y, static_cast<HexsideFeature>(feature)).Contains(direction)) {
      // Features do not add up; the lowest value wins, and breastworks compete in the same way.
      // Only height is added. With features of -20 and -30 and -10 for each level, a defender two
      // levels higher gets -50.
      modifier = std::min(modifier, table.terrainCombat.hexside[feature]);
    }
  }
  if (Breastworks(d.x, d.y).Contains(direction)) modifier = std::min(modifier, table.breastworks.combat);
  HexCoor neighbor;
  if (grid.Neighbor(direction, d.x, d.y, neighbor)) {
    const int higher = grid.ElevationLevel(d.x, d.y) - grid.ElevationLevel(neighbor.x, neighbor.y);
    if (higher > 0) modifier += table.terrainCombat.elevation * higher;
  }
  return std::max(modifier, kWorstHexsideModifier);
}

bool Melee::ChargedInFlank(const MapUnit& unit, int x, int y) const {
  if (unit.Has(kBlock)) return false;
  for (const HexCoor n : grid.Neighbors(x, y)) {
    // A neighbour in front of a formed unit cannot strike its flank and is skipped. Skirmishers
    // have no such front, so a charge from any neighbour counts against them.
    if (!unit.Has(kSkirmish) && InSector(x, y, unit.FacingDirection(), n.x, n.y)) continue;
    for (const MapUnit& charger : unitStacks.At(n.x, n.y)) {
      if (charger.Has(kCharging) && charger.Has(kCommittedToAttack) && !charger.Has(kCharged) &&
          CanChargeInto(charger, n.x, n.y, x, y, true) && InSector(n.x, n.y, charger.FacingDirection(), x, y)) {
        return true;
      }
    }
  }
  return false;
}

bool Melee::CavalryAttackerNear(const MapUnit& unit, int x, int y) const {
  // The missing item is tested before its weapon number is read, so the order of the last two
  // conditions matters.
  const bool exposed = unit.IsLeader() || unit.IsSupply() || unit.Has(kSkirmish) || IsGun(unit) ||
                       !unit.item || unit.item->WeaponId() < 0;
  if (!exposed) return false;
  for (const HexCoor n : grid.Neighbors(x, y)) {
    for (const MapUnit& attacker : unitStacks.At(n.x, n.y)) {
      if (attacker.Has(kCommittedToAttack) && IsMountedCavalry(attacker)) return true;
    }
  }
  return false;
}
