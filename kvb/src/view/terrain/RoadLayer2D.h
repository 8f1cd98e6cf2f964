#pragma once

#include "kvb/src/Units/map/HexsideFeature.h"

class MapState;
class SpriteCanvas;

// One road family of the hex from its sheet, in the cell RoadFamilyCell chooses: `first`
// with `second` joining when `first` is the lower class (a pike shows only its own sides).
void DrawRoadFamily2D(const MapState& state, int x, int y, HexsideFeature first, HexsideFeature second, int family,
                      SpriteCanvas& canvas);

// Paths (not on water, where they are fords), roads, rails and pikes, in that order.
void DrawRoads2D(const MapState& state, int x, int y, SpriteCanvas& canvas);
