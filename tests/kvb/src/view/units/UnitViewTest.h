#pragma once

#include <gtest/gtest.h>

#include <wx/image.h>

#include "tests/kvb/src/view/units/VeldmarkWindow.h"

// Pixels of the box (cut to the pictures) that differ between two pictures of one size.
inline int DifferingPixels(const wxImage& a, const wxImage& b, const wxRect& box) {
  int count = 0;
  const wxRect inside = box.Intersect(wxRect(0, 0, a.GetWidth(), a.GetHeight()));
  for (int x = inside.GetLeft(); x <= inside.GetRight(); ++x) {
    for (int y = inside.GetTop(); y <= inside.GetBottom(); ++y) {
      count += a.GetRed(x, y) != b.GetRed(x, y) || a.GetGreen(x, y) != b.GetGreen(x, y) || a.GetBlue(x, y) != b.GetBlue(x, y);
    }
  }
  return count;
}

// The demo battle with every unit deployed, in a 1000 x 700 map view that draws its forces.
class UnitViewTest : public VeldmarkWindowTest {
protected:
  UnitViewTest() : VeldmarkWindowTest(1000, 700) {}

  // What the window shows at the zoom, centred on the hex, without the current hex's outline.
  wxImage Show(int zoom, HexCoor centre) {
    view_->ApplyZoom(zoom, centre.x, centre.y);
    view_->StoreCurrentHex(0, 0);
    view_->currentHexLit = false;
    view_->RedrawView();
    return view_->BackBufferPicture();
  }
};
