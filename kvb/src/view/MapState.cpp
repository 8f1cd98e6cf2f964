#include "kvb/src/view/MapState.h"

MapState::MapState(const HexGrid* map) : Geometry(map) {}

void SelectNumberOverlay(MapState& state, NumberOverlay overlay) {
  bool* flags[] = {&state.showElevations, &state.showCoordinates, &state.showCombatModifiers,
                   &state.showUnitStrengths};
  const int chosen = static_cast<int>(overlay);
  const bool on = !*flags[chosen];
  for (bool* flag : flags) *flag = false;
  *flags[chosen] = on;
}
