/*
 * Checks what can be fought over in the melee's defending hex: a bridge, or one of five kinds of
 * structure. The wall, gate and tower tests differ just in the table they hand to a shared check.
 * Each test fails while the defending hex is unset or already a melee target.
 */
#include "kvb/src/rules/Melee.h"

// Whether the melee being defined is fought against a bridge or a fort structure rather
// than against the units of the defending hex.

bool Melee::CanMeleeBridge(HexDirection direction, int count) const {
  const HexCoor d = melee.defendingHex;
  if (count >= 2 || d == HexCoor()) return false;
  const HexBridge& bridge = bridges.At(d.x, d.y);
  if (bridge.value == 0) return false;
  // Compares whole sets, so a bridge with further sides fails even if the melee direction is among
  // them.
  if (bridge.sides != DirectionSet(direction.Value()) && bridge.sides != DirectionSet(direction.Opposite().Value())) {
    return false;
  }
  return !IsMeleeTarget(d.x, d.y) && (HexAllUncrewed(d.x, d.y) || HexSide(d.x, d.y, 0) == -1);
}

bool Melee::BridgeMeleePossible() const {
  const HexCoor d = melee.defendingHex;
  return d != HexCoor() && !HasUnits(d.x, d.y) && !IsSpottedFar(d.x, d.y) && !IsMeleeTarget(d.x, d.y) &&
         bridges.At(d.x, d.y).value != 0;
}

// The member pointer selects which structure table is read; a nonzero entry counts only if the
// caller's flag is also true.
bool Melee::StructureMeleePossible(StructureTable table, bool flag) const {
  const HexCoor d = melee.defendingHex;
  return d != HexCoor() && !IsMeleeTarget(d.x, d.y) && (this->*table).At(d.x, d.y).value != 0 && flag;
}

bool Melee::WallAMeleePossible(bool flag) const { return StructureMeleePossible(&Melee::wallsA, flag); }
bool Melee::WallBMeleePossible(bool flag) const { return StructureMeleePossible(&Melee::wallsB, flag); }
bool Melee::GateMeleePossible(bool flag) const { return StructureMeleePossible(&Melee::gates, flag); }
bool Melee::TowerAMeleePossible(bool flag) const { return StructureMeleePossible(&Melee::towersA, flag); }
bool Melee::TowerBMeleePossible(bool flag) const { return StructureMeleePossible(&Melee::towersB, flag); }
