/*
 * Copies a bitmap, or parts of it, to a context in one of two ways. With a graphics context it
 * draws a renderer bitmap made once and kept in prepared_, and without one it blits from the plain
 * bitmap. Whole copies, clipped parts and cells share prepared_, and whichever needs it first
 * creates it.
 */
#include "kvb/src/view/window/PreparedPicture.h"

#include <wx/dc.h>
#include <wx/dcmemory.h>

void PreparedPicture::Prepare() {
  if (prepared_.IsNull()) prepared_ = wxGraphicsRenderer::GetDefaultRenderer()->CreateBitmap(picture_);
}

void PreparedPicture::CopyPart(wxDC& dc, MapPoint origin, const MapRect& part) {
  wxGraphicsContext* graphics = dc.GetGraphicsContext();
  if (graphics == nullptr) {
    wxMemoryDC source;
    source.SelectObjectAsSource(picture_);
    dc.Blit(part.left, part.top, part.Width(), part.Height(), &source, part.left - origin.x, part.top - origin.y,
            wxCOPY, true);
    return;
  }
  if (prepared_.IsNull()) prepared_ = graphics->CreateBitmap(picture_);
  graphics->PushState();
  graphics->Clip(part.left, part.top, part.Width(), part.Height());
  graphics->DrawBitmap(prepared_, origin.x, origin.y, Width(), Height());
  graphics->PopState();
}

void PreparedPicture::Copy(wxDC& dc, MapPoint origin) {
  wxGraphicsContext* graphics = dc.GetGraphicsContext();
  if (graphics == nullptr) {
    CopyPart(dc, origin, {origin.x, origin.y, origin.x + Width(), origin.y + Height()});
    return;
  }
  if (prepared_.IsNull()) prepared_ = graphics->CreateBitmap(picture_);
  graphics->DrawBitmap(prepared_, origin.x, origin.y, Width(), Height());
}

void PreparedPicture::CopyCell(wxDC& dc, const MapRect& source, MapPoint corner) {
  wxGraphicsContext* graphics = dc.GetGraphicsContext();
  const bool inside = source.left >= 0 && source.top >= 0 && source.right <= Width() && source.bottom <= Height();
  // Only a non-empty cell wholly inside the picture is cut out as a sub-bitmap; the rest go
  // through CopyPart.
  if (graphics == nullptr || !inside || source.Width() <= 0 || source.Height() <= 0) {
    // The origin is placed so that the cell lands on the corner: source left 40 and corner 100 put
    // it at 60, and the blit reads from 100 - 60 = 40.
    CopyPart(dc, {corner.x - source.left, corner.y - source.top},
             {corner.x, corner.y, corner.x + source.Width(), corner.y + source.Height()});
    return;
  }
  const std::tuple key{source.left, source.top, source.right, source.bottom};
  auto found = cells_.find(key);
  if (found == cells_.end()) {
    // Dropping all cells at the limit bounds the cache; it comes before the insert, so found stays
    // valid.
    if (cells_.size() >= kMaxCells) cells_.clear();
    if (prepared_.IsNull()) prepared_ = graphics->CreateBitmap(picture_);
    found = cells_
                .emplace(key,
                         graphics->CreateSubBitmap(prepared_, source.left, source.top, source.Width(), source.Height()))
                .first;
  }
  graphics->DrawBitmap(found->second, corner.x, corner.y, source.Width(), source.Height());
}
