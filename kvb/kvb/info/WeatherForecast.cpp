/*
 * Puts the weather outlook and the name of the current music into words. The overload for a game
 * gathers the period, the date and the choice between words and percentages, and passes them to
 * the one that builds the text.
 */
#include "kvb/kvb/info/WeatherForecast.h"

#include <sstream>

#include "kvb/src/Units/Changes.h"
#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/Units/tables/PdtTable.h"

namespace {

const char* ProbabilityWord(int chance) {
  // Both bounds are inclusive: 33 is "Low", 34 and 66 are "Medium", 67 is "High".
  if (chance <= 33) return "Low";
  if (chance <= 66) return "Medium";
  return "High";
}

}  // namespace

std::string WeatherForecastText(const PdtTable& table, int currentIndex, const GameDateTime& now, bool chanceInWords) {
  std::ostringstream text;
  text << "Current Weather: " << (currentIndex == 0 ? "Clear" : table.WeatherName(currentIndex).c_str());
  text << "\n\nForecast: ";
  const int periods = static_cast<int>(table.weather.size());
  // Periods count from 1, so with three periods index 3 is already the last. An empty table ends
  // here too.
  if (currentIndex >= periods) {
    text << "Unchanged";
    return text.str();
  }
  for (int index = std::max(currentIndex, 0) + 1; index <= periods; ++index) {
    const GameDateTime start = table.WeatherStart(index);
    // A period that starts exactly now is passed over.
    if (!(now < start)) continue;
    const int chance = table.WeatherChance(index);
    if (chanceInWords) {
      text << ProbabilityWord(chance) << " probability";
    } else {
      text << chance << "%";
    }
    text << " change to " << table.WeatherName(index).c_str() << " by " << start.ShortText().c_str();
    break;
  }
  return text.str();
}

std::string WeatherForecastText(const Changes& game) {
  const bool inWords = game.IsAutomaticWithFow(OtherSide(game.turnState.side));
  return WeatherForecastText(*game.GetPdtTable(), game.weatherPeriod, game.turnState.date, inWords);
}

std::string MusicNameText(const std::string& track) {
  constexpr std::size_t kExtensionLength = 4;
  if (track.empty()) return "No background music is playing";
  // Cuts four characters whatever they are: "march.wav" gives "march". The minimum keeps the
  // unsigned subtraction from wrapping on shorter names.
  return "Background music playing is: " + track.substr(0, track.size() - std::min(track.size(), kExtensionLength));
}
