#pragma once

#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/Units/map/HexDirection.h"
#include "kvb/src/Units/map/HexsideFeature.h"
#include "kvb/src/view/geometry/Geometry.h"

class HexGrid;
class MapState;
class TerrainCanvas3D;

// The terrain of the raised 3D zooms. Hexes overlap their neighbours, so each hex is drawn
// whole (ground, roads, slopes, watercourses, outline, hexside features, terrain feature)
// and the hexes go from back to front. Where a slope rises to a higher hex behind, that
// hex's upper parts are drawn again over the slope.
class Terrain3DDrawer {
public:
  // Which hexside features one call draws.
  enum class Sides { Upper, Lower, DownOnly };

  // Sheet rows of the road villages: a block of their own below the plain villages, so that
  // a plain village keeps its twelve variants and a crossed one its roads.
  static constexpr int kRoadVillageBaseRow = 4;

  Terrain3DDrawer(const MapState& state, int season, TerrainCanvas3D& canvas);

  void DrawHexes(const HexRange& range) const;
  void DrawHex(int x, int y) const;
  // The hex's terrain feature alone: trees, houses or crops.
  void DrawFeatures(int x, int y) const;

private:
  int Z(int n) const;
  int GroundOffset() const;
  void DrawGround(int x, int y) const;
  void DrawWater(int x, int y) const;
  void DrawFords(int x, int y) const;
  void DrawShore(int x, int y) const;
  void DrawOutline(int x, int y) const;
  void DrawRoadFeature(int x, int y) const;
  void DrawRoads(int x, int y, int pass) const;
  void DrawRoadFamily(int x, int y, HexsideFeature first, HexsideFeature second, int family) const;
  void DrawWatercourse(int x, int y, HexsideFeature feature, HexsideFeature companion, int family, int pass) const;

  // Terrain3DSides.cpp: what stands on and between the sides.
  void DrawSlopes(int x, int y, bool withUpSide) const;
  MapPoint SlopeCentre(int x, int y, HexDirection side) const;
  void RedrawOverSlope(HexCoor higher, HexDirection side) const;
  void DrawSlopeRoads(int x, int y) const;
  void DrawHexsides(int x, int y, Sides sides) const;
  void DrawHexsideFeature(int x, int y, HexsideFeature feature, int row, Sides sides) const;
  void DrawBridges(int x, int y) const;

  const MapState& state_;
  const HexGrid& map_;
  int season_;
  TerrainCanvas3D& canvas_;
};
