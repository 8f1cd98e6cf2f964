/*
 * Measures whole columns and rows out from a hex's centre pixel to get its 3D clip boxes; terrain
 * and figures share one helper and differ only in the row counts they pass.
 */
#include "kvb/src/view/geometry/HexClipBox3D.h"

#include "kvb/src/view/geometry/Geometry.h"

namespace {

MapRect ClipBox(const Geometry& geometry, int x, int y, int rowsAbove, int rowsBelow) {
  const int cx = geometry.HexX(x, y);
  const int cy = geometry.HexY(x, y);
  return {cx - geometry.ColumnPitch(), cy - rowsAbove * geometry.HexHeight(), cx + geometry.ColumnPitch(),
          cy + rowsBelow * geometry.HexHeight()};
}

}  // namespace

MapRect TerrainClipBox3D(const Geometry& geometry, int x, int y) { return ClipBox(geometry, x, y, 1, 2); }

MapRect FigureClipBox3D(const Geometry& geometry, int x, int y) { return ClipBox(geometry, x, y, 2, 1); }
