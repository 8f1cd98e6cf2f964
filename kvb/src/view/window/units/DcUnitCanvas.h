#pragma once

#include "kvb/src/view/units/UnitCanvas.h"

class MapSprites;
class MapState;
class UnitArtSet;
class wxDC;
class wxFont;

// Draws what the unit layer chooses into a device context: unit cells from the unit sheets
// of the view's zoom and style, bridge cells from the terrain sheets, patches, value boxes
// and labels. The context's pen, brush, font and text colours are put back after each.
class DcUnitCanvas : public UnitCanvas {
public:
  DcUnitCanvas(wxDC& dc, const MapState& state, const MapSprites& sprites, const UnitArtSet& art, int style,
               const wxFont& labelFont)
      : dc_(dc), state_(state), sprites_(sprites), art_(art), style_(style), labelFont_(labelFont) {}

  void Draw(const SpriteCell& cell) override;
  void DrawUnitCell(const UnitCell& cell) override;
  void FillPatch(const MapRect& patch, RgbColour colour) override;
  void DrawObjectiveBox(const MapRect& box, const std::string& text, bool bold) override;
  void DrawStrengthLabel(MapPoint at, const std::string& text, bool halo) override;
  void DrawModifierLabel(MapPoint at, const std::string& text, bool darkOnLight) override;

private:
  wxDC& dc_;
  const MapState& state_;
  const MapSprites& sprites_;
  const UnitArtSet& art_;
  int style_;
  const wxFont& labelFont_;
};
