/*
 * Turns the game's parameter tables into one plain text. ParameterReportSourceOf() gathers the
 * tables and switches from the running game; Text() then empties the stream out_ and lets one
 * method after another append its section to it. The sections share nothing but that stream and
 * the source, so the order of the calls in Text() is the order in the report. The siege variant
 * and the title's switches add entries or whole sections.
 */
#include "kvb/kvb/reports/ParameterReport.h"

#include <algorithm>
#include <string_view>

#include "common/addons/StartupValues.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/map/HexsideFeature.h"
#include "kvb/src/Units/map/TerrainType.h"
#include "kvb/src/Units/oob/ItemNames.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/Units/tables/TitleTable.h"

namespace {

// The hexside feature "Creek", whose movement costs count only in game type 2.
constexpr int kCreekFeature = 5;

std::string Int(int value) { return std::to_string(value); }

// For the minutes of a clock time: 5 gives "05" and 30 stays "30"; a negative value gets no zero.
std::string TwoDigits(int value) { return (value >= 0 && value < 10 ? "0" : "") + Int(value); }

std::string YesNo(bool yes) { return yes ? "Y" : "N"; }

// Four entries to a line: a line end before every fourth, a tab between the others.
const char* Separator(int entry) { return entry % 4 == 0 ? kReportLineEnd : "\t"; }

// The twelve terrain values under their names, four to a line, each followed by the unit.
void WriteTerrainEntries(std::ostream& out, const PerTerrain& values, std::string_view unit) {
  // Entry 0 also starts with a line end, so the caller writes its title without one. Nothing ends
  // the last line; the caller goes on from there.
  for (int t = 0; t < kTerrainTypeCount; ++t) {
    out << Separator(t) << "    " << TerrainName(static_cast<TerrainType>(t)).c_str() << ": " << values[t] << unit;
  }
}

// "Undefined" for a base of 0, else value x 100 / base, truncated toward zero, with "%".
std::string PercentOf(int value, int base) {
  if (base == 0) return "Undefined";
  // The product is formed in long long, as value * 100 could overflow an int. 1 of 6 gives 16%, -1
  // of 6 gives -16%.
  return Int(static_cast<int>(static_cast<long long>(value) * 100 / base)) + "%";
}

// The integer quotient with its unit; "ERROR" for a divisor of 0.
std::string QuantityOrError(int value, int divisor, const char* unit) {
  return divisor == 0 ? std::string("ERROR") : Int(value / divisor) + unit;
}

}  // namespace

// The game must already have its parameter table and order of battle, as both are dereferenced
// here. The damage tables are passed as plain pointers and stay the game's own, so the source must
// not outlive the game. The engine variant and the title's switches are read from globals, not
// from the game.
ParameterReportSource ParameterReportSourceOf(const Control& game) {
  ParameterReportSource source{*game.GetPdtTable(), Nations(), game.orderOfBattle->Weapons()};
  source.softDamage = game.softDamage.get();
  source.hardDamage = game.hardDamage.get();
  source.engineVariant = engineVariant;
  source.hasRail = titleSwitches.hasRail;
  source.hasArcherStakes = titleSwitches.hasArcherStakes;
  source.scaleSwitch = game.scaleSwitch;
  return source;
}

std::string ParameterReport::Text() {
  // Emptied first, so that a second call gives a fresh report and not one appended to the last.
  out_.str("");
  // The alignment stays set on the stream for the insertions that follow, unlike a field width,
  // which holds for one insertion only.
  out_ << std::left;
  GeneralData();
  TimeParameters();
  StackingParameters();
  ExtendedLineValues();
  CommandDistances();
  FatigueParameters();
  MovementParameters();
  const PdtTable& t = source_.table;
  // Both facing tables have the same three values, so one method writes them under different
  // titles.
  FacingCosts("Change Facing Costs", t.changeFacing.infantry, t.changeFacing.cavalry, t.changeFacing.artillery);
  FacingCosts("About Face Costs", t.aboutFace.infantry, t.aboutFace.cavalry, t.aboutFace.artillery);
  BreastworksAndStakes();
  FortificationValues();
  AmmoLossValues();
  CombatValues();
  LeaderLossValues();
  HeightValues();
  NationModifiers();
  MarchModifiers();
  CasualtyMultipliers();
  WeaponData();
  Weather();
  return out_.str();
}

// Bounds the loops over the nations: a negative count gives no lines, and a count above
// kMaxNations is cut to it, so an index into the per-nation values stays below kMaxNations.
int ParameterReport::NationCount() const { return std::clamp(source_.nations.NationCount(), 0, kMaxNations); }

// The four blanks come on top of the width, so a width of 24 takes 28 columns in all when the name
// fits. Headings have to allow for both.
void ParameterReport::NationLabel(int nation, int width) {
  out_ << "    ";
  Left(width, source_.nations.NationName(nation) + ":");
}

void ParameterReport::GeneralData() {
  // The leading :: names the table's type; within the class the plain name means this method. The
  // other sections do the same.
  const ::GeneralData& g = source_.table.general;
  out_ << "General Data" << kReportLineEnd << "    Title: " << source_.table.title.c_str() << kReportLineEnd
       << "    First Side: " << SideName(g.firstSide) << kReportLineEnd;
  Left(28, "    Bridge Damage Value: ");
  Left(12, g.bridgeDamage);
  // The siege variant puts the wall's value beside the bridge's and adds a second line for gate
  // and tower. The line end after the block closes whichever line came last, so both variants go
  // on alike.
  if (SiegeVariant()) {
    Left(24, "Wall Damage Value: ");
    Left(12, g.wallDamage);
    out_ << kReportLineEnd;
    Left(28, "    Gate Damage Value: ");
    Left(12, g.gateDamage);
    Left(24, "Tower Damage Value: ");
    Left(12, g.towerDamage);
  }
  out_ << kReportLineEnd << "    ";
  Left(24, "Cavalry Charge Factor: ");
  Left(12, g.cavalryChargeFactor);
  out_ << "Cavalry Charge Multiple: ";
  Left(12, g.cavalryChargeMultiple);
  out_ << kReportLineEnd << kReportLineEnd;
}

void ParameterReport::TimeParameters() {
  const ::TimeParameters& t = source_.table.time;
  out_ << "Time Parameters" << kReportLineEnd;
  Left(28, "    Dawn: ");
  // Only the minute is padded: hour 6 and minute 5 give "6:05".
  Left(12, Int(t.dawnHour) + ":" + TwoDigits(t.dawnMinute));
  Left(24, "Dusk: ");
  // The dusk shown is the stored hour less the hours of twilight: 21 with 2 hours of twilight
  // gives 19. The minute is left as it is.
  out_ << t.duskHour - t.twilightHours << ":" << TwoDigits(t.duskMinute) << kReportLineEnd;
  Left(28, "    Day Turn (minutes): ");
  Left(12, t.dayTurnMinutes);
  Left(24, "Night Turn (minutes): ");
  out_ << t.nightTurnMinutes << kReportLineEnd;
  Left(28, "    Hours of Twilight: ");
  Left(12, t.twilightHours);
  Left(24, "Twilight Visibility: ");
  out_ << t.twilightVisibility << " hexes" << kReportLineEnd << kReportLineEnd;
}

// The artillery and cavalry limits divide by their divisors; a divisor of 0 shows "ERROR".
void ParameterReport::StackingParameters() {
  const ::StackingParameters& s = source_.table.stacking;
  out_ << "Stacking Parameters" << kReportLineEnd;
  Left(28, "    Max Counters: ");
  Left(12, s.maxCounters);
  Left(24, "Strength Point: ");
  Left(12, Int(s.strengthPoint) + " men");
  out_ << kReportLineEnd;
  Left(28, "    Max Stacking: ");
  Left(12, Int(s.maxStacking) + " men");
  if (SiegeVariant()) {
    Left(24, "Max Fort Stacking: ");
    out_ << s.maxFortStacking << " men";
  }
  out_ << kReportLineEnd;
  Left(28, "    Art Max Stacking: ");
  // The limits for guns and cavalry are not stored but derived from the limit in men: with 1800
  // men, 30 men per gun give 60 guns, and a cavalry divisor of 2 gives 900 men. Remainders are
  // dropped.
  Left(12, QuantityOrError(s.maxStacking, s.menPerGun, " guns"));
  Left(24, "Cav Max Stacking: ");
  out_ << QuantityOrError(s.maxStacking, s.cavalryDivisor, " men") << kReportLineEnd;
  Left(28, "    Skirmisher Fraction: ");
  // The table holds the fraction's lower number only: 6 is shown as "1/6".
  Left(12, "1/" + Int(s.skirmisherFraction));
  Left(24, "Squadron Fraction: ");
  Left(12, "1/" + Int(s.squadronFraction));
  out_ << kReportLineEnd;
  Left(28, "    Max Valid Skirmishers: ");
  // An eighth of the stacking limit, rounded down, and independent of the skirmisher fraction
  // shown above: 1800 gives 225.
  out_ << s.maxStacking / 8 << kReportLineEnd << kReportLineEnd;
}

void ParameterReport::ExtendedLineValues() {
  const ::ExtendedLineValues& e = source_.table.extendedLine;
  out_ << "Extended Line Values" << kReportLineEnd;
  Left(28, "    2-Line Infantry: ");
  Left(12, Int(e.twoLineInfantry) + " men");
  Left(24, "3-Line Infantry: ");
  out_ << e.threeLineInfantry << " men" << kReportLineEnd;
  Left(28, "    4-Line Infantry: ");
  Left(12, Int(e.fourLineInfantry) + " men");
  Left(24, "Artillery: ");
  out_ << e.artillery << " guns" << kReportLineEnd << kReportLineEnd;
}

void ParameterReport::CommandDistances() {
  const ::CommandDistances& c = source_.table.command;
  out_ << "Command Distances (in hexes)" << kReportLineEnd;
  Left(26, " ");
  Left(10, "Brigade");
  Left(11, "Division");
  Left(10, "Corps");
  Left(10, "Wing");
  out_ << "Army" << kReportLineEnd;
  for (int n = 0; n < NationCount(); ++n) {
    NationLabel(n, 25);
    out_ << c.brigade[n];
    // The levels must stand in the order of the headings, as nothing else ties a number to its
    // column. The brigade's value is written before the loop because it follows the label
    // directly.
    for (const PerNation* level : {&c.division, &c.corps, &c.wing, &c.army}) Right(10, (*level)[n]);
    out_ << kReportLineEnd;
  }
  out_ << kReportLineEnd;
}

void ParameterReport::FatigueParameters() {
  const ::FatigueParameters& f = source_.table.fatigue;
  out_ << "Fatigue Parameters" << kReportLineEnd;
  Left(23, "    Max Fatigue: " + Int(f.maxFatigue));
  out_ << "Day Recovery: " << f.dayRecovery << "%\t" << "Night Recovery: " << f.nightRecovery << "%" << kReportLineEnd << kReportLineEnd;
}

void ParameterReport::MovementParameters() {
  const ::MovementParameters& m = source_.table.movement;
  out_ << "Movement Parameters" << kReportLineEnd << "    Rear Move: " << m.rearMove << "\t"
       << "    Disorder Movement: " << m.disorderNumerator << "/" << m.disorderDenominator << kReportLineEnd << kReportLineEnd;
  // Indexed by mover class, so the titles must keep the order of the table's movementCosts; a
  // title moved alone would head another class's costs.
  static constexpr const char* kTitles[kMoverClassCount] = {
      "Line Infantry Movement Costs", "Column Infantry Movement Costs", "Cavalry Movement Costs",
      "Artillery Movement Costs", "Supply Wagon Movement Costs"};
  // Decided once for the five movement blocks; TerrainBlock() does not look at the game type
  // itself.
  const bool creekCounts = source_.gameType == 2;
  for (int mover = 0; mover < kMoverClassCount; ++mover) {
    const TerrainValues& costs = source_.table.movementCosts[mover];
    TerrainBlock(kTitles[mover], costs, "", creekCounts);
  }
}

void ParameterReport::TerrainBlock(const char* title, const TerrainValues& values, const char* unit,
                                   bool creekCounts) {
  out_ << title;
  WriteTerrainEntries(out_, values.terrain, unit);
  // Without rail the last hexside feature is left out. This relies on the rail feature being the
  // last one, so a new feature must not be added after it.
  const int features = source_.hasRail ? kHexsideFeatureCount : kHexsideFeatureCount - 1;
  for (int f = 0; f < features; ++f) {
    // A creek that does not count is shown with 0 and not skipped, so the entries after it keep
    // their places on the line.
    const int value = f == kCreekFeature && !creekCounts ? 0 : values.hexside[f];
    // The numbering runs on from the terrain entries: the first feature is entry 12, and as 12 % 4
    // is 0 it starts a new line.
    out_ << Separator(kTerrainTypeCount + f) << "    " << HexsideFeatureName(static_cast<HexsideFeature>(f)).c_str()
         << ": " << value << unit;
  }
  // Elevation takes the place after the last feature, so it stands one place further on when rail
  // is shown.
  out_ << Separator(kTerrainTypeCount + features) << "    Elevation: " << values.elevation << unit << kReportLineEnd << kReportLineEnd;
}

void ParameterReport::FacingCosts(const char* title, int infantry, int cavalry, int artillery) {
  out_ << title << kReportLineEnd << "    Infantry: " << infantry << "\t" << "    Cavalry: " << cavalry << "\t"
       << "    Artillery: " << artillery << kReportLineEnd << kReportLineEnd;
}

void ParameterReport::BreastworksAndStakes() {
  const BreastworksValues& b = source_.table.breastworks;
  out_ << "Breastworks Values" << kReportLineEnd << "    Movement: " << b.movement << "\t" << "    Combat: " << b.combat << "%\t"
       << "    Building: " << b.building << "%" << kReportLineEnd << kReportLineEnd;
  // The stakes section is left out entirely, title included, for titles without them. A title that
  // has them shows the section even when the table does not allow them, with "N".
  if (!source_.hasArcherStakes) return;
  const ArcherStakesValues& a = source_.table.archerStakes;
  out_ << "Archer Stakes Values" << kReportLineEnd << "    Allowed: " << YesNo(a.allowed) << "\t" << "    Movement: " << a.movement
       << "\t" << kReportLineEnd << kReportLineEnd;
}

void ParameterReport::FortificationValues() {
  const ::FortificationValues& f = source_.table.fortification;
  out_ << "Fortification Values" << kReportLineEnd;
  Left(22, "    Abatis Movement: ");
  Left(12, f.abatisMovement);
  Left(18, "Abatis Fire: ");
  out_ << f.abatisFire << "%" << kReportLineEnd;
  Left(22, "    Trench Movement: ");
  Left(12, f.trenchMovement);
  Left(18, "Trench Fire: ");
  out_ << f.trenchFire << "%" << kReportLineEnd;
  // The fort and siege values extend this section in the siege variant only; otherwise it ends
  // after the trench line.
  if (SiegeVariant()) {
    const SiegeValues& s = source_.table.siege;
    Left(22, "    Fort Wall Fire: ");
    Left(12, Int(f.fortWallFire) + "%");
    Left(18, "Fort Gate Fire: ");
    out_ << f.fortGateFire << "%" << kReportLineEnd;
    Left(22, "    Fort Tower Fire: ");
    Left(12, Int(f.fortTowerFire) + "%" + kReportLineEnd);
    // Only reports whether the scenario is a siege: the siege values below are written in either
    // case.
    out_ << kReportLineEnd << "Siege Scenario Active: " << YesNo(source_.table.IsSiegeScenario()) << kReportLineEnd;
    Left(22, "    Siege Fatigue: ");
    Left(12, s.fatigue);
    Left(18, "Siege Fatigue Start Turn: " + Int(s.fatigueStartTurn) + kReportLineEnd);
    Left(22, "    Ladder Melee Modifier: ");
    Left(12, Int(s.ladderMeleeModifier) + "%" + kReportLineEnd);
  }
  out_ << kReportLineEnd;
}

void ParameterReport::AmmoLossValues() {
  const ::AmmoLossValues& a = source_.table.ammoLoss;
  out_ << "Ammo Loss Values" << kReportLineEnd;
  Left(25, " ");
  Left(12, "Infantry");
  Left(15, "Artillery");
  Left(10, "Ships");
  out_ << kReportLineEnd;
  for (int n = 0; n < NationCount(); ++n) {
    NationLabel(n, 24);
    // The losses of infantry and artillery are stored as numbers out of dieSize: 1 with a die of 6
    // gives 16%. A die size of 0 shows "Undefined" in both columns.
    Right(3, PercentOf(a.infantry[n], a.dieSize));
    Right(12, PercentOf(a.artillery[n], a.dieSize));
    // The ships' loss is one value for all nations and already a percentage, so it repeats on each
    // line and does not go through PercentOf().
    Right(12, a.ships);
    out_ << "%" << kReportLineEnd;
  }
  out_ << kReportLineEnd;
}

void ParameterReport::CombatValues() {
  const PdtTable& t = source_.table;
  out_ << "Fire Modifiers" << kReportLineEnd << "    Enfiladed: " << t.fireModifiers.enfiladed << "%\t"
       << "    Cavalry: " << t.fireModifiers.cavalry << "%\t" << "    Fanaticism Value: " << t.fireModifiers.fanaticism
       << kReportLineEnd << kReportLineEnd;
  out_ << "Artillery Combat Values" << kReportLineEnd << "    Melee: " << t.artilleryCombat.melee << " men\t"
       << "    Fire: " << t.artilleryCombat.fire << " men" << kReportLineEnd << kReportLineEnd;
  // The creek's exception concerns movement costs, so true is passed here and its combat modifier
  // is shown as stored.
  TerrainBlock("Terrain Combat Modifiers", t.terrainCombat, "%", true);
}

// The thresholds are cumulative: wound, then kill, in fire; wound, kill, capture in melee.
void ParameterReport::LeaderLossValues() {
  const ::LeaderLossValues& l = source_.table.leaderLoss;
  out_ << "Leader Loss Values" << kReportLineEnd;
  Left(24, " ");
  Left(12, "Fire Wound");
  Left(11, "Fire Kill");
  Left(13, "Melee Wound");
  Left(11, "Melee Kill");
  out_ << "Melee Capture" << kReportLineEnd;
  for (int n = 0; n < NationCount(); ++n) {
    NationLabel(n, 24);
    out_ << PercentOf(l.fireWound[n], l.base);
    // Each threshold includes the one before it, so the difference is the chance of that result
    // alone: with a base of 100, a wound at 5 and a kill at 7 give 5% and 2%. In melee, 5, 8 and
    // 10 give 5%, 3% and 2%. Each share is truncated by itself, so the shares may add up to
    // slightly less than the last threshold. A base of 0 gives "Undefined" in all five columns.
    Right(12, PercentOf(l.fireKill[n] - l.fireWound[n], l.base));
    Right(12, PercentOf(l.meleeWound[n], l.base));
    Right(12, PercentOf(l.meleeKill[n] - l.meleeWound[n], l.base));
    Right(12, PercentOf(l.meleeCapture[n] - l.meleeKill[n], l.base));
    out_ << kReportLineEnd;
  }
  out_ << kReportLineEnd;
}

void ParameterReport::HeightValues() {
  const ::HeightValues& h = source_.table.heights;
  const std::string unit = LengthUnitName(source_.engineVariant).str();
  out_ << "Height Values";
  WriteTerrainEntries(out_, h.terrain, unit);
  // The terrain entries leave their last line open, so it is closed here first. The tab at the end
  // lets the fort wall's height share the man's line in the siege variant.
  out_ << kReportLineEnd << "    Man: " << h.man << unit << "\t";
  if (SiegeVariant()) {
    out_ << "    Fort Wall Height: " << h.fortWall << unit << kReportLineEnd << "    Fort Gate Height: " << h.fortGate << unit
         << "\t" << "    Fort Tower Height: " << h.fortTower << unit << "\t";
  }
  out_ << kReportLineEnd << kReportLineEnd;
}

void ParameterReport::NationModifiers() {
  const ::NationModifiers& m = source_.table.nationModifiers;
  out_ << "Nation Modifiers" << kReportLineEnd;
  Left(25, " ");
  Left(13, "Column Fire");
  Left(14, "Column Melee");
  Left(12, "Line Disorder");
  out_ << "Art.Resup." << "\n" << kReportLineEnd;
  for (int n = 0; n < NationCount(); ++n) {
    NationLabel(n, 24);
    const int divisor = m.columnFire[n];
    // Column fire is stored as a divisor of the full effect: 2 gives 50%, 3 gives 33%, and one
    // above 100 gives 0%. Testing for more than 0 keeps the division from meeting a 0, and a
    // negative divisor shows "ERROR" as well.
    out_ << (divisor > 0 ? Int(100 / divisor) + "%" : "ERROR");
    Right(13, m.columnMelee[n]);
    out_ << "%";
    Right(10, m.lineDisorder[n]);
    Right(13, m.artilleryResupply[n]);
    out_ << "%" << kReportLineEnd;
  }
  out_ << kReportLineEnd;
}

void ParameterReport::MarchModifiers() {
  const ::MarchModifiers& m = source_.table.marchModifiers;
  out_ << "Column of March Nation Modifiers" << kReportLineEnd << kReportLineEnd;
  Left(25, " ");
  Left(13, "CoM Fire");
  Left(12, "CoM Melee");
  Left(16, "Inf. Threshold");
  out_ << "Cav. Threshold" << "\n" << kReportLineEnd;
  for (int n = 0; n < NationCount(); ++n) {
    NationLabel(n, 24);
    const int divisor = m.fire[n];
    // The divisor applies to 50 here, not to 100 as for column fire: 1 gives 50% and 2 gives 25%.
    // A divisor of 0 is shown as "0%" without dividing, and only a negative one as "ERROR".
    out_ << (divisor > 0 ? Int(50 / divisor) + "%" : divisor == 0 ? "0%" : "ERROR");
    Right(11, m.melee[n]);
    out_ << "%";
    Right(14, m.infantryThreshold[n]);
    Right(15, m.cavalryThreshold[n]);
    out_ << kReportLineEnd;
  }
  out_ << kReportLineEnd;
}

void ParameterReport::CasualtyMultipliers() {
  const ::CasualtyMultipliers& c = source_.table.casualty;
  // Each low and high pair shares one line, and the multipliers are written as stored, without a
  // unit.
  out_ << "Casualty Calculation Multipliers" << kReportLineEnd << "    Fire Low: " << c.fireLow << "\t" << "    Fire High: "
       << c.fireHigh << kReportLineEnd << "    Attack Low: " << c.attackLow << "\t" << "    Attack High: " << c.attackHigh << kReportLineEnd
       << "    Defense Low: " << c.defenseLow << "\t" << "    Defense High: " << c.defenseHigh << kReportLineEnd << kReportLineEnd;
}
