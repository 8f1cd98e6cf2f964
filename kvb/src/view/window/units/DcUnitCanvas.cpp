#include "kvb/src/view/window/units/DcUnitCanvas.h"

#include <wx/dc.h>

#include "common/xmfc/WxText.h"
#include "kvb/src/view/MapState.h"
#include "kvb/src/view/window/MapSprites.h"
#include "kvb/src/view/window/text/MapTextPainter.h"
#include "kvb/src/view/window/units/UnitArtSet.h"

namespace {

// Puts back the context's drawing tools when a piece is drawn.
class DcToolsScope {
public:
  explicit DcToolsScope(wxDC& dc)
      : dc_(dc), pen_(dc.GetPen()), brush_(dc.GetBrush()), font_(dc.GetFont()), text_(dc.GetTextForeground()),
        mode_(dc.GetBackgroundMode()) {}
  ~DcToolsScope() {
    dc_.SetPen(pen_);
    dc_.SetBrush(brush_);
    dc_.SetFont(font_);
    dc_.SetTextForeground(text_);
    dc_.SetBackgroundMode(mode_);
  }
  DcToolsScope(const DcToolsScope&) = delete;
  DcToolsScope& operator=(const DcToolsScope&) = delete;

private:
  wxDC& dc_;
  wxPen pen_;
  wxBrush brush_;
  wxFont font_;
  wxColour text_;
  int mode_;
};

wxRect ToWx(const MapRect& r) { return {r.left, r.top, r.Width(), r.Height()}; }

const wxFont& ValueFont(bool bold) {
  static const wxFont kNormal(wxFontInfo(wxSize(0, 10)).FaceName("Arial"));
  static const wxFont kBold(wxFontInfo(wxSize(0, 12)).FaceName("Arial").Bold());
  return bold ? kBold : kNormal;
}

}  // namespace

void DcUnitCanvas::Draw(const SpriteCell& cell) {
  sprites_.Draw(dc_, cell.family, cell.centre.x, cell.centre.y, cell.width, cell.height, cell.sourceX, cell.sourceY);
}

void DcUnitCanvas::DrawUnitCell(const UnitCell& cell) {
  if (SheetImage* sheet = art_.Sheet(cell.sheet, state_.Zoom(), style_)) sheet->Draw(dc_, cell.destination, cell.source);
}

void DcUnitCanvas::FillPatch(const MapRect& patch, RgbColour colour) {
  const DcToolsScope saved(dc_);
  const wxColour fill(static_cast<unsigned char>(colour.red), static_cast<unsigned char>(colour.green),
                      static_cast<unsigned char>(colour.blue));
  dc_.SetPen(*wxTRANSPARENT_PEN);
  dc_.SetBrush(wxBrush(fill));
  dc_.DrawRectangle(ToWx(patch));
}

void DcUnitCanvas::DrawObjectiveBox(const MapRect& box, const std::string& text, bool bold) {
  const DcToolsScope saved(dc_);
  constexpr double kCorner = 5;  // a 10 x 10 corner ellipse
  dc_.SetPen(*wxBLACK_PEN);
  dc_.SetBrush(wxBrush(wxColour(215, 169, 95)));
  dc_.DrawRoundedRectangle(box.left + 1, box.top + 1, box.Width(), box.Height(), kCorner);
  dc_.SetPen(wxPen(wxColour(235, 185, 103), 1));
  dc_.SetBrush(*wxTRANSPARENT_BRUSH);
  dc_.DrawRoundedRectangle(ToWx(box), kCorner);
  dc_.SetFont(ValueFont(bold));
  dc_.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc_.SetTextForeground(*wxBLACK);
  const wxString shown = FromAnsi(text);
  const wxSize extent = dc_.GetTextExtent(shown);
  dc_.DrawText(shown, box.left + (box.Width() - extent.x) / 2, box.top + 1 + (box.Height() - extent.y) / 2);
}

void DcUnitCanvas::DrawStrengthLabel(MapPoint at, const std::string& text, bool halo) {
  const DcToolsScope saved(dc_);
  dc_.SetFont(labelFont_);
  dc_.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  const wxString shown = FromAnsi(text);
  if (halo) {
    DrawOutlinedText(dc_, shown, at.x, at.y, *wxWHITE, *wxBLACK);
    return;
  }
  // A white box with a thin frame, whatever the context held before.
  dc_.SetPen(*wxBLACK_PEN);
  dc_.SetBrush(*wxWHITE_BRUSH);
  const wxSize extent = dc_.GetTextExtent(shown);
  dc_.DrawRectangle(at.x - extent.x / 2 - 5, at.y - extent.y, extent.x + 10, extent.y + extent.y / 2);
  dc_.SetTextForeground(*wxBLACK);
  wxCoord width = 0;
  wxCoord height = 0;
  wxCoord descent = 0;
  dc_.GetTextExtent(shown, &width, &height, &descent);
  dc_.DrawText(shown, at.x - width / 2, at.y - (height - descent));
}

void DcUnitCanvas::DrawModifierLabel(MapPoint at, const std::string& text, bool darkOnLight) {
  const DcToolsScope saved(dc_);
  dc_.SetFont(labelFont_);
  dc_.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  DrawOutlinedText(dc_, FromAnsi(text), at.x, at.y, darkOnLight ? *wxWHITE : *wxBLACK, darkOnLight ? *wxBLACK : *wxWHITE);
}
