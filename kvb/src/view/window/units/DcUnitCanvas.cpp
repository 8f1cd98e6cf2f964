/*
 * Carries out the unit layer's drawing requests on a device context. Cells are looked up in the
 * unit sheets or the map art and skipped when their sheet is missing. Boxes and outlined labels
 * set their own tools under a DcToolsScope, so that one piece's settings do not reach the next.
 * Patches and boxed strength labels go to helpers that keep brushes or finished pictures between
 * calls.
 */
#include "kvb/src/view/window/units/DcUnitCanvas.h"

#include <wx/dc.h>

#include "common/xmfc/WxText.h"
#include "kvb/src/view/MapState.h"
#include "kvb/src/view/window/MapArtSet.h"
#include "kvb/src/view/window/text/DcText.h"
#include "kvb/src/view/window/units/StrengthLabelStamps.h"
#include "kvb/src/view/window/units/UnitArtSet.h"

namespace {

// Puts back the context's pen and brush as well as its text tools when a piece is drawn.
class DcToolsScope {
public:
  // The destructor puts back pen and brush in its body; the text settings follow when the member
  // text_ is destroyed.
  explicit DcToolsScope(wxDC& dc) : text_(dc), dc_(dc), pen_(dc.GetPen()), brush_(dc.GetBrush()) {}
  ~DcToolsScope() {
    dc_.SetPen(pen_);
    dc_.SetBrush(brush_);
  }
  DcToolsScope(const DcToolsScope&) = delete;
  DcToolsScope& operator=(const DcToolsScope&) = delete;

private:
  DcTextScope text_;
  wxDC& dc_;
  wxPen pen_;
  wxBrush brush_;
};

wxRect ToWx(const MapRect& r) { return {r.left, r.top, r.Width(), r.Height()}; }

// The bold font is also larger, 12 pixels high against 10. Both are made on the first call and
// kept.
const wxFont& ValueFont(bool bold) {
  static const wxFont kNormal(wxFontInfo(wxSize(0, 10)).FaceName("Arial"));
  static const wxFont kBold(wxFontInfo(wxSize(0, 12)).FaceName("Arial").Bold());
  return bold ? kBold : kNormal;
}

}  // namespace

void DcUnitCanvas::DrawUnitCell(const UnitCell& cell) {
  if (SheetImage* sheet = art_.Sheet(cell.sheet, state_.Zoom(), style_)) sheet->Draw(dc_, cell.destination, cell.source);
}

bool DcUnitCanvas::HasMapArt(int slot) const { return mapArt_.Slot(slot) != nullptr; }

void DcUnitCanvas::DrawMapArtCell(int slot, const MapRect& destination, const MapRect& source) {
  if (SheetImage* sheet = mapArt_.Slot(slot)) sheet->Draw(dc_, destination, source);
}

void DcUnitCanvas::FillPatch(const MapRect& patch, RgbColour colour) { patches_.Fill(patch, colour); }

void DcUnitCanvas::DrawObjectiveBox(const MapRect& box, const std::string& text, bool bold) {
  const DcToolsScope saved(dc_);
  constexpr double kCorner = 5;  // a 10 x 10 corner ellipse
  dc_.SetPen(*wxBLACK_PEN);
  dc_.SetBrush(wxBrush(wxColour(215, 169, 95)));
  // The filled box with its black frame stands one pixel right and down of the lighter frame drawn
  // next, so the black shows as a shadow along the right and bottom edges.
  dc_.DrawRoundedRectangle(box.left + 1, box.top + 1, box.Width(), box.Height(), kCorner);
  dc_.SetPen(wxPen(wxColour(235, 185, 103), 1));
  // Without the transparent brush the second rectangle would fill over the first.
  dc_.SetBrush(*wxTRANSPARENT_BRUSH);
  dc_.DrawRoundedRectangle(ToWx(box), kCorner);
  dc_.SetFont(ValueFont(bold));
  dc_.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc_.SetTextForeground(*wxBLACK);
  const wxString shown = FromAnsi(text);
  const wxSize extent = dc_.GetTextExtent(shown);
  // The extra pixel centres the text in the filled box, which lies one pixel lower. A box 30 wide
  // and a text 20 wide leave 5 pixels on the left.
  dc_.DrawText(shown, box.left + (box.Width() - extent.x) / 2, box.top + 1 + (box.Height() - extent.y) / 2);
}

// Without a halo the label is a ready-made boxed picture; with one it is drawn as text each time,
// black outlined in white.
void DcUnitCanvas::DrawStrengthLabel(MapPoint at, const std::string& text, bool halo) {
  if (!halo) {
    stamps_.Draw(dc_, labelFont_, at, text);
    return;
  }
  const DcToolsScope saved(dc_);
  dc_.SetFont(labelFont_);
  dc_.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  DrawOutlinedText(dc_, FromAnsi(text), at.x, at.y, *wxWHITE, *wxBLACK);
}

// darkOnLight gives black text with a white outline, otherwise white text with a black one.
void DcUnitCanvas::DrawModifierLabel(MapPoint at, const std::string& text, bool darkOnLight) {
  const DcToolsScope saved(dc_);
  dc_.SetFont(labelFont_);
  dc_.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  DrawOutlinedText(dc_, FromAnsi(text), at.x, at.y, darkOnLight ? *wxWHITE : *wxBLACK, darkOnLight ? *wxBLACK : *wxWHITE);
}
