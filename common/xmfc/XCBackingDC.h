#pragma once

#include <wx/bitmap.h>
#include <wx/gdicmn.h>

#include "common/xmfc/XCMemoryDC.h"

class wxDC;

// An off-screen buffer of a fixed size that saves one rectangle of a picture and puts it
// back in its place later (the combat animations save the map under a sprite this way).
// The picture is an off-screen one, such as a view's back buffer: a window's own pixels
// cannot be read back on every platform.
class XCBackingDC {
public:
  // A buffer of the given size, compatible with the source.
  XCBackingDC(const wxDC& source, int width, int height);

  // Remembers the rectangle and copies it from the source into the buffer's top-left corner.
  void CopyFrom(wxDC& source, const wxRect& rect);
  // Copies the buffer back to the remembered rectangle of the target. Does not check that
  // anything was saved: the owner tests IsValid.
  void BlitTo(wxDC& target);

  bool IsValid() const { return valid_; }
  const wxRect& SavedRect() const { return rect_; }

private:
  wxBitmap buffer_;
  XCMemoryDC context_;  // declared after the buffer: it lets go of the buffer first
  wxRect rect_;
  bool valid_ = false;
};
