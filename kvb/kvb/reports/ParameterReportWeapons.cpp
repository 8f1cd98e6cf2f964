// The weapon and weather sections of the parameter report.

#include <cmath>

#include "kvb/kvb/reports/ParameterReport.h"
#include "kvb/src/Units/oob/WeaponRecord.h"
#include "kvb/src/Units/tables/PdtTable.h"

namespace {

// Shown for a weapon marked for poor melee in place of its melee factors.
constexpr double kPoorMeleeFactor = 0.33;

// Pairs one weapon flag with the text that its heading gets when the flag is set.
struct FlagNote {
  std::uint32_t flag;
  const char* note;
};
// The order here is the order in which the notes appear in the heading. Each note brings its own
// leading blank, so Annotation can append them without separators.
const FlagNote kFlagNotes[] = {{kWeaponFiresIndirect, " (Can fire indirect)"},
                               {kWeaponNoDefensiveFire, " (No defensive fire)"},
                               {kWeaponSingleUse, " (Single use)"},
                               {kWeaponMustSetUp, " (Must setup)"},
                               {kWeaponFiresMounted, " (Can be fired mounted)"},
                               {kWeaponPoorMelee, " (Poor melee)"}};

// Builds the bracketed suffix of a weapon's heading, with the melee-only note first and then the
// table's notes. It is empty for a weapon with none of these traits.
std::string Annotation(const WeaponRecord& weapon) {
  std::string annotation = weapon.FiresInMeleeOnly() ? " (Melee only)" : "";
  for (const FlagNote& note : kFlagNotes) {
    if (weapon.HasFlag(static_cast<WeaponFlag>(note.flag))) annotation += note.note;
  }
  return annotation;
}

// The last range step, in hexes, of a load that reaches maxRange metres; the tables
// hold no step beyond their last.
int LastRangeStep(double maxRange, int metresPerHex) {
  // Rounding up keeps a partly covered last hex: 250 metres give 2.5 and so step 3 at 100 metres
  // per hex, or 6.25 and so step 7 at 40.
  const double steps = std::ceil(maxRange / metresPerHex);
  // The limit is checked while the value is still a double, so only a number below the last table
  // step is converted to int.
  return steps >= kDamageCurveSteps - 1 ? kDamageCurveSteps - 1 : static_cast<int>(steps);
}

}  // namespace

void ParameterReport::WeaponData() {
  out_ << "Weapon Data" << kReportLineEnd;
  for (const WeaponRecord& weapon : source_.weapons) {
    if (weapon.id != 0 && weapon.name.Length() > 0) Weapon(weapon);
  }
  out_ << kReportLineEnd;
}

// Writes the heading with its underline, then the melee factors if they matter, then a block for
// each usable load through LoadLines.
void ParameterReport::Weapon(const WeaponRecord& weapon) {
  const bool poorMelee = weapon.HasFlag(kWeaponPoorMelee);
  const double attack = poorMelee ? kPoorMeleeFactor : weapon.meleeAttack;
  const double defence = poorMelee ? kPoorMeleeFactor : weapon.meleeDefense;
  const std::string name = weapon.name.str();
  const std::string annotation = Annotation(weapon);
  out_ << kReportLineEnd << "    > " << name << annotation << kReportLineEnd << "      "
       << std::string(name.size() + annotation.size() + 1, '=') << kReportLineEnd;
  // The line appears for poor melee or when a factor differs from 1, and a factor of exactly 1 is
  // left out of it. With attack 1 and defence 1.5 only the defence is printed, and it then takes
  // the indent that the attack would have had.
  if (poorMelee || weapon.meleeAttack != 1.0 || weapon.meleeDefense != 1.0) {
    if (attack != 1.0) out_ << "      " << "Attack mod : " << attack << "x";
    if (defence != 1.0) out_ << (attack == 1.0 ? "      " : "\t    ") << "Defense mod: " << defence << "x";
    out_ << kReportLineEnd;
  }
  // The first empty slot ends the loop, so loads must fill the slots from 0 without gaps. A load
  // with maximum range 0 is only skipped, and later loads keep their slot number, which LoadLines
  // uses as an index into the damage tables.
  for (int slot = 0; slot < kWeaponLoadSlots && weapon.loads[slot]; ++slot) {
    if (weapon.loads[slot]->maxRange != 0) LoadLines(weapon, slot, *weapon.loads[slot]);
  }
}

// The ranges of one load and its damage at each range step with any. The damage tables
// hold weapon ids 0 to 199 only: another id has no damage values, which reads "Undefined".
void ParameterReport::LoadLines(const WeaponRecord& weapon, int slot, const LoadRecord& load) {
  out_ << "      " << "Min Range: " << load.minRange << "m \t" << "    Eff Range: " << load.effRange << "m\t\t"
       << "Max Range: " << load.maxRange << "m" << kReportLineEnd << kReportLineEnd << "      " << "Damage values (soft/hard):" << kReportLineEnd;
  // This test must come before the tables are dereferenced and indexed below. It also covers
  // tables that are not built, after the ranges have been written.
  if (weapon.id < 0 || weapon.id >= kDamageTableWeaponIds || !source_.softDamage || !source_.hardDamage) {
    out_ << "        Undefined" << kReportLineEnd;
    return;
  }
  const auto& soft = (*source_.softDamage)[weapon.id][slot];
  const auto& hard = (*source_.hardDamage)[weapon.id][slot];
  const int last = LastRangeStep(load.maxRange, source_.scaleSwitch != 0 ? 40 : 100);
  for (int range = 0; range <= last; ++range) {
    // A step is dropped only when both values are 0 or less, so 0/3 is still listed. Gaps do no
    // harm because each line names its own range.
    if (soft[range] <= 0 && hard[range] <= 0) continue;
    out_ << "        " << soft[range] << "/" << hard[range] << " at " << range << (range == 1 ? " hex" : " hexes")
         << kReportLineEnd;
  }
}

void ParameterReport::Weather() {
  out_ << "Weather" << kReportLineEnd;
  if (source_.table.weather.empty()) out_ << "    None" << kReportLineEnd;
  for (const WeatherPeriod& w : source_.table.weather) {
    const GameDateTime& start = w.start;
    // The width holds for one item only and is set again before each padded number, while fill and
    // alignment persist and are put back at the end; otherwise the padding in Left would use
    // zeros. June 5, 1815 at 9:05 reads "[06/05/1815 09:05] ".
    out_ << "    [" << std::right << std::setfill('0') << std::setw(2) << start.month << "/" << std::setw(2) << start.day
         << "/" << start.year << " " << std::setw(2) << start.hour << ":" << std::setw(2) << start.minute << "] "
         << std::setfill(' ') << std::left;
    // Name and chance are joined first because the width pads a single item; text longer than the
    // width is not cut.
    Left(18, w.name.str() + " (" + std::to_string(w.chance) + "%)");
    out_ << kReportLineEnd << "    ";
    Left(19, "Visibility: " + std::to_string(w.visibility) + "h");
    out_ << "Flags: ";
    if (w.flags == 0) out_ << "None";
    if (w.flags & kWeatherNoCharges) out_ << "No Charges ";
    if (source_.hasArcherStakes && (w.flags & kWeatherNoArcherStakes)) out_ << "/ No Archer Stakes ";
    out_ << kReportLineEnd << "    ";
    Left(19, "Move Cost: " + std::to_string(w.moveCost) + "%");
    Left(19, "Artillery: " + std::to_string(w.artilleryFire) + "%");
    Left(14, "Fire: " + std::to_string(w.fire) + "%");
    out_ << "Attack: " << w.attack << "%" << kReportLineEnd << kReportLineEnd;
  }
}
