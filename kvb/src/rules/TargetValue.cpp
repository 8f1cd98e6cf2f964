/*
 * Turns one unit's fire at another into a single number, the fire value, and writes the report
 * that explains it. FireValue joins two stages: FiringValue starts from the firer's strength and
 * weapon, then TargetModifiers applies the target's formation, armor, density and the weather.
 * Most steps scale an integer and truncate, so their order affects the result. The percent for
 * terrain, flank and mounted cavalry is worked out separately by TerrainModifiers and passed in as
 * additivePercent. Its explanations wait in fireNotes until FiringValue moves them into
 * targetHeader, so the percent has to be worked out before the fire value it belongs to.
 */
#include <algorithm>
#include <cstdio>
#include <string>

#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/ItemAbility.h"
#include "kvb/src/Units/oob/UnitArm.h"
#include "kvb/src/Units/oob/WeaponRecord.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/rules/Target.h"

namespace {

constexpr int kWholeArmor = 10;

// A number in fixed notation with the given decimals.
std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// One report line: the label, the value and the line end.
void Line(CharString& lines, const std::string& label, int value) {
  lines += CharString(label + std::to_string(value) + "\n");
}

// Infantry bunched for the guns: the column modifiers' common test.
bool IsExposedInfantry(const MapUnit& target) {
  return target.item->Arm() == kArmInfantry && !target.Has(kSkirmish) && !target.Has(kOnWall);
}

// Mining counts here and in InMarchColumn, so exposed mining infantry takes both column modifiers:
// a gun's 100 becomes 150 and then 225, and other fire goes from 100 to 125 and then 156.
bool InBlockOrTravel(const MapUnit& target) {
  return target.Has(kBlock) || target.Has(kTravel) || target.Has(kMining);
}

bool InMarchColumn(const MapUnit& target) { return target.Has(kColumnOfMarch) || target.Has(kMining); }

}  // namespace

// Multiplies before dividing and drops the fraction, then lifts the result to at least 1: 3 scaled
// by 3/4 gives 2, and 1 halved stays 1. A value of 0 also comes out as 1. A zero divisor skips the
// scaling but not the lift.
void Target::ScaleAtLeastOne(int& value, int a, int b) {
  if (b != 0) value = value * a / b;
  value = std::max(value, 1);
}

// The unit is found by its address, so the caller must pass the object held in the stack at (x,
// y); a copy matches nothing and yields 0. Positions count from 1 to match the fire table, and a
// unit beyond the table's last position also gets 0.
double Target::UnitFireStrength(const MapUnit& unit, int x, int y, int& percentage) const {
  FireTable table;
  FillFireTable(table, x, y);
  int position = 1;
  for (const UnitNode* node = unitStacks.At(x, y).Head(); node; node = node->next, ++position) {
    if (&node->value != &unit) continue;
    if (position > kFireTablePositions) break;
    percentage = table.percent[position];
    return table.strength[position];
  }
  percentage = 0;
  return 0.0;
}

const MapUnit* Target::SiegeTowerInHex(int x, int y) const {
  for (const UnitNode* node = unitStacks.At(x, y).Head(); node; node = node->next) {
    if (IsSiegeTower(node->value)) return &node->value;
  }
  return nullptr;
}

// Each penalty works on the result of the one before, so a disordered unit that moved without the
// fire-and-move ability drops from 100 to 50 and then 25. The quality, fatigue and terrain
// percents are instead summed and applied once at the end. As a side effect the report lines go to
// targetHeader and fireNotes is emptied.
int Target::FiringValue(const MapUnit& unit, int x1, int y1, int distance, int additivePercent, bool hard,
                        bool attackerTarget) {
  const Item& item = *unit.item;
  // A unit on a wall takes its side from level 1 of the hex, others from level 0. The side decides
  // both the defensive fire and the captured gun penalties below.
  const int firingSide = HexSide(x1, y1, unit.Has(kOnWall) ? 1 : 0);
  const LoadRecord* load = CurrentLoad(unit);
  CharString lines("\n> Firing: ");
  lines += item.Name();
  lines += CharString("  (Strength:" + std::to_string(unit.strength) + ", Weapon: ");
  if (item.Weapon()) lines += item.Weapon()->name;
  lines += "; Load: ";
  if (load) lines += load->name;
  lines += ")\n";
  int percentage = 0;
  // The fraction of the strength is dropped before the weapon factor is applied, and the product
  // is truncated again: 10.9 at a factor of 1.5 gives 15, not 16.
  const int strength = static_cast<int>(UnitFireStrength(unit, x1, y1, percentage));
  Line(lines, "     Effective firing strength: \t\t", strength);
  const double factor = RangeDamage(item.WeaponId(), unit.load, distance, hard);
  int v = static_cast<int>(strength * factor);
  Line(lines, "     Weapon damage: x" + Fixed(factor, 2) + (hard ? " (hard)" : " (soft)") + "\t", v);
  const auto halve = [&](const std::string& label) {
    ScaleAtLeastOne(v, 1, 2);
    Line(lines, label, v);
  };
  if (unit.Has(kDisordered)) halve("     Disordered penalty: -50%\t\t");
  if (unit.movementUsed != 0) {
    if (item.HasAbility(kAbilityFireAndMove)) {
      ScaleAtLeastOne(v, 3, 4);
      Line(lines, "     Has moved (Fire & Move): -25%\t", v);
    } else {
      halve("     Has moved: -50%\t\t");
    }
  }
  if (unit.Has(kRepairing) || unit.Has(kBreastworks) || unit.Has(kStakesPlaced)) {
    halve("     Stakes/Breastworks/Repairs: -50%\t");
  }
  // Fire by the side that is not moving is halved, except at a target committed to an attack,
  // which FireValue passes in as attackerTarget.
  if (firingSide != turnState.side && !attackerTarget) halve("     Defensive fire: -50%\t\t");
  if (Nations().NationSide(item.Nation()) != firingSide) halve("     Captured Arty: -50%\t\t");
  // The percent never takes away more than the whole value, and the report shows it so.
  const int percent = std::max(AdditivePercent(unit, additivePercent), -100);
  targetHeader += lines;
  // Unlike the penalties above, this step has no minimum of 1: at -100 percent the value becomes
  // 0, and 3 at -80 percent also truncates to 0.
  if (percent != 0) v = v * (percent + 100) / 100;
  // The notes decide whether the total is shown, so AdditivePercent has to run first, since it
  // adds the quality and fatigue notes to those already waiting.
  if (fireNotes.Length() > 0) {
    Line(targetHeader, std::string("     Total additive modifiers: ") + (percent >= 1 ? "+" : " ") +
                           std::to_string(percent) + "%\t", v);
  }
  targetHeader += fireNotes;
  // Emptied so that the next fire does not repeat these notes.
  fireNotes = CharString();
  return v;
}

// The firer's quality and fatigue, added to the percent with their notes.
int Target::AdditivePercent(const MapUnit& unit, int additivePercent) {
  // Ratings 3 to 5 change nothing. At most one fatigue note applies, since band 2 splits into
  // exactly the maximum fatigue and anything else. A rating of 6 in band 1 adds 20 and takes 10,
  // so an incoming 15 becomes 25.
  int percent = additivePercent;
  const auto add = [&](int change, const char* note) {
    percent += change;
    fireNotes += note;
  };
  const int rating = unit.Rating();
  if (rating >= 6) add(20, "     (High Quality modifier: +20%)\n");
  if (rating < 3) add(-20, "     (Low Quality modifier: -20%)\n");
  const int band = FatigueLevel(unit);
  if (band == 1) add(-10, "     (Med Fatigue modifier: -10%)\n");
  if (band == 2 && unit.fatigue == GetPdtTable()->fatigue.maxFatigue) add(-40, "     (Max Fatigue modifier: -40%)\n");
  if (band == 2 && unit.fatigue != GetPdtTable()->fatigue.maxFatigue) add(-20, "     (High Fatigue modifier: -20%)\n");
  return percent;
}

int Target::FireValue(const MapUnit& firer, const MapUnit& target, int distance, int x1, int y1, int x2, int y2,
                      int additivePercent) {
  const Item& targetItem = *target.item;
  // Armor, a ship's hull or a siege tower around the target selects the weapon's hard damage
  // instead of its soft damage. The tower counts only while one is actually in the hex.
  const bool hard = targetItem.Armor() > 0 || targetItem.IsShip() ||
                    (target.Has(kInTower) && SiegeTowerInHex(x2, y2) != nullptr);
  int v = FiringValue(firer, x1, y1, distance, additivePercent, hard, target.Has(kCommittedToAttack));
  CharString lines;
  v = TargetModifiers(firer, target, distance, x1, y1, x2, y2, v, lines);
  lines += CharString("     Final Fire Value:\t\t\t[" + std::to_string(v) + "]\n");
  targetHeader += lines;
  return v;
}

// Takes the value from FiringValue through the target's modifiers in a fixed order and returns it,
// adding a line to lines for each step that reports one. The column bonuses depend on the firer:
// guns gain half, other weapons a quarter.
int Target::TargetModifiers(const MapUnit& firer, const MapUnit& target, int distance, int x1, int y1, int x2,
                            int y2, int v, CharString& lines) {
  const Item& firerItem = *firer.item;
  const Item& targetItem = *target.item;
  const PdtTable& table = *GetPdtTable();
  const bool gunFirer = firerItem.IsGun();
  const auto scale = [&](int a, int b, const std::string& label) {
    ScaleAtLeastOne(v, a, b);
    Line(lines, label, v);
  };
  // The reduction holds only while the skirmishers in the hex number at most an eighth of the
  // maximum stacking: with a maximum of 1000, 125 skirmishers still get it and 126 do not.
  if (target.Has(kSkirmish) && HexSkirmisherStrength(x2, y2) <= table.stacking.maxStacking / 8) {
    scale(1, 4, "     Fire against skirmishers: -75%\t");
  }
  const bool exposed = IsExposedInfantry(target);
  if (gunFirer && exposed && InBlockOrTravel(target)) scale(3, 2, "     Arty against Col/Block Inf: +50%\t");
  if (gunFirer && exposed && InMarchColumn(target)) scale(3, 2, "     Arty against CofM Inf: +50%\t");
  if (targetItem.IsGun() && target.Has(kTravel) && !IsSiegeTower(target) && !IsWeaponTypeN(target)) {
    scale(3, 2, "     Fire against Limb. Arty: +50%\t");
  }
  if (targetItem.IsGun() && target.Has(kColumnOfMarch)) scale(3, 2, "     Fire against CofM. Arty: +50%\t");
  if (!gunFirer && exposed && InBlockOrTravel(target)) scale(5, 4, "     Fire against Col/Block Inf: +25%\t");
  if (!gunFirer && exposed && InMarchColumn(target)) scale(5, 4, "     Fire against CofM Inf: +25%\t");
  if (target.Has(kOpenOrder)) scale(4, 5, "     Fire against OO target: -20%\t");
  if (targetItem.IsShip()) {
    if (!gunFirer) v = 0;
  } else if (targetItem.Kind() == ItemKind::Supply) {
    v *= 2;
    Line(lines, "     Fire against Supply unit: +100%\t", v);
  }
  if (firerItem.HasAbility(kAbilityAllRoundFire) && !InSector(x1, y1, firer.FacingDirection(), x2, y2)) {
    scale(1, 2, "     Horse Bow fire from rear/flank: -50%\t");
  }
  // Inside a siege tower the tower's armor replaces the target's own; the two are not added.
  const MapUnit* tower = target.Has(kInTower) ? SiegeTowerInHex(x2, y2) : nullptr;
  // The rating counts tenths of the fire stopped: a file's rating above 10 stops it all
  // rather than turning the value negative.
  const int armor = std::min(tower ? tower->item->Armor() : targetItem.Armor(), kWholeArmor);
  if (armor > 0) {
    // The part stopped is rounded down, in the firer's favor: 50 against armor 3 loses 15 and
    // leaves 35, while 9 against armor 1 loses nothing.
    v -= v * armor / 10;
    Line(lines, "     Target Armor rating: -" + std::to_string(armor * 10) + "%\t\t", v);
  }
  // Max Stacking below 2 gives no density limit: the rule is skipped then.
  const int limit = 2 * table.stacking.maxStacking / 3;
  const int weight = HexOwnerGroundStackingWeight(x2, y2);
  if (ruleFlags.Has(OptionalRule::TargetDensityModifier) && limit > 0 && weight >= limit) {
    // Crowding raises the value in proportion from the limit upward. With a maximum stacking of
    // 1000 the limit is 666, so a weight of 999 turns 100 into 150; at exactly 666 the value is
    // unchanged.
    v = v * weight / limit;
    Line(lines, "     Target density modifier: x" + Fixed(static_cast<double>(weight) / limit, 3) + "\t", v);
  }
  return WeatherModifier(firer, distance, v, lines);
}

int Target::WeatherModifier(const MapUnit& firer, int distance, int v, CharString& lines) const {
  const PdtTable& table = *GetPdtTable();
  const bool gunFirer = firer.item->IsGun();
  const int closeRange = HasSmallHexes() ? 10 : 5;
  // Guns ignore the weather when close or when firing indirectly. With the larger hexes a distance
  // of 4 is exempt and 5 is not; with small hexes the change comes at 10.
  if (gunFirer && (distance < closeRange || FiresIndirect(firer.item))) return v;
  const int percent = gunFirer ? table.WeatherArtilleryFire(weatherPeriod) : table.WeatherFire(weatherPeriod);
  if (percent == 100) return v;
  v = v * percent / 100;
  const char* label = gunFirer ? "     Weather Arty fire modifier: x" : "     Weather fire modifier: x";
  Line(lines, label + Fixed(percent / 100.0, 2) + "\t", v);
  return v;
}

// Returns the percent for a mounted target and for fire from outside the target's facing, and
// leaves a note for each. It also marks an enfiladed target, so calling it for a mere estimate
// would change the unit.
int Target::CavalryAndFlankModifier(int x1, int y1, int x2, int y2, MapUnit& target, bool allFirersSkirmish) {
  const PdtTable& table = *GetPdtTable();
  const int distance = HexDistance(x1, y1, x2, y2);
  const int reach = HasSmallHexes() ? 15 : 6;
  int sum = 0;
  if (IsMountedCavalry(target)) {
    const int cavalry = table.fireModifiers.cavalry;
    // Full bonus up to the reach, half up to twice the reach, then none. With a reach of 6 and a
    // table value of 25, distance 6 gives 25, distances 7 to 12 give 12 and distance 13 gives 0.
    const int m = distance <= reach ? cavalry : distance <= 2 * reach ? cavalry / 2 : 0;
    if (m != 0) fireNotes += CharString("     (Mtd. Cavalry modifier: +" + std::to_string(m) + "%)\n");
    sum += m;
  }
  // Enfilade needs a firer that is not just skirmishers and a target that has a front to turn:
  // units in travel, march column or block are left out, and so are ships.
  if (!allFirersSkirmish && !target.Has(kTravel) && !target.Has(kColumnOfMarch) && !target.Has(kBlock) &&
      !InSector(x2, y2, target.FacingDirection(), x1, y1) && !target.item->IsShip()) {
    const int enfiladed = table.fireModifiers.enfiladed;
    sum += enfiladed;
    target.Set(kFiredUpon);
    fireNotes += CharString("     (Enfiladed modifier: +" + std::to_string(enfiladed) + "%)\n");
  }
  return sum;
}

int Target::TerrainModifiers(int x1, int y1, int x2, int y2, MapUnit& target, bool allFirersSkirmish) {
  return CavalryAndFlankModifier(x1, y1, x2, y2, target, allFirersSkirmish) + TerrainCover(x1, y1, x2, y2, target);
}

namespace {

bool IsVillageOrForest(TerrainType terrain) { return terrain == TerrainType::Village || terrain == TerrainType::Forest; }

}  // namespace

// Sums the terrain, works, elevation and screen percents for the target's hex, with a floor of
// -90. The figures come from the tables with their own sign, so a negative sum protects the
// target.
int Target::TerrainCover(int x1, int y1, int x2, int y2, const MapUnit& target) {
  const PdtTable& table = *GetPdtTable();
  HexDirection first = HexDirection::None;
  HexDirection second = HexDirection::None;
  DirectionsToward(x1, y1, x2, y2, first, second);
  // The target's hexsides that face the firer.
  DirectionSet facing;
  for (const HexDirection side : {first, second}) {
    if (side != HexDirection::None) facing = DirectionSet(facing.Bits() | side.Opposite().Value());
  }
  const TerrainType terrain = grid.Terrain(x2, y2);
  int t = table.terrainCombat.terrain[static_cast<int>(terrain)];
  // In a building or rough hex the terrain figure counts only for skirmishers; other units get 0
  // from it, though works and elevation can still add to the sum.
  if (!target.Has(kSkirmish) && grid.IsBuildingOrRough(x2, y2)) t = 0;
  // A gun ready to fire keeps the village or forest figure only while the neighboring hexes toward
  // the firer are village or forest too. One open neighbor on that side puts the gun at the edge
  // and drops the figure to 0.
  if (target.item->IsGun() && !target.InTravelFormation() && IsVillageOrForest(terrain)) {
    for (const HexDirection side : {first, second}) {
      HexCoor across;
      if (side == HexDirection::None) continue;
      if (NeighborHex(side.Opposite(), x2, y2, across, grid.Width(), grid.Height()) &&
          !IsVillageOrForest(grid.Terrain(across.x, across.y))) {
        t = 0;
      }
    }
  }
  if (target.movementUsed == 0) t += WorksCover(x2, y2, facing);
  // Abatis and trench do not add up: where a hex has both, the abatis figure is used.
  if ((hexFlags.At(x2, y2) & kAbatisFlag) != 0) {
    t += table.fortification.abatisFire;
  } else if ((hexFlags.At(x2, y2) & kTrenchFlag) != 0) {
    t += table.fortification.trenchFire;
  }
  const int rise = grid.ElevationLevel(x2, y2) - grid.ElevationLevel(x1, y1);
  // Only a target higher than the firer gains from elevation, and two levels at most: with a table
  // value of -10, a rise of 3 gives -20.
  if (rise > 0) t += table.terrainCombat.elevation * std::min(rise, 2);
  if (t != 0) fireNotes += CharString("     (Terrain modifiers: " + std::string(t >= 1 ? "+" : " ") + std::to_string(t) + "%)\n");
  if (skirmisherScreen) {
    t -= 20;
    fireNotes += "    (Skirmishers in LOS: -20%)\n";
  }
  // The floor is applied after the notes are written, so a sum of -80 with a skirmisher screen
  // reaches -100 and is returned as -90.
  return std::max(t, -90);
}

// The hexside features, breastworks and fort structures that cover a target which has not
// moved, toward the firer.
int Target::WorksCover(int x, int y, DirectionSet facing) const {
  const PdtTable& table = *GetPdtTable();
  const auto faces = [&](DirectionSet sides) { return (sides.Bits() & facing.Bits()) != 0; };
  // Hexside features and breastworks count only on the sides toward the firer. Fort pieces count
  // from any direction while their value is above 0, and they add up, so two standing walls give
  // the wall figure twice.
  int cover = 0;
  for (int feature = 0; feature < kHexsideFeatureCount; ++feature) {
    if (faces(grid.HexsideFeatures(x, y, static_cast<HexsideFeature>(feature)))) {
      cover += table.terrainCombat.hexside[feature];
    }
  }
  if (faces(breastworks.At(x, y))) cover += table.breastworks.combat;
  const auto standing = [&](const HexTable<FortStructure>& structures) { return structures.At(x, y).value > 0; };
  if (standing(wallsA)) cover += table.fortification.fortWallFire;
  if (standing(wallsB)) cover += table.fortification.fortWallFire;
  if (standing(gates)) cover += table.fortification.fortGateFire;
  if (standing(towersA)) cover += table.fortification.fortTowerFire;
  if (standing(towersB)) cover += table.fortification.fortTowerFire;
  return cover;
}
