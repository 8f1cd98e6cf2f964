/*
 * Books the ammunition cost of a shot and words the result for the player. MarkFired walks the
 * selected stack positions, marks the units and sends them to the check for their kind: ships to
 * ShipAmmoCheck, other firers to AmmoCheck. Both checks move a unit one step at a time, first to
 * kLowAmmo and from there to kNoAmmo.
 */
#include <algorithm>
#include <string>

#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/WeaponRecord.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/rules/Target.h"

CharString Target::MarkFired(int x, int y, const int* positions, int count) {
  if (!unitStacks.Contains(x, y)) return CharString();
  int low = 0;
  int out = 0;
  bool shipLoss = false;
  const int side = SelectionSide(x, y, positions, count);
  const auto tally = [&](AmmoResult result) {
    low += result == AmmoResult::Low;
    out += result == AmmoResult::Out;
  };
  for (int i = 0; i < count; ++i) {
    UnitNode* node = positions[i] > 0 ? unitStacks[x][y].At(positions[i]) : nullptr;
    if (!node) continue;
    MapUnit& unit = node->value;
    if (unit.IsShip()) {
      unit.state |= kFired | kRecoveryMark;
      // The check stands left of the || so that a ship coming after the first loss still gets its
      // own draw.
      shipLoss = ShipAmmoCheck(unit) || shipLoss;
      continue;
    }
    if (!IsCombatUnit(unit)) continue;
    unit.state |= kFired;
    MarkUnitMoved(unit, IsNight());
    const WeaponRecord* weapon = unit.item->Weapon();
    if (weapon && weapon->HasFlag(kWeaponSingleUse)) unit.state |= kNoAmmo;
    if (!IsGun(unit)) {
      tally(AmmoCheck(unit, x, y, i + 1));
      continue;
    }
    // The side to move pays supply for each gun it fires, the other side for about half of them. A
    // captured gun draws on its captor's stock.
    if (side == turnState.side || RandomFraction(Draw::General) < 0.5) {
      const int captor = CaptorNation(x, y, node);
      SpendSupply(captor >= 0 ? captor : unit.item->Nation(), unit.strength);
    }
    if (unit.Has(kIsolated)) tally(AmmoCheck(unit, x, y, i + 1));
  }
  std::string report;
  if (low > 0) report += std::to_string(low) + (low == 1 ? " firing unit with low ammunition\n" : " firing units with low ammunition\n");
  if (out > 0) report += std::to_string(out) + (out == 1 ? " firing unit out of ammunition\n" : " firing units out of ammunition\n");
  if (shipLoss) report += "  ship with loss of ammunition\n";
  return CharString(report);
}

Target::AmmoResult Target::AmmoCheck(MapUnit& unit, int x, int y, int index) {
  const bool gun = IsGun(unit);
  if (!gun && turnState.turn < 5) return AmmoResult::Kept;
  const AmmoLossValues& values = GetPdtTable()->ammoLoss;
  // Outside hexes held by the side to move the die doubles: a threshold of 10 on a die of 100 then
  // faces 200, which makes a loss about half as likely.
  const int die = std::max(1, HexSide(x, y, 0) == turnState.side ? values.dieSize : values.dieSize * 2);
  ReseedRandom(CombatSeed(unit, x, y, turnState.turn, turnState.phase, index), Draw::Combat);
  const int roll = RollDie(die, Draw::Combat);
  const int nation = std::clamp(unit.item->Nation(), 0, kMaxNations - 1);
  const int threshold = gun ? values.artillery[nation] : values.infantry[nation];
  if (roll > threshold) return AmmoResult::Kept;
  if (unit.Has(kLowAmmo)) {
    unit.state = (unit.state & ~kLowAmmo) | kNoAmmo;
    return AmmoResult::Out;
  }
  unit.state |= kLowAmmo;
  return AmmoResult::Low;
}

bool Target::ShipAmmoCheck(MapUnit& unit) {
  // The table holds a percentage, so 5 stands for a chance of 0.05.
  if (RandomFraction(Draw::General) >= GetPdtTable()->ammoLoss.ships / 100.0) return false;
  if (unit.Has(kLowAmmo)) {
    unit.state = (unit.state & ~kLowAmmo) | kNoAmmo;
  } else {
    unit.state |= kLowAmmo;
  }
  return true;
}
