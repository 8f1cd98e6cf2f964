#include "kvb/src/view/window/SheetPixels.h"

#include <algorithm>
#include <cstddef>

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include "kvb/src/view/window/RendererBlend.h"

namespace {

// The sheet as the renderer draws it over an opaque background of the colour.
wxImage DrawnOver(const wxBitmap& sheet, const wxColour& background) {
  wxBitmap picture(sheet.GetWidth(), sheet.GetHeight(), 24);
  {
    wxMemoryDC dc(picture);
    dc.SetBackground(wxBrush(background));
    dc.Clear();
    if (wxGraphicsContext* graphics = dc.GetGraphicsContext()) {
      graphics->DrawBitmap(graphics->CreateBitmap(sheet), 0, 0, sheet.GetWidth(), sheet.GetHeight());
    } else {
      dc.DrawBitmap(sheet, 0, 0, true);
    }
  }
  return picture.ConvertToImage();
}

}  // namespace

SheetPixels::SheetPixels(const wxBitmap& sheet) : width_(sheet.GetWidth()), height_(sheet.GetHeight()) {
  const wxImage onBlack = DrawnOver(sheet, *wxBLACK);
  const wxImage onWhite = DrawnOver(sheet, *wxWHITE);
  const unsigned char* black = onBlack.GetData();
  const unsigned char* white = onWhite.GetData();
  pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  for (std::size_t i = 0; i < pixels_.size(); ++i, black += 3, white += 3) {
    // On white each channel is the colour plus 255 minus the alpha.
    const auto alpha = static_cast<std::uint8_t>(255 - (white[1] - black[1]));
    pixels_[i] = {black[0], black[1], black[2], alpha};
  }
}

void SheetPixels::BlendOver(wxImage& picture, const MapRect& source, MapPoint corner) const {
  const int left = std::max({source.left, 0, source.left - corner.x});
  const int top = std::max({source.top, 0, source.top - corner.y});
  const int pictureWidth = picture.GetWidth();
  const int right = std::min({source.right, width_, source.left - corner.x + pictureWidth});
  const int bottom = std::min({source.bottom, height_, source.top - corner.y + picture.GetHeight()});
  unsigned char* data = picture.GetData();
  for (int y = top; y < bottom; ++y) {
    const Pixel* over = &pixels_[static_cast<std::size_t>(y) * width_ + left];
    const int pictureY = y - source.top + corner.y;
    unsigned char* under =
        data + (static_cast<std::ptrdiff_t>(pictureY) * pictureWidth + (left - source.left + corner.x)) * 3;
    for (int x = left; x < right; ++x, ++over, under += 3) {
      BlendPremultiplied(over->red, over->green, over->blue, over->alpha, under);
    }
  }
}
