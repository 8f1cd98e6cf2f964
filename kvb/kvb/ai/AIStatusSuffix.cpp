/*
 * Builds the status line's addition from the step loop's state, joining the parts that apply in a
 * fixed order.
 */
#include "kvb/kvb/ai/AIStatusSuffix.h"

namespace {

const char* SpeedName(int speed) {
  switch (speed) {
    case 0: return "Top";
    case 500: return "Fast";
    case 1000: return "Medium";
    case 2000: return "Slow";
    // A speed without a name, such as 750, adds no speed part.
    default: return nullptr;
  }
}

}  // namespace

std::string AIStatusSuffix(const AIStatusState& state) {
  if (state.manualSide && !state.activated && !state.pbemAITurn) return {};
  std::string suffix;
  if (state.manualSide) suffix += " (A/I Control)";
  if (state.onMapResults && state.paused) suffix += " (Paused)";
  if (const char* name = SpeedName(state.speed)) suffix += std::string(" (Speed: ") + name + ")";
  return suffix;
}
