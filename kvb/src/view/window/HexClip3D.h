#pragma once

#include <wx/region.h>

class Geometry;
class wxDC;

// The clip of one raised hex in device pixels: a box from a column left to a column right
// and from a row above to two rows below its centre, less the skirts of the higher hexes in
// front of it (Down-Left, Down, Down-Right), which hide its lower part.
wxRegion HexClipRegion3D(const Geometry& geometry, const wxDC& dc, int x, int y);
