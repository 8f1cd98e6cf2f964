#include "kvb/src/view/window/MapCursors.h"

#include <algorithm>
#include <array>
#include <utility>

#include <wx/dcmemory.h>

namespace {

constexpr int kSizes[] = {16, 24, 32};  // small, standard, large
constexpr int kStandard = 1;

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

using PointerDrawing = void (*)(wxDC& dc, int size);

wxImage DrawnOn(const wxColour& ground, int size, PointerDrawing draw) {
  wxBitmap bitmap(size, size, 24);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(ground));
    dc.Clear();
    draw(dc, size);
  }
  return bitmap.ConvertToImage();
}

// The pointer is black and white, drawn with smoothed edges: where its drawings on black and
// on white differ, the ground shows through. The difference gives the pixel's coverage, and
// the drawing on black divided by it the pointer's own colour.
void TakeCoverage(wxImage& onBlack, const wxImage& onWhite, int x, int y) {
  const int alpha = std::clamp(255 - (onWhite.GetGreen(x, y) - onBlack.GetGreen(x, y)), 0, 255);
  const auto own = [alpha](unsigned char value) {
    return static_cast<unsigned char>(alpha == 0 ? 0 : std::min(255, value * 255 / alpha));
  };
  onBlack.SetRGB(x, y, own(onBlack.GetRed(x, y)), own(onBlack.GetGreen(x, y)), own(onBlack.GetBlue(x, y)));
  onBlack.SetAlpha(x, y, static_cast<unsigned char>(alpha));
}

}  // namespace

wxImage MapCursorPicture(int index) {
  if (index < 0 || index >= kMapCursorCount) index = kStandard;
  const bool fire = index >= 3;
  const int size = kSizes[index % 3];
  const PointerDrawing draw = fire ? DrawCrossHairs : DrawArrow;
  wxImage picture = DrawnOn(*wxBLACK, size, draw);
  const wxImage onWhite = DrawnOn(*wxWHITE, size, draw);
  picture.InitAlpha();
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) TakeCoverage(picture, onWhite, x, y);
  }
  const int hotSpot = fire ? size / 2 : kArrow[0].x * size / 16;
  picture.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, hotSpot);
  picture.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, hotSpot);
  return picture;
}

wxCursor MapCursor(int index) { return wxCursor(MapCursorPicture(index)); }
