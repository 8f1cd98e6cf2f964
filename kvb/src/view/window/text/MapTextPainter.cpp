/*
 * Writes the text layers over the map: a number on each hex, the place labels and one hex's text.
 * Each public drawing ends with the context's font, text colour and background mode put back by a
 * DcTextScope. Positions come from the view state at the moment of drawing, and the font of
 * numbers and labels follows its zoom. The map is dereferenced without a test for null, so one
 * must be loaded before elevations, labels or a hex text are drawn.
 */
#include "kvb/src/view/window/text/MapTextPainter.h"

#include <algorithm>
#include <string>

#include <wx/dc.h>

#include "common/xmfc/WxText.h"
#include "kvb/src/Units/map/HexGrid.h"
#include "kvb/src/view/MapState.h"
#include "kvb/src/view/art/SpritePlacement.h"
#include "kvb/src/view/text/MapTextLayout.h"
#include "kvb/src/view/window/WxColour.h"
#include "kvb/src/view/window/text/DcText.h"
#include "kvb/src/view/window/text/MapFonts.h"

// The two number layers differ only in numberText, which makes the string for a hex; font, colours
// and the walk over the visible hexes are shared.
template <class NumberText>
void MapTextPainter::DrawNumbers(wxDC& dc, const MapRect& area, NumberText numberText) const {
  const DcTextScope saved(dc);
  dc.SetFont(fonts_.Font(NumberFontIndex(state_.Zoom())));
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  // The outline takes the opposite of the text colour, so the numbers stand out on light and dark
  // ground alike.
  const bool dark = NumbersDarkOnLight(season_);
  const wxColour outline = dark ? *wxWHITE : *wxBLACK;
  const wxColour colour = dark ? *wxBLACK : *wxWHITE;
  const HexRange range = state_.VisibleHexRange(area.left, area.top, area.Width(), area.Height());
  for (int x = range.firstColumn; x < range.firstColumn + range.columns; ++x) {
    for (int y = range.firstRow; y < range.firstRow + range.rows; ++y) {
      DrawOutlinedText(dc, numberText(x, y), state_.HexX(x, y), state_.HexY(x, y), outline, colour);
    }
  }
}

void MapTextPainter::DrawElevations(wxDC& dc, const MapRect& area) const {
  const HexGrid& map = *state_.Map();
  DrawNumbers(dc, area, [&map](int x, int y) { return wxString::Format("%d", map.ElevationLevel(x, y)); });
}

void MapTextPainter::DrawCoordinates(wxDC& dc, const MapRect& area) const {
  DrawNumbers(dc, area, [](int x, int y) { return wxString::Format("%d,%d", x, y); });
}

void MapTextPainter::DrawPlaceLabels(wxDC& dc, const MapRect& visible) const {
  const DcTextScope saved(dc);
  // A label anchored outside the view can still reach into it with its text. A view from 0 to 800
  // across accepts anchors from -800 up to, but not including, 1600.
  const MapRect wide{visible.left - visible.Width(), visible.top - visible.Height(), visible.right + visible.Width(),
                     visible.bottom + visible.Height()};
  for (auto* node = state_.Map()->labels.Head(); node != nullptr; node = node->next) {
    const MapLabel& label = node->value;
    if (!LabelAnchorNearMap(label.x, label.y, state_.Map()->Width(), state_.Map()->Height())) continue;
    const int x = state_.HexXAt(label.x);
    const int y = state_.HexTopAt(label.x, label.y);
    if (x < wide.left || x >= wide.right || y < wide.top || y >= wide.bottom) continue;
    DrawPlaceLabel(dc, label);
  }
}

void MapTextPainter::DrawPlaceLabel(wxDC& dc, const MapLabel& label) const {
  // No font index means that a label of this style is not shown at this zoom.
  const std::optional<int> font = LabelFontIndex(state_.Zoom(), label.style);
  if (!font) return;
  dc.SetFont(fonts_.Font(*font));
  const int x = state_.HexXAt(label.x);
  const int y = state_.HexTopAt(label.x, label.y);
  const LabelAlignment alignment = LabelAlignmentOf(label.alignment);
  const wxString text = FromAnsi(LabelText(alignment, label.text.str()));
  const wxSize extent = dc.GetTextExtent(text);
  const MapRect box = LabelBox(alignment, x, y, extent.x, extent.y);
  // The anchor is the text's left end, middle or right end. With x at 200 and a text 60 wide, the
  // left edge is 200, 170 or 140.
  const int left = alignment == LabelAlignment::Left ? x : alignment == LabelAlignment::Centre ? x - extent.x / 2 : x - extent.x;
  const wxPoint origin = BaselineOrigin(dc, text, left, y);
  // Either a white halo of four diagonal copies or a filled white box goes down first, and the
  // text itself is drawn once over it.
  if (state_.alternativeLabels) {
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(*wxWHITE);
    for (const auto& [dx, dy] : {std::pair{1, 1}, std::pair{-1, -1}, std::pair{1, -1}, std::pair{-1, 1}}) {
      dc.DrawText(text, origin.x + dx, origin.y + dy);
    }
  } else {
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(box.left, box.top, box.Width(), box.Height());
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  }
  // An unknown colour index writes black, which shows on the white box and the halo alike.
  dc.SetTextForeground(ToWxColour(LabelColourOf(label.colour).value_or(LabelColour{0, 0, 0})));
  dc.DrawText(text, origin);
}

void MapTextPainter::DrawHexText(wxDC& dc) const {
  const HexCoor hex = state_.hexTextHex;
  if (state_.hexText.Length() == 0 || !state_.Map()->IsOnMap(hex.x, hex.y)) return;
  const DcTextScope saved(dc);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  const std::string text = state_.hexText.str();
  const wxString shown = FromAnsi(text);
  // Keeps the text's left edge from falling below 0. A hex centre at 20 with a text 100 wide moves
  // the centre to 50, so the text starts at 0. It is measured in the font the context already has.
  const int x = std::max(state_.HexX(hex.x, hex.y), dc.GetTextExtent(shown).x / 2);
  const int y = state_.HexY(hex.x, hex.y) + ZoomScale(state_.Zoom(), 4);
  // The colour is chosen from the stored string, not from the converted one that is shown.
  DrawOutlinedText(dc, shown, x, y, *wxBLACK, ToWxColour(HexTextColour(text)));
}
