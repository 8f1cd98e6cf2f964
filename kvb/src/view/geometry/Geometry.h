#pragma once

#include <array>
#include <vector>

#include "kvb/src/Units/map/DirectionSet.h"
#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/view/geometry/MapPoint.h"
#include "kvb/src/view/geometry/ZoomLevel.h"
#include "kvb/src/view/geometry/ZoomMetrics.h"

class HexGrid;

// The hexes to draw for a pixel rectangle: a block of columns and rows on the map.
struct HexRange {
  int firstColumn = 0;
  int firstRow = 0;
  int columns = 0;
  int rows = 0;

  bool operator==(const HexRange&) const = default;
};

// The upper edges of one hex as a polyline, with the edges that separate it from a hex of
// another elevation flagged (the contour layer draws only those).
struct HexGridOutlinePath {
  std::array<MapPoint, 7> points{};
  std::array<bool, 7> drawn{};  // drawn[i]: the segment from point i to point i + 1 is a contour
  int count = 0;
};

// The bottom edge of a hex; only some hexes draw it (see Geometry::HexBottomEdge).
struct HexBottomEdgePath {
  std::array<MapPoint, 2> points{};
  bool contour = false;  // the hex below is lower: the edge is a contour
  bool drawn = false;    // the hex itself draws the edge (map border, or raised over the hex below)
};

// Where every hex of the map lies in map pixels at the current zoom, and the reverse.
// Hexes are flat-topped; even columns lie half a row lower than odd ones; in the 3D zooms
// each hex is raised by its elevation. The grid is read, never owned.
class Geometry {
public:
  explicit Geometry(const HexGrid* map);

  const HexGrid* Map() const { return map_; }
  void SetMap(const HexGrid* map) { map_ = map; }
  int Zoom() const { return zoom_; }
  void SetZoom(int zoom) { zoom_ = zoom; }
  bool Is3D() const { return Is3DZoom(zoom_); }

  const ZoomMetrics& Metrics() const { return MetricsOfZoom(zoom_); }
  int HexHeight() const { return Metrics().hexHeight; }
  int HalfHexHeight() const { return Metrics().halfHexHeight; }
  int HexInset() const { return Metrics().hexInset; }
  int ColumnPitch() const { return Metrics().columnPitch; }
  int HalfColumnPitch() const { return Metrics().halfColumnPitch; }
  int ElevationStep() const { return Metrics().elevationStep; }
  int ElevationShiftX() const { return Metrics().elevationShiftX; }
  int ElevationShiftY() const { return Metrics().elevationShiftY; }

  // Room above the first row: half a hex, and in 3D the rise of the highest hex.
  int TopMargin() const;
  int HexX(int x, int y) const;
  int HexY(int x, int y) const;
  // Positions between hexes, for place labels.
  int HexXAt(double column) const;
  int HexTopAt(double column, double row) const;
  int MapPixelWidth() const;
  int MapPixelHeight() const;

  // The hex under a map pixel; a pixel off the map gives the nearest edge hex.
  HexCoor PixelToHex(int px, int py) const;
  HexRange VisibleHexRange(int left, int top, int width, int height) const;

  std::array<MapPoint, 7> HexOutline(int x, int y) const;
  std::array<MapPoint, 9> HexPrismOutline(int x, int y) const;
  HexGridOutlinePath HexGridOutline(int x, int y) const;
  HexBottomEdgePath HexBottomEdge(int x, int y) const;

  // Anchor points of the 3D zooms (zoom 3 and 4 only).
  std::array<MapPoint, 6> SideAnchors3D(int x, int y) const;
  std::array<MapPoint, 6> WideSideAnchors3D(int x, int y) const;
  std::array<MapPoint, 6> RotatedSideAnchors3D(int x, int y) const;
  std::array<MapPoint, 10> MarkAnchors3D(int x, int y) const;

  // An art variant 0 .. n - 1 that depends only on the hex and the map's variant offsets.
  int HexVariant(int x, int y, int n) const;
  // The sides carrying Path, Road, Pike or Rail.
  DirectionSet RoadSides(int x, int y) const;
  int VillageVariant(int x, int y) const;
  int OrchardVariant(int x, int y) const;
  int ForestVariant(int x, int y) const;

private:
  int Elevation(int x, int y) const;
  // The elevation of the neighbour in the direction, or nothing when it lies off the map.
  bool NeighborElevation(int direction, int x, int y, int& elevation) const;
  bool IsContour(int direction, int x, int y, int elevation) const;
  int RoadCrossedVariant(int x, int y, const std::vector<int>* table) const;

  const HexGrid* map_;
  int zoom_ = kZoom2DOut;
};

// The position of a side set in the order the road and watercourse sheets lay out their
// cells; 63 for a set that is not listed (the empty set).
int DirectionSetOrder(DirectionSet set);
// The sheet tile of hexside piece 0 to 26 (three tiles a row).
int HexsideTile(int piece);
