/*
 * Tests ground, then weather, then month, and the first match wins: frozen ground under snow in
 * October gives the frozen season.
 */
#include "kvb/src/view/art/GameSeason.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr int kFirstAutumnMonth = 9;
constexpr int kLastAutumnMonth = 11;

bool SpeaksOfSnow(std::string_view weatherName) {
  constexpr std::string_view kSnow = "snow";
  const auto found = std::search(weatherName.begin(), weatherName.end(), kSnow.begin(), kSnow.end(), [](char a, char b) {
    // Only the weather name is lowered, so kSnow itself must stay in lower case.
    return std::tolower(static_cast<unsigned char>(a)) == b;
  });
  return found != weatherName.end();
}

}  // namespace

int GameSeason(int groundState, std::string_view weatherName, int month) {
  if (IsFrozenGround(groundState)) return kFrozenSeason;
  if (SpeaksOfSnow(weatherName)) return kSnowSeason;
  if (month >= kFirstAutumnMonth && month <= kLastAutumnMonth) return kAutumnSeason;
  return kNoSeason;
}
