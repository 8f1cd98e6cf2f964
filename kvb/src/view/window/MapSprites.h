#pragma once

class MapArtSet;
class MapState;
class wxDC;

// Draws cells of the terrain sheets at the view's zoom. Layers give a family (its first
// slot) and a cell on the "100" scale; the zoom picks the sheet and the size.
class MapSprites {
public:
  MapSprites(const MapState& state, const MapArtSet& art) : state_(state), art_(art) {}

  // Centres the cell on the map pixel (centreX, centreY). A missing sheet draws nothing.
  void Draw(wxDC& dc, int family, int centreX, int centreY, int width, int height, int sourceX, int sourceY) const;

private:
  const MapState& state_;
  const MapArtSet& art_;
};
