/*
 * Lays out a status bar of two panes and paints the control icon over the first one. Setting an
 * icon value only stores it and asks for a repaint; the drawing happens when the bar paints its
 * fields.
 */
#include "kvb/kvb/status/MapStatus.h"

#include <algorithm>

#include <wx/dc.h>

#include "kvb/kvb/status/ControlIconSheet.h"

namespace {

// The sheet cell of each control icon value; value 0 has none.
constexpr int kIconIndex[] = {-1, 138, 139, 141, 140};
constexpr const char* kWidestHexText = "(999, 999)";
constexpr int kTextMargin = 8;

}  // namespace

MapStatus::MapStatus(wxWindow* frame)
    : wxStatusBar(frame, wxID_ANY, wxSTB_DEFAULT_STYLE), icons_(std::make_unique<ControlIconSheet>()) {
  // The toolkit's font may be wider than the one the 50 pixels were chosen for.
  const int hexWidth = std::max(kHexPaneWidth, GetTextExtent(kWidestHexText).x + 2 * GetBorderX() + kTextMargin);
  // A width of -1 gives the first pane whatever the hex pane leaves over.
  const int widths[] = {-1, hexWidth};
  SetFieldsCount(2, widths);
}

// Defined here because the unique_ptr needs the complete ControlIconSheet to delete it.
MapStatus::~MapStatus() = default;

void MapStatus::SetHexText(int column, int row) { SetStatusText(wxString::Format("(%d, %d)", column, row), 1); }

void MapStatus::SetControlIcon(int value) {
  controlIcon_ = value;
  Refresh(false);
}

wxRect MapStatus::ControlIconRect() const {
  wxRect pane;
  GetFieldRect(0, pane);
  const int size = ControlIconSheet::kCellSize;
  // The icon may be taller than the pane: at a height of 22 it starts 5 pixels above it.
  return wxRect(pane.GetRight() + 1 - size, pane.y + (pane.height - size) / 2, size, size);
}

void MapStatus::DrawField(wxDC& dc, int pane, int textHeight) {
  wxStatusBar::DrawField(dc, pane, textHeight);
  if (pane == 0) DrawControlIcon(dc);
}

void MapStatus::DrawControlIcon(wxDC& dc) {
  // Values outside the table draw nothing.
  if (controlIcon_ <= kNoRemotePlay || controlIcon_ >= static_cast<int>(std::size(kIconIndex))) return;
  dc.SetTextForeground(*wxBLACK);
  dc.SetTextBackground(*wxWHITE);
  dc.DrawBitmap(icons_->Icon(kIconIndex[controlIcon_]), ControlIconRect().GetTopLeft(), true);
}
