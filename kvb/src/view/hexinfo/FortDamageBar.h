#pragma once

#include <string>

#include "kvb/src/view/RgbColour.h"

// How much of a fort structure still stands, as a player whose side may not read its exact
// value sees it: a bar of four marks by the fraction of the maximum left, readable only
// from a unit of the besieging side close enough; otherwise "??" in light colour.
struct FortBar {
  std::string text;
  RgbColour colour;

  bool operator==(const FortBar&) const = default;
};

// `distance` is to the nearest visible besieger (0 or less: none); `largeScale` is the
// scenario's scale switch, which lets the bar be read from further off.
FortBar FortDamageBar(int value, int maximum, int distance, bool largeScale);

// The structures' largest values: towers 400, gates 250, walls 300.
inline constexpr int kTowerMaximum = 400;
inline constexpr int kGateMaximum = 250;
inline constexpr int kWallMaximum = 300;
