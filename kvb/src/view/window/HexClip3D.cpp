/*
 * Builds a hex's clip by starting from its box and subtracting the prism outline of each higher
 * neighbour in front, every point shifted by origin.
 */
#include "kvb/src/view/window/HexClip3D.h"

#include <array>

#include "kvb/src/Units/map/HexGrid.h"
#include "kvb/src/view/geometry/Geometry.h"

wxRegion HexClipRegion3D(const Geometry& geometry, MapPoint origin, const MapRect& box, int x, int y) {
  const auto device = [origin](MapPoint point) { return wxPoint(point.x + origin.x, point.y + origin.y); };
  wxRegion region(wxRect(device({box.left, box.top}), device({box.right, box.bottom})));
  const HexGrid& map = *geometry.Map();
  for (HexDirection side : {HexDirection::DownLeft, HexDirection::Down, HexDirection::DownRight}) {
    HexCoor front;
    // Only a strictly higher neighbour cuts: at level 2, one at level 3 does, one at level 2 or
    // off the map does not.
    if (!map.Neighbor(side, x, y, front) || map.ElevationLevel(front.x, front.y) <= map.ElevationLevel(x, y)) continue;
    const auto prism = geometry.HexPrismOutline(front.x, front.y);
    std::array<wxPoint, std::tuple_size_v<decltype(prism)>> points;
    for (std::size_t i = 0; i < prism.size(); ++i) points[i] = device(prism[i]);
    region.Subtract(wxRegion(points.size(), points.data()));
  }
  return region;
}
