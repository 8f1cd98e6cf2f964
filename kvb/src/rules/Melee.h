#pragma once

#include <string>
#include <vector>

#include "common/addons/CharString.h"
#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/rules/Rout.h"

// The melee being defined: its defending hex, the sums of the units counted on each side
// and their reports. A new melee starts from these values.
struct MeleeDefinition {
  HexCoor defendingHex;
  int defenderStrength = 0;
  bool allDefendersMounted = true;
  int defenderCounters = 0;
  int defenderMen = 0;  // guns count as their pieces times the strength of a point
  bool skirmishDefence = false;
  int attackerStrength = 0;
  bool allAttackersMounted = true;
  bool allAttackersSkirmish = true;
  int attackerWeight = 0;
  int attackerFortWeight = 0;  // the sum used against fort hexes
  int attackerCounters = 0;
  int attackerFortCounters = 0;
  int attackerMen = 0;
  bool skirmishAttack = false;
  int attackingNation = -1;  // of the first attacking unit that is not a captured gun
  CharString attackReport;
  CharString defenceReport;
  bool structureMelee = false;  // a siege engine attacks a fort structure
  bool wallLevel = false;       // the defenders counted are those on the wall
  int attackerWeaponType = 0;
  int attackerSeed = 0;
  int defenderSeed = 0;
  int meleeLevel = 0;  // 0 none yet, 1 the ground, 2 the wall
};

// A layer of the game object: melee legality, prediction and resolution.
class Melee : public Rout {
public:
  Melee();
  ~Melee() override;

  // Abandons the melee being defined: the units around its defending hex are no longer
  // committed to it nor bound for the ground of a gate hex, and the next melee starts
  // afresh.
  void ClearMelee();

  // ---- Resolution (MeleeResolve.cpp, MeleeCaptures.cpp, MeleeForts.cpp) ----

  // Resolves the melee as it was last counted and clears it (a ladder melee leaves it
  // defined): a bridge or fort structure melee, the ladder, an overrun, an advance over
  // skirmishers, else the fight of the two strengths. Returns the report.
  CharString ResolveCountedMelee();

  // The loss draws for both sides: the attacker's from the defending strength, the
  // defender's from the attacking strength, each on its side's seed; under "Optional
  // Melee Results" the mean with the draw for the seed's complement.
  void DrawMeleeLosses(int& defenderLoss, int& attackerLoss);
  // True when the attacker won; the losses may be reduced or capped on the way.
  // `skirmisherHex` tells whether the defenders are a small skirmisher hex.
  bool DecideWinner(int& defenderLoss, int& attackerLoss, bool& skirmisherHex);
  // Spreads the defender's loss over the defending units by their counter points;
  // `loss` becomes the amount given out. Returns the men the defenders lost: guns take a
  // share but lose nothing here.
  int ApplyDefenderLosses(int& loss, bool attackerWon);
  // The same over the committed attackers; returns the amount given out.
  int ApplyAttackerLosses(int loss, bool attackerLost);
  void DefendersAfterMelee(bool disorder);
  // Marks, breastworks and disorder of the committed attackers; true when charging
  // cavalry may go on to another melee.
  bool AttackersAfterMelee(bool disorder, bool attackerLost, bool structure);
  // "Leader casualties:\n" and a line per wounded, killed or captured leader, or empty.
  CharString DefenderLeaderLoss();
  CharString AttackerLeaderLoss();

  // The beaten defenders give ground: they retreat one hex, or are pushed back. The hex
  // follows them. False when a push back found no hex ("Cannot push skirmishers\n").
  enum class GiveGround { Retreat, Push };
  bool PushBackSkirmishers(HexCoor& hex, GiveGround mode, CharString& text);
  // The ships of the hex sail off one hex.
  void ShipsRetreat(HexCoor hex, CharString& text);
  // The fighting units left at the melee's level are taken and removed; guns and wagons
  // stay (guns as captured guns outside the siege titles).
  CharString CaptureDefenders();
  // Siege titles: the guns of the hex are taken and removed.
  CharString CaptureGunsSiege();
  // The wagons and guns left in the hex change hands; one line per capture.
  CharString CaptureSupplyAndGuns();
  // The committed attackers step into the defending hex.
  void Advance();
  CharString Overrun();
  CharString AttackerAdvance();

  // Bridge, fort structure and ladder melee (MeleeForts.cpp), each resolving the melee
  // being defined and returning its report.
  CharString BridgeMelee();
  CharString WallAMelee();
  CharString WallBMelee();
  CharString GateMelee();
  CharString TowerAMelee();
  CharString TowerBMelee();
  // Every unit of the defending hex is removed, its leaders killed: "Defending units
  // removed:\n" and their names, or empty for an empty hex.
  CharString RemoveDefenders();
  // The advantage setting moves a structure's loss, up to the defending strength.
  void ApplyMeleeAdvantage(int& loss) const;
  CharString LadderMelee();

  // ---- End of resolution ----

  // --- Melee against bridges and fort structures: recognition (MeleeStructureTests.cpp) -

  // A step in the direction into the defending hex counts as a bridge melee; count is the
  // hex's committed non-leaders with the unit being added.
  bool CanMeleeBridge(HexDirection direction, int count) const;
  bool BridgeMeleePossible() const;
  // A structure melee against that table is possible and flag is set.
  bool WallAMeleePossible(bool flag) const;
  bool WallBMeleePossible(bool flag) const;
  bool GateMeleePossible(bool flag) const;
  bool TowerAMeleePossible(bool flag) const;
  bool TowerBMeleePossible(bool flag) const;

  MeleeDefinition melee;
  // The message of the last melee check that failed.
  CharString meleeRefusal;

private:
  // ---- Resolution helpers ----
  CharString MeleeResult();
  void SkirmisherMelee(bool& won, int& attackerLoss, int& defenderLoss, bool& skirmisherHex);
  // The unit takes part at the melee's level: on the wall, in a tower or on a ladder at
  // the wall level, off the wall at the ground level. An attacker standing in `from` may
  // also enter through a tower.
  bool AtMeleeLevel(const MapUnit& unit) const;
  bool AttackerAtMeleeLevel(const MapUnit& unit, HexCoor from) const;
  // The neighbours of the defending hex on the map, in direction order.
  std::vector<HexCoor> DefendingNeighbors() const;
  // Stack positions of the committed units of the hex at the melee's level.
  std::vector<int> CommittedPositions(HexCoor hex, bool atLevelOnly) const;
  // One side's share of a loss for the unit; see ApplyDefenderLosses.
  struct LossShares {
    int total = 0;     // the loss to give out
    int counters = 0;  // the counter points of all units sharing it
    int counted = 0;   // the counter points of the units given a share so far
    int given = 0;
    int absorbed = 0;  // taken by armour
  };
  int NextShare(LossShares& shares, const MapUnit& unit) const;
  // The hex's terrain breaks the unit's order as it attacks into it.
  bool IsObstructedFor(const MapUnit& unit, HexCoor hex) const;
  // Casualty rolls of the listed leaders of the hex; removes the casualties.
  std::string LeaderLossRolls(HexCoor hex, const std::vector<int>& leaders);
  // The gun changes hands in place (CaptureGun) and leaves column of march.
  void TakeGun(MapUnit& unit);
  void FreeMarchPartner(const UnitNode* unit, HexCoor hex);
  // Walks the defending hex in stack order; the units `take` answers true for are removed
  // together. Returns the heading and their names, one a line, or empty.
  template <class Take>
  CharString TakeFromDefendingHex(const char* heading, Take take);
  // The loss of a bridge or fort structure of the given value; the value falls by it.
  int StructureLoss(int& value) const;
  bool leaderCasualty_ = false;  // the last leader checks booked a casualty

  using StructureTable = HexTable<FortStructure> Forces::*;
  bool StructureMeleePossible(StructureTable table, bool flag) const;
  // Resolves a structure melee against the table.
  CharString StructureMelee(StructureTable table, const char* line, const char* word);
  // ---- End of resolution helpers ----
};

template <class Take>
CharString Melee::TakeFromDefendingHex(const char* heading, Take take) {
  const HexCoor d = melee.defendingHex;
  std::vector<int> positions;
  std::string names;
  int position = 0;
  for (UnitNode* node = unitStacks[d.x][d.y].Head(); node; node = node->next) {
    ++position;
    if (!take(*node)) continue;
    names += node->value.DisplayName().str() + "\n";
    positions.push_back(position);
  }
  EliminateUnits(d.x, d.y, positions.data(), static_cast<int>(positions.size()));
  return names.empty() ? CharString() : CharString(heading + names);
}
