/*
 * Draws lines by shape instead of by position: Blend asks StampOf for the coverage of the line's
 * vector and pen width, and StampOf has Stroked render it only when it is not kept yet. Colour is
 * no part of a stamp, so lines of different colours share one.
 */
#include "kvb/src/view/window/LineStamps.h"

#include <algorithm>
#include <cstdlib>

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/pen.h>

#include "kvb/src/view/window/RendererBlend.h"

namespace {

// More than a line's pixels reach past its end points besides the pen's width: the round
// cap, the half pixel a pen of odd width is moved by and the blended pixel beside it.
constexpr int kStampMargin = 4;

}  // namespace

void LineStamps::Blend(wxImage& picture, MapPoint origin, MapPoint from, MapPoint to, RgbColour colour, int penWidth) {
  const Stamp& stamp = StampOf({to.x - from.x, to.y - from.y}, penWidth);
  const int pictureWidth = picture.GetWidth();
  const int left = from.x + stamp.corner.x - origin.x;
  const int top = from.y + stamp.corner.y - origin.y;
  // Cuts the stamp to the picture: with left at -3 the first three columns are skipped, and the
  // end column and row stop at the right and bottom edges.
  const int firstColumn = std::max(0, -left);
  const int endColumn = std::min(stamp.width, pictureWidth - left);
  const int endRow = std::min(stamp.height, picture.GetHeight() - top);
  unsigned char* data = picture.GetData();
  for (int y = std::max(0, -top); y < endRow; ++y) {
    const std::uint8_t* coverage = &stamp.coverage[static_cast<std::size_t>(y * stamp.width + firstColumn)];
    unsigned char* under = data + (static_cast<std::ptrdiff_t>(top + y) * pictureWidth + left + firstColumn) * 3;
    for (int x = firstColumn; x < endColumn; ++x, ++coverage, under += 3) {
      if (*coverage != 0) BlendStroke(colour, *coverage, under);
    }
  }
}

const LineStamps::Stamp& LineStamps::StampOf(MapPoint vector, int penWidth) {
  const std::tuple key{vector.x, vector.y, penWidth};
  auto found = stamps_.find(key);
  if (found == stamps_.end()) {
    // Clearing drops every stamp at once, so a reference returned earlier is valid only until the
    // next call.
    if (stamps_.size() >= kMaxStamps) stamps_.clear();
    found = stamps_.emplace(key, Stroked(vector, penWidth)).first;
  }
  return found->second;
}

// Stroked in white on black, each pixel's level is what the line covers of it.
LineStamps::Stamp LineStamps::Stroked(MapPoint vector, int penWidth) {
  const int pad = penWidth + kStampMargin;
  // Shifts the start so that a line running left or up still fits: for the vector (-10, 4) and pen
  // width 1 the pad is 5, the start (15, 5), the end (5, 9) and the bitmap 20 x 14.
  const MapPoint start{pad + std::max(0, -vector.x), pad + std::max(0, -vector.y)};
  wxBitmap picture(std::abs(vector.x) + 2 * pad, std::abs(vector.y) + 2 * pad, 24);
  {
    // The inner scope ends the context, which releases the bitmap before it is converted.
    wxMemoryDC dc(picture);
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    dc.SetPen(wxPen(*wxWHITE, penWidth));
    dc.DrawLine(start.x, start.y, start.x + vector.x, start.y + vector.y);
  }
  const wxImage image = picture.ConvertToImage();
  const auto level = [&image](int x, int y) { return image.GetGreen(x, y); };
  // Starts inside out, so the first covered pixel sets all four edges. If none is covered, the
  // sizes below are clamped to 0 and the copying loops do not run.
  MapRect covered{image.GetWidth(), image.GetHeight(), 0, 0};
  for (int y = 0; y < image.GetHeight(); ++y) {
    for (int x = 0; x < image.GetWidth(); ++x) {
      if (level(x, y) == 0) continue;
      covered = {std::min(covered.left, x), std::min(covered.top, y), std::max(covered.right, x + 1),
                 std::max(covered.bottom, y + 1)};
    }
  }
  Stamp stamp{
      {covered.left - start.x, covered.top - start.y}, std::max(covered.Width(), 0), std::max(covered.Height(), 0), {}};
  for (int y = covered.top; y < covered.bottom; ++y) {
    for (int x = covered.left; x < covered.right; ++x) stamp.coverage.push_back(level(x, y));
  }
  return stamp;
}
