/*
 * Paints shapes into an RGB picture in memory and saves it as a PNG. The shapes are broken down
 * into single pixels that pass through Blend, which clips them to the canvas and mixes them with
 * what is already there, so later shapes cover or tint earlier ones. Pixels are stored row by row,
 * three bytes each, the layout in which they are handed to libpng.
 */
#include "tools/artgen/Canvas.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

// Moves each channel from one colour towards the other by the share a, held to 0 to 1: from 200 to
// 100 at 0.25 gives 175. The subtraction is done in int, so a falling channel works as well.
Colour Mix(Colour from, Colour to, double a) {
  const auto channel = [a](std::uint8_t x, std::uint8_t y) {
    return static_cast<std::uint8_t>(std::lround(x + (y - x) * std::clamp(a, 0.0, 1.0)));
  };
  return {channel(from.red, to.red), channel(from.green, to.green), channel(from.blue, to.blue)};
}

// Zero bytes make the new canvas black.
Canvas::Canvas(int width, int height) : width_(width), height_(height), pixels_(3 * width * height, 0) {}

// Does not check its range, so the point must lie on the canvas; Blend tests that before it calls.
Colour Canvas::At(int x, int y) const {
  const std::size_t at = 3 * (static_cast<std::size_t>(y) * width_ + x);
  return {pixels_[at], pixels_[at + 1], pixels_[at + 2]};
}

void Canvas::Blend(int x, int y, Colour colour, double opacity) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const Colour mixed = Mix(At(x, y), colour, opacity);
  const std::size_t at = 3 * (static_cast<std::size_t>(y) * width_ + x);
  pixels_[at] = mixed.red;
  pixels_[at + 1] = mixed.green;
  pixels_[at + 2] = mixed.blue;
}

void Canvas::FillRect(int left, int top, int width, int height, Colour colour, double opacity) {
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) Blend(x, y, colour, opacity);
  }
}

// The four bars lie inside the rectangle, so the outer size stays width by height whatever the
// thickness.
void Canvas::Frame(int left, int top, int width, int height, Colour colour, int thickness) {
  FillRect(left, top, width, thickness, colour);
  FillRect(left, top + height - thickness, width, thickness, colour);
  FillRect(left, top, thickness, height, colour);
  FillRect(left + width - thickness, top, thickness, height, colour);
}

// The top row has the pure first colour and the last row stops one step short of the second: with
// height 4 the shares are 0, 0.25, 0.5 and 0.75.
void Canvas::Gradient(int left, int top, int width, int height, Colour from, Colour to) {
  for (int y = 0; y < height; ++y) FillRect(left, top + y, width, 1, Mix(from, to, static_cast<double>(y) / height));
}

void Canvas::FillDisc(double centreX, double centreY, double radius, Colour colour, double opacity) {
  for (int y = static_cast<int>(centreY - radius) - 1; y <= static_cast<int>(centreY + radius) + 1; ++y) {
    for (int x = static_cast<int>(centreX - radius) - 1; x <= static_cast<int>(centreX + radius) + 1; ++x) {
      // The edge pixel is covered by the part of it inside the circle: a soft rim.
      const double inside = radius + 0.5 - std::hypot(x - centreX, y - centreY);
      // With radius 5, a pixel 4.5 or less from the centre gets the full opacity, one at 5 gets
      // half, and one at 5.5 or more none.
      if (inside > 0.0) Blend(x, y, colour, opacity * std::min(1.0, inside));
    }
  }
}

void Canvas::Line(double fromX, double fromY, double toX, double toY, Colour colour, double opacity) {
  // One step more than the longer axis needs leaves no holes and keeps the division below valid
  // for a single point. From 0 to 3 there are 4 steps, at 0, 0.75, 1.5, 2.25 and 3.
  const int steps = static_cast<int>(std::ceil(std::max(std::abs(toX - fromX), std::abs(toY - fromY)))) + 1;
  for (int step = 0; step <= steps; ++step) {
    const double a = static_cast<double>(step) / steps;
    Blend(static_cast<int>(std::lround(fromX + (toX - fromX) * a)), static_cast<int>(std::lround(fromY + (toY - fromY) * a)),
          colour, opacity);
  }
}

void Canvas::WritePng(const std::filesystem::path& path) const {
  // A folder that cannot be made is not reported here: the write below then fails and throws with
  // the path.
  std::error_code ignored;
  std::filesystem::create_directories(path.parent_path(), ignored);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width_);
  image.height = static_cast<png_uint_32>(height_);
  image.format = PNG_FORMAT_RGB;
  // The stride of 0 tells libpng that the rows follow each other without padding.
  if (!png_image_write_to_file(&image, path.c_str(), 0, pixels_.data(), 0, nullptr)) {
    throw std::runtime_error(path.string() + ": " + image.message);
  }
}
