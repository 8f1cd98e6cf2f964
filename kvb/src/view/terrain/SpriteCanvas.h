#pragma once

#include "kvb/src/view/geometry/MapPoint.h"

class MapState;

// One cell of a terrain sheet to draw: the family (its first slot), the map pixel the cell
// is centred on, and the cell's size and position on the "100" sheet. The zoom picks the
// sheet and scales the cell when it is drawn.
struct SpriteCell {
  int family = 0;
  MapPoint centre;
  int width = 0;
  int height = 0;
  int sourceX = 0;
  int sourceY = 0;

  bool operator==(const SpriteCell&) const = default;
};

// Where the terrain layers put the cells they choose: the map view draws them, tests
// record them.
class SpriteCanvas {
public:
  virtual ~SpriteCanvas() = default;
  virtual void Draw(const SpriteCell& cell) = 0;
};

// A cell centred on the hex's centre.
SpriteCell HexCell(const MapState& state, int x, int y, int family, int width, int height, int sourceX, int sourceY);
