#pragma once

#include "kvb/src/view/units3d/UnitCanvas3D.h"
#include "kvb/src/view/window/units/DcUnitCanvas.h"

class MapDraw;
class UnitArtSet3D;
class wxDC;

// Draws what the 3D unit layer chooses into the view's device context: cells of the 3D
// unit sheets of the zoom, the 3D bridges, colour patches and value boxes, the raised
// hexes' clips, and the terrain features and night shades of the hexes drawn again.
class DcUnitCanvas3D : public UnitCanvas3D {
public:
  DcUnitCanvas3D(wxDC& dc, MapDraw& view, const UnitArtSet3D& art, DcUnitCanvas& flat, const MapRect& area)
      : dc_(dc), view_(view), art_(art), flat_(flat), area_(area) {}

  void DrawCell(const Cell3D& cell) override;
  void DrawMapArtCell(int slot, const MapRect& destination, const MapRect& source) override;
  void FillPatch(const MapRect& patch, RgbColour colour) override;
  void FramePatch(const MapRect& patch) override;
  void DrawObjectiveBox(const MapRect& box, const std::string& text, bool bold) override;
  void PushHexClip(const MapRect& box, int x, int y) override;
  void PopClip() override;
  void DrawTerrainFeature(int x, int y) override;
  void DrawNightShade(int x, int y, int kind) override;

private:
  wxDC& dc_;
  MapDraw& view_;
  const UnitArtSet3D& art_;
  DcUnitCanvas& flat_;  // the pieces drawn alike in 2D and 3D
  MapRect area_;
};
