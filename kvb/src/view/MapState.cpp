#include "kvb/src/view/MapState.h"

#include <array>

MapState::MapState(const HexGrid* map) : Geometry(map) {}

namespace {

// The four flags in the order of NumberOverlay; the const and the mutable state share it.
template <class State>
auto NumberOverlayFlags(State& state) {
  return std::array{&state.showElevations, &state.showCoordinates, &state.showCombatModifiers,
                    &state.showUnitStrengths};
}

}  // namespace

void SelectNumberOverlay(MapState& state, NumberOverlay overlay) {
  const auto flags = NumberOverlayFlags(state);
  const int chosen = static_cast<int>(overlay);
  const bool on = !*flags[chosen];
  for (bool* flag : flags) *flag = false;
  *flags[chosen] = on;
}

bool IsNumberOverlayShown(const MapState& state, NumberOverlay overlay) {
  return *NumberOverlayFlags(state)[static_cast<int>(overlay)];
}
