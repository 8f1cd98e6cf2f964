#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/gdicmn.h>

#include "common/xmfc/XCMemoryDC.h"

class wxDC;

// A sprite: a picture whose top-left pixel's colour is transparent wherever it appears.
// The transparent pixels are left out through a mask, so the picture itself is never
// changed.
class XCBitmap {
public:
  explicit XCBitmap(const wxBitmap& image);

  // Draws the part of the sprite that starts at the source point into the destination
  // rectangle, leaving the destination visible through the transparent pixels.
  void Draw(wxDC& dc, const wxRect& destination, const wxPoint& source);

  const wxColour& TransparentColour() const { return transparent_; }
  const wxBitmap& Image() const { return image_; }

private:
  wxBitmap image_;
  wxColour transparent_;
  XCMemoryDC context_;  // declared after the image: it lets go of the image first
};
