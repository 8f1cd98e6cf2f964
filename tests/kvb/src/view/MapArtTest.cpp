/*
 * Checks how a map's pictures are chosen and cut, mostly as tables of inputs and expected results.
 * A game's ground, weather and month give a season, the season a folder, and folder plus sheet
 * name an ordered list of candidate files. Placement then picks a sheet of the family and scales
 * the cell for the zoom. The locator tests ask a fake probe instead of the disk; only the header
 * test writes real files, into a temporary folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "kvb/src/view/art/GameSeason.h"
#include "kvb/src/view/art/MapArtLocator.h"
#include "kvb/src/view/art/MapArtSlots.h"
#include "kvb/src/view/art/PictureHeader.h"
#include "kvb/src/view/art/SpritePlacement.h"
#include "tests/support/TempFolder.h"

namespace {

// A file probe that knows a fixed set of files and records every question.
struct FakeFiles {
  std::set<std::string> existing;
  std::vector<std::string> asked;
  // The returned probe holds a pointer to this object, so the object must stay alive and in place
  // while the probe is used. Its questions pile up in asked until a test clears them.
  FileProbe Probe() {
    return [this](const std::string& path) {
      asked.push_back(path);
      return existing.contains(path);
    };
  }
};

// Sheets of a family sit in consecutive slots in the order 100, 50, 200, so the base slot plus 1
// is the half-size sheet and plus 2 the double-size one.
TEST(MapArtSlotsTest, Families) {
  const auto& names = MapArtSlotNames();
  EXPECT_EQ(names[kArt2DGround], "2DGround100");
  EXPECT_EQ(names[kArt2DGround + 1], "2DGround50");
  EXPECT_EQ(names[kArt2DGround + 2], "2DGround200");
  EXPECT_EQ(names[kArt2DBridge + 2], "2DBridge200");
  EXPECT_EQ(names[kArt3DGround], "3DGround100");
  EXPECT_EQ(names[kArt3DSlopesRoads + 1], "3DSlopesRoads50");
}

TEST(MapArtSlotsTest, SeasonFolders) {
  EXPECT_EQ(SeasonFolder(0), "");
  EXPECT_EQ(SeasonFolder(1), "Snow/");
  EXPECT_EQ(SeasonFolder(4), "Arid/");
  // Seasons end at 4; a number outside the range gives no value, which a caller must check before
  // building a path.
  EXPECT_FALSE(SeasonFolder(5).has_value());
  EXPECT_FALSE(SeasonFolder(-1).has_value());
}

// The season of a game: frozen ground first, then a weather that speaks of snow, then the
// autumn months.
TEST(GameSeasonTest, FromTheGroundTheWeatherAndTheMonth) {
  struct Case {
    int ground;
    const char* weather;
    int month;
    int season;
  };
  // Rows with two causes pin the order: "Snowfall" in month 10 is snow, not autumn, and on frozen
  // ground it is frozen. "Heavy SNOW" shows that letter case does not matter.
  const Case cases[] = {
      {0, "", 6, kNoSeason},
      {0, "Clear Skies", 1, kNoSeason},
      {1, "", 8, kNoSeason},
      {0, "", 9, kAutumnSeason},
      {0, "Autumn Rain", 11, kAutumnSeason},
      {0, "", 12, kNoSeason},
      {0, "Heavy SNOW", 6, kSnowSeason},
      {0, "Snowfall", 10, kSnowSeason},
      {kFrozenGround, "Snowfall", 10, kFrozenSeason},
      {kFrozenGround, "", 7, kFrozenSeason},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GameSeason(c.ground, c.weather, c.month), c.season) << c.ground << " \"" << c.weather << "\" " << c.month;
  }
}

TEST(MapArtLocatorTest, SeasonFolderFirstThenCommonPngBeforeBmp) {
  FakeFiles files;
  files.existing = {"Map/2DGround100.bmp"};
  const auto found = MapArtCandidates("Snow/", "2DGround100", files.Probe());
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].path, "Map/2DGround100.bmp");
  EXPECT_TRUE(found[0].colourKeyed);
  // The exact list fixes the nesting: both folders are tried for PNG before either is tried for
  // BMP, so a common PNG beats a season's BMP.
  EXPECT_EQ(files.asked, (std::vector<std::string>{"Map/Snow/2DGround100.png", "Map/2DGround100.png",
                                                    "Map/Snow/2DGround100.bmp", "Map/2DGround100.bmp"}));
}

TEST(MapArtLocatorTest, APngComesFirstAndIsNotColourKeyed) {
  FakeFiles files;
  files.existing = {"Map/Snow/2DRoads50.png", "Map/2DRoads50.png", "Map/2DRoads50.bmp"};
  const auto found = MapArtCandidates("Snow/", "2DRoads50", files.Probe());
  // The season's PNG ends the PNG search, so the common PNG is left out, yet the BMP still follows
  // as a second candidate.
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].path, "Map/Snow/2DRoads50.png");
  EXPECT_FALSE(found[0].colourKeyed);
  EXPECT_EQ(found[1].path, "Map/2DRoads50.bmp");

  files.asked.clear();
  EXPECT_TRUE(MapArtCandidates("", "3DTrees50", files.Probe()).empty());
  EXPECT_EQ(files.asked, (std::vector<std::string>{"Map/3DTrees50.png", "Map/3DTrees50.bmp"}));
}

TEST(MapArtLocatorTest, PaintedMapPictureStaysInTheMapsFolder) {
  struct Case {
    const char* mapName;
    const char* path;  // empty: refused
  };
  const Case cases[] = {
      {"river.map", "Maps/river.bmp"},
      {"Maps/river.map", "Maps/river.bmp"},
      {"a.map", "Maps/a.bmp"},
      {".map", ""},                  // nothing left before the extension
      {"map", ""},                   // shorter than an extension
      {"", ""},
      {"../../etc/passwd.map", ""},
      {"Maps/../secret.map", ""},
      {"/tmp/x.map", ""},
      {"Other/x.map", ""},
      {"C:\\x.map", ""},
  };
  for (const Case& c : cases) {
    const GameFilePath path = PaintedMapPath(c.mapName);
    EXPECT_EQ(path.path, c.path) << c.mapName;
    // The path and ok() must agree: a refused name has an empty path as well.
    EXPECT_EQ(path.ok(), std::string(c.path) != "") << c.mapName;
  }
}

TEST(SpritePlacementTest, CellsScaleWithTheZoom) {
  struct Case {
    int zoom;
    bool large;
    SpritePlacement expected;
  };
  // A 36 x 30 cell at (72, 60) of the "100" sheet, centred on (100, 100).
  const Case cases[] = {
      {0, true, {1, {91, 93, 109, 108}, {36, 30, 54, 45}}},
      {1, true, {0, {82, 85, 118, 115}, {72, 60, 108, 90}}},
      {2, true, {2, {64, 70, 136, 130}, {144, 120, 216, 180}}},
      {2, false, {0, {64, 70, 136, 130}, {72, 60, 108, 90}}},  // the "100" cell stretched
      {3, false, {1, {91, 93, 109, 108}, {36, 30, 54, 45}}},
      {4, false, {0, {82, 85, 118, 115}, {72, 60, 108, 90}}},
  };
  for (const Case& c : cases) {
    const SpritePlacement placement = PlaceSprite(c.zoom, c.large, 100, 100, 36, 30, 72, 60);
    EXPECT_EQ(placement.member, c.expected.member) << "zoom " << c.zoom;
    EXPECT_EQ(placement.destination, c.expected.destination) << "zoom " << c.zoom;
    EXPECT_EQ(placement.source, c.expected.source) << "zoom " << c.zoom;
  }
}

TEST(SpritePlacementTest, SymbolAndBridgeCells) {
  EXPECT_EQ(SymbolCellOrigin(1, 9), (MapPoint{288, 0}));
  // Cell 13 at (64, 64) fits rows of twelve 64-pixel cells: 13 = 12 + 1, so second row, second
  // column.
  EXPECT_EQ(SymbolCellOrigin(2, 13), (MapPoint{64, 64}));
  EXPECT_EQ(SymbolCellSize(7), 0);
  EXPECT_EQ(BridgeWidth(2, false), 32);
  EXPECT_EQ(BridgeWidth(2, true), 64);
  EXPECT_EQ(BridgeHeight(4, false), 78);
  // Halving is in whole numbers, so 7 becomes 3.
  EXPECT_EQ(ZoomScale(0, 7), 3);
  EXPECT_EQ(ZoomScale(2, 7), 14);
  EXPECT_EQ(ZoomScale(4, 7), 7);
}

// Sheet heights are read from the file headers without decoding the pictures.
TEST(PictureHeaderTest, HeightsOfPngAndBmpHeaders) {
  using Bytes = std::vector<unsigned char>;
  const Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                  0, 0, 0x03, 0xe4, 0, 0, 0x21, 0x34, 8, 6};  // 996 x 8500
  // The height is a signed little-endian number at offset 22: d4 fe ff ff is -300, and the reader
  // must return it without the sign.
  Bytes bmpInfo(26, 0);  // a 40-byte info header, stored top row first: height -300
  bmpInfo[0] = 'B', bmpInfo[1] = 'M', bmpInfo[14] = 40, bmpInfo[22] = 0xd4, bmpInfo[23] = 0xfe;
  bmpInfo[24] = 0xff, bmpInfo[25] = 0xff;
  // Here the height is the two bytes at offset 20, 0x012c = 300; the header size at offset 14
  // tells the two layouts apart.
  Bytes bmpCore(26, 0);  // the old 12-byte header with 16-bit sizes
  bmpCore[0] = 'B', bmpCore[1] = 'M', bmpCore[14] = 12, bmpCore[20] = 0x2c, bmpCore[21] = 0x01;
  Bytes pngWithoutHeader = png;
  pngWithoutHeader[12] = 'X';
  struct Case {
    const char* name;
    Bytes bytes;
    std::optional<int> height;
  };
  // The short file keeps the signature and IHDR name but stops at byte 20, just where a PNG's
  // height begins.
  const Case cases[] = {
      {"png", png, 8500},
      {"bmp info header", bmpInfo, 300},
      {"bmp core header", bmpCore, 300},
      {"png without its IHDR chunk", pngWithoutHeader, std::nullopt},
      {"short file", Bytes(png.begin(), png.begin() + 20), std::nullopt},
      {"neither kind", Bytes(26, 'x'), std::nullopt},
  };
  const TempFolder folder;
  for (const Case& c : cases) {
    const std::string path = (folder / "sheet").string();
    // The temporary stream closes at the end of the statement, so the bytes are on file before the
    // height is read. Each case overwrites the last, and the name has no extension, so only the
    // content can tell the kind.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(c.bytes.data()), c.bytes.size());
    EXPECT_EQ(PictureHeight(path), c.height) << c.name;
  }
  EXPECT_EQ(PictureHeight((folder / "missing.png").string()), std::nullopt);
}

}  // namespace
