#include "kvb/src/view/window/units/StrengthLabelStamps.h"

#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/font.h>

namespace {

// The box reaches half the text's height below the baseline point and the text's height
// above it, five pixels left and right of the text.
wxSize BoxSize(wxSize text) { return {text.x + 10, text.y + text.y / 2}; }

}  // namespace

void StrengthLabelStamps::Draw(wxDC& dc, const wxFont& font, MapPoint at, const wxString& text) {
  auto found = stamps_.find({&font, text});
  if (found == stamps_.end()) {
    if (stamps_.size() >= kMaxStamps) stamps_.clear();
    found = stamps_.emplace(std::pair{&font, text}, Paint(font, text)).first;
  }
  Stamp& stamp = found->second;
  const wxSize box = BoxSize(stamp.text);
  const MapPoint corner{at.x - stamp.text.x / 2 - 5, at.y - stamp.text.y};
  const wxDCPenChanger pen(dc, *wxBLACK_PEN);
  const wxDCBrushChanger brush(dc, *wxWHITE_BRUSH);
  dc.DrawRectangle(corner.x, corner.y, box.x, box.y);
  stamp.inside.Copy(dc, {corner.x + 1, corner.y + 1});
}

// The inside of the box, within its one-pixel frame, with the text on its baseline.
StrengthLabelStamps::Stamp StrengthLabelStamps::Paint(const wxFont& font, const wxString& text) {
  wxBitmap measure(1, 1, 24);
  wxMemoryDC measuring(measure);
  measuring.SetFont(font);
  wxCoord width = 0;
  wxCoord height = 0;
  wxCoord descent = 0;
  measuring.GetTextExtent(text, &width, &height, &descent);
  measuring.SelectObject(wxNullBitmap);

  const wxSize box = BoxSize({width, height});
  wxBitmap inside(box.x - 2, box.y - 2, 24);
  wxMemoryDC dc(inside);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  dc.SetFont(font);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc.SetTextForeground(*wxBLACK);
  dc.DrawText(text, 5 - 1, descent - 1);
  dc.SelectObject(wxNullBitmap);
  return {PreparedPicture(inside), {width, height}};
}
