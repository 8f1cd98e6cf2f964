/*
 * Loads an art sheet and copies rectangles of it to a context. Cells drawn at their own size go
 * through the prepared picture, scaled ones through a stretch blit from context_, which has the
 * bitmap selected from construction on.
 */
#include "kvb/src/view/window/SheetImage.h"

#include <wx/dc.h>
#include <wx/image.h>
#include <wx/log.h>

std::unique_ptr<SheetImage> SheetImage::Load(const std::string& path, bool colourKeyed) {
  wxImage image;
  {
    const wxLogNull quiet;  // a missing or unreadable sheet draws nothing and shows no message
    if (!image.LoadFile(wxString::FromUTF8(path)) || !image.IsOk()) return nullptr;
  }
  if (colourKeyed) {
    // The mask must be set before the bitmap is made, because the bitmap takes its transparency
    // from the image.
    image.SetMaskColour(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0));
  }
  return std::make_unique<SheetImage>(wxBitmap(image));
}

SheetImage::SheetImage(const wxBitmap& bitmap) : bitmap_(bitmap) { context_->SelectObjectAsSource(bitmap_); }

void SheetImage::Draw(wxDC& dc, const MapRect& destination, const MapRect& source) const {
  if (destination.Width() == source.Width() && destination.Height() == source.Height()) {
    prepared_.CopyCell(dc, source, {destination.left, destination.top});
    return;
  }
  dc.StretchBlit(destination.left, destination.top, destination.Width(), destination.Height(), &context_.Dc(),
                 source.left, source.top, source.Width(), source.Height(), wxCOPY, true);
}

const SheetPixels& SheetImage::Pixels() const {
  if (pixels_ == nullptr) pixels_ = std::make_unique<SheetPixels>(bitmap_);
  return *pixels_;
}
