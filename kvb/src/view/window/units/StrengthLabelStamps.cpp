/*
 * Paints each boxed label once, keeps the picture and copies it on later calls.
 */
#include "kvb/src/view/window/units/StrengthLabelStamps.h"

#include <wx/dcmemory.h>
#include <wx/font.h>

#include "common/xmfc/WxText.h"

void StrengthLabelStamps::Draw(wxDC& dc, const wxFont& font, MapPoint at, const std::string& text) {
  // The key holds the font's address, not its properties, so the font object must stay alive and
  // unchanged while its stamps are kept.
  auto found = stamps_.find({&font, text});
  if (found == stamps_.end()) {
    // A full store is emptied whole, and labels still in use are painted again when next drawn.
    if (stamps_.size() >= kMaxStamps) stamps_.clear();
    found = stamps_.emplace(std::pair{&font, text}, Paint(font, text)).first;
  }
  Stamp& stamp = found->second;
  stamp.picture.Copy(dc, {at.x + stamp.offset.x, at.y + stamp.offset.y});
}

// The box reaches half the text's height below the baseline point and the text's height
// above it, five pixels left and right of the text.
StrengthLabelStamps::Stamp StrengthLabelStamps::Paint(const wxFont& font, const std::string& ansiText) {
  const wxString text = FromAnsi(ansiText);
  // The text must be measured before the picture's size is known, so a one-pixel bitmap serves for
  // measuring.
  wxBitmap measure(1, 1, 24);
  wxMemoryDC measuring(measure);
  measuring.SetFont(font);
  wxCoord width = 0;
  wxCoord height = 0;
  wxCoord descent = 0;
  measuring.GetTextExtent(text, &width, &height, &descent);
  measuring.SelectObject(wxNullBitmap);

  wxBitmap picture(width + 10, height + height / 2, 32);
  picture.UseAlpha();
  wxMemoryDC dc(picture);
  dc.SetBackground(wxBrush(wxTransparentColour));
  dc.Clear();
  dc.SetPen(*wxBLACK_PEN);
  dc.SetBrush(*wxWHITE_BRUSH);
  dc.DrawRectangle(0, 0, picture.GetWidth(), picture.GetHeight());
  dc.SetFont(font);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc.SetTextForeground(*wxBLACK);
  // The top at descent puts the baseline at height, which the offset takes back. A text 20 wide
  // and 16 high gives a 30 by 24 box at offset -15, -16.
  dc.DrawText(text, 5, descent);
  dc.SelectObject(wxNullBitmap);
  return {PreparedPicture(picture), {-width / 2 - 5, -height}};
}
