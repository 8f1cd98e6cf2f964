// Cells laid over a picture in memory come out as the renderer copies the same cells of the
// sheet, to the pixel: at every alpha, over every colour, where a cell leaves the picture
// or the sheet, and where cells are laid again from their prepared runs.
#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "kvb/src/view/window/SheetImage.h"
#include "kvb/src/view/window/SheetPixels.h"
#include "tests/kvb/src/view/DifferingPixels.h"

namespace {

constexpr int kSheetWidth = 64;
constexpr int kSheetHeight = 48;
constexpr int kPictureWidth = 80;
constexpr int kPictureHeight = 60;

// Every alpha from 0 to 255 along the rows, in random colours; then a row of opaque,
// partly clear and clear stretches side by side; the last rows wholly clear and wholly
// opaque.
int Stretched(int x) {
  const int place = x % 12;
  return place < 7 ? 255 : place < 10 ? 128 : 0;
}

wxBitmap RandomSheet() {
  std::mt19937 random(7);
  wxImage image(kSheetWidth, kSheetHeight);
  image.InitAlpha();
  for (int y = 0; y < kSheetHeight; ++y) {
    for (int x = 0; x < kSheetWidth; ++x) {
      image.SetRGB(x, y, random() % 256, random() % 256, random() % 256);
      const int alpha = y == kSheetHeight - 3   ? Stretched(x)
                        : y == kSheetHeight - 2 ? 0
                        : y == kSheetHeight - 1 ? 255
                                                : (y * kSheetWidth + x) % 256;
      image.SetAlpha(x, y, static_cast<unsigned char>(alpha));
    }
  }
  return wxBitmap(image, 32);
}

wxImage RandomPicture() {
  std::mt19937 random(11);
  wxImage image(kPictureWidth, kPictureHeight);
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 0; x < kPictureWidth; ++x) image.SetRGB(x, y, random() % 256, random() % 256, random() % 256);
  }
  return image;
}

struct CellCase {
  std::string name;
  MapRect source;
  MapPoint corner;

  friend void PrintTo(const CellCase& cell, std::ostream* out) { *out << cell.name; }
};

class SheetPixelsTest : public ::testing::TestWithParam<CellCase> {};

TEST_P(SheetPixelsTest, BlendMatchesTheRenderersCopy) {
  const CellCase& cell = GetParam();
  const SheetImage sheet(RandomSheet());
  const MapRect destination{cell.corner.x, cell.corner.y, cell.corner.x + cell.source.Width(),
                            cell.corner.y + cell.source.Height()};
  wxBitmap copied(RandomPicture(), 24);
  {
    wxMemoryDC dc(copied);
    sheet.Draw(dc, destination, cell.source);
  }
  wxImage blended = RandomPicture();
  sheet.Pixels().BlendOver(blended, cell.source, cell.corner);
  EXPECT_EQ(DifferingPixels(copied.ConvertToImage(), blended), 0);
}

// Cells alike but for one edge, each laid inside the picture and then cut by its edge, and
// the first again: a cell laid again must not take another's runs, nor a cut one its own.
TEST(SheetPixelsCellsTest, CellsLaidAgainMatchTheRenderersCopies) {
  const std::vector<CellCase> cells{
      {"tall", {10, 20, 40, 44}, {30, 10}},       {"short", {10, 20, 40, 30}, {5, 40}},
      {"narrow", {10, 20, 25, 44}, {60, 2}},      {"short, cut", {10, 20, 40, 30}, {65, 52}},
      {"tall, cut", {10, 20, 40, 44}, {-12, -5}}, {"tall again", {10, 20, 40, 44}, {44, 30}}};
  const SheetImage sheet(RandomSheet());
  wxBitmap copied(RandomPicture(), 24);
  wxImage blended = RandomPicture();
  for (const CellCase& cell : cells) {
    SCOPED_TRACE(cell.name);
    {
      wxMemoryDC dc(copied);
      sheet.Draw(
          dc, {cell.corner.x, cell.corner.y, cell.corner.x + cell.source.Width(), cell.corner.y + cell.source.Height()},
          cell.source);
    }
    sheet.Pixels().BlendOver(blended, cell.source, cell.corner);
    EXPECT_EQ(DifferingPixels(copied.ConvertToImage(), blended), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Cells, SheetPixelsTest,
                         ::testing::Values(CellCase{"WholeSheetInside", {0, 0, kSheetWidth, kSheetHeight}, {5, 4}},
                                           CellCase{"CellInside", {10, 20, 40, 44}, {30, 10}},
                                           CellCase{
                                               "PastThePicturesTopLeft", {0, 0, kSheetWidth, kSheetHeight}, {-20, -9}},
                                           CellCase{"PastThePicturesBottomRight", {8, 4, 60, 48}, {50, 30}},
                                           CellCase{"CellCuttingStretches", {13, 40, 37, 48}, {3, 2}},
                                           CellCase{"PartlyOutsideTheSheet", {40, 30, 90, 70}, {10, 5}},
                                           CellCase{"PartlyBeforeTheSheet", {-10, -6, 30, 20}, {12, 14}}),
                         [](const ::testing::TestParamInfo<CellCase>& info) { return info.param.name; });

}  // namespace
