#pragma once

#include <optional>
#include <vector>

#include "kvb/src/Units/map/DirectionSet.h"

class MapState;
class SpriteCanvas;

// A hexside feature shared by two hexes is drawn by the hex that owns the side: its own
// sides are Up, Up-Right and Down-Right, the other three belong to the neighbours. The
// cell column of the own sides a set holds (Up 1, Up-Right 2, Down-Right 4, less one);
// nothing when the set holds none of them.
std::optional<int> OwnSidesColumn(DirectionSet sides);
// The cell columns of every side the set holds (the side's direction index), Up first.
std::vector<int> EverySideColumns(DirectionSet sides);

// Watercourses, barriers and works along the sides of the hex, then its bridges. Streams,
// creeks and fences are drawn on the own sides; embankments and forts, which belong to
// the hex they are set on, and walls, hedges, high ground and gates on every side that
// holds them (a side recorded on both hexes is drawn twice at the same place).
void DrawHexsides2D(const MapState& state, int x, int y, SpriteCanvas& canvas);

// Bridges on the own sides: where a pike crosses a stream, and where a path or road, a
// pike or a rail crosses a creek, one bridge each. Other roads ford streams.
void DrawBridges2D(const MapState& state, int x, int y, SpriteCanvas& canvas);
