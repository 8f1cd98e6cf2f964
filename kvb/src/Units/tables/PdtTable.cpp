/*
 * Answers rule questions from the parameter table: what losses a fire or melee value brings, how
 * far a unit may move and what the weather at an index does. Losses scale a value to a per mille
 * range, then either draw from it or take its middle. The weather getters share one checked
 * lookup, so an index without an entry yields a neutral value instead of a read past the list.
 * ReadWeatherPeriods refills that list and hands fileVersion to each entry, so the version must be
 * set first.
 */
#include "kvb/src/Units/tables/PdtTable.h"

#include <algorithm>
#include <istream>
#include <limits>
#include <sstream>
#include <string>

#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/GroundState.h"
#include "kvb/src/Units/state/MapUnit.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "kvb/src/Units/tables/TitleTable.h"

namespace {

// The loss range of a value for low and high multipliers per mille.
struct LossRange {
  double low;
  double high;
};

LossRange RangeOf(double value, double low, double high) { return {low / 1000.0 * value, high / 1000.0 * value}; }

// Truncates toward zero; a value beyond the int range (a runaway fire value) is held at its end.
int TruncatedLoss(double loss) {
  constexpr double lowest = std::numeric_limits<int>::min();
  constexpr double highest = std::numeric_limits<int>::max();
  // The clamp must come before the cast, because converting a double outside the int range is
  // undefined behaviour.
  return static_cast<int>(std::clamp(loss, lowest, highest));
}

int Loss(double value, double low, double high, LossDraw draw) {
  return draw == LossDraw::Midpoint ? MidLossInRange(value, low, high) : DrawLossInRange(value, low, high);
}

}  // namespace

int DrawLossInRange(double value, double low, double high) {
  const LossRange range = RangeOf(value, low, high);
  // The added 1 lets truncation still reach the high end: value 500 with multipliers 4 and 20
  // gives the range 2 to 10, and a fraction of 0.95 gives 0.95 * 9 + 2 = 10.55, hence 10.
  return TruncatedLoss(RandomFraction(Draw::Combat) * (range.high - range.low + 1) + range.low);
}

int MidLossInRange(double value, double low, double high) {
  const LossRange range = RangeOf(value, low, high);
  // Uses no random number, so equal inputs give equal losses; the range 2 to 10 gives 6.5 and so
  // 6.
  return TruncatedLoss((range.high - range.low + 1) * 0.5 + range.low);
}

int PdtTable::FireLoss(double value, LossDraw draw) const {
  return Loss(value, casualty.fireLow, casualty.fireHigh, draw);
}

int PdtTable::AttackLoss(double value, LossDraw draw) const {
  return Loss(value, casualty.attackLow, casualty.attackHigh, draw);
}

int PdtTable::DefenseLoss(double value, LossDraw draw) const {
  return Loss(value, casualty.defenseLow, casualty.defenseHigh, draw);
}

void PdtTable::Reset(int count) {
  nationCount = count;
  ResetDefaults();
}

void PdtTable::ResetDefaults() {
  // The assignment below overwrites nationCount too, so it is saved and put back. Reset depends on
  // this when it stores its count before calling.
  const int count = nationCount;
  *this = PdtTable();
  nationCount = count;
}

int PdtTable::MovementAllowance(const MapUnit& unit, bool asDisordered) const {
  if (!unit.item) return 0;
  const Item& item = *unit.item;
  int allowance = item.MovementAllowance();
  const bool combatUnit = item.Kind() == ItemKind::Unit;
  if (combatUnit && item.Arm() == kArmInfantry && unit.Has(kBlock)) allowance /= 2;
  if (combatUnit && item.Arm() == kArmCavalry) {
    if (!unit.InTravelFormation()) {
      allowance /= 2;  // dismounted
    } else if (unit.Has(kCharging) && unit.movementUsed > allowance) {
      // Returning here skips the disorder reduction below.
      return allowance + general.cavalryChargeMultiple;
    }
  }
  // An allowance of 1 is left alone, since the default 1/2 would truncate it to 0. Multiplying
  // before dividing matters in integers: 7 * 1 / 2 is 3, but 1 / 2 taken first is 0.
  if ((asDisordered || unit.Has(kDisordered)) && combatUnit && allowance > 1) {
    allowance = allowance * movement.disorderNumerator / movement.disorderDenominator;
  }
  return allowance;
}

bool PdtTable::IsSiegeScenario() const { return engineVariant == kSiegeEngineVariant && siege.active != 0; }

bool PdtTable::HasMarchThresholds() const {
  // Reset stores any count it is given, so the clamp keeps the loop inside the per-nation arrays.
  const int count = std::clamp(nationCount, 0, kMaxNations);
  int sum = 0;
  for (int nation = 0; nation < count; ++nation) {
    sum += marchModifiers.cavalryThreshold[nation] + marchModifiers.infantryThreshold[nation];
  }
  return sum != 0;
}

const WeatherPeriod* PdtTable::WeatherAt(int index) const {
  // Index 1 is weather[0]. The pointer goes stale once the list is refilled.
  return index >= 1 && index <= static_cast<int>(weather.size()) ? &weather[index - 1] : nullptr;
}

template <class Value>
Value PdtTable::WeatherField(int index, Value WeatherPeriod::*field, Value none) const {
  const WeatherPeriod* period = WeatherAt(index);
  return period ? period->*field : none;
}

int PdtTable::WeatherMoveCost(int index) const { return WeatherField(index, &WeatherPeriod::moveCost, 100); }

int PdtTable::WeatherArtilleryFire(int index) const { return WeatherField(index, &WeatherPeriod::artilleryFire, 100); }

int PdtTable::WeatherFire(int index) const { return WeatherField(index, &WeatherPeriod::fire, 100); }

int PdtTable::WeatherAttackMod(int index) const { return WeatherField(index, &WeatherPeriod::attack, 0); }

int PdtTable::WeatherChance(int index) const {
  return index == kNoWeatherPeriod ? 100 : WeatherField(index, &WeatherPeriod::chance, 0);
}

int PdtTable::WeatherVisibility(int index) const { return WeatherField(index, &WeatherPeriod::visibility, 0); }

bool PdtTable::WeatherHasFlag(std::uint32_t flag, int index) const {
  // The default is 0u because the field and the default must deduce the same Value type. A flag
  // argument with several bits matches if one of them is set.
  return (WeatherField(index, &WeatherPeriod::flags, 0u) & flag) != 0;
}

CharString PdtTable::WeatherName(int index) const { return WeatherField(index, &WeatherPeriod::name, CharString()); }

GameDateTime PdtTable::WeatherStart(int index) const {
  return WeatherField(index, &WeatherPeriod::start, GameDateTime());
}

// Each entry fills one line: its marker, its values and its name up to the line end.
bool PdtTable::ReadWeatherPeriods(std::istream& in, std::string* why) {
  weather.clear();
  std::string line;
  while (std::getline(in, line)) {
    // getline drops the line end, so it is put back for the name that runs up to it. A stream per
    // line keeps a short entry from taking values out of the next one.
    std::istringstream entry(line + '\n');
    int marker = 0;
    if (!(entry >> marker)) return false;
    if (marker != 1) return true;
    WeatherPeriod period;
    if (!period.Read(entry, fileVersion, why)) return false;
    weather.push_back(period);
  }
  // The input ended before an end marker, which counts as a failure even if every entry was read.
  return false;
}
