#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "tools/artgen/Canvas.h"

// A point of a drawing in sheet pixels.
struct Spot {
  double x = 0;
  double y = 0;
};

// An RGBA art sheet, transparent where nothing is drawn. Shapes are painted without
// smoothing, so each pixel is written once and large sheets stay quick to make; they are
// opaque unless a polygon is given a lower alpha (the map's shades).
class SheetCanvas {
public:
  SheetCanvas(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // The colour at a pixel and whether anything is drawn there.
  Colour At(int x, int y) const;
  bool IsDrawn(int x, int y) const;

  void FillRect(int left, int top, int width, int height, Colour colour);
  void FillPolygon(const std::vector<Spot>& corners, Colour colour, std::uint8_t alpha = 255);
  void FillEllipse(double centreX, double centreY, double radiusX, double radiusY, Colour colour);
  void Line(Spot from, Spot to, double thickness, Colour colour);
  // A decimal number in blocky digits, each 3 x 5 blocks of `block` pixels, on a white plate.
  void Number(int left, int top, int value, int block);

  // Writes the sheet as PNG with an alpha channel, quickly compressed; creates the folder
  // and throws std::runtime_error naming the file when it cannot.
  void WritePng(const std::filesystem::path& path) const;

private:
  void Put(int x, int y, Colour colour, std::uint8_t alpha = 255);

  int width_;
  int height_;
  std::vector<std::uint8_t> pixels_;  // rows top first, four bytes a pixel
};
