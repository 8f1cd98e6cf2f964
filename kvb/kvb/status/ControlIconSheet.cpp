#include "kvb/kvb/status/ControlIconSheet.h"

#include <wx/dcmemory.h>

namespace {

constexpr int kLocal = 138;
constexpr int kLocalLastMinute = 139;
constexpr int kRemote = 140;
constexpr int kRemoteLastMinute = 141;
const wxColour kTransparent(255, 0, 255);

// A disc in the control's colour (green: this computer, red: the other one); in the last
// minute of the turn timer it wears an amber ring and clock hands. The disc is small enough
// to show whole on a status bar of one text line.
constexpr int kDiscRadius = 8;

void PaintIcon(wxDC& dc, const wxRect& cell, bool local, bool lastMinute) {
  const wxPoint centre(cell.x + cell.width / 2, cell.y + cell.height / 2);
  const int radius = kDiscRadius;
  dc.SetPen(wxPen(lastMinute ? wxColour(240, 170, 20) : *wxBLACK, lastMinute ? 3 : 1));
  dc.SetBrush(wxBrush(local ? wxColour(40, 160, 60) : wxColour(190, 40, 40)));
  dc.DrawCircle(centre, radius);
  dc.SetPen(wxPen(*wxWHITE, 2));
  if (lastMinute) {
    dc.DrawLine(centre, wxPoint(centre.x, centre.y - radius + 3));
    dc.DrawLine(centre, wxPoint(centre.x + radius / 2, centre.y));
  } else {
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawCircle(centre, radius / 3);
  }
}

}  // namespace

ControlIconSheet::ControlIconSheet() : sheet_(kCellSize * kCellsPerRow, Cell(kRemoteLastMinute).GetBottom() + 1, 24) {
  {
    wxMemoryDC dc(sheet_);
    dc.SetBackground(wxBrush(kTransparent));
    dc.Clear();
    PaintIcon(dc, Cell(kLocal), true, false);
    PaintIcon(dc, Cell(kLocalLastMinute), true, true);
    PaintIcon(dc, Cell(kRemote), false, false);
    PaintIcon(dc, Cell(kRemoteLastMinute), false, true);
  }
  sheet_.SetMask(new wxMask(sheet_, kTransparent));
}

wxRect ControlIconSheet::Cell(int index) {
  return wxRect(index % kCellsPerRow * kCellSize, index / kCellsPerRow * kCellSize, kCellSize, kCellSize);
}

wxBitmap ControlIconSheet::Icon(int index) const { return sheet_.GetSubBitmap(Cell(index)); }
