/*
 * Checks the BMP reader against files assembled in memory, and the overflow-checked size
 * arithmetic on its own. A BmpRecipe describes one file, MakeBmp turns it into bytes and Parse
 * reads them back, after which a test compares the RGB output or looks for a piece of the error
 * text. The recipe's defaults give a 24-bit, 2 x 2 picture without pixel bytes, so a test supplies
 * the rows and bends only the fields it is about. One test goes through real files on disk to
 * cover construction from a path.
 */
#include "kvb/src/view/art/DibFile.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kvb/src/view/art/CheckedSize.h"
#include "tests/support/TempFolder.h"

namespace {

// A BMP file built field by field, so that each test can bend one field.
struct BmpRecipe {
  int bitsPerPixel = 24;
  std::int32_t width = 2;
  std::int32_t height = 2;
  // Written into the size field as it stands. Above 40 the header is also padded to this length;
  // below 40 all 40 bytes are still written.
  std::uint32_t headerSize = 40;
  std::uint32_t compression = 0;
  std::uint32_t coloursUsed = 0;
  std::vector<std::uint32_t> palette{};  // 0x00RRGGBB entries written after the header
  std::vector<std::uint32_t> masks{};   // written after a 40-byte header or inside a longer one
  std::int64_t pixelOffset = -1;       // -1: right after the table
  std::uint32_t gap = 0;               // bytes between the table and the pixel rows
  std::vector<std::uint8_t> pixels{};   // all rows as stored
  std::size_t cutTo = SIZE_MAX;        // truncate the file
};

// Writes the low byte first whatever the host's byte order, so a palette entry 0x00RRGGBB lands as
// blue, green, red, zero.
void Put32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}
void Put16(std::string& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v));
  out.push_back(static_cast<char>(v >> 8));
}

// Joins the 14-byte file header, info header, masks, palette, gap and pixel rows. The parts before
// the rows are built first because the pixel offset depends on their lengths: a 40-byte header and
// four colours give 14 + 40 + 16 = 70. Fields are not checked against each other, which lets a
// recipe contradict itself.
std::string MakeBmp(const BmpRecipe& recipe) {
  std::string header;
  Put32(header, recipe.headerSize);
  Put32(header, static_cast<std::uint32_t>(recipe.width));
  // A negative height goes through as two's complement: -2 is stored as 0xfffffffe.
  Put32(header, static_cast<std::uint32_t>(recipe.height));
  Put16(header, 1);
  Put16(header, static_cast<std::uint16_t>(recipe.bitsPerPixel));
  Put32(header, recipe.compression);
  Put32(header, 0);
  Put32(header, 2835);
  Put32(header, 2835);
  Put32(header, recipe.coloursUsed);
  Put32(header, 0);
  std::string afterHeader;
  if (recipe.headerSize > 40) {
    // In a 124-byte header the three masks take bytes 40 to 51 and the filler takes the rest.
    for (std::uint32_t m : recipe.masks) Put32(header, m);
    header.resize(recipe.headerSize, '\x11');  // the rest of a long header: anything but a palette
  } else {
    for (std::uint32_t m : recipe.masks) Put32(afterHeader, m);
  }
  for (std::uint32_t entry : recipe.palette) Put32(afterHeader, entry);
  afterHeader.append(recipe.gap, '\x7f');
  const std::uint32_t offset =
      recipe.pixelOffset >= 0 ? static_cast<std::uint32_t>(recipe.pixelOffset)
                            : static_cast<std::uint32_t>(14 + header.size() + afterHeader.size());
  std::string file = "BM";
  Put32(file, 0);
  Put32(file, 0);
  Put32(file, offset);
  file += header + afterHeader;
  file.append(recipe.pixels.begin(), recipe.pixels.end());
  // Cutting comes last, so the headers still describe the whole file.
  if (recipe.cutTo < file.size()) file.resize(recipe.cutTo);
  return file;
}

// Passes the real byte count, so for a cut file the reader is told the length that is left, not
// the one the headers imply.
DibFile Parse(const std::string& bytes) {
  DibFile dib;
  std::istringstream in(bytes);
  dib.Parse(in, bytes.size());
  return dib;
}

using Rgb = std::vector<std::uint8_t>;

// 2 x 2 pictures stored bottom row first: top row red, green; bottom row blue, white.
TEST(DibFileTest, ReadsEveryPixelFormat) {
  struct Case {
    const char* name;
    BmpRecipe recipe;
  };
  // Expected output has the top row first and no row padding: 2 * 2 * 3 = 12 bytes for every
  // format.
  const Rgb expected{255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
  const std::vector<std::uint32_t> palette{0xff0000, 0x00ff00, 0x0000ff, 0xffffff};
  std::vector<Case> cases;
  // Each stored row is padded to a multiple of four, here six colour bytes and two zeros, with a
  // pixel's bytes in the order blue, green, red.
  cases.push_back({"24-bit", {.bitsPerPixel = 24, .pixels = {255, 0, 0, 255, 255, 255, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0}}});
  cases.push_back({"32-bit", {.bitsPerPixel = 32, .pixels = {255, 0, 0, 0, 255, 255, 255, 0, 0, 0, 255, 0, 0, 255, 0, 0}}});
  cases.push_back({"8-bit", {.bitsPerPixel = 8, .coloursUsed = 4, .palette = palette, .pixels = {2, 3, 0, 0, 0, 1, 0, 0}}});
  // The high half of a byte is the left pixel: 0x23 is index 2, blue, then index 3, white.
  cases.push_back({"4-bit", {.bitsPerPixel = 4, .coloursUsed = 4, .palette = palette, .pixels = {0x23, 0, 0, 0, 0x01, 0, 0, 0}}});
  // 32-bit with colour masks: 0xRRGGBBAA words.
  cases.push_back({"32-bit masks after a 40-byte header",
                   {.bitsPerPixel = 32, .compression = 3, .masks = {0xff000000, 0x00ff0000, 0x0000ff00},
                    .pixels = {0, 255, 0, 0, 0, 255, 255, 255, 0, 0, 0, 255, 0, 0, 255, 0}}});
  // Masks apply to the pixel read as a little-endian word: bytes 0, 255, 0, 0 make 0x0000ff00,
  // which is the blue mask.
  cases.push_back({"32-bit masks inside a 124-byte header",
                   {.bitsPerPixel = 32, .headerSize = 124, .compression = 3, .masks = {0xff000000, 0x00ff0000, 0x0000ff00},
                    .pixels = {0, 255, 0, 0, 0, 255, 255, 255, 0, 0, 0, 255, 0, 0, 255, 0}}});
  // The colour table follows the whole long header, not its first 40 bytes.
  cases.push_back({"8-bit with a 124-byte header",
                   {.bitsPerPixel = 8, .headerSize = 124, .coloursUsed = 4, .palette = palette, .pixels = {2, 3, 0, 0, 0, 1, 0, 0}}});
  // The offset is 70 + 6 = 76; reading from 70 would take the 0x7f filler for palette indices.
  cases.push_back({"gap before the pixel rows is skipped",
                   {.bitsPerPixel = 8, .coloursUsed = 4, .palette = palette, .gap = 6, .pixels = {2, 3, 0, 0, 0, 1, 0, 0}}});
  // The table spans bytes 54 to 69, so offset 60 points into its second entry, and the rows are
  // still read from 70.
  cases.push_back({"offset inside the table reads right after it",
                   {.bitsPerPixel = 8, .coloursUsed = 4, .palette = palette, .pixelOffset = 60, .pixels = {2, 3, 0, 0, 0, 1, 0, 0}}});
  for (const Case& c : cases) {
    const DibFile dib = Parse(MakeBmp(c.recipe));
    ASSERT_TRUE(dib.IsLoaded()) << c.name << ": " << dib.Error();
    EXPECT_EQ(dib.Width(), 2) << c.name;
    EXPECT_EQ(dib.ToRgb(), expected) << c.name;
  }
}

TEST(DibFileTest, OneBitPictureAndTopDownRows) {
  // 3 x 2, one bit a pixel: rows padded to four bytes.
  BmpRecipe recipe{.bitsPerPixel = 1, .width = 3, .height = 2, .palette = {0x000000, 0xffffff},
               .pixels = {0b10100000, 0, 0, 0, 0b01000000, 0, 0, 0}};
  const DibFile bottomUp = Parse(MakeBmp(recipe));
  ASSERT_TRUE(bottomUp.IsLoaded()) << bottomUp.Error();
  EXPECT_EQ(bottomUp.ColourCount(), 2);
  EXPECT_EQ(bottomUp.ToRgb(), (Rgb{0, 0, 0, 255, 255, 255, 0, 0, 0, 255, 255, 255, 0, 0, 0, 255, 255, 255}));

  // The stored rows stay the same but now count from the top, so the two output rows swap. Height
  // keeps its sign, while the byte count depends on the magnitude alone.
  recipe.height = -2;
  const DibFile topDown = Parse(MakeBmp(recipe));
  ASSERT_TRUE(topDown.IsLoaded()) << topDown.Error();
  EXPECT_EQ(topDown.Height(), -2);
  EXPECT_EQ(topDown.PixelByteCount(), bottomUp.PixelByteCount());
  EXPECT_EQ(topDown.ToRgb(), (Rgb{255, 255, 255, 0, 0, 0, 255, 255, 255, 0, 0, 0, 255, 255, 255, 0, 0, 0}));
}

TEST(DibFileTest, ColourCountFollowsTheBitCount) {
  struct Case {
    int bits;
    std::uint32_t used;
    int expected;
  };
  // A used count of 0 means the full table for the bit depth, 300 is held to the 256 that 8 bits
  // can index, and 24-bit pixels have no table even when the field says 5.
  const Case cases[] = {{24, 5, 0}, {8, 0, 256}, {8, 300, 256}, {8, 3, 3}, {4, 0, 16}, {1, 0, 2}};
  for (const Case& c : cases) {
    BmpRecipe recipe{.bitsPerPixel = c.bits, .width = 1, .height = 1, .coloursUsed = c.used};
    recipe.palette.assign(c.expected, 0x808080);
    recipe.pixels.assign(4, 0);
    const DibFile dib = Parse(MakeBmp(recipe));
    ASSERT_TRUE(dib.IsLoaded()) << c.bits << " bits, " << c.used << " used: " << dib.Error();
    EXPECT_EQ(dib.ColourCount(), c.expected);
    // The block holds info header, table and rows but not the 14-byte file header. One pixel at
    // any of these depths fills one 4-byte row.
    EXPECT_EQ(dib.Block().size(), 40u + 4u * c.expected + 4u);
  }
}

// Values a damaged file may hold that still give a picture: palette indices past the
// colour table, and colour masks as wide as the pixel.
TEST(DibFileTest, OddPixelValuesGiveDefinedColours) {
  const DibFile pastTable = Parse(MakeBmp({.bitsPerPixel = 8, .width = 2, .height = 1, .coloursUsed = 2,
                                           .palette = {0xffffff, 0x00ff00}, .pixels = {1, 200, 0, 0}}));
  ASSERT_TRUE(pastTable.IsLoaded()) << pastTable.Error();
  // Index 200 is past the two-entry table and comes out black.
  EXPECT_EQ(pastTable.ToRgb(), (Rgb{0, 255, 0, 0, 0, 0}));

  const DibFile wideMask =
      Parse(MakeBmp({.bitsPerPixel = 32, .width = 2, .height = 1, .compression = 3, .masks = {0xffffffff, 0, 0},
                     .pixels = {0xff, 0xff, 0xff, 0xff, 0, 0, 0, 0x80}}));
  ASSERT_TRUE(wideMask.IsLoaded()) << wideMask.Error();
  // The second pixel is scaled against the whole mask, 0x80000000 * 255 / 0xffffffff, and rounded
  // down to 127; taking its top eight bits would give 128. A zero mask leaves its channel at 0.
  EXPECT_EQ(wideMask.ToRgb(), (Rgb{255, 0, 0, 127, 0, 0}));
}

TEST(DibFileTest, DamagedAndLyingFilesAreRefusedWithAReason) {
  // Two rows of 8 bytes make the 16 pixel bytes, and the complete file is 14 + 40 + 16 = 70 bytes.
  const BmpRecipe good{.pixels = std::vector<std::uint8_t>(16, 0)};
  struct Case {
    const char* name;
    BmpRecipe recipe;
    const char* reason;
  };
  auto bent = [&good](auto change) {
    BmpRecipe recipe = good;
    change(recipe);
    return recipe;
  };
  // The reason tells which check must refuse the file. INT_MAX pixels of 24 bits need about 6.4
  // billion bytes a row, more than 32 bits hold, so the size itself is refused. INT_MIN has no
  // positive counterpart in 32 bits, yet its 2^31 rows must count as a valid height that the file
  // is too short for.
  const Case cases[] = {
      {"truncated pixel rows", bent([](BmpRecipe& s) { s.cutTo = 14 + 40 + 10; }), "shorter than its pixel rows"},
      {"truncated header", bent([](BmpRecipe& s) { s.cutTo = 30; }), "info header"},
      {"height far beyond the file", bent([](BmpRecipe& s) { s.height = 1'000'000; }), "shorter than its pixel rows"},
      {"width beyond 32 bits of row", bent([](BmpRecipe& s) { s.width = INT_MAX; }), "picture size"},
      {"most negative height", bent([](BmpRecipe& s) { s.height = INT_MIN; }), "shorter than its pixel rows"},
      {"width 0", bent([](BmpRecipe& s) { s.width = 0; }), "picture size"},
      {"height 0", bent([](BmpRecipe& s) { s.height = 0; }), "picture size"},
      {"negative width", bent([](BmpRecipe& s) { s.width = -4; }), "picture size"},
      {"run-length compression", bent([](BmpRecipe& s) { s.compression = 1; }), "compression 1"},
      {"16-bit pixels", bent([](BmpRecipe& s) { s.bitsPerPixel = 16; }), "16 bits"},
      {"core header", bent([](BmpRecipe& s) { s.headerSize = 12; }), "info header of 12 bytes"},
      {"header size beyond the file", bent([](BmpRecipe& s) { s.headerSize = 5000; }), "info header"},
      {"masks cut off", bent([](BmpRecipe& s) {
         s.bitsPerPixel = 32;
         s.compression = 3;
         // Leaves 6 of the 12 bytes that three masks take.
         s.cutTo = 14 + 40 + 6;
       }),
       "colour masks"},
  };
  for (const Case& c : cases) {
    const DibFile dib = Parse(MakeBmp(c.recipe));
    EXPECT_FALSE(dib.IsLoaded()) << c.name;
    // A refused file must leave no half-read size or data behind.
    EXPECT_EQ(dib.Width(), 0) << c.name;
    EXPECT_EQ(dib.Height(), 0) << c.name;
    EXPECT_TRUE(dib.Block().empty()) << c.name;
    EXPECT_NE(dib.Error().find(c.reason), std::string::npos) << c.name << ": " << dib.Error();
  }
  std::string notBmp = MakeBmp(good);
  notBmp[0] = 'P';
  EXPECT_NE(Parse(notBmp).Error().find("\"BM\""), std::string::npos);
  EXPECT_NE(Parse("BM").Error().find("file header"), std::string::npos);
}

TEST(DibFileTest, ReadsFromAFileAndNamesTheFileWhenItCannot) {
  TempFolder folder;
  const std::string path = (folder / "river.bmp").string();
  {
    // The inner scope closes the stream, so all bytes are written out before the reader opens the
    // file. Binary mode keeps Windows from expanding a 0x0a byte.
    std::ofstream out(path, std::ios::binary);
    out << MakeBmp({.pixels = std::vector<std::uint8_t>(16, 9)});
  }
  const DibFile dib(path);
  EXPECT_TRUE(dib.IsLoaded()) << dib.Error();
  EXPECT_EQ(dib.RowCount(), 2u);

  const DibFile missing((folder / "none.bmp").string());
  EXPECT_FALSE(missing.IsLoaded());
  EXPECT_NE(missing.Error().find("none.bmp: cannot be opened"), std::string::npos) << missing.Error();
}

TEST(CheckedSizeTest, OverflowIsRefused) {
  std::uint32_t stride = 0;
  // 72 bits are 9 bytes, rounded up to 12; the 33 bits below need 5 bytes, rounded up to 8.
  EXPECT_TRUE(RowStride(3, 24, stride));
  EXPECT_EQ(stride, 12u);
  EXPECT_TRUE(RowStride(33, 1, stride));
  EXPECT_EQ(stride, 8u);
  EXPECT_FALSE(RowStride(0, 24, stride));
  EXPECT_FALSE(RowStride(10, 0, stride));
  EXPECT_FALSE(RowStride(INT_MAX, 32, stride));
  std::uint64_t bytes = 0;
  EXPECT_FALSE(PixelBytes(4, 0, bytes));
  // This product stays just under 2^63. The next one is 2^64 + 2^32 - 2, which unchecked would
  // wrap to the believable size 4294967294.
  EXPECT_TRUE(PixelBytes(0xffffffffu, 0x80000000u, bytes));
  EXPECT_FALSE(PixelBytes(0xffffffffu, 0x1'0000'0002ull, bytes));
  std::uint64_t sum = 0;
  EXPECT_FALSE(AddSizes(UINT64_MAX, 1, sum));
  std::uint32_t narrow = 0;
  EXPECT_FALSE(NarrowSize(0x1'0000'0000ull, narrow));
  EXPECT_TRUE(NarrowSize(0xffffffffull, narrow));
}

}  // namespace
