#pragma once

#include "kvb/src/view/units/UnitCanvas.h"
#include "kvb/src/view/window/units/SolidPatches.h"

class MapArtSet;
class MapState;
class StrengthLabelStamps;
class UnitArtSet;
class wxDC;
class wxFont;

// Draws what the unit layer chooses into a device context: unit cells from the unit sheets
// of the view's zoom and style, bridge cells from the map art, patches, value boxes and
// labels. The context's pen, brush, font and text colours are put back after each.
class DcUnitCanvas : public UnitCanvas {
public:
  DcUnitCanvas(wxDC& dc, const MapState& state, const MapArtSet& mapArt, const UnitArtSet& art, int style,
               const wxFont& labelFont, StrengthLabelStamps& stamps)
      : dc_(dc),
        state_(state),
        mapArt_(mapArt),
        art_(art),
        style_(style),
        labelFont_(labelFont),
        stamps_(stamps),
        patches_(dc) {}

  void DrawUnitCell(const UnitCell& cell) override;
  bool HasMapArt(int slot) const override;
  void DrawMapArtCell(int slot, const MapRect& destination, const MapRect& source) override;
  void FillPatch(const MapRect& patch, RgbColour colour) override;
  void DrawObjectiveBox(const MapRect& box, const std::string& text, bool bold) override;
  void DrawStrengthLabel(MapPoint at, const std::string& text, bool halo) override;
  void DrawModifierLabel(MapPoint at, const std::string& text, bool darkOnLight) override;

private:
  wxDC& dc_;
  const MapState& state_;
  const MapArtSet& mapArt_;
  const UnitArtSet& art_;
  int style_;
  const wxFont& labelFont_;
  StrengthLabelStamps& stamps_;
  SolidPatches patches_;
};
