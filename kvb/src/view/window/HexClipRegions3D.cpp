/*
 * Looks a clip up by hex and box, and builds it on the first request; a new map, a new zoom or a
 * full store empties everything first.
 */
#include "kvb/src/view/window/HexClipRegions3D.h"

#include <wx/dc.h>

#include "kvb/src/view/geometry/Geometry.h"
#include "kvb/src/view/window/HexClip3D.h"

wxRegion HexClipRegions3D::Region(const Geometry& geometry, const wxDC& dc, const MapRect& box, int x, int y) {
  wxRegion region = Region(geometry, box, x, y);
  // Only this copy moves; the kept region stays in map pixels, whatever the context's scroll
  // position.
  region.Offset(dc.LogicalToDeviceX(0), dc.LogicalToDeviceY(0));
  return region;
}

wxRegion HexClipRegions3D::Region(const Geometry& geometry, const MapRect& box, int x, int y) {
  if (geometry.Map() != map_ || geometry.Zoom() != zoom_ || regions_.size() >= kMaxRegions) {
    regions_.clear();
    map_ = geometry.Map();
    zoom_ = geometry.Zoom();
  }
  const Key key{x, y, box.left, box.top, box.right, box.bottom};
  auto found = regions_.find(key);
  if (found == regions_.end()) found = regions_.emplace(key, HexClipRegion3D(geometry, {0, 0}, box, x, y)).first;
  return found->second;
}
