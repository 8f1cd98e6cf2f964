#pragma once

#include <map>
#include <tuple>

#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/pen.h>

#include "kvb/src/view/RgbColour.h"
#include "kvb/src/view/geometry/MapPoint.h"

class wxDC;

// Fills rectangles in solid colours without a frame. On a context that draws through a
// graphics context each colour's brush is made once and the rectangle filled there; then
// the graphics context gets back the pen and brush the drawing context holds, made once
// as long as they stay the same. Other contexts fill through their own pen and brush.
class SolidPatches {
public:
  explicit SolidPatches(wxDC& dc) : dc_(dc) {}

  void Fill(const MapRect& patch, RgbColour colour);

private:
  const wxGraphicsBrush& BrushOf(wxGraphicsContext& graphics, RgbColour colour);
  void RestoreTools(wxGraphicsContext& graphics);

  wxDC& dc_;
  std::map<std::tuple<int, int, int>, wxGraphicsBrush> brushes_;
  wxPen contextPen_;
  wxBrush contextBrush_;
  wxGraphicsPen restoredPen_;
  wxGraphicsBrush restoredBrush_;
  bool restoredMade_ = false;
};
