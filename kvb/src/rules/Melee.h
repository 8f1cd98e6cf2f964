#pragma once

#include <span>
#include <string>
#include <vector>

#include "common/addons/CharString.h"
#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/Units/map/HexDirection.h"
#include "kvb/src/rules/Rout.h"
#include "kvb/src/rules/RuleRefusal.h"

// The levels a melee is fought at.
inline constexpr int kNoMeleeLevel = 0;
inline constexpr int kGroundMeleeLevel = 1;
inline constexpr int kWallMeleeLevel = 2;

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
  int attackingNation = -1;  // of the first accepted attacking unit that is not a captured gun
  CharString attackReport;
  CharString defenceReport;
  bool structureMelee = false;  // a siege engine attacks a fort structure
  bool wallLevel = false;       // the defenders counted are those on the wall
  int attackerWeaponType = 0;
  int attackerSeed = 0;
  int defenderSeed = 0;
  int meleeLevel = 0;  // 0 none yet, 1 the ground, 2 the wall; each game object has its own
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

  // --- Building a melee (MeleeLegality.cpp) ---------------------------------------------
  // Every check returns a bool and leaves its text in meleeRefusal when it refuses; the
  // Try operations the interface calls return the empty text on success, else that text.

  // The interface's command to begin a melee against the hex.
  CharString TryBeginMelee(int x, int y);
  // Makes the hex the defending hex of a new melee; with checkPhase only in the Melee
  // phase of phase-based play. A refusal leaves the melee being defined untouched.
  bool DoBeginMelee(int x, int y, bool checkPhase);
  // The interface's command to add the selected units of a hex as attackers.
  CharString TryAddAttackers(int x, int y, const int* positions, int count);
  // Commits the selected units (1-based stack positions) of a hex next to the defending
  // hex, in order; the units committed before a refusal stay committed.
  bool CanAddAttackersFromHex(int x, int y, const int* positions, int count);
  // Checks one unit of hex (x, y) and commits it to the attack.
  bool CanAddAttackers(int x, int y, MapUnit& unit);
  // The unit's own fitness to attack: fixed, routed, artillery, detached, size.
  bool CanUnitAttack(const MapUnit& unit);
  // The same on a game it leaves as it was: the refusal CanUnitAttack leaves, or none.
  RuleRefusal UnitAttackRefusal(const MapUnit& unit) const;
  // The unit's place in this attack: facing, the stacking limits, forts, mounted defenders.
  bool CanUnitJoinAttack(const MapUnit& unit, int x, int y);
  // Empty when the melee may be predicted or resolved (after a recount), else the refusal.
  CharString CanResolveMelee();
  // Cavalry able to charge from hex 1 into hex 2; moving: as part of its move.
  bool CanChargeInto(const MapUnit& unit, int x1, int y1, int x2, int y2, bool moving) const;
  // The defending hex is set, not yet a melee target, holds units (or is seen from afar)
  // and every unit in it has meleed.
  bool AllDefendersMeleed() const;

  // --- Strength (MeleeStrength.cpp, MeleeModifiers.cpp) ---------------------------------

  // Clears the sums and counts the defenders and every committed attacker again.
  void Recount();
  // Adds one committed unit of hex (x, y) to the attack, writing its lines to attackReport.
  void AddAttackerStrength(const MapUnit& unit, int x, int y, bool leaderPresent);
  // Every committed unit of the hex, in stack order, with its part of the attacker seed.
  void AddAttackersOfHex(int x, int y, bool leaderPresent);
  // Adds one defending unit, writing its lines to defenceReport.
  void AddDefenderStrength(const MapUnit& unit, int x, int y);
  // Counts the defenders of the hex at the level being fought; the defending strength.
  int DefendingStrength(int x, int y);
  // The attack from hex 1 into hex 2 counts as disordered.
  bool CheckAttackTerrain(const MapUnit& unit, int x1, int y1, int x2, int y2) const;
  // The defenders' fire against the attackers of the hex: 0, 10 or 20 percent.
  int DefenderFireMalus(int x, int y) const;
  // The attackers of the hex strike the defenders in the flank.
  bool IsFlankAttack(int x, int y) const;
  // The worst hexside feature of the defending hex toward the direction, with elevation.
  int HexsideModifier(HexDirection direction) const;
  // A defender not in block charged by cavalry from outside its front.
  bool ChargedInFlank(const MapUnit& unit, int x, int y) const;
  // For a defender open to horsemen: committed mounted cavalry stands next to the hex.
  bool CavalryAttackerNear(const MapUnit& unit, int x, int y) const;
  // value = value * a / b; 0 stays 0 and no other value falls to 0.
  static void ScaleNonZero(int& value, int a, int b);
  // Ability 0x40 or weapon flag 0x20: an engine that attacks fort structures.
  static bool IsSiegeEngine(const MapUnit& unit);

  // --- Prediction (MeleePrediction.cpp) -------------------------------------------------

  // The odds of the melee counted: -3 (defender) to 3 (attacker).
  int MeleeOdds() const;
  // The odds for the expected losses of the attacker and of the defender.
  static int OddsLevel(int attackerLoss, int defenderLoss);
  // The prediction text; level -4 for a refusal, 4 for a melee without odds.
  CharString PredictMelee(int& level);

  // ---- Resolution (MeleeResolve.cpp, MeleeCaptures.cpp, MeleeForts.cpp) ----

  // The interface's command to resolve the melee being defined: the refusal of
  // CanResolveMelee, else the report of ResolveCountedMelee.
  CharString ResolveMelee();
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
  // Stores the text as the refusal; always false.
  bool RefuseMelee(const char* text);
  // The side of the hex the selected units attack from.
  int AttackingSide(int x, int y, std::span<const int> selection) const;
  // Forts, walls, towers and gates between the unit and the defending hex.
  bool CanAttackAcrossFort(int x, int y, const MapUnit& unit);
  // The unit could step into the defending hex.
  bool CanStepIntoDefence(int x, int y, const MapUnit& unit);
  // Against a hex whose units have all meleed, under the multiple-melee rules.
  bool CanMeleeAgain(const MapUnit& unit);
  // Commits the unit and fixes the level of the melee.
  void CommitAttacker(int x, int y, MapUnit& unit);
  bool CanJoinAgainstFort(const MapUnit& unit, int x, int y);
  bool CanJoinAgainstMountedDefence(const MapUnit& unit);
  // Every neighbour of the defending hex holds committed units, all charging beyond their allowance.
  bool SurroundedByChargers() const;
  // Some fort table of the hex holds a value.
  bool HasStructureValue(int x, int y) const;
  // The committed non-leaders of the hex.
  int CommittedNonLeaders(int x, int y) const;
  bool HexHasCommittedLeader(int x, int y) const;
  bool HexHasMountedOrMovedUnit(int x, int y) const;
  // The hex holds units and every one of them has moved.
  bool HexAllUnitsMoved(int x, int y) const;

  // A bridge or structure melee: the attacker's strength before its common percentages.
  bool StructureAttackStrength(const MapUnit& unit, int& strength);
  // The attacker's own state and situation: cavalry, weapon, rating, charge, disorder.
  int AttackerUnitStrength(const MapUnit& unit, int x, int y, bool& charged, std::string& lines);
  // The attacker's percentages for fire, cavalry, flank, the defenders' fire and formation.
  int AttackerSituationPercent(const MapUnit& unit, int x, int y, bool charged, std::string& lines) const;
  // The attacker's terrain, weather, morale, fatigue and leader percentages.
  int CommonPercent(const MapUnit& unit, int x, int y, bool leaderPresent, std::string& lines) const;
  // The defender's formation, morale, fatigue and leader percentages.
  int DefenderPercent(const MapUnit& unit, int x, int y, std::string& lines) const;
  // The defender's reductions for its state, ground and flanks.
  int DefenderStateStrength(const MapUnit& unit, int x, int y, int strength, std::string& lines) const;
  // The melee rating step of both sides.
  static void ApplyMeleeRating(const MapUnit& unit, int& strength, std::string& lines);
  // The column, column-of-march and ladder percentages of infantry.
  int FormationPercent(const MapUnit& unit, const char* marchLabel, bool skipZeroColumn, std::string& lines) const;
  // The total of the percentages and the effective-strength line.
  static int ApplyPercent(int strength, int percent, std::string& lines);

  using StructureTable = HexTable<FortStructure> Forces::*;
  bool StructureMeleePossible(StructureTable table, bool flag) const;

  // ---- Resolution helpers ----
  CharString MeleeResult();
  // "Effective attacking force of a (actual m)" and the same of the defence, a line each,
  // as the result and the prediction report them.
  std::string ForcesText() const;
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
