/*
 * Keeps a sheet in memory as rows of red, green, blue and alpha bytes, draws simple shapes into it
 * and writes it out as a PNG. The shapes all end in Put, which clips to the canvas and overwrites
 * what was there, so the order of drawing decides what is seen. Polygons and ellipses cover the
 * pixels whose centres lie inside them.
 */
#include "tools/artgen/SheetCanvas.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

// All bytes start at zero, so untouched pixels are fully transparent. The cast comes before the
// multiplication so that large sheets do not overflow int.
SheetCanvas::SheetCanvas(int width, int height)
    : width_(width), height_(height), pixels_(4 * static_cast<std::size_t>(width) * height, 0) {}

// There is no bounds check, so x and y must lie on the canvas. An untouched pixel reads as black;
// IsDrawn tells it from painted black.
Colour SheetCanvas::At(int x, int y) const {
  const std::size_t at = 4 * (static_cast<std::size_t>(y) * width_ + x);
  return {pixels_[at], pixels_[at + 1], pixels_[at + 2]};
}

bool SheetCanvas::IsDrawn(int x, int y) const {
  return pixels_[4 * (static_cast<std::size_t>(y) * width_ + x) + 3] != 0;
}

// Colour and alpha replace the old pixel without blending, so overlapping see-through shapes do
// not grow darker.
void SheetCanvas::Put(int x, int y, Colour colour, std::uint8_t alpha) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p = &pixels_[4 * (static_cast<std::size_t>(y) * width_ + x)];
  p[0] = colour.red;
  p[1] = colour.green;
  p[2] = colour.blue;
  p[3] = alpha;
}

void SheetCanvas::FillRect(int left, int top, int width, int height, Colour colour) {
  const int x0 = std::max(left, 0);
  const int x1 = std::min(left + width, width_);
  const int y0 = std::max(top, 0);
  const int y1 = std::min(top + height, height_);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) Put(x, y, colour);
  }
}

// Even-odd scanline fill through pixel centres.
void SheetCanvas::FillPolygon(const std::vector<Spot>& corners, Colour colour, std::uint8_t alpha) {
  if (corners.size() < 3) return;
  double top = corners[0].y;
  double bottom = corners[0].y;
  for (const Spot& c : corners) {
    top = std::min(top, c.y);
    bottom = std::max(bottom, c.y);
  }
  std::vector<double> crossings;
  for (int y = std::max(0, static_cast<int>(std::floor(top))); y <= std::min(height_ - 1, static_cast<int>(bottom)); ++y) {
    const double sy = y + 0.5;
    crossings.clear();
    for (std::size_t i = 0; i < corners.size(); ++i) {
      const Spot& a = corners[i];
      const Spot& b = corners[(i + 1) % corners.size()];
      // The half-open test counts a corner lying exactly on the scanline for one end of an edge,
      // which keeps the crossings in pairs. Level edges never pass, so the division below cannot
      // be by zero.
      if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy)) {
        crossings.push_back(a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y));
      }
    }
    // Crossings are found in corner order; sorted, each pair bounds a stretch inside the polygon.
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      // Crossings at 2.3 and 5.6 give pixels 2 to 5, whose centres run from 2.5 to 5.5.
      const int x0 = static_cast<int>(std::ceil(crossings[i] - 0.5));
      const int x1 = static_cast<int>(std::floor(crossings[i + 1] - 0.5));
      for (int x = x0; x <= x1; ++x) Put(x, y, colour, alpha);
    }
  }
}

void SheetCanvas::FillEllipse(double centreX, double centreY, double radiusX, double radiusY, Colour colour) {
  if (radiusX <= 0 || radiusY <= 0) return;
  for (int y = static_cast<int>(std::floor(centreY - radiusY)); y <= static_cast<int>(std::ceil(centreY + radiusY)); ++y) {
    const double dy = (y + 0.5 - centreY) / radiusY;
    // The rounded row range can reach past the ellipse, where the root below would be of a
    // negative number.
    if (dy * dy > 1.0) continue;
    const double half = radiusX * std::sqrt(1.0 - dy * dy);
    const int x0 = static_cast<int>(std::ceil(centreX - half - 0.5));
    const int x1 = static_cast<int>(std::floor(centreX + half - 0.5));
    for (int x = x0; x <= x1; ++x) Put(x, y, colour);
  }
}

void SheetCanvas::Line(Spot from, Spot to, double thickness, Colour colour) {
  const double dx = to.x - from.x;
  const double dy = to.y - from.y;
  const double length = std::hypot(dx, dy);
  const double half = std::max(thickness, 1.0) / 2.0;
  // A line without length has no direction to divide by, so it becomes a dot.
  if (length < 1e-9) {
    FillEllipse(from.x, from.y, half, half, colour);
    return;
  }
  // The offset is half the thickness at right angles to the line: from (0, 0) to (10, 0) at
  // thickness 4 the corners lie 2 above and 2 below.
  const double nx = -dy / length * half;
  const double ny = dx / length * half;
  FillPolygon({{from.x + nx, from.y + ny}, {to.x + nx, to.y + ny}, {to.x - nx, to.y - ny}, {from.x - nx, from.y - ny}},
              colour);
}

namespace {

// 3 x 5 digit glyphs, one row of three bits per entry, top row first.
constexpr std::uint8_t kDigits[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

}  // namespace

// The value must not be negative, as the glyph table has no minus sign.
void SheetCanvas::Number(int left, int top, int value, int block) {
  const std::string text = std::to_string(value);
  // Three columns of glyph and one of space. At block 2, "12" gets a white field 18 wide and 14
  // high, which leaves a block of margin around the digits.
  const int advance = 4 * block;
  FillRect(left, top, static_cast<int>(text.size()) * advance + block, 7 * block, {255, 255, 255});
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::uint8_t* glyph = kDigits[text[i] - '0'];
    for (int row = 0; row < 5; ++row) {
      for (int column = 0; column < 3; ++column) {
        // Bit 4 is the left column, so a row of 6 paints the left and middle blocks.
        if (glyph[row] & (4 >> column)) {
          FillRect(left + block + static_cast<int>(i) * advance + column * block, top + block + row * block, block, block,
                   {0, 0, 0});
        }
      }
    }
  }
}

void SheetCanvas::WritePng(const std::filesystem::path& path) const {
  std::error_code ignored;
  // An error here is ignored because opening the file then fails and reports the path.
  std::filesystem::create_directories(path.parent_path(), ignored);
  const auto fail = [&path](const char* reason) { throw std::runtime_error(path.string() + ": " + reason); };
  // The file is closed on every way out, also when fail throws.
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) fail("cannot be written");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    fail("cannot start the PNG writer");
  }
  // libpng reports errors by jumping back here, so this must precede the writing calls. The jump
  // skips destructors, so create no objects that need them further down.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    fail("the PNG writer failed");
  }
  png_init_io(png, file.get());
  // Flat art compresses well even at the fastest level; the build writes many sheets.
  png_set_compression_level(png, 1);
  png_set_filter(png, 0, PNG_FILTER_NONE);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width_), static_cast<png_uint_32>(height_), 8, PNG_COLOR_TYPE_RGB_ALPHA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height_; ++y) {
    png_write_row(png, &pixels_[4 * static_cast<std::size_t>(y) * width_]);
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
}
