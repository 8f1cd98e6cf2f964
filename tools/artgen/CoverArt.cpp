// The title's cover picture: rolling hills under a dawn sky, a hex grid over the near
// ground and a blue banner on the nearest hill.
#include "tools/artgen/CoverArt.h"

#include <cmath>
#include <filesystem>
#include <numbers>

#include "tools/artgen/Canvas.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 400;

constexpr Colour kNight{22, 32, 64};
constexpr Colour kDawn{236, 160, 92};
constexpr Colour kSun{255, 232, 170};
constexpr Colour kGold{196, 160, 72};
constexpr Colour kBannerBlue{34, 52, 124};

// The height of a ridge line at x: a few gentle waves around a base line.
double RidgeAt(double x, double base, double size, double phase) {
  return base - size * (std::sin(x / 97.0 + phase) + 0.5 * std::sin(x / 41.0 + 2.0 * phase) +
                        0.25 * std::sin(x / 17.0 + 3.0 * phase));
}

void Sky(Canvas& canvas) {
  for (int y = 0; y < kHeight; ++y) {
    canvas.FillRect(0, y, kWidth, 1, Mix(kNight, kDawn, std::pow(static_cast<double>(y) / (kHeight * 0.62), 1.6)));
  }
  canvas.FillDisc(440, 228, 58, kSun, 0.25);
  canvas.FillDisc(440, 228, 38, kSun);
}

void Hills(Canvas& canvas) {
  struct Ridge {
    double base;
    double size;
    double phase;
    Colour colour;
  };
  const Ridge ridges[] = {
      {250, 18, 0.3, {92, 96, 120}},
      {285, 16, 1.7, {62, 84, 78}},
      {330, 14, 4.1, {40, 66, 44}},
  };
  for (const Ridge& ridge : ridges) {
    for (int x = 0; x < kWidth; ++x) {
      const int top = static_cast<int>(RidgeAt(x, ridge.base, ridge.size, ridge.phase));
      canvas.FillRect(x, top, 1, kHeight - top, ridge.colour);
    }
  }
}

// Flat-topped hexes of the map, faint, on the nearest ground.
void HexGrid(Canvas& canvas) {
  constexpr double kSide = 22.0;
  const double rowHeight = kSide * std::sqrt(3.0);
  for (int column = 0; column * 1.5 * kSide < kWidth + kSide; ++column) {
    for (int row = 0; row < 6; ++row) {
      const double cx = column * 1.5 * kSide;
      const double cy = 345 + row * rowHeight + (column % 2 ? rowHeight / 2 : 0.0);
      for (int corner = 0; corner < 6; ++corner) {
        const double a = corner * std::numbers::pi / 3.0;
        const double b = (corner + 1) * std::numbers::pi / 3.0;
        canvas.Line(cx + kSide * std::cos(a), cy + kSide * std::sin(a), cx + kSide * std::cos(b),
                    cy + kSide * std::sin(b), {150, 180, 120}, 0.35);
      }
    }
  }
}

void Banner(Canvas& canvas) {
  constexpr int kPoleX = 170;
  const int ground = static_cast<int>(RidgeAt(kPoleX, 330, 14, 4.1));
  canvas.FillRect(kPoleX, ground - 120, 4, 120, {58, 40, 26});
  canvas.FillDisc(kPoleX + 2, ground - 122, 4, kGold);
  for (int x = 0; x < 90; ++x) {
    const int wave = static_cast<int>(std::lround(5.0 * std::sin(x / 14.0) * x / 90.0));
    const int top = ground - 114 + wave;
    canvas.FillRect(kPoleX + 4 + x, top, 1, 54, kBannerBlue);
  }
  // A gold ring in the middle of the cloth.
  canvas.FillDisc(kPoleX + 49, ground - 87, 15, kGold);
  canvas.FillDisc(kPoleX + 49, ground - 87, 10, kBannerBlue);
}

}  // namespace

void WriteCoverPicture(const std::filesystem::path& home) {
  Canvas canvas(kWidth, kHeight);
  Sky(canvas);
  Hills(canvas);
  HexGrid(canvas);
  Banner(canvas);
  canvas.Frame(0, 0, kWidth, kHeight, kGold, 6);
  canvas.WritePng(home / "Screens" / "cover.png");
}
