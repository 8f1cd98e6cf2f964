#pragma once

#include "kvb/src/view/geometry/MapPoint.h"

// Where one cell of a terrain sheet goes at a zoom. Layers give cells at the "100" scale;
// the zoom picks the family member and scales the cell:
//   zooms 0 and 3: the "50" sheet, sizes and source halved;
//   zoom 2: the "200" sheet, doubled, or the "100" cell stretched to twice its size when the
//           family has no "200" sheet;
//   zooms 1 and 4 (and unknown zooms): the "100" sheet as it is.
struct SpritePlacement {
  int member = 0;  // 0 the "100" sheet, 1 the "50" sheet, 2 the "200" sheet
  MapRect destination;
  MapRect source;
};

SpritePlacement PlaceSprite(int zoom, bool hasLargeSheet, int centreX, int centreY, int width, int height,
                            int sourceX, int sourceY);

// A pixel offset given at the "100" scale, at the zoom: halved in zooms 0 and 3, doubled in 2.
int ZoomScale(int zoom, int n);

// Bridge sprites: 16, 32, 64 (32 without the "200" sheet), 68, 136 wide and 16, 32, 64, 39,
// 78 high for zooms 0 to 4; 32 for an unknown zoom.
int BridgeWidth(int zoom, bool hasLargeSheet);
int BridgeHeight(int zoom, bool hasLargeSheet);
// The square cell of the symbol sheets: 32, 32, 64, 96, 192; 0 for an unknown zoom.
int SymbolCellSize(int zoom);
// The top-left of a symbol cell; symbol sheets have twelve cells a row.
MapPoint SymbolCellOrigin(int zoom, int index);
