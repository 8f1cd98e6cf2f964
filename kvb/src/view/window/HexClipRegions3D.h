#pragma once

#include <cstddef>
#include <map>
#include <tuple>

#include <wx/region.h>

#include "kvb/src/view/geometry/MapPoint.h"

class Geometry;
class HexGrid;
class wxDC;

// The clips of the raised hexes (HexClipRegion3D) made once per hex and box for the zoom and
// map, in map pixels, and moved to a context's device pixels when used: a region cut by
// polygons is costly to make, and the unit and terrain layers ask for the same ones at
// every redraw.
class HexClipRegions3D {
public:
  static constexpr std::size_t kMaxRegions = 16384;

  wxRegion Region(const Geometry& geometry, const wxDC& dc, const MapRect& box, int x, int y);
  // The same in map pixels (a copy: the region shares its data, and a later call may clear
  // the ones kept).
  wxRegion Region(const Geometry& geometry, const MapRect& box, int x, int y);
  // The map's cells changed: the elevations the clips follow may be others.
  void Clear() { regions_.clear(); }

private:
  using Key = std::tuple<int, int, int, int, int, int>;  // the hex, then the box

  std::map<Key, wxRegion> regions_;
  const HexGrid* map_ = nullptr;
  int zoom_ = -1;
};
