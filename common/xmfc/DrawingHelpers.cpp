/*
 * Covers the drawing chores around wxWidgets device contexts: copying or filling a rectangle,
 * building fonts and pens, and asking a bitmap its size. The functions keep no state, and what
 * they make belongs to the caller.
 */
#include "common/xmfc/DrawingHelpers.h"

#include <cstdlib>

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dc.h>

#include "common/xmfc/WxText.h"

namespace {

bool FillRect(wxDC& destination, const wxRect& rect, const wxColour& colour) {
  // DrawRectangle outlines with the current pen, so the pen is made transparent; both changers put
  // the old pen and brush back on return.
  const wxDCPenChanger pen(destination, *wxTRANSPARENT_PEN);
  const wxDCBrushChanger brush(destination, wxBrush(colour));
  destination.DrawRectangle(rect);
  return true;
}

}  // namespace

bool BlitRect(wxDC& destination, const wxRect& rect, wxDC* source, const wxPoint& sourcePoint,
              wxRasterOperationMode operation) {
  if (source) {
    return destination.Blit(rect.x, rect.y, rect.width, rect.height, source, sourcePoint.x, sourcePoint.y, operation);
  }
  if (operation == wxCLEAR) return FillRect(destination, rect, *wxBLACK);
  if (operation == wxSET) return FillRect(destination, rect, *wxWHITE);
  return false;
}

std::unique_ptr<wxFont> NewFont(const FontRequest& request) {
  wxFontInfo info;
  // With a height of 0 the default size stays, and the requested width is dropped along with it.
  if (request.height != 0) info = wxFontInfo(wxSize(request.width, std::abs(request.height)));
  info.Family(request.family)
      .FaceName(FromAnsi(request.faceName))
      .Italic(request.italic)
      .Underlined(request.underline)
      .Strikethrough(request.strikeOut);
  auto font = std::make_unique<wxFont>(info);
  if (request.weight > 0) font->SetNumericWeight(request.weight);
  return font;
}

std::unique_ptr<wxPen> NewPen(wxPenStyle style, int width, const wxColour& colour) {
  return std::make_unique<wxPen>(colour, width, style);
}

int BitmapWidth(const wxBitmap& bitmap) {
  // An invalid bitmap must not be asked for its size, so it is tested first.
  return bitmap.IsOk() ? bitmap.GetWidth() : 0;
}

int BitmapHeight(const wxBitmap& bitmap) {
  return bitmap.IsOk() ? bitmap.GetHeight() : 0;
}
