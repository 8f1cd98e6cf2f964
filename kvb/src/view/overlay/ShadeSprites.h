#pragma once

#include "kvb/src/view/terrain/SpriteCanvas.h"

class MapState;

// The shade cells of the terrain sheets, all in the last row of "2DFeatures" and
// "3DGround": the highlight shade over a hex the highlight leaves unlit, and the night
// shades (cell 3 night, 4 dawn, 5 dusk), placed on the hex at the view's zoom.
SpriteCell HighlightShadeSprite(const MapState& state, int x, int y);
SpriteCell NightShadeSprite(const MapState& state, int x, int y, int shade);
