#pragma once

#include <optional>

#include "kvb/src/Units/map/DirectionSet.h"
#include "kvb/src/Units/map/HexsideFeature.h"

class MapState;
class SpriteCanvas;

// The road-set cell for a class of road joined by another: the sides of `own`, with the
// sides of `joining` added when the hex has any of its own; nothing for an empty set or
// a set the sheets do not lay out.
std::optional<int> RoadSetCell(DirectionSet own, DirectionSet joining);

// One road family of the hex from its sheet: `first` with `second` joining when `first`
// is the lower class (a pike shows only its own sides).
void DrawRoadFamily2D(const MapState& state, int x, int y, HexsideFeature first, HexsideFeature second, int family,
                      SpriteCanvas& canvas);

// Paths (not on water, where they are fords), roads, rails and pikes, in that order.
void DrawRoads2D(const MapState& state, int x, int y, SpriteCanvas& canvas);
