/*
 * Works out gunfire at a bridge or at the pieces of a fort. The first method finds what stands in
 * the target hex and hands each structure to the second, which adds up the damage of the listed
 * guns and takes it from the structure's stored value. That value is a reference into the bridge
 * or fort tables, so damage carries over from one fire to the next. A hex with a bridge is settled
 * before the fort tables are looked at.
 */
#include <string>

#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/ItemAbility.h"
#include "kvb/src/Units/oob/WeaponRecord.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "kvb/src/rules/Target.h"

// Gunfire at bridges and forts.

std::string Target::FireAtStructures(int x1, int y1, int x2, int y2, const int* positions, int count,
                                     bool& finished) {
  const int none = HexDirection::None.Value();
  std::string report;
  if (HexHasBridge(x2, y2, 1)) {
    HexBridge& bridge = bridges[x2][y2];
    if (bridge.sides.Bits() != none) report = FireAtStructure(x1, y1, x2, y2, positions, count, true, bridge.value);
    finished = IsEmptyTargetHex(x2, y2);
    if (!finished && !report.empty() && onMapResults) report += " + ";
    return report;
  }
  if (!IsStandingFortHex(x2, y2)) {
    finished = IsEmptyTargetHex(x2, y2);
    // With no bridge and no standing fort, an empty hex reports a miss; otherwise the text stays
    // empty and finished is false, which tells the caller that a target is left in the hex.
    return finished ? "Miss" : "";
  }
  // The whole list of guns fires at each piece that has sides set, so one call can damage several
  // pieces. The hex is tested after each, and the loop ends early once nothing is left to fire at.
  for (HexTable<FortStructure>* table : {&wallsA, &wallsB, &towersA, &towersB, &gates}) {
    FortStructure& structure = (*table)[x2][y2];
    if (structure.sides.Bits() == none) continue;
    report = FireAtStructure(x1, y1, x2, y2, positions, count, false, structure.value);
    finished = IsEmptyTargetHex(x2, y2);
    if (finished) return report;
  }
  if (!report.empty()) report += onMapResults ? " / " : "\n";
  return report;
}

std::string Target::FireAtStructure(int x1, int y1, int x2, int y2, const int* positions, int count, bool bridge,
                                    int& value) {
  // The seed restarts for each structure and grows with each gun that may fire, before that gun's
  // damage is worked out.
  combatSeed = 0;
  const int distance = HexDistance(x1, y1, x2, y2);
  std::string detail = "Range = " + std::to_string(distance) + "\n" + "Fire = ";
  int total = 0;
  bool anyGun = false;
  bool destroyed = false;
  for (int i = 0; i < count && !destroyed; ++i) {
    const UnitNode* node = positions[i] > 0 ? unitStacks[x1][y1].At(positions[i]) : nullptr;
    const MapUnit* gun = node ? &node->value : nullptr;
    if (!gun || !IsGun(*gun) || gun->item->HasAbility(kAbilityNoFireAtEmptyHex)) continue;
    const WeaponRecord* weapon = gun->item->Weapon();
    if (weapon && weapon->HasFlag(kWeaponNotAtEmptyHex)) continue;
    if (!anyGun) currentFiringUnit = *gun;
    anyGun = true;
    const int extra = positions[i] + PairKey(x1, y1);
    combatSeed = AddSeeds(combatSeed, CombatSeed(*gun, x2, y2, turnState.turn, turnState.phase, extra));
    int damage = StructureFireValue(detail, *gun, x1, y1, distance, true);
    if (damage <= 0) continue;
    ApplyAdvantage(damage, value, 1 - turnState.side);
    total += damage;
    // The total is capped at what the structure has left, so the subtraction below ends at exactly
    // 0. With 30 left and guns doing 20 and 25, the sum of 45 becomes 30 and the remaining guns do
    // not fire.
    if (total >= value) {
      total = value;
      destroyed = true;
    }
  }
  if (!anyGun) detail += " 0";
  detail += "\n";
  const std::string name = bridge ? "Bridge" : "Fort";
  std::string line;
  if (total == 0) {
    line = onMapResults ? "No Effect" : "Fire had no effect\n";
  } else {
    value -= total;
    if (destroyed) {
      EliminateHex(x2, y2);
      CancelMiningAgainst(x2, y2);
      line = name + " destroyed\n";
    } else {
      line = onMapResults ? std::to_string(total) + " " + name : std::to_string(total) + " damage to " + name + "\n";
    }
  }
  return onMapResults ? line : line + detail;
}
