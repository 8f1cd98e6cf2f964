#pragma once

#include <string>

#include "kvb/src/Units/state/GameDateTime.h"

class Changes;
class PdtTable;

// The weather forecast's text: the current weather ("Clear" for index 0, else the name of
// that period, the periods counted from 1), a blank line, and the forecast: "Unchanged"
// past the last period, else the first later period that starts after the time, with its
// chance as a percentage or, when the chance is to be given in words, as "Low", "Medium"
// or "High" probability; nothing when no later period starts after the time.
std::string WeatherForecastText(const PdtTable& table, int currentIndex, const GameDateTime& now, bool chanceInWords);

// The forecast for the game: the chance goes in words when the side that is not phasing is
// a computer playing with fog of war.
std::string WeatherForecastText(const Changes& game);

// "Background music playing is: " and the track's name without its extension, or "No
// background music is playing".
std::string MusicNameText(const std::string& track);
