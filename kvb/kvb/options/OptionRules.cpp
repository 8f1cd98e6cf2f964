/*
 * Clamps stored option numbers to their valid ranges; toolbar sizes are also remapped after
 * clamping, so 2 and 9 both give 5, and 150 percent gives 1.0.
 */
#include "kvb/kvb/options/OptionRules.h"

#include <algorithm>

int NormalisedToolBarType(int stored) {
  const int type = std::clamp(stored, 0, 5);
  if (type == 1) return 4;
  if (type == 2) return 5;
  return type;
}

int ClampedToolBarCategory(int stored) { return std::clamp(stored, -1, 6); }
int ClampedChoice(int stored) { return std::clamp(stored, 0, 2); }
int ClampedPanelPosition(int stored) { return std::clamp(stored, 0, 4); }
float VolumeFraction(int percentage) { return static_cast<float>(std::clamp(percentage, 0, 100)) / 100.0f; }
