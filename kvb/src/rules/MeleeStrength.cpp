/*
 * Counts both sides of the melee at the defending hex into strengths, men, counters and seeds,
 * which PredictMelee and MeleeResult then read. Recount clears the sums, counts the defenders and
 * then the committed attackers. For a unit, scaling steps run one after another on whole numbers,
 * while percentages are first summed and then applied once by ApplyPercent. The all-mounted and
 * all-skirmisher flags describe a whole side: one combat unit that does not fit clears them.
 */
#include <algorithm>
#include <sstream>
#include <string>

#include "kvb/src/Units/map/TerrainType.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/ItemAbility.h"
#include "kvb/src/Units/oob/UnitArm.h"
#include "kvb/src/Units/oob/WeaponRecord.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/rules/Melee.h"
#include "kvb/src/rules/Move.h"

// Each unit's effective melee strength: its strength times its weapon's melee multiplier,
// reduced by its state and moved by a sum of percentages. Every step writes a report line:
// the label and the value after the step.

namespace {

// Shown in the report only; the strength itself is divided by 3, so 300 gives 100 where 0.33 would
// give 99.
constexpr double kPoorMeleeMultiplier = 0.33;

void Line(std::string& lines, const std::string& label, int value) {
  lines += label + std::to_string(value) + "\n";
}

// The multiplier as the stream writes a double by default.
std::string Multiplier(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

std::string Signed(int value) { return (value >= 1 ? "+" : "") + std::to_string(value); }

// The weapon step of either side: poor melee weapons a third, others their multiplier.
int WeaponStrength(const MapUnit& unit, int strength, double WeaponRecord::*multiplier, std::string& lines) {
  const WeaponRecord* weapon = unit.item->Weapon();
  double factor = weapon ? weapon->*multiplier : 0.0;
  int value = 0;
  if (weapon && weapon->HasFlag(kWeaponPoorMelee)) {
    factor = kPoorMeleeMultiplier;
    value = strength;
    Melee::ScaleNonZero(value, 1, 3);
  } else {
    value = static_cast<int>(strength * factor);
  }
  Line(lines, "\tWeapon multiplier: x" + Multiplier(factor) + "\t", value);
  return value;
}

// High morale adds a fifth, low morale takes one.
int MoralePercent(const MapUnit& unit, std::string& lines) {
  const int rating = unit.Rating();
  if (rating > 5) {
    lines += "\t(Morale modifier: +20%)\n";
    return 20;
  }
  if (rating <= 2) {
    lines += "\t(Morale modifier: -20%)\n";
    return -20;
  }
  return 0;
}

}  // namespace

// Scales by a/b, multiplying first to keep precision, and does not let a strength above 0 fall to
// nothing: a third of 1 stays 1. A 0 stays 0, and a divisor of 0 leaves the value as it is.
void Melee::ScaleNonZero(int& value, int a, int b) {
  if (value == 0 || b == 0) return;
  value = std::max(value * a / b, 1);
}

// The sums start again; what the attackers fixed as they joined (the level, the nation of
// the first one accepted, the weapon type) stays.
void Melee::Recount() {
  MeleeDefinition counted;
  counted.defendingHex = melee.defendingHex;
  counted.wallLevel = melee.wallLevel;
  counted.meleeLevel = melee.meleeLevel;
  counted.attackingNation = melee.attackingNation;
  counted.attackerWeaponType = melee.attackerWeaponType;
  melee = counted;
  melee.attackReport = "Attacker Strength Calculation\n============================";
  const HexCoor d = melee.defendingHex;
  // The defenders are counted with the wall level carried over, before an attacker below can set
  // it.
  DefendingStrength(d.x, d.y);
  // Unless the side is under manual control, AiTargetHex may narrow the attack to a single hex; a
  // hex off the map means that all neighbours are counted.
  const HexCoor chosen = ControlMode(turnState.side) != kManualControl ? AiTargetHex(d.x, d.y) : HexCoor();
  if (grid.IsOnMap(chosen.x, chosen.y)) {
    AddAttackersOfHex(chosen.x, chosen.y, HexHasCommittedLeader(chosen.x, chosen.y));
    return;
  }
  for (const HexCoor neighbor : DefendingNeighbors()) {
    AddAttackersOfHex(neighbor.x, neighbor.y, HexHasCommittedLeader(neighbor.x, neighbor.y));
  }
}

// The position counts uncommitted units too and goes into the seed, so the draws depend on the
// order of the stack as well as on who attacks.
void Melee::AddAttackersOfHex(int x, int y, bool leaderPresent) {
  int position = 1;
  for (const MapUnit& unit : unitStacks.At(x, y)) {
    if (unit.Has(kCommittedToAttack)) {
      AddAttackerStrength(unit, x, y, leaderPresent);
      melee.attackerSeed =
          AddSeeds(melee.attackerSeed, CombatSeed(unit, x, y, turnState.turn, turnState.phase, position));
    }
    ++position;
  }
}

// Committed units that are not combat units add no strength, but can still fix the attacking
// nation and raise the wall level.
void Melee::AddAttackerStrength(const MapUnit& unit, int x, int y, bool leaderPresent) {
  if (IsCombatUnit(unit)) {
    std::string lines = "\n>" + unit.DisplayName().str() + "  (" + std::to_string(unit.strength) + ")\n";
    melee.attackerMen += unit.strength;
    if (!IsMountedCavalry(unit)) melee.allAttackersMounted = false;
    int strength = 0;
    int percent = 0;
    // A bridge or structure attack brings its own strength and skips the weapon, rating and
    // situation steps; the common percentages still apply.
    if (!StructureAttackStrength(unit, strength)) {
      bool charged = false;
      strength = AttackerUnitStrength(unit, x, y, charged, lines);
      percent = AttackerSituationPercent(unit, x, y, charged, lines);
    }
    percent += CommonPercent(unit, x, y, leaderPresent, lines);
    strength = ApplyPercent(strength, percent, lines);
    melee.attackerStrength += strength;
    melee.attackerCounters += CounterPoints(unit);
    melee.attackerFortCounters += CounterPoints(unit);
    melee.attackerWeight += StackingWeight(unit);
    melee.attackerFortWeight += StackingWeight(unit);
    if (!unit.Has(kSkirmish)) melee.allAttackersSkirmish = false;
    melee.attackReport += lines;
  }
  const HexCoor d = melee.defendingHex;
  if (!unit.Has(kUncrewed) && melee.attackingNation == -1 && unit.item) melee.attackingNation = unit.item->Nation();
  if ((unit.Has(kOnWall) || unit.Has(kInTower) || unit.Has(kOnLadder)) && !HasTowerAccessNeighbor(d.x, d.y)) {
    melee.wallLevel = true;
  }
}

// Returns true when it has set the strength. The structure tests are asked with true because
// structureMelee may not be set yet. A weapon factor of 0 leaves the strength whole: 40 stays 40,
// while a factor of 1.5 makes it 60.
bool Melee::StructureAttackStrength(const MapUnit& unit, int& strength) {
  if (BridgeMeleePossible()) {
    strength = unit.strength;
    return true;
  }
  if (!IsSiegeEngine(unit) || !(WallAMeleePossible(true) || WallBMeleePossible(true) || GateMeleePossible(true) ||
                                TowerAMeleePossible(true) || TowerBMeleePossible(true))) {
    return false;
  }
  melee.structureMelee = true;
  const WeaponRecord* weapon = unit.item->Weapon();
  const double factor = weapon ? weapon->meleeAttack : 0.0;
  strength = factor > 0 ? static_cast<int>(unit.strength * factor) : unit.strength;
  return true;
}

// Works step by step: 200 heavy cavalry become 250, then 375 by a weapon factor of 1.5, 450 by a
// rating of 2 and 1350 by a charge factor of 3. The charged result is handed back because
// AttackerSituationPercent gives its bonus against guns to units that did not charge.
int Melee::AttackerUnitStrength(const MapUnit& unit, int x, int y, bool& charged, std::string& lines) {
  const Item& item = *unit.item;
  const HexCoor d = melee.defendingHex;
  int strength = unit.strength;
  int value = 0;
  // Dismounted cavalry skip the weapon multiplier: the three quarters stand in its place.
  if (IsDismountedCavalry(unit)) {
    value = strength;
    ScaleNonZero(value, 3, 4);
    Line(lines, "\tDismounted Cav: -25%\t", value);
  } else {
    if (IsMountedCavalry(unit) && !item.IsLight() && !item.IsDragoon()) {
      strength += strength / 4;
      Line(lines, "\tHeavy Cav bonus: +25%\t", strength);
    }
    value = WeaponStrength(unit, strength, &WeaponRecord::meleeAttack, lines);
  }
  ApplyMeleeRating(unit, value, lines);
  const auto scale = [&](int a, int b, const char* label) {
    ScaleNonZero(value, a, b);
    Line(lines, label, value);
  };
  if (item.HasAbility(kAbilityAssaultPenalty) && (HasHexFlag(d.x, d.y, kTrenchFlag) || HasHexFlag(x, y, kAbatisFlag))) {
    scale(1, 2, "\tAssault Pen.: -50%\t");
  }
  // Stakes on the side of the defending hex that the unit faces rule out a charge, hence the
  // opposite direction.
  charged = CanChargeInto(unit, x, y, d.x, d.y, true) &&
            !HexStakes(d.x, d.y).Contains(unit.FacingDirection().Opposite());
  if (charged) {
    const double factor = GetPdtTable()->general.cavalryChargeFactor;
    value = static_cast<int>(value * factor);
    Line(lines, "\tCharge Factor: x" + Multiplier(factor) + "\t\t", value);
  }
  if (CheckAttackTerrain(unit, x, y, d.x, d.y)) {
    scale(1, 3, "\tDisorder penalty: -66%\t");
  } else if (unit.Has(kOpenOrder)) {
    scale(4, 5, "\tOO formation: -20%\t");
  }
  // With MeleeTerrainModifiers on, CommonPercent adds the terrain percentage instead, so the
  // chateau is not counted twice.
  if (grid.Terrain(d.x, d.y) == TerrainType::Chateau && !ruleFlags.Has(OptionalRule::MeleeTerrainModifiers)) {
    scale(1, 2, "\tAttacking Chateau: -50%\t");
  }
  return value;
}

// A point of rating is worth a tenth: 2 lifts 100 to 120, -3 lowers it to 70.
void Melee::ApplyMeleeRating(const MapUnit& unit, int& strength, std::string& lines) {
  const int rating = unit.item->MeleeValue();
  strength += strength * rating / 10;
  if (rating != 0) Line(lines, "\tMelee rating: " + Signed(rating * 10) + "%\t", strength);
}

int Melee::AttackerSituationPercent(const MapUnit& unit, int x, int y, bool charged, std::string& lines) const {
  const HexCoor d = melee.defendingHex;
  int percent = 0;
  if (IsFireCapable(unit, -1, -1)) {
    percent += 20;
    lines += "\t(Can Fire bonus: +20%)\n";
  }
  // The bonus is for riders who did not get the charge factor. The mounted flag must already
  // reflect this unit, which AddAttackerStrength sees to.
  if (melee.allAttackersMounted && !charged && !unit.Has(kColumnOfMarch) && IsOpenTerrain(d.x, d.y) &&
      CombatUnitsAreAllGuns(d.x, d.y)) {
    percent += 80;
    lines += "\t(Cavalry Attack: +80%)\n";
  }
  if (!unit.Has(kSkirmish) && IsFlankAttack(x, y)) {
    percent += 40;
    lines += "\t(Flank Attack: +40%)\n";
  }
  const int fire = DefenderFireMalus(x, y);
  if (fire != 0) {
    percent -= fire;
    lines += "\t(Def. Can Fire: -" + std::to_string(fire) + "%)\n";
  }
  return percent + FormationPercent(unit, "\t(CoM Melee mod: ", true, lines);
}

// The percentages add up, so infantry in travel formation on a ladder gets both. Attackers and
// defenders differ only in the march label and in whether a column value of 0 is reported.
int Melee::FormationPercent(const MapUnit& unit, const char* marchLabel, bool skipZeroColumn,
                            std::string& lines) const {
  if (!IsInfantry(unit)) return 0;
  const PdtTable& table = *GetPdtTable();
  const int nation = std::clamp(unit.item->Nation(), 0, kMaxNations - 1);
  int percent = 0;
  const auto add = [&](int value, const char* label) {
    percent += value;
    lines += label + std::to_string(value) + "%)\n";
  };
  const int column = table.nationModifiers.columnMelee[nation];
  if (unit.Has(kTravel) && (column != 0 || !skipZeroColumn)) add(column, "\t(Column Melee mod: ");
  if (unit.Has(kColumnOfMarch)) add(table.marchModifiers.melee[nation], marchLabel);
  if (unit.Has(kOnLadder)) add(table.siege.ladderMeleeModifier, "\t(Ladder Melee mod: ");
  return percent;
}

int Melee::CommonPercent(const MapUnit& unit, int x, int y, bool leaderPresent, std::string& lines) const {
  const PdtTable& table = *GetPdtTable();
  const HexCoor d = melee.defendingHex;
  int percent = 0;
  // Taken from the defending hex towards the attacker, so attackers from different sides may get
  // different values.
  const int hexside = HexsideModifier(HexDirection(d.x, d.y, x, y));
  const int terrain = table.terrainCombat.terrain[static_cast<int>(grid.Terrain(d.x, d.y))];
  percent += hexside + (ruleFlags.Has(OptionalRule::MeleeTerrainModifiers) ? terrain : 0);
  if (hexside + terrain != 0) lines += "\t(Terrain modifier: " + std::to_string(hexside + terrain) + "%)\n";
  const int weather = table.WeatherAttackMod(weatherPeriod);
  if (weather != 0) {
    percent += weather;
    lines += "\t(Weather modifier: " + std::to_string(weather) + "%)\n";
  }
  const auto add = [&](int value, const char* label) {
    percent += value;
    lines += label;
  };
  percent += MoralePercent(unit, lines);
  const int band = FatigueLevel(unit);
  // At most one of the three applies: band 2 costs 20, or 40 at maximum fatigue. DefenderPercent
  // halves those two and spares band 1.
  if (band == 1) add(-10, "\t(Fatigue modifier: -10%)\n");
  if (band == 2 && unit.fatigue == table.fatigue.maxFatigue) add(-40, "\t(Fatigue modifier: -40%)\n");
  if (band == 2 && unit.fatigue != table.fatigue.maxFatigue) add(-20, "\t(Fatigue modifier: -20%)\n");
  if (leaderPresent) add(20, "\t(Leader modifier: +20%)\n");
  return percent;
}

// The sum is held at -100 or above so that strength cannot turn negative: 200 at -120 gives 0, and
// 150 at +30 gives 195. Unlike ScaleNonZero, it may bring a strength down to 0.
int Melee::ApplyPercent(int strength, int percent, std::string& lines) {
  if (percent != 0) {
    const int total = std::max(percent, -100);
    strength = (total + 100) * strength / 100;
    Line(lines, "\tTotal modifiers: " + Signed(total) + "%\t", strength);
  }
  lines += "\tEffective strength:\t\t[" + std::to_string(strength) + "]\n";
  return strength;
}

// Resets the strength, the mounted flag and the report, but adds to the men, counters and seed, so
// those must be clear beforehand, as Recount leaves them.
int Melee::DefendingStrength(int x, int y) {
  melee.defenderStrength = 0;
  melee.allDefendersMounted = true;
  melee.defenceReport = "Defender Strength Calculation\n============================";
  int counted = 1;
  for (const MapUnit& unit : unitStacks.At(x, y)) {
    if (unit.Has(kOnWall) != melee.wallLevel) continue;
    AddDefenderStrength(unit, x, y);
    // Numbers the units on the level being fought, not their places in the whole stack.
    melee.defenderSeed =
        AddSeeds(melee.defenderSeed, CombatSeed(unit, x, y, turnState.turn, turnState.phase, counted++));
  }
  // The flag starts true, so without this an empty hex would pass for mounted defenders and
  // DecideWinner could drop the losses.
  if (melee.defenderStrength == 0) melee.allDefendersMounted = false;
  melee.defenceReport += "\n";
  return melee.defenderStrength;
}

void Melee::AddDefenderStrength(const MapUnit& unit, int x, int y) {
  if (!IsCombatUnit(unit) || unit.Has(kUncrewed)) return;
  const PdtTable& table = *GetPdtTable();
  const bool gun = unit.item->IsGun();
  int men = gun ? unit.strength * table.stacking.strengthPoint : unit.strength;
  melee.defenderMen += men;
  // Off the wall, guns fight with the artillery melee value instead of their men: strength 4 at 25
  // men a point and a melee value of 10 adds 100 to defenderMen but starts from 40.
  if (gun && !unit.Has(kOnWall)) men = unit.strength * table.artilleryCombat.melee;
  std::string lines = "\n>" + unit.DisplayName().str() + "  (" + std::to_string(men) + ")\n";
  int strength = WeaponStrength(unit, men, &WeaponRecord::meleeDefense, lines);
  ApplyMeleeRating(unit, strength, lines);
  strength = DefenderStateStrength(unit, x, y, strength, lines);
  strength = ApplyPercent(strength, DefenderPercent(unit, x, y, lines), lines);
  melee.defenderStrength += strength;
  melee.defenderCounters += CounterPoints(unit);
  if (!IsMountedCavalry(unit)) melee.allDefendersMounted = false;
  melee.defenceReport += lines;
}

// The penalties compound: 90 men routed count as 30, if also disordered as 20, and if also flanked
// as 6.
int Melee::DefenderStateStrength(const MapUnit& unit, int x, int y, int strength, std::string& lines) const {
  const auto scale = [&](int a, int b, const char* label) {
    ScaleNonZero(strength, a, b);
    Line(lines, label, strength);
  };
  if (IsDismountedCavalry(unit)) scale(3, 4, "\tDismounted Cav: -25%\t");
  if (unit.Has(kRouted) && unit.Has(kIsolated)) {
    // ScaleNonZero leaves a 0 alone, so no later step brings the unit back to 1.
    strength = 0;
    Line(lines, "\tRouted & isolated: -100%\t", strength);
  } else if (unit.Has(kRouted)) {
    scale(1, 3, "\tRouted: -66%\t\t");
  } else if (unit.Has(kIsolated) && !unit.HasRatingBonus()) {
    scale(1, 2, "\tIsolated: -50%\t\t");
  }
  const bool disordered = unit.Has(kDisordered);
  // Open order has its own pair of penalties, and disorder and obstructed ground count once even
  // when both hold.
  if (unit.Has(kOpenOrder)) {
    if (disordered || grid.IsObstructedTerrain(x, y, true, true)) {
      scale(2, 3, "\tOO disordered: -33%\t\t");
    } else {
      scale(4, 5, "\tOO formation: -20%\t");
    }
  } else if (disordered || (grid.IsObstructedTerrain(x, y, false, true) && (!unit.Has(kTravel) || IsCavalry(unit))) ||
             (grid.IsObstructedTerrain(x, y, false, false) && ruleFlags.Has(OptionalRule::ColumnMovementRestriction) &&
              IsInfantryInColumn(unit))) {
    scale(2, 3, "\tDisorder penalty: -33%\t");
  }
  if (ChargedInFlank(unit, x, y) || (IsOpenTerrain(x, y) && CavalryAttackerNear(unit, x, y))) {
    scale(1, 3, "\tFlanked penalty: -66%\t");
  }
  return strength;
}

int Melee::DefenderPercent(const MapUnit& unit, int x, int y, std::string& lines) const {
  int percent = FormationPercent(unit, "\t(CofM Melee mod: ", false, lines) + MoralePercent(unit, lines);
  const auto add = [&](int value, const char* label) {
    percent += value;
    lines += label;
  };
  if (FatigueLevel(unit) == 2) {
    if (unit.fatigue == GetPdtTable()->fatigue.maxFatigue) {
      add(-20, "\t(Fatigue modifier: -20%)\n");
    } else {
      add(-10, "\t(Fatigue modifier: -10%)\n");
    }
  }
  // The leader must be on the unit's own level, while attackers share one answer for their whole
  // hex.
  if (HexHasLeaderOnLevel(x, y, unit.Has(kOnWall))) add(20, "\t(Leader modifier: +20%)\n");
  return percent;
}
