// Melee resolution: the losses of both sides, the winner, the marks and disorder after
// the fight, the leader checks and the report.
#include <algorithm>
#include <string>
#include <vector>

#include "kvb/src/Units/map/TerrainType.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/Units/tables/TitleTable.h"
#include "kvb/src/rules/Melee.h"

namespace {

// A skirmish loss: a fifth, but at least 1 when there was any.
int FifthOfLoss(int loss) { return loss >= 1 && loss <= 4 ? 1 : loss / 5; }

}  // namespace

CharString Melee::ResolveMelee() {
  const CharString refusal = CanResolveMelee();
  return refusal.Length() != 0 ? refusal : ResolveCountedMelee();
}

// The first case that matches decides the kind of melee, so the order is the rule: bridge and
// structure melees come before the test for a defender strength of 0, and MeleeResult, the fight
// with drawn losses, gets what is left. It relies on the sums already in melee.
CharString Melee::ResolveCountedMelee() {
  const HexCoor d = melee.defendingHex;
  if (!unitStacks.Contains(d.x, d.y)) return CharString("No defending hex has been specified");
  ClearHexFlags(d.x, d.y, kFixed);
  if (BridgeMeleePossible()) return BridgeMelee();
  const bool structure = melee.structureMelee;
  if (WallAMeleePossible(structure)) return WallAMelee();
  if (WallBMeleePossible(structure)) return WallBMelee();
  if (GateMeleePossible(structure)) return GateMelee();
  if (TowerAMeleePossible(structure)) return TowerAMelee();
  if (TowerBMeleePossible(structure)) return TowerBMelee();
  // An empty stack gives a defender strength of 0, so this test has to precede the overrun.
  if (HasLadder(d.x, d.y) && unitStacks[d.x][d.y].Head() == nullptr) return LadderMelee();
  if (melee.defenderStrength == 0) return Overrun();
  if (!melee.allAttackersMounted && PushStrengthSuffices(melee.attackerStrength, d.x, d.y) &&
      SkirmishersCanRetreat(d.x, d.y, true)) {
    return AttackerAdvance();
  }
  return MeleeResult();
}

// Level 2 takes units on the wall, in a tower or on a ladder; any other level takes whatever is
// not on the wall. A unit on a ladder without kOnWall therefore passes at both.
bool Melee::AtMeleeLevel(const MapUnit& unit) const {
  if (melee.meleeLevel == 2) return unit.Has(kOnWall) || unit.Has(kInTower) || unit.Has(kOnLadder);
  return !unit.Has(kOnWall);
}

bool Melee::AttackerAtMeleeLevel(const MapUnit& unit, HexCoor from) const {
  const HexCoor d = melee.defendingHex;
  const bool throughTower = melee.meleeLevel == 2 && IsStandingTower(d.x, d.y) && TowerAccess(from.x, from.y, d.x, d.y);
  return throughTower || AtMeleeLevel(unit);
}

std::vector<HexCoor> Melee::DefendingNeighbors() const {
  return grid.Neighbors(melee.defendingHex.x, melee.defendingHex.y);
}

// Positions start at 1 and count skipped units too, because they are later handed to At(position):
// with the second and fourth units committed the result is {2, 4}. They hold until the stack
// changes.
std::vector<int> Melee::CommittedPositions(HexCoor hex, bool atLevelOnly) const {
  std::vector<int> positions;
  int position = 0;
  for (const UnitNode* node = unitStacks[hex.x][hex.y].Head(); node; node = node->next) {
    ++position;
    if (!node->value.Has(kCommittedToAttack)) continue;
    if (atLevelOnly && !AttackerAtMeleeLevel(node->value, hex)) continue;
    positions.push_back(position);
  }
  return positions;
}

// The loss of one side is looked up from the strength of the other. Reseeding before a draw ties
// the result to the two melee seeds, not to random numbers used earlier. The defender's draw comes
// last, and ApplyAttackerLosses relies on the generator state it leaves.
void Melee::DrawMeleeLosses(int& defenderLoss, int& attackerLoss) {
  const PdtTable& table = *GetPdtTable();
  const auto draw = [](int seed) { ReseedRandom(seed, Draw::Combat); };
  draw(melee.attackerSeed);
  attackerLoss = table.AttackLoss(melee.defenderStrength, LossDraw::Random);
  draw(melee.defenderSeed);
  defenderLoss = table.DefenseLoss(melee.attackerStrength, LossDraw::Random);
  if (!ruleFlags.Has(OptionalRule::OptionalMeleeResults)) return;
  draw(ComplementSeed(melee.attackerSeed));
  attackerLoss = (attackerLoss + table.AttackLoss(melee.defenderStrength, LossDraw::Random)) / 2;
  draw(ComplementSeed(melee.defenderSeed));
  defenderLoss = (defenderLoss + table.DefenseLoss(melee.attackerStrength, LossDraw::Random)) / 2;
}

// May rewrite both losses, so it must run before they are applied. The attacker needs the strictly
// smaller loss: 10 against 10 is a failed attack, unless a later step overrides it.
bool Melee::DecideWinner(int& defenderLoss, int& attackerLoss, bool& skirmisherHex) {
  const HexCoor d = melee.defendingHex;
  const bool chateau = grid.Terrain(d.x, d.y) == TerrainType::Chateau;
  bool won = attackerLoss < defenderLoss && !chateau;
  if (melee.allAttackersMounted && HexIsInBlock(d.x, d.y) && attackerLoss != 0) won = false;
  SkirmisherMelee(won, attackerLoss, defenderLoss, skirmisherHex);
  // A failed attack cannot cost the defender more than the men who made it: 200 attackers cap a
  // loss of 250 at 200.
  if (!won && defenderLoss > melee.attackerMen) defenderLoss = melee.attackerMen;
  if (attackerLoss >= melee.attackerMen) won = false;
  // Mounted defenders give way to attackers who are not all mounted: both drawn losses are
  // dropped, so there is nothing left to hand out.
  if (melee.allDefendersMounted && !melee.allAttackersMounted) {
    defenderLoss = 0;
    attackerLoss = 0;
    won = true;
  }
  // A chateau holds against every attack, mounted defenders riding off included.
  return won && !chateau;
}

void Melee::SkirmisherMelee(bool& won, int& attackerLoss, int& defenderLoss, bool& skirmisherHex) {
  const HexCoor d = melee.defendingHex;
  const int limit = GetPdtTable()->stacking.maxStacking / 8;
  skirmisherHex = HexAllSkirmishers(d.x, d.y) && HexSkirmisherStrength(d.x, d.y) <= limit;
  // Done before the early return because MeleeResult reads the flag for other defending hexes too.
  if (melee.attackerWeight > limit) melee.allAttackersSkirmish = false;
  if (!skirmisherHex) return;
  const bool obstructed = grid.IsObstructedTerrain(d.x, d.y, false, true);
  // Compared before the cuts below, with the fraction dropped: an attacker loss of 24 counts as 4
  // and still wins against a defender loss of 4.
  if (!melee.allAttackersSkirmish && attackerLoss / 5 <= defenderLoss && !obstructed) won = true;
  if (!melee.allAttackersMounted || obstructed) {
    melee.skirmishDefence = true;
    defenderLoss = FifthOfLoss(defenderLoss);
    melee.defenceReport += "(Skirmisher defender - losses reduced by 1/5)\n";
  }
  if (melee.allAttackersSkirmish) {
    melee.skirmishAttack = true;
    attackerLoss = FifthOfLoss(attackerLoss);
    melee.defenceReport += "(All-skirmisher melee - Attacker losses reduced by 1/5)\n";
  }
}

// Draws a share between 0 and about twice the unit's part by counters, so that it averages that
// part: with a total of 100 and 2 of 10 counters, base is 40 and the mean about 20. The caller
// must add the result, after any cap of its own, to shares.given before the next call.
int Melee::NextShare(LossShares& shares, const MapUnit& unit) const {
  const int counters = CounterPoints(unit);
  shares.counted += counters;
  const int base = shares.counters > 0 ? shares.total * 2 * counters / shares.counters : 0;
  int share = static_cast<int>((base + 1) * RandomFraction(Draw::General));
  // Keeps the shares within the total and gives the last unit counted all that remains, so low
  // draws do not leave loss unspent.
  if (shares.given + share + shares.absorbed > shares.total || shares.counted == shares.counters) {
    share = shares.total - shares.given - shares.absorbed;
  }
  // Armour takes tenths of the share: a value of 3 on a share of 20 absorbs 6 and 14 are returned.
  // The 6 are used up, not passed to later units.
  const int armour = unit.item ? unit.item->Armor() * share / 10 : 0;
  shares.absorbed += armour;
  return share - armour;
}

// Returns the men lost, while loss comes back as the points handed out. The two differ when guns
// are hit, since those take fatigue but lose no strength here, and when a share exceeds the men in
// a unit.
int Melee::ApplyDefenderLosses(int& loss, bool attackerWon) {
  const HexCoor d = melee.defendingHex;
  const int menPerPoint = std::max(1, GetPdtTable()->stacking.strengthPoint);
  LossShares shares{.total = loss, .counters = melee.defenderCounters};
  int lost = 0;
  LinkedList<MapUnit>& stack = unitStacks[d.x][d.y];
  for (UnitNode* node = stack.Head(); node;) {
    UnitNode* next = node->next;
    MapUnit& unit = node->value;
    if (!IsCombatUnit(unit) || unit.Has(kUncrewed) || !AtMeleeLevel(unit)) {
      node = next;
      continue;
    }
    const bool gun = IsGun(unit);
    int share = NextShare(shares, unit);
    // For guns the share is turned into strength points: with 25 men to a point, 60 gives 2. A gun
    // unit of strength 1 then has its share cut to 25.
    int men = gun ? share / menPerPoint : share;
    if (men > unit.strength) {
      men = unit.strength;
      if (gun) share = menPerPoint * unit.strength;
    }
    // SkirmisherMelee cut the loss to a fifth; multiplying by 5 keeps fatigue near what the full
    // loss would cause.
    const int fatigue = CombatFatigueAmount(melee.skirmishDefence ? share * 5 : share);
    if (attackerWon) {
      AddTargetFatigue(unit, 2 * fatigue, IsNight());
    } else {
      AddHitFatigue(unit, share, fatigue * 3 / 2);
    }
    if (!gun && men > 0) {
      unit.strength -= men;
      lost += men;
      AddLosses(unit.item, d.x, d.y, men, true, false, false);
      if (unit.strength <= 0) EliminateUnit(d.x, d.y, node);
    }
    shares.given += share;
    node = next;
  }
  loss = shares.given;
  return lost;
}

// Spreads one loss over the committed attackers of all neighbouring hexes. A share is capped at
// the unit's strength before it is added to given, so the excess stays for units still to come.
// The return value leaves out men lost by falling ladders.
int Melee::ApplyAttackerLosses(int loss, bool attackerLost) {
  LossShares shares{.total = loss, .counters = melee.attackerCounters};
  // Without a reseed the combat generator still holds the seed of the last loss draw:
  // one roll, the same for every unit on a ladder.
  const bool laddersFall = attackerLost && RollDie(4, Draw::Combat) == 1;
  for (const HexCoor hex : DefendingNeighbors()) {
    LinkedList<MapUnit>& stack = unitStacks[hex.x][hex.y];
    for (UnitNode* node = stack.Head(); node;) {
      UnitNode* next = node->next;
      MapUnit& unit = node->value;
      if (!unit.Has(kCommittedToAttack) || !IsCombatUnit(unit) || !AttackerAtMeleeLevel(unit, hex)) {
        node = next;
        continue;
      }
      const int share = std::min(NextShare(shares, unit), unit.strength);
      const int fatigue = CombatFatigueAmount(melee.skirmishAttack ? share * 5 : share);
      AddActionFatigue(unit, attackerLost ? 2 * fatigue : fatigue * 3 / 2, IsNight());
      unit.strength -= share;
      int lost = share;
      if (laddersFall && unit.Has(kOnLadder) && unit.strength > 0) {
        unit.Clear(kOnLadder);
        // Both lines halve the same strength, so lost must be raised before strength is lowered: 5
        // men left give 2 lost and 3 remaining.
        lost += unit.strength / 2;
        unit.strength -= unit.strength / 2;
        ClearLadder(hex.x, hex.y);
        melee.defenceReport += "Ladder destroyed!\n";
      }
      if (lost > 0) AddLosses(unit.item, hex.x, hex.y, lost, true, false, false);
      if (unit.strength <= 0) {
        EliminateUnit(hex.x, hex.y, node);
        ClearLadder(hex.x, hex.y);
      }
      shares.given += share;
      node = next;
    }
  }
  return shares.given;
}

void Melee::DefendersAfterMelee(bool disorder) {
  const HexCoor d = melee.defendingHex;
  for (MapUnit& unit : unitStacks[d.x][d.y]) {
    if (!AtMeleeLevel(unit) || !unit.item || !unit.item->IsFighting()) continue;
    if (disorder) DisorderUnit(unit, false);
    unit.Clear(kBreastworks);
    unit.Set(kCharged);
  }
}

bool Melee::IsObstructedFor(const MapUnit& unit, HexCoor hex) const {
  if (!unit.Has(kOpenOrder) && grid.IsObstructedTerrain(hex.x, hex.y, true, true)) return true;
  if (!unit.Has(kSkirmish) && !unit.InTravelFormation() && grid.IsObstructedTerrain(hex.x, hex.y, false, true)) {
    return true;
  }
  return ruleFlags.Has(OptionalRule::ColumnMovementRestriction) && IsInfantryInColumn(unit) &&
         grid.IsObstructedTerrain(hex.x, hex.y, false, false);
}

bool Melee::AttackersAfterMelee(bool disorder, bool attackerLost, bool structure) {
  const HexCoor d = melee.defendingHex;
  const PdtTable& table = *GetPdtTable();
  const DirectionSet stakes = HexStakes(d.x, d.y);
  bool mayContinue = false;
  std::vector<MapUnit*> leaders;
  for (const HexCoor hex : DefendingNeighbors()) {
    for (MapUnit& unit : unitStacks[hex.x][hex.y]) {
      if (!unit.Has(kCommittedToAttack) || !unit.item || !unit.item->IsFighting() || !AttackerAtMeleeLevel(unit, hex)) {
        continue;
      }
      unit.Clear(kBreastworks);
      const int allowance = table.MovementAllowance(unit, false);
      // A continued charge uses up the normal allowance, then one point of the charge extra each
      // time. With an allowance of 12 and a multiple of 3, 5 used becomes 13, then 14; at 14 the
      // sum of 15 is no longer below 15 and the unit is marked instead.
      if (unit.Has(kCharging) && !attackerLost &&
          unit.movementUsed + 1 < allowance + table.general.cavalryChargeMultiple) {
        unit.movementUsed = std::max(allowance, unit.movementUsed) + 1;
        mayContinue = true;
      } else if (unit.IsLeader()) {
        leaders.push_back(&unit);
      } else {
        unit.Set(kCharged);
      }
      if (!structure && (disorder || unit.Has(kSkirmish))) {
        DisorderUnit(unit, false);
      } else if (IsObstructedFor(unit, d) || stakes.Contains(unit.FacingDirection().Opposite())) {
        DisorderUnit(unit, true);
      }
    }
  }
  // Leaders stay unmarked while some cavalry can go on, so that they can accompany it.
  if (!mayContinue) {
    for (MapUnit* leader : leaders) leader->Set(kCharged);
  }
  return mayContinue;
}

std::string Melee::LeaderLossRolls(HexCoor hex, const std::vector<int>& leaders) {
  const LeaderLossValues& values = GetPdtTable()->leaderLoss;
  const HexCoor d = melee.defendingHex;
  std::string text;
  std::vector<int> casualties;
  // Casualties are gathered and removed together after the loop; removing one at once would shift
  // the positions of those behind it.
  for (const int position : leaders) {
    const UnitNode* node = unitStacks[hex.x][hex.y].At(position);
    if (!node || !node->value.item) continue;
    const MapUnit& leader = node->value;
    // The attackers' leaders roll at the defending hex too.
    const int roll = LeaderLossRoll(leader, d.x, d.y, position);
    const int nation = std::clamp(leader.item->Nation(), 0, kMaxNations - 1);
    int kind = -1;
    const char* label = nullptr;
    // The limits are read as a rising scale: with 2, 4 and 5, a roll of 2 wounds, 3 kills, 5
    // captures and 6 does nothing.
    if (roll <= values.meleeWound[nation]) {
      kind = kLeaderWounded;
      label = "Wounded: ";
    } else if (roll <= values.meleeKill[nation]) {
      kind = kLeaderKilled;
      label = "Killed: ";
    } else if (roll <= values.meleeCapture[nation]) {
      kind = kLeaderCaptured;
      label = "Captured: ";
    }
    if (!label) continue;
    text += label + leader.DisplayName().str() + "\n";
    WithdrawUnit(leader, hex.x, hex.y, kind);
    casualties.push_back(position);
  }
  EliminateUnits(hex.x, hex.y, casualties.data(), static_cast<int>(casualties.size()));
  return text;
}

CharString Melee::DefenderLeaderLoss() {
  const HexCoor d = melee.defendingHex;
  std::vector<int> leaders;
  int position = 0;
  for (const MapUnit& unit : unitStacks[d.x][d.y]) {
    ++position;
    if (unit.IsLeader() && AtMeleeLevel(unit)) leaders.push_back(position);
  }
  const std::string text = LeaderLossRolls(d, leaders);
  if (text.empty()) return CharString();
  leaderCasualty_ = true;
  return CharString("Leader casualties:\n" + text);
}

CharString Melee::AttackerLeaderLoss() {
  std::string text;
  for (const HexCoor hex : DefendingNeighbors()) {
    std::vector<int> leaders;
    for (const int position : CommittedPositions(hex, true)) {
      if (unitStacks[hex.x][hex.y].At(position)->value.IsLeader()) leaders.push_back(position);
    }
    text += LeaderLossRolls(hex, leaders);
  }
  if (text.empty()) return CharString();
  leaderCasualty_ = true;
  return CharString("Leader casualties:\n" + text);
}

std::string Melee::ForcesText() const {
  return "Effective attacking force of " + std::to_string(melee.attackerStrength) + " (actual " +
         std::to_string(melee.attackerMen) + ")\nEffective defending force of " +
         std::to_string(melee.defenderStrength) + " (actual " + std::to_string(melee.defenderMen) + ")\n";
}

// The phases depend on their order: DecideWinner adjusts the drawn losses, the Apply methods
// replace them with what was handed out, and the marks and leader checks use those results.
// Leaders are checked before the retreat and advance, since they are found by their hex.
CharString Melee::MeleeResult() {
  const HexCoor d = melee.defendingHex;
  leaderCasualty_ = false;
  int defenderLoss = 0;
  int attackerLoss = 0;
  bool skirmisherHex = false;
  DrawMeleeLosses(defenderLoss, attackerLoss);
  const bool won = DecideWinner(defenderLoss, attackerLoss, skirmisherHex);
  const int defenderMenLost = ApplyDefenderLosses(defenderLoss, won);
  attackerLoss = ApplyAttackerLosses(attackerLoss, !won);
  // The loss is in points, so hits on guns disorder the defenders even when no men fell.
  // All-skirmisher attackers cause no disorder unless the hex itself held a small skirmisher
  // force.
  DefendersAfterMelee(defenderLoss != 0 && !(melee.allAttackersSkirmish && !skirmisherHex));
  const bool mayContinue = AttackersAfterMelee(!skirmisherHex, !won, false);

  CharString leaders;
  if (defenderLoss != 0) leaders += DefenderLeaderLoss();
  if (attackerLoss != 0) leaders += AttackerLeaderLoss();
  if (won) {
    HexCoor retreatHex = d;
    PushBackSkirmishers(retreatHex, GiveGround::Retreat, leaders);
    if (IsSiegeTitle() && AllUnitsAreGuns(d.x, d.y)) {
      leaders += CaptureGunsSiege();
      Advance();
    } else {
      if (!ruleFlags.Has(OptionalRule::NoMeleeEliminations) || HexAllSkirmishers(d.x, d.y)) leaders += CaptureDefenders();
      // Tested after the push back and the captures, since what they leave decides the advance:
      // guns or supply, nothing, or units on the other level.
      const bool empty = unitStacks[d.x][d.y].Head() == nullptr;
      const bool otherLevelOnly = melee.meleeLevel == 2 ? HexAllOffWall(d.x, d.y) : HexAllOnWall(d.x, d.y);
      if (HexHasOnlyArtilleryOrSupply(d.x, d.y) || empty || otherLevelOnly) {
        leaders += CaptureSupplyAndGuns();
        Advance();
      }
    }
  }

  std::string report;
  if (onMapResults) {
    report = std::to_string(attackerLoss) + " Attacker, " + std::to_string(defenderMenLost) + " Defender";
    if (leaderCasualty_) report += ", Leader casualty";
  } else {
    if (verboseReports) report = melee.attackReport.str() + "\n" + melee.defenceReport.str() + "\n";
    report += "Loss of " + std::to_string(defenderMenLost) + " to defender and " + std::to_string(attackerLoss) +
              " to attacker\n";
    report += won ? "Defender loser" : "Attacker loser";
    report += "\n\n";
    report += ForcesText();
    if (mayContinue) report += "Attacking cavalry can continue to melee\n";
    report += leaders.str();
  }
  // Must come last: the report still reads strengths and report texts from melee.
  ClearMelee();
  return CharString(report);
}
