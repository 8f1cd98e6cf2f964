#pragma once

#include "kvb/src/view/geometry/MapPoint.h"

// The jump dialog's window size for a map of columns x rows hexes: 800 pixels wide in the
// map's proportions, at most 600 high, and smaller for small maps.
struct JumpDialogSize {
  int width = 0;
  int height = 0;

  bool operator==(const JumpDialogSize&) const = default;
};
JumpDialogSize JumpDialogSizeFor(int columns, int rows);

// The map pixel (at the view's zoom) under a point of the dialog's client area of
// clientWidth x clientHeight, for a map picture of mapWidth x mapHeight pixels.
MapPoint JumpTarget(int x, int y, int clientWidth, int clientHeight, int mapWidth, int mapHeight);
