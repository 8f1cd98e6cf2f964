#pragma once

#include <array>
#include <iosfwd>
#include <string>

// The computer opponent's tuning values, AI parameter 0 to 26: distances in hexes,
// percentages and one switch. The names are those the program reads; the gaps are values
// the file carries that nothing uses. A scaled distance is read through ScaleDistance.
enum AiParameter : int {
  kAiProximityRange = 2,          // scaled: how far the proximity grids reach from the enemy
  kAiAreaDistanceCap = 3,         // scaled: cap of the enemy distances over an order's area
  kAiBaseRange = 6,               // scaled
  kAiSkipFirePercent = 7,         // fire strength below which a division's sub-order is skipped
  kAiWagonStandOff = 8,           // hexes a wagon keeps from its target; not scaled
  kAiSpentMountedPercent = 9,     // fire strength below which cavalry or horse artillery is spent
  kAiSpentPercent = 10,           // the same for the others
  kAiSpentGunsPercent = 11,       // the same for guns
  kAiFormationRange = 14,         // scaled
  kAiChargeRange = 15,            // scaled
  kAiCloseFormationRange = 17,    // scaled
  kAiDistanceLimit1 = 18,         // scaled; + side
  kAiDistanceLimit2 = 20,         // scaled; + side
  kAiDistanceLimit3 = 22,         // scaled; + side
  kAiFormationSwitch = 24,        // 0 or 1
  kAiPercentLimit1 = 25,
  kAiPercentLimit2 = 26,
};
inline constexpr int kAiParameterCount = 27;
// The largest percentage parameter, and the cap of the posture-raised percentages.
inline constexpr int kFullPercentage = 100;

// The proximity grids keep the proximity range less the steps to the enemy in a signed
// byte, so the file may give the range at most half of that: doubled, it still fits.
inline constexpr int kMaxProximityGridValue = 127;  // the largest signed byte
inline constexpr int kMaxProximityRange = kMaxProximityGridValue / 2;
static_assert(2 * kMaxProximityRange <= kMaxProximityGridValue);

// Where the title's values are, relative to the game home.
inline constexpr const char* kAiParametersFile = "Data/main.ai";

// A distance in hexes as the scenario measures it: doubled on large-scale maps (scale
// switch 1) unless the scenario is a siege.
int ScaleDistance(int distance, int scaleSwitch, bool siegeScenario);

// The block of AI parameters, each always within its range (see the table in the source).
class AiParameters {
public:
  // The built-in defaults.
  AiParameters();
  // The defaults, then the values of "Data/main.ai" over them when the file is there.
  // What was wrong with the file goes to the error log; nothing stops the program.
  static AiParameters FromDataFile();

  int operator[](int index) const;
  // False, keeping the value, for a value outside the parameter's range.
  bool Set(int index, int value);

  // Reads values separated by any white space over these, in the file's order: 25 values,
  // then parameters 22 and 23 when the text has them. The first value that is not a whole number in
  // its range ends the reading: it and the values after it keep what they were. Returns
  // what was wrong, naming the file, the line and the value; empty when nothing was.
  std::string Read(std::istream& in, const std::string& fileName);

private:
  std::array<int, kAiParameterCount> values_;
};
