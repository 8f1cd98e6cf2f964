#pragma once

#include <wx/gdicmn.h>

#include "kvb/src/view/geometry/MapPoint.h"

class MapFonts;
class MapState;
struct MapLabel;
class wxDC;

// The text layers written over the finished map picture: the elevation or coordinate
// numbers of each hex, the place labels and the hex text box. It reads the view state at
// drawing time and keeps nothing.
class MapTextPainter {
public:
  MapTextPainter(const MapState& state, const MapFonts& fonts, int season) : state_(state), fonts_(fonts), season_(season) {}

  void DrawElevations(wxDC& dc, const MapRect& area) const;
  void DrawCoordinates(wxDC& dc, const MapRect& area) const;
  // Every label anchored within the visible area widened by the client size on each side.
  void DrawPlaceLabels(wxDC& dc, const MapRect& visible) const;
  void DrawHexText(wxDC& dc) const;

private:
  template <class NumberText>
  void DrawNumbers(wxDC& dc, const MapRect& area, NumberText numberText) const;
  void DrawPlaceLabel(wxDC& dc, const MapLabel& label) const;

  const MapState& state_;
  const MapFonts& fonts_;
  int season_;
};

