/*
 * Draws laid-out texts on a device context in four fonts that are built once with the painter.
 * Paint prepares the context for the whole batch and hands the texts on in their order, so a later
 * text covers an earlier one. For each text the font is set first, since the measured size decides
 * its place; any backing, shadow or outline then goes down before the coloured text.
 */
#include "kvb/kvb/hexinfo/PanelTextPainter.h"

#include <wx/dc.h>

#include "kvb/src/view/window/WxColour.h"
#include "kvb/src/view/window/text/DcText.h"

namespace {

wxFont PixelFont(const char* face, int height, bool bold) {
  wxFontInfo info(wxSize(0, height));
  info.FaceName(face);
  if (bold) info.Bold();
  return wxFont(info);
}

}  // namespace

PanelTextPainter::PanelTextPainter()
    : small_(PixelFont("Arial", 12, false)),
      hexLine_(PixelFont("MS Sans Serif", 14, true)),
      unitLine_(PixelFont("MS Sans Serif", 14, true)),
      leaderLine_(PixelFont("Arial", 12, false)) {}

const wxFont& PanelTextPainter::Font(PanelFont font) const {
  switch (font) {
    case PanelFont::kSmall: return small_;
    case PanelFont::kHexLine: return hexLine_;
    case PanelFont::kUnitLine: return unitLine_;
    case PanelFont::kLeaderLine: return leaderLine_;
  }
  return small_;
}

void PanelTextPainter::Paint(wxDC& dc, const PanelTexts& texts, int x, int y) const {
  const DcTextScope scope(dc);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  for (const PanelText& text : texts) PaintOne(dc, text, x, y);
}

void PanelTextPainter::PaintOne(wxDC& dc, const PanelText& text, int x, int y) const {
  dc.SetFont(Font(text.font));
  // Each byte becomes one character, whatever the locale, so a non-ASCII letter cannot make the
  // conversion fail and leave an empty label.
  const wxString label = wxString::From8BitData(text.text.c_str());
  const wxRect rect(x + text.rect.left, y + text.rect.top, text.rect.right - text.rect.left,
                    text.rect.bottom - text.rect.top);
  const wxSize size = dc.GetTextExtent(label);
  int left = rect.x;
  if (text.align == PanelAlign::kCentre) left = rect.x + (rect.width - size.x) / 2;
  // GetRight is the last pixel inside the rectangle, hence the 1: left 10 and width 50 give 59,
  // and a text 20 wide starts at 40.
  if (text.align == PanelAlign::kRight) left = rect.GetRight() + 1 - size.x;
  const int top = text.topAligned ? rect.y : rect.y + (rect.height - size.y) / 2;
  if (text.opaque) {
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(ToWxColour(panel_colour::kLight)));
    dc.DrawRectangle(left - 2, top, size.x + 4, size.y);
  }
  if (text.style == PanelTextStyle::kShadowed) {
    dc.SetTextForeground(ToWxColour(panel_colour::kShadow));
    dc.DrawText(label, left + 1, top + 1);
  } else if (text.style == PanelTextStyle::kOutlined) {
    dc.SetTextForeground(ToWxColour(panel_colour::kLight));
    // Four light copies, one pixel off on each diagonal, form the outline around the text drawn
    // last.
    for (const auto& [dx, dy] : {std::pair{1, 1}, {-1, 1}, {1, -1}, {-1, -1}}) dc.DrawText(label, left + dx, top + dy);
  }
  dc.SetTextForeground(ToWxColour(text.colour));
  dc.DrawText(label, left, top);
}
