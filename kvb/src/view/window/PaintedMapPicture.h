#pragma once

#include <wx/bitmap.h>

#include "kvb/src/view/geometry/MapPoint.h"

class DibFile;
class wxDC;

// A map's pre-painted 3D picture, ready to copy: as painted for the 3D normal zoom (one
// picture pixel a map pixel), and shrunk for the 3D zoom-out to 55/111 of its width and
// half its height, pixel by pixel without smoothing.
class PaintedMapPicture {
public:
  // Takes the picture over; an empty or missing picture leaves none.
  void Load(const DibFile* picture);
  bool IsLoaded() const { return full_.IsOk(); }

  // Copies the part of the area the picture covers at the zoom; the rest of the area is black.
  void Paint(wxDC& dc, const MapRect& area, int zoom) const;

private:
  wxBitmap full_;
  wxBitmap shrunk_;
};
