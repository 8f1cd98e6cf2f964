#pragma once

#include <optional>

#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/Units/map/TerrainType.h"
#include "kvb/src/view/geometry/MapPoint.h"

// The whole map shrunk to a picture of width x height pixels (the jump dialog's client
// area) for a map of columns x rows hexes.
struct ReducedMap {
  int width = 0;
  int height = 0;
  int columns = 0;
  int rows = 0;

  // The side of the square blocks the terrain is sampled in: one hex per block.
  static constexpr int kBlock = 4;

  // A hex centre in the picture; even columns lie half a row lower, as on the main map.
  int CentreX(int x) const;
  int CentreY(int x, int y) const;
  // Half a reduced row: streams run along the sides, half a row above or below a centre.
  int HalfRow() const;
  // The hex shown by the block whose top-left corner is (blockX, blockY).
  HexCoor SampledHex(int blockX, int blockY) const;
  // Blocks of every other block column stand two pixels lower, as the columns of hexes do.
  static int BlockDrop(int blockX);
};

// A map pixel of the main view in a picture of width x height, for a map picture of
// mapWidth x mapHeight pixels.
MapPoint ReducedPoint(int px, int py, int width, int height, int mapWidth, int mapHeight);

// Where a block's ground comes from: the middle of the hex's cell in the "50" ground or
// feature sheet, copied 4 x 4 unscaled.
struct ReducedPatch {
  int slot = 0;  // the art slot of the "50" sheet
  int sourceX = 0;
  int sourceY = 0;
  int width = 0;
  int height = 0;

  bool operator==(const ReducedPatch&) const = default;
};
// variant6 and variant12 are the hex's variants of six and twelve; elevationRow its row
// of the ground sheet.
ReducedPatch ReducedGround(TerrainType terrain, int variant6, int variant12, int elevationRow, bool alternativeGround);
// The feature patch drawn over the ground (trees, marsh, houses, furrows); nothing for
// terrains without one.
std::optional<ReducedPatch> ReducedFeature(TerrainType terrain, int variant12);
