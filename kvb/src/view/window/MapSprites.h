#pragma once

#include "kvb/src/view/art/SpritePlacement.h"

class MapArtSet;
class MapState;
class SheetImage;
class wxDC;

// Draws cells of the terrain sheets at the view's zoom. Layers give a family (its first
// slot) and a cell on the "100" scale; the zoom picks the sheet and the size.
class MapSprites {
public:
  // The sheet a cell comes from (null when it is missing) and where the cell goes.
  struct Placed {
    SheetImage* sheet = nullptr;
    SpritePlacement placement;
  };

  MapSprites(const MapState& state, const MapArtSet& art) : state_(state), art_(art) {}

  // Centres the cell on the map pixel (centreX, centreY). A missing sheet draws nothing.
  void Draw(wxDC& dc, int family, int centreX, int centreY, int width, int height, int sourceX, int sourceY) const;
  Placed Place(int family, int centreX, int centreY, int width, int height, int sourceX, int sourceY) const;

private:
  const MapState& state_;
  const MapArtSet& art_;
};
