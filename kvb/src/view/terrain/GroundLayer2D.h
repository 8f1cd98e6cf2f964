#pragma once

#include "kvb/src/Units/map/DirectionSet.h"

class MapState;
class SpriteCanvas;

// The ground of a hex: the ground cell of its elevation (with the field furrows on Field),
// or for a water hex the water cell, its fords and its shore.
void DrawGround2D(const MapState& state, int x, int y, SpriteCanvas& canvas);

// Deep or shallow water; then the fords of its paths and roads, except on frozen ground;
// then the shore toward the land around it.
void DrawWater2D(const MapState& state, int x, int y, SpriteCanvas& canvas);

// The neighbours of the hex that lie on the map and are not water.
DirectionSet LandNeighbours(const MapState& state, int x, int y);

void DrawShore2D(const MapState& state, int x, int y, SpriteCanvas& canvas);
