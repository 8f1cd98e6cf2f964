// Melee against things rather than units: a bridge in an empty hex, a fort wall, gate or
// tower under a siege engine, and a ladder standing alone in its hex. Which of them the
// melee being defined is, is told in MeleeStructureTests.cpp.
#include <algorithm>
#include <string>
#include <vector>

#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/rules/Melee.h"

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
  const std::string lost = std::to_string(loss);
  return CharString(onMapResults ? lost + " Bridge" : "Loss of " + lost + " to bridge\n");
}

CharString Melee::StructureMelee(StructureTable table, const char* line, const char* word) {
  const HexCoor d = melee.defendingHex;
  int& value = (this->*table)[d.x][d.y].value;
  const int loss = StructureLoss(value);
  AttackersAfterMelee(false, false, true);
  MarkStructureMeleed(d.x, d.y);
  CharString removed;
  if (value == 0) {
    removed = RemoveDefenders();
    CancelMiningAgainst(d.x, d.y);
  }
  ClearMelee();
  if (onMapResults) return CharString(std::to_string(loss) + word);
  return CharString("Loss of " + std::to_string(loss) + line) + removed;
}

CharString Melee::WallAMelee() { return StructureMelee(&Melee::wallsA, " to Fort Wall\n", " Wall"); }
CharString Melee::WallBMelee() { return StructureMelee(&Melee::wallsB, " to Fort Wall\n", " Wall"); }
CharString Melee::GateMelee() { return StructureMelee(&Melee::gates, " to Fort Gate\n", " Gate"); }
CharString Melee::TowerAMelee() { return StructureMelee(&Melee::towersA, " to Fort Tower\n", " Tower"); }
CharString Melee::TowerBMelee() { return StructureMelee(&Melee::towersB, " to Fort Tower\n", " Tower"); }

CharString Melee::RemoveDefenders() {
  const HexCoor d = melee.defendingHex;
  return TakeFromDefendingHex("Defending units removed:\n", [&](const UnitNode& node) {
    if (node.value.IsLeader()) WithdrawUnit(node.value, d.x, d.y, kLeaderKilled);
    return true;
  });
}

CharString Melee::LadderMelee() {
  const HexCoor d = melee.defendingHex;
  ClearLadder(d.x, d.y);
  // The attackers stay committed: the melee goes on against whatever the hex holds now.
  return CharString(onMapResults ? "Ladder destroyed" : "Ladder destroyed\n");
}
