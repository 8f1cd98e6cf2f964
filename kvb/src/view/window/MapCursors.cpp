#include "kvb/src/view/window/MapCursors.h"

#include <algorithm>
#include <array>
#include <utility>

#include <wx/dcmemory.h>

namespace {

constexpr int kSizes[] = {16, 24, 32};  // small, standard, large
constexpr int kStandard = 1;
const wxColour kTransparent(255, 0, 255);

// The arrow on a 16-pixel grid, its tip at the top-left.
const std::array<wxPoint, 7> kArrow{{{1, 1}, {1, 13}, {4, 10}, {7, 15}, {9, 14}, {6, 9}, {10, 9}}};

void DrawArrow(wxDC& dc, int size) {
  std::array<wxPoint, kArrow.size()> points;
  for (std::size_t i = 0; i < kArrow.size(); ++i) points[i] = {kArrow[i].x * size / 16, kArrow[i].y * size / 16};
  dc.SetPen(wxPen(*wxBLACK, 1));
  dc.SetBrush(*wxWHITE_BRUSH);
  dc.DrawPolygon(static_cast<int>(points.size()), points.data());
}

// A ring round the centre with four hairs that stop short of it; white under black, so it
// shows on dark and light ground alike.
void DrawCrossHairs(wxDC& dc, int size) {
  const int c = size / 2;
  const int radius = size * 3 / 8;
  const int gap = std::max(2, size / 8);
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  for (const auto& [colour, width] : {std::pair{*wxWHITE, 3}, std::pair{*wxBLACK, 1}}) {
    dc.SetPen(wxPen(colour, width));
    dc.DrawCircle(c, c, radius);
    dc.DrawLine(c, 1, c, c - gap);
    dc.DrawLine(c, c + gap, c, size - 1);
    dc.DrawLine(1, c, c - gap, c);
    dc.DrawLine(c + gap, c, size - 1, c);
  }
}

}  // namespace

wxImage MapCursorPicture(int index) {
  if (index < 0 || index >= kMapCursorCount) index = kStandard;
  const bool fire = index >= 3;
  const int size = kSizes[index % 3];
  wxBitmap bitmap(size, size, 24);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(kTransparent));
    dc.Clear();
    if (fire) {
      DrawCrossHairs(dc, size);
    } else {
      DrawArrow(dc, size);
    }
  }
  wxImage picture = bitmap.ConvertToImage();
  picture.SetMaskColour(kTransparent.Red(), kTransparent.Green(), kTransparent.Blue());
  const int hotSpot = fire ? size / 2 : kArrow[0].x * size / 16;
  picture.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, hotSpot);
  picture.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, hotSpot);
  return picture;
}

wxCursor MapCursor(int index) { return wxCursor(MapCursorPicture(index)); }
