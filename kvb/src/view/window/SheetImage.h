#pragma once

#include <memory>
#include <string>

#include <wx/bitmap.h>

#include "common/xmfc/XCMemoryDC.h"
#include "kvb/src/view/geometry/MapPoint.h"
#include "kvb/src/view/window/PreparedPicture.h"
#include "kvb/src/view/window/SheetPixels.h"

class wxDC;

// One loaded art sheet, prepared once for drawing: a PNG keeps its alpha channel, a BMP gets
// its top-left colour as a transparent mask. Cells are copied from it, scaled when the
// destination is another size.
class SheetImage {
public:
  // The picture of the file, or null when it cannot be read.
  static std::unique_ptr<SheetImage> Load(const std::string& path, bool colourKeyed);
  explicit SheetImage(const wxBitmap& bitmap);

  // Copies the source rectangle of the sheet into the destination rectangle of the map.
  void Draw(wxDC& dc, const MapRect& destination, const MapRect& source) const;

  int Width() const { return bitmap_.GetWidth(); }
  int Height() const { return bitmap_.GetHeight(); }
  const wxBitmap& Bitmap() const { return bitmap_; }
  // The sheet's pixels for blending in memory, read back at the first request.
  const SheetPixels& Pixels() const;

private:
  wxBitmap bitmap_;
  mutable PreparedPicture prepared_{bitmap_};  // copying from it leaves it as it was
  mutable std::unique_ptr<SheetPixels> pixels_;
  // Declared after the bitmap: it lets go of the bitmap first. Copying from the sheet
  // leaves it as it was, so drawing is const.
  mutable XCMemoryDC context_;
};
