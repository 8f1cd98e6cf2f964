#pragma once

#include "kvb/src/view/geometry/MapPoint.h"

class Geometry;

// The boxes, in map pixels, that a raised hex's drawing is clipped to before the higher
// hexes in front of it are cut away; each reaches a column either side of the hex's centre.
// The terrain and the current-hex outline reach a row above the centre and two below.
MapRect TerrainClipBox3D(const Geometry& geometry, int x, int y);
// What stands on the hex (bases and figures with their flags) reaches two rows above the
// centre, where tall figures and those on a wall end, and one below.
MapRect FigureClipBox3D(const Geometry& geometry, int x, int y);
