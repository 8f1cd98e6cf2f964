/*
 * Builds a sprite cell whose centre is the hex's pixel position in the map state.
 */
#include "kvb/src/view/terrain/SpriteCanvas.h"

#include "kvb/src/view/MapState.h"

SpriteCell HexCell(const MapState& state, int x, int y, int family, int width, int height, int sourceX, int sourceY) {
  return {family, {state.HexX(x, y), state.HexY(x, y)}, width, height, sourceX, sourceY};
}
