// Melee against things rather than units: a bridge in an empty hex, a fort wall, gate or
// tower under a siege engine, and a ladder standing alone in its hex.
#include <algorithm>
#include <string>
#include <vector>

#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/rules/Melee.h"

namespace {

std::string Num(int value) { return std::to_string(value); }

}  // namespace

bool Melee::CanMeleeBridge(HexDirection direction, int count) const {
  const HexCoor d = melee.defendingHex;
  if (count >= 2 || !unitStacks.Contains(d.x, d.y)) return false;
  const HexBridge& bridge = bridges.At(d.x, d.y);
  if (bridge.value == 0) return false;
  const bool alongSide = bridge.sides.Bits() == direction.Value() || bridge.sides.Bits() == direction.Opposite().Value();
  return alongSide && !IsMeleeTarget(d.x, d.y) && (HexAllUncrewed(d.x, d.y) || HexSide(d.x, d.y, 0) == -1);
}

bool Melee::BridgeMeleePossible() const {
  const HexCoor d = melee.defendingHex;
  return unitStacks.Contains(d.x, d.y) && !HasUnits(d.x, d.y) && !IsSpottedFar(d.x, d.y) &&
         !IsMeleeTarget(d.x, d.y) && bridges.At(d.x, d.y).value != 0;
}

// A siege engine may wear down a standing structure whether or not its hex is held.
bool Melee::StructureMeleePossible(const HexTable<FortStructure>& table, bool flag) const {
  const HexCoor d = melee.defendingHex;
  return flag && unitStacks.Contains(d.x, d.y) && !IsMeleeTarget(d.x, d.y) && table.At(d.x, d.y).value != 0;
}

bool Melee::WallAMeleePossible(bool flag) const { return StructureMeleePossible(wallsA, flag); }
bool Melee::WallBMeleePossible(bool flag) const { return StructureMeleePossible(wallsB, flag); }
bool Melee::GateMeleePossible(bool flag) const { return StructureMeleePossible(gates, flag); }
bool Melee::TowerAMeleePossible(bool flag) const { return StructureMeleePossible(towersA, flag); }
bool Melee::TowerBMeleePossible(bool flag) const { return StructureMeleePossible(towersB, flag); }

void Melee::ApplyMeleeAdvantage(int& loss) const {
  ApplyAdvantage(loss, melee.defenderStrength, 1 - turnState.side);
}

int Melee::StructureLoss(int& value) const {
  // The combat generator is not reseeded: the loss follows the seed of the last combat
  // roll, so the same sequence of play always wears a structure down alike.
  int loss = GetPdtTable()->DefenseLoss(melee.attackerStrength, LossDraw::Random);
  ApplyMeleeAdvantage(loss);
  loss = std::clamp(loss, 0, value);
  value -= loss;
  return loss;
}

CharString Melee::BridgeMelee() {
  const HexCoor d = melee.defendingHex;
  const int loss = StructureLoss(bridges[d.x][d.y].value);
  AttackersAfterMelee(false, false, true);
  MarkBridgeMeleed(d.x, d.y);
  ClearMelee();
  return CharString(onMapResults ? Num(loss) + " Bridge" : "Loss of " + Num(loss) + " to bridge\n");
}

CharString Melee::StructureMelee(HexTable<FortStructure>& table, const char* line, const char* word) {
  const HexCoor d = melee.defendingHex;
  int& value = table[d.x][d.y].value;
  const int loss = StructureLoss(value);
  AttackersAfterMelee(false, false, true);
  MarkStructureMeleed(d.x, d.y);
  CharString removed;
  if (value == 0) {
    removed = RemoveDefenders();
    CancelMiningAgainst(d.x, d.y);
  }
  ClearMelee();
  if (onMapResults) return CharString(Num(loss) + word);
  return CharString("Loss of " + Num(loss) + line) + removed;
}

CharString Melee::WallAMelee() { return StructureMelee(wallsA, " to Fort Wall\n", " Wall"); }
CharString Melee::WallBMelee() { return StructureMelee(wallsB, " to Fort Wall\n", " Wall"); }
CharString Melee::GateMelee() { return StructureMelee(gates, " to Fort Gate\n", " Gate"); }
CharString Melee::TowerAMelee() { return StructureMelee(towersA, " to Fort Tower\n", " Tower"); }
CharString Melee::TowerBMelee() { return StructureMelee(towersB, " to Fort Tower\n", " Tower"); }

CharString Melee::RemoveDefenders() {
  constexpr int kLeaderKilled = 0;
  const HexCoor d = melee.defendingHex;
  std::vector<int> positions;
  std::string names;
  int position = 0;
  for (const MapUnit& unit : unitStacks[d.x][d.y]) {
    ++position;
    names += unit.DisplayName().str() + "\n";
    if (unit.IsLeader()) WithdrawUnit(unit, d.x, d.y, kLeaderKilled);
    positions.push_back(position);
  }
  return RemoveWithList("Defending units removed:\n", d, positions, names);
}

CharString Melee::LadderMelee() {
  const HexCoor d = melee.defendingHex;
  ClearLadder(d.x, d.y);
  // The attackers stay committed: the melee goes on against whatever the hex holds now.
  return CharString(onMapResults ? "Ladder destroyed" : "Ladder destroyed\n");
}
