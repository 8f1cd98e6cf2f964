#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

struct Colour {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
};

// The colour a of the way from one colour to the other (a from 0 to 1).
Colour Mix(Colour from, Colour to, double a);

// An RGB picture drawn pixel by pixel, saved as PNG. Drawing outside it is clipped.
class Canvas {
public:
  Canvas(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  Colour At(int x, int y) const;
  // Covers the pixel with the colour at the given opacity (0 to 1).
  void Blend(int x, int y, Colour colour, double opacity = 1.0);
  void FillRect(int left, int top, int width, int height, Colour colour, double opacity = 1.0);
  void FillDisc(double centreX, double centreY, double radius, Colour colour, double opacity = 1.0);
  // A frame of the thickness just inside the rectangle.
  void Frame(int left, int top, int width, int height, Colour colour, int thickness);
  // The rectangle shaded from one colour at its top to the other at its bottom.
  void Gradient(int left, int top, int width, int height, Colour from, Colour to);
  void Line(double fromX, double fromY, double toX, double toY, Colour colour, double opacity = 1.0);

  // Writes the picture, creating the folder when it is missing; throws std::runtime_error
  // naming the file when it cannot.
  void WritePng(const std::filesystem::path& path) const;

private:
  int width_;
  int height_;
  std::vector<std::uint8_t> pixels_;  // rows top first, three bytes a pixel
};
