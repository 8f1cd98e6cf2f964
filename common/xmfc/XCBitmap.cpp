/*
 * Gives a copy of a picture a mask made from its corner colour, keeps it selected in a memory
 * context and blits parts of it.
 */
#include "common/xmfc/XCBitmap.h"

#include <wx/dc.h>
#include <wx/image.h>

namespace {

wxColour TopLeftColour(const wxBitmap& image) {
  if (!image.IsOk()) return *wxBLACK;
  const wxImage pixels = image.ConvertToImage();
  return wxColour(pixels.GetRed(0, 0), pixels.GetGreen(0, 0), pixels.GetBlue(0, 0));
}

}  // namespace

XCBitmap::XCBitmap(const wxBitmap& image) : image_(image), transparent_(TopLeftColour(image)) {
  if (!image_.IsOk()) return;
  // The bitmap takes ownership of the mask, so nothing here deletes it.
  image_.SetMask(new wxMask(image_, transparent_));
  context_->SelectObject(image_);
}

void XCBitmap::Draw(wxDC& dc, const wxRect& destination, const wxPoint& source) {
  if (!image_.IsOk()) return;
  dc.Blit(destination.x, destination.y, destination.width, destination.height, &context_.Dc(), source.x, source.y,
          wxCOPY, true);
}
