/*
 * Turns a decoded picture into two bitmaps and copies the one for the zoom onto a context. Load
 * builds both sizes up front, so Paint only picks, clips and copies. A missing bitmap counts as
 * zero by zero, and the whole area then comes out black.
 */
#include "kvb/src/view/window/PaintedMapPicture.h"

#include <cstdlib>
#include <cstring>

#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "kvb/src/view/art/DibFile.h"
#include "kvb/src/view/geometry/ZoomLevel.h"

void PaintedMapPicture::Load(const DibFile* picture) {
  // Both bitmaps go first, so a failed load leaves no earlier picture behind.
  full_ = wxBitmap();
  shrunk_ = wxBitmap();
  if (picture == nullptr || !picture->IsLoaded()) return;
  const int width = picture->Width();
  const int height = static_cast<int>(picture->RowCount());
  const std::vector<std::uint8_t> rgb = picture->ToRgb();
  if (width <= 0 || height <= 0 || rgb.empty()) return;
  // wxImage frees its data with free().
  auto* data = static_cast<unsigned char*>(std::malloc(rgb.size()));
  if (data == nullptr) return;
  std::memcpy(data, rgb.data(), rgb.size());
  const wxImage image(width, height, data);
  full_ = wxBitmap(image);
  // Multiplying before dividing keeps the ratio in whole numbers: a width of 1110 becomes 61050 /
  // 111 = 550.
  const int shrunkWidth = width * 55 / 111;
  const int shrunkHeight = height / 2;
  if (shrunkWidth > 0 && shrunkHeight > 0) shrunk_ = wxBitmap(image.Scale(shrunkWidth, shrunkHeight, wxIMAGE_QUALITY_NEAREST));
}

void PaintedMapPicture::Paint(wxDC& dc, const MapRect& area, int zoom) const {
  const wxBitmap& picture = zoom == kZoom3DOut ? shrunk_ : full_;
  const int width = picture.IsOk() ? picture.GetWidth() : 0;
  const int height = picture.IsOk() ? picture.GetHeight() : 0;
  const MapRect covered = area.Intersected({0, 0, width, height});
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(*wxBLACK_BRUSH);
  const auto black = [&dc](int x0, int y0, int x1, int y1) {
    if (x1 > x0 && y1 > y0) dc.DrawRectangle(x0, y0, x1 - x0, y1 - y0);
  };
  if (covered.Width() <= 0 || covered.Height() <= 0) {
    black(area.left, area.top, area.right, area.bottom);
    return;
  }
  // Four bands surround the covered part without overlapping it: a 100 by 100 area at the origin
  // over an 80 by 60 picture gets rows 60 to 100 at full width and columns 80 to 100 beside the
  // picture.
  black(area.left, area.top, area.right, covered.top);
  black(area.left, covered.bottom, area.right, area.bottom);
  black(area.left, covered.top, covered.left, covered.bottom);
  black(covered.right, covered.top, area.right, covered.bottom);
  wxMemoryDC source;
  source.SelectObjectAsSource(picture);
  dc.Blit(covered.left, covered.top, covered.Width(), covered.Height(), &source, covered.left, covered.top);
}
