#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "common/addons/CharString.h"
#include "kvb/src/Units/state/GameDateTime.h"

// Weather flag bits.
inline constexpr std::uint32_t kWeatherNoCharges = 1;
inline constexpr std::uint32_t kWeatherNoArcherStakes = 2;

// One entry of a scenario's weather list.
struct WeatherPeriod {
  GameDateTime start;      // from when the weather may take effect
  int chance = 0;          // percent chance that it takes effect once its start is reached
  int visibility = 100;    // visibility limit in hexes, 0 for none
  int moveCost = 100;      // percent
  int artilleryFire = 100; // percent
  int fire = 100;          // non-artillery fire, percent
  int attack = 100;        // added to the melee modifiers, percent
  std::uint32_t flags = 0;
  CharString name;

  // The text form, blank-separated: start, chance, visibility, move cost, artillery fire,
  // fire (from file version 7 on), attack, flags, one blank and the name up to the line end.
  // True when nothing failed; a start off the calendar fails it, and why (when given)
  // then says what is wrong with it.
  bool Read(std::istream& in, int fileVersion, std::string* why = nullptr);
  // Writes the current form, ending with the line end.
  void Write(std::ostream& out) const;

  friend bool operator==(const WeatherPeriod&, const WeatherPeriod&) = default;
};

// The first file version whose weather entries carry the non-artillery fire value.
inline constexpr int kWeatherFireVersion = 7;
