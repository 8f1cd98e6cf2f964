/*
 * Names every field of the parameter table except the weather list, with its section, its key in
 * the file and its bounds, and hands each by reference to a visitor. DescribePdtFields calls one
 * helper per group of sections, and a helper opens a section before it names the fields in it.
 * Since fields go by reference, a reading visitor can fill the table and a writing one can print
 * it from the same walk. The bounds are only passed on; enforcing them is the visitor's work.
 */
#include "kvb/src/Units/tables/PdtFields.h"

#include <array>
#include <string>

#include "kvb/src/Units/map/HexsideFeature.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/Units/map/TerrainType.h"

namespace {

// Indexed by mover class, so the order must match that of the table's movementCosts. If
// kMoverClassCount grew without a new name here, the array would end in null pointers, which must
// not be turned into a string_view.
constexpr std::array<const char*, kMoverClassCount> kMovementCostSections = {
    "Line Infantry Movement Costs", "Column Infantry Movement Costs", "Cavalry Movement Costs",
    "Artillery Movement Costs", "Supply Wagon Movement Costs"};

// The bounds a file may give. They are wide: they catch slips and damaged files,
// not designs, and every default lies inside them.
constexpr IntRange kSide{0, 1};
constexpr IntRange kCount{0, 1000000};
// Starts at 1 so that a file cannot give zero for fields such as "Strength Point", "Men Per Gun"
// or "Die Size".
constexpr IntRange kDivisor{1, 1000000};
constexpr IntRange kHexes{0, 100};
constexpr IntRange kMinutes{0, 1440};
constexpr IntRange kHours{0, 24};
constexpr IntRange kShare{0, 100};          // a percentage of a whole
constexpr IntRange kModifier{-1000, 1000};  // a percentage or points added to a value
// Also bounds the cavalry charge multiple and both parts of the disorder movement fraction.
constexpr IntRange kCost{0, 1000};          // movement points
constexpr IntRange kTurn{0, 10000};
constexpr RealRange kFactor{0.0, 1000000.0};

// One field per terrain type, keyed by the terrain's name.
void PerTerrainFields(PdtFieldVisitor& v, PerTerrain& values, IntRange range) {
  // The index is both the terrain type and the place in the array, while the file knows only the
  // name. Reordering the terrain types leaves files readable, but renaming one makes the reader
  // miss the field in existing files.
  for (int i = 0; i < kTerrainTypeCount; ++i) v.Integer(TerrainName(static_cast<TerrainType>(i)).c_str(), values[i], range);
}

// Serves movement costs and combat modifiers alike, which is why the caller gives the range.
// Terrain names, hexside feature names and "Elevation" share one section here, so they must all
// differ: the reader refuses a key that appears twice in a section.
void Costs(PdtFieldVisitor& v, TerrainValues& values, IntRange range) {
  PerTerrainFields(v, values.terrain, range);
  for (int i = 0; i < kHexsideFeatureCount; ++i) {
    v.Integer(HexsideFeatureName(static_cast<HexsideFeature>(i)).c_str(), values.hexside[i], range);
  }
  v.Integer("Elevation", values.elevation, range);
}

// Opens no section of its own; the caller must have done so. The same three keys can serve both
// facing sections because keys are looked up within the current section only.
void Arms(PdtFieldVisitor& v, ArmCosts& costs) {
  v.Integer("Infantry", costs.infantry, kCost);
  v.Integer("Cavalry", costs.cavalry, kCost);
  v.Integer("Artillery", costs.artillery, kCost);
}

// Has to run before the first Section call, as these two fields belong to the nameless header in
// which the reader starts.
void Header(PdtFieldVisitor& v, PdtTable& t) {
  v.Text("Title", t.title);
  v.Text("Description", t.description);
}

void General(PdtFieldVisitor& v, GeneralData& g) {
  v.Section("General Data");
  v.Integer("First Side", g.firstSide, kSide);
  v.Integer("Bridge Damage Value", g.bridgeDamage, kCount);
  v.Integer("Wall Damage Value", g.wallDamage, kCount);
  v.Integer("Gate Damage Value", g.gateDamage, kCount);
  v.Integer("Tower Damage Value", g.towerDamage, kCount);
  v.Real("Cavalry Charge Factor", g.cavalryChargeFactor, kFactor);
  v.Integer("Cavalry Charge Multiple", g.cavalryChargeMultiple, kCost);
}

void Time(PdtFieldVisitor& v, TimeParameters& t) {
  v.Section("Time Parameters");
  // Hour and minute are two fields of the table but one entry in the file, such as "6:30".
  v.Time("Dawn", t.dawnHour, t.dawnMinute);
  v.Time("Dusk", t.duskHour, t.duskMinute);
  v.Integer("Day Turn (minutes)", t.dayTurnMinutes, kMinutes);
  v.Integer("Night Turn (minutes)", t.nightTurnMinutes, kMinutes);
  v.Integer("Hours of Twilight", t.twilightHours, kHours);
  v.Integer("Twilight Visibility", t.twilightVisibility, kHexes);
}

void Stacking(PdtFieldVisitor& v, StackingParameters& s) {
  v.Section("Stacking Parameters");
  v.Integer("Max Counters", s.maxCounters, kCount);
  v.Integer("Strength Point", s.strengthPoint, kDivisor);
  v.Integer("Max Stacking", s.maxStacking, kCount);
  v.Integer("Max Fort Stacking", s.maxFortStacking, kCount);
  v.Integer("Men Per Gun", s.menPerGun, kDivisor);
  v.Integer("Cavalry Divisor", s.cavalryDivisor, kDivisor);
  v.Integer("Skirmisher Fraction", s.skirmisherFraction, kCount);
  v.Integer("Squadron Fraction", s.squadronFraction, kCount);
  v.Integer("Gun Counters", s.gunCounters, kCount);
  v.Integer("Cavalry Counters", s.cavalryCounters, kCount);
}

void ExtendedLine(PdtFieldVisitor& v, ExtendedLineValues& e) {
  v.Section("Extended Line Values");
  v.Integer("2-Line Infantry", e.twoLineInfantry, kCount);
  v.Integer("3-Line Infantry", e.threeLineInfantry, kCount);
  v.Integer("4-Line Infantry", e.fourLineInfantry, kCount);
  v.Integer("Artillery", e.artillery, kCount);
}

void Command(PdtFieldVisitor& v, CommandDistances& c) {
  v.Section("Command Distances (in hexes)");
  // These lists may be given short: "4 3" sets the first two entries and leaves the others as they
  // were.
  v.Integers("Brigade", c.brigade, kHexes);
  v.Integers("Division", c.division, kHexes);
  v.Integers("Corps", c.corps, kHexes);
  v.Integers("Army", c.army, kHexes);
  v.Integers("Wing", c.wing, kHexes);
}

void Fatigue(PdtFieldVisitor& v, FatigueParameters& f) {
  v.Section("Fatigue Parameters");
  v.Integer("Max Fatigue", f.maxFatigue, kCount);
  v.Integer("Day Recovery", f.dayRecovery, kShare);
  v.Integer("Night Recovery", f.nightRecovery, kShare);
}

void Movement(PdtFieldVisitor& v, PdtTable& t) {
  v.Section("Movement Parameters");
  v.Integer("Rear Move", t.movement.rearMove, kCost);
  // The bounds hold for both parts, but the reader raises the lower one to 1 for the denominator:
  // 0/1 is accepted and 1/0 refused.
  v.Fraction("Disorder Movement", t.movement.disorderNumerator, t.movement.disorderDenominator, kCost);
  for (int mover = 0; mover < kMoverClassCount; ++mover) {
    v.Section(kMovementCostSections[mover]);
    // Each mover class has a section of its own with the same keys, so one helper describes them
    // all.
    Costs(v, t.movementCosts[mover], kCost);
  }
  v.Section("Change Facing Costs");
  Arms(v, t.changeFacing);
  v.Section("About Face Costs");
  Arms(v, t.aboutFace);
}

void Works(PdtFieldVisitor& v, PdtTable& t) {
  v.Section("Breastworks Values");
  v.Integer("Movement", t.breastworks.movement, kCost);
  v.Integer("Combat", t.breastworks.combat, kModifier);
  v.Integer("Building", t.breastworks.building, kShare);
  v.Section("Archer Stakes Values");
  v.Flag("Allowed", t.archerStakes.allowed);
  v.Integer("Movement", t.archerStakes.movement, kCost);
  // The keys "Movement" above appear in two sections without clashing, but within this section
  // each name must be unique.
  FortificationValues& f = t.fortification;
  v.Section("Fortification Values");
  v.Integer("Abatis Movement", f.abatisMovement, kCost);
  v.Integer("Abatis Fire", f.abatisFire, kModifier);
  v.Integer("Trench Movement", f.trenchMovement, kCost);
  v.Integer("Trench Fire", f.trenchFire, kModifier);
  v.Integer("Fort Wall Fire", f.fortWallFire, kModifier);
  v.Integer("Fort Gate Fire", f.fortGateFire, kModifier);
  v.Integer("Fort Tower Fire", f.fortTowerFire, kModifier);
  v.Section("Siege Values");
  // Takes three values, 0 to 2, so it is an integer field and not a flag, which would accept only
  // 0 and 1.
  v.Integer("Siege Scenario Active", t.siege.active, IntRange{0, 2});
  v.Integer("Siege Fatigue", t.siege.fatigue, kModifier);
  v.Integer("Siege Fatigue Start Turn", t.siege.fatigueStartTurn, kTurn);
  v.Integer("Ladder Melee Modifier", t.siege.ladderMeleeModifier, kModifier);
}

void Combat(PdtFieldVisitor& v, PdtTable& t) {
  v.Section("Ammo Loss Values");
  v.Integer("Die Size", t.ammoLoss.dieSize, kDivisor);
  v.Integers("Infantry", t.ammoLoss.infantry, kCount);
  v.Integers("Artillery", t.ammoLoss.artillery, kCount);
  // A single percentage, unlike the two lists above it, which are bounded as counts.
  v.Integer("Ships", t.ammoLoss.ships, kShare);
  v.Section("Fire Modifiers");
  v.Integer("Enfiladed", t.fireModifiers.enfiladed, kModifier);
  v.Integer("Cavalry", t.fireModifiers.cavalry, kModifier);
  v.Integer("Fanaticism Value", t.fireModifiers.fanaticism, kModifier);
  v.Section("Artillery Combat Values");
  v.Integer("Melee", t.artilleryCombat.melee, kCount);
  v.Integer("Fire", t.artilleryCombat.fire, kCount);
  v.Section("Terrain Combat Modifiers");
  // The same keys as a movement cost section, but with bounds that admit negative values: -20 is
  // accepted here and refused as a movement cost.
  Costs(v, t.terrainCombat, kModifier);
}

void Leaders(PdtFieldVisitor& v, LeaderLossValues& l) {
  v.Section("Leader Loss Values");
  v.Integer("Base", l.base, kDivisor);
  v.Integers("Fire Wound", l.fireWound, kCount);
  v.Integers("Fire Kill", l.fireKill, kCount);
  v.Integers("Melee Wound", l.meleeWound, kCount);
  v.Integers("Melee Capture", l.meleeCapture, kCount);
  v.Integers("Melee Kill", l.meleeKill, kCount);
}

void Heights(PdtFieldVisitor& v, HeightValues& h) {
  v.Section("Height Values");
  // Only the terrain types have heights here; hexside features and "Elevation" are not part of
  // this section.
  PerTerrainFields(v, h.terrain, kCount);
  v.Integer("Man", h.man, kCount);
  v.Integer("Fort Wall Height", h.fortWall, kCount);
  v.Integer("Fort Gate Height", h.fortGate, kCount);
  v.Integer("Fort Tower Height", h.fortTower, kCount);
}

void NationValues(PdtFieldVisitor& v, PdtTable& t) {
  NationModifiers& n = t.nationModifiers;
  v.Section("Nation Modifiers");
  v.Integers("Column Fire", n.columnFire, kModifier);
  v.Integers("Column Melee", n.columnMelee, kModifier);
  v.Integers("Line Disorder", n.lineDisorder, kModifier);
  v.Integers("Art.Resup.", n.artilleryResupply, kModifier);
  MarchModifiers& m = t.marchModifiers;
  v.Section("Column of March Nation Modifiers");
  v.Integers("CoM Fire", m.fire, kModifier);
  v.Integers("CoM Melee", m.melee, kModifier);
  // The thresholds are bounded as counts, so unlike the modifiers above them they cannot be
  // negative.
  v.Integers("Cav. Threshold", m.cavalryThreshold, kCount);
  v.Integers("Inf. Threshold", m.infantryThreshold, kCount);
}

void Casualties(PdtFieldVisitor& v, CasualtyMultipliers& c) {
  v.Section("Casualty Calculation Multipliers");
  v.Real("Fire Low", c.fireLow, kFactor);
  v.Real("Fire High", c.fireHigh, kFactor);
  v.Real("Attack Low", c.attackLow, kFactor);
  v.Real("Attack High", c.attackHigh, kFactor);
  v.Real("Defense Low", c.defenseLow, kFactor);
  v.Real("Defense High", c.defenseHigh, kFactor);
  v.Real("Combat Fatigue", c.combatFatigue, kFactor);
}

void WeaponLetters(PdtFieldVisitor& v, PdtTable& t) {
  for (int letter = 0; letter < kWeaponLetterCount; ++letter) {
    WeaponLetterValues& w = t.weaponLetters[letter];
    // Index 0 gives "Weapon Letter A" and index 2 "Weapon Letter C". The name is a temporary
    // string, so a visitor must not keep the view it is given beyond the call.
    v.Section(std::string("Weapon Letter ") + static_cast<char>('A' + letter));
    v.Flags("Flags", w.flags);
    // kFactor starts at 0, so none of the three lists of real numbers takes a negative value.
    v.Reals("Multipliers", w.multipliers, kFactor);
    v.Reals("First Table", w.firstTable, kFactor);
    v.Reals("Second Table", w.secondTable, kFactor);
  }
}

}  // namespace

// The reader finds sections and keys by name, so their order in a file is free, apart from the
// header; the order here decides which of several faults is reported first. A field added to this
// walk is at once required by the reader, whatever version the file states, and one removed from
// it makes files that still give it fail as having an unknown field.
void DescribePdtFields(PdtTable& t, PdtFieldVisitor& v) {
  Header(v, t);
  General(v, t.general);
  Time(v, t.time);
  Stacking(v, t.stacking);
  ExtendedLine(v, t.extendedLine);
  Command(v, t.command);
  Fatigue(v, t.fatigue);
  Movement(v, t);
  Works(v, t);
  Combat(v, t);
  Leaders(v, t.leaderLoss);
  Heights(v, t.heights);
  NationValues(v, t);
  Casualties(v, t.casualty);
  WeaponLetters(v, t);
}
