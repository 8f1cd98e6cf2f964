/*
 * Keeps the parameter table's defaults and answers questions about weather and march rules. The
 * weather getters rely on WeatherField, so a period number that has no entry gets a fixed fallback
 * instead of an invalid access. ReadWeatherPeriods fills the list they look in.
 */
#include "kvb/src/Units/PdtTable.h"

#include <algorithm>
#include <istream>
#include <sstream>
#include <string>

#include "kvb/src/Units/TitleTable.h"

void PdtTable::Reset(int count) {
  nationCount = count;
  ResetDefaults();
}

void PdtTable::ResetDefaults() {
  // The count is saved first because the assignment below overwrites the whole table.
  const int count = nationCount;
  *this = PdtTable();
  nationCount = count;
}

bool PdtTable::IsSiegeScenario() const { return engineVariant == 1 && siege.active != 0; }

bool PdtTable::HasMarchThresholds() const {
  const int count = std::clamp(nationCount, 0, kMaxNations);
  int sum = 0;
  for (int nation = 0; nation < count; ++nation) {
    sum += marchModifiers.cavalryThreshold[nation] + marchModifiers.infantryThreshold[nation];
  }
  return sum != 0;
}

// Periods are numbered from 1: with three entries, 3 gives the last one, while 0 and 4 give null.
const WeatherPeriod* PdtTable::WeatherAt(int index) const {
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
  // Number 0, which has no entry, counts as certain, unlike other numbers without an entry, which
  // get 0.
  return index == 0 ? 100 : WeatherField(index, &WeatherPeriod::chance, 0);
}

int PdtTable::WeatherVisibility(int index) const { return WeatherField(index, &WeatherPeriod::visibility, 0); }

bool PdtTable::WeatherHasFlag(std::uint32_t flag, int index) const {
  return (WeatherField(index, &WeatherPeriod::flags, 0u) & flag) != 0;
}

CharString PdtTable::WeatherName(int index) const { return WeatherField(index, &WeatherPeriod::name, CharString()); }

GameDateTime PdtTable::WeatherStart(int index) const {
  return WeatherField(index, &WeatherPeriod::start, GameDateTime());
}

// Each entry fills one line: its marker, its values and its name up to the line end.
bool PdtTable::ReadWeatherPeriods(std::istream& in) {
  weather.clear();
  std::string line;
  while (std::getline(in, line)) {
    // getline drops the line break, and it is put back so that the entry still ends with one.
    std::istringstream entry(line + '\n');
    int marker = 0;
    if (!(entry >> marker)) return false;
    // A marker other than 1 ends the list successfully; running out of lines before it is a
    // failure.
    if (marker != 1) return true;
    WeatherPeriod period;
    if (!period.Read(entry, fileVersion)) return false;
    weather.push_back(period);
  }
  return false;
}
