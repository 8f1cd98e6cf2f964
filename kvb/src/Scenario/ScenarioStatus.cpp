// The status line's part of the scenario layer: the time of day, how far one can see and
// what the weather does, and the scenario's name.
#include <sstream>

#include "kvb/src/Scenario/Scenario.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/Units/tables/WeatherPeriod.h"

CharString Scenario::StatusText(CharString& text) {
  Isolation::StatusText(text);
  std::ostringstream line;
  line << text << ", ";
  if (IsDawn()) {
    line << "Dawn";
  } else if (IsDusk()) {
    line << "Dusk";
  } else if (IsFullDaylight()) {
    line << "Day";
  } else {
    line << "Night";
  }
  const int visibility = MaximumVisibility();
  line << " (Visibility: " << visibility << ' ' << (visibility == 1 ? "hex" : "hexes") << ')';
  if (weatherPeriod != kNoWeatherPeriod) {
    const PdtTable& table = *GetPdtTable();
    line << ", " << table.WeatherName(weatherPeriod) << " (Move Cost: " << table.WeatherMoveCost(weatherPeriod)
         << "%, Art. Fire: " << table.WeatherArtilleryFire(weatherPeriod)
         << "%, Non Art. Fire: " << table.WeatherFire(weatherPeriod)
         << "%, Attack Mod: " << table.WeatherAttackMod(weatherPeriod) << '%'
         << (table.WeatherHasFlag(kWeatherNoCharges, weatherPeriod) ? ", No Charges allowed)" : ")");
  }
  text = CharString(line);
  return text;
}

CharString Scenario::ScenarioName() const { return title.Length() == 0 ? GetPdtTable()->title : title; }
