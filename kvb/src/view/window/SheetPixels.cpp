/*
 * Keeps a sheet's pixels as premultiplied colour and alpha, and blends rectangles of them into an
 * RGB image in memory. The constructor recovers the pixels from two renderings and splits each row
 * into runs, so blending skips clear pixels and copies opaque ones in bulk. BlendOver clips the
 * request, takes the runs inside it and hands each to LayRun. Even const calls may change the run
 * cache, so blend from one sheet on one thread at a time.
 */
#include "kvb/src/view/window/SheetPixels.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>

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
    // The context must be gone before the picture is read, so that its drawing is finished and the
    // bitmap released.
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
  // Red at alpha 128 reads 128, 0, 0 on black and 255, 127, 127 on white; green then gives 255 -
  // (127 - 0) = 128.
  for (std::size_t i = 0; i < pixels_.size(); ++i, black += 3, white += 3) {
    // On white each channel is the colour plus 255 minus the alpha.
    const auto alpha = static_cast<std::uint8_t>(255 - (white[1] - black[1]));
    pixels_[i] = {black[0], black[1], black[2], alpha};
  }
  opaqueColours_.assign(onBlack.GetData(), onBlack.GetData() + pixels_.size() * 3);
  FindRuns();
}

void SheetPixels::FindRuns() {
  for (int y = 0; y < height_; ++y) {
    rowRuns_.push_back(runs_.size());
    const Pixel* row = &pixels_[static_cast<std::size_t>(y) * width_];
    for (int x = 0; x < width_; ++x) {
      if (row[x].alpha == 0) continue;
      const bool opaque = row[x].alpha == 255;
      // The size check stops a row from extending the last run of the row above. Alphas 0, 255,
      // 255, 128, 0, 255 give opaque 1 to 3, partly clear 3 to 4 and opaque 5 to 6.
      if (runs_.size() > rowRuns_.back() && runs_.back().end == x && runs_.back().opaque == opaque) {
        runs_.back().end = x + 1;
      } else {
        runs_.push_back({x, x + 1, opaque});
      }
    }
  }
  rowRuns_.push_back(runs_.size());
}

void SheetPixels::BlendOver(wxImage& picture, const MapRect& source, MapPoint corner) const {
  // The limits are in sheet pixels, with the picture's edges carried over: source left 64 laid at
  // corner -10 starts at 74, the first column that shows.
  const int left = std::max({source.left, 0, source.left - corner.x});
  const int top = std::max({source.top, 0, source.top - corner.y});
  const int pictureWidth = picture.GetWidth();
  const int right = std::min({source.right, width_, source.left - corner.x + pictureWidth});
  const int bottom = std::min({source.bottom, height_, source.top - corner.y + picture.GetHeight()});
  if (left >= right || top >= bottom) return;
  // A cell inside the sheet and the picture is laid from its prepared runs.
  const bool whole = left == source.left && top == source.top && right == source.right && bottom == source.bottom;
  // Cells cut by an edge are worked out afresh, so their many shapes do not fill the cache.
  const CellRuns cut = whole ? CellRuns{} : RunsWithin({left, top, right, bottom});
  unsigned char* data = picture.GetData();
  for (const CellRun& run : whole ? PreparedRuns(source) : cut) {
    const std::ptrdiff_t under =
        static_cast<std::ptrdiff_t>(run.y - source.top + corner.y) * pictureWidth + run.x - source.left + corner.x;
    LayRun(run, data + under * 3);
  }
}

SheetPixels::CellRuns SheetPixels::RunsWithin(const MapRect& rectangle) const {
  CellRuns within;
  for (int y = rectangle.top; y < rectangle.bottom; ++y) {
    const auto rowEnd = runs_.begin() + static_cast<std::ptrdiff_t>(rowRuns_[y + 1]);
    // A row of a sheet crosses many cells: from the first run that reaches the rectangle.
    auto run = std::partition_point(runs_.begin() + static_cast<std::ptrdiff_t>(rowRuns_[y]), rowEnd,
                                    [&rectangle](const Run& each) { return each.end <= rectangle.left; });
    // Runs that cross an edge are trimmed: 50 to 70 in a rectangle from 64 becomes six pixels at
    // 64.
    for (; run != rowEnd && run->begin < rectangle.right; ++run) {
      const int begin = std::max(run->begin, rectangle.left);
      const int end = std::min(run->end, rectangle.right);
      if (begin < end) within.push_back({begin, y, end - begin, run->opaque});
    }
  }
  return within;
}

// The reference holds until a later call clears the cache, so use it before asking for another
// cell.
const SheetPixels::CellRuns& SheetPixels::PreparedRuns(const MapRect& cell) const {
  const CellKey key{cell.left, cell.top, cell.right, cell.bottom};
  auto found = cells_.find(key);
  if (found == cells_.end()) {
    if (cells_.size() >= kMaxCells) cells_.clear();
    found = cells_.emplace(key, RunsWithin(cell)).first;
  }
  return found->second;
}

// Packs the low 16 bits of each edge into one 64-bit word. Larger or negative values may collide,
// which costs time but not correctness, as the keys compare in full.
std::size_t SheetPixels::CellKeyHash::operator()(const CellKey& key) const {
  const auto word = [](int value) { return static_cast<std::size_t>(static_cast<std::uint16_t>(value)); };
  return std::hash<std::size_t>{}(word(key.left) | word(key.top) << 16 | word(key.right) << 32 |
                                  word(key.bottom) << 48);
}

void SheetPixels::LayRun(const CellRun& run, unsigned char* start) const {
  const std::size_t first = static_cast<std::size_t>(run.y) * width_ + run.x;
  if (run.opaque) {
    // At full alpha the blend is a plain replacement, so copying gives the same bytes.
    std::memcpy(start, &opaqueColours_[first * 3], static_cast<std::size_t>(run.length) * 3);
    return;
  }
  const Pixel* over = &pixels_[first];
  for (unsigned char* pixel = start; pixel != start + run.length * 3; pixel += 3, ++over) {
    BlendPremultiplied(over->red, over->green, over->blue, over->alpha, pixel);
  }
}
