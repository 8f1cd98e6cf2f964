#pragma once

#include "kvb/src/view/terrain/SpriteCanvas.h"
#include "kvb/src/view/window/MapSprites.h"

class wxDC;

// Draws the cells the terrain layers choose into a device context at the view's zoom.
class DcSpriteCanvas : public SpriteCanvas {
public:
  DcSpriteCanvas(wxDC& dc, const MapSprites& sprites) : dc_(dc), sprites_(sprites) {}

  void Draw(const SpriteCell& cell) override {
    sprites_.Draw(dc_, cell.family, cell.centre.x, cell.centre.y, cell.width, cell.height, cell.sourceX, cell.sourceY);
  }

private:
  wxDC& dc_;
  const MapSprites& sprites_;
};
