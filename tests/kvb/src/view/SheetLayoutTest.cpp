/*
 * Holds the table of sheet layouts against three independent sources: names and sizes written out
 * here, the cells the drawing cuts, and the PNG files on disk. The first three tests look layouts
 * up by name through Find, while the last walks the whole table and reads each picture's header
 * through PngSize. The tests share no state and can run in any order, but the last one needs the
 * generated art to exist already.
 */
#include "kvb/src/view/art/SheetLayout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>

#include "kvb/src/view/art/MapArtSlots.h"

namespace {

// Searches the table in order and returns the first match, or null for an unknown name. The
// pointer leads into the list that MapSheetLayouts() gives, so that list must outlive the call.
const SheetLayout* Find(const std::string& name) {
  for (const SheetLayout& layout : MapSheetLayouts()) {
    if (layout.name == name) return &layout;
  }
  return nullptr;
}

struct PictureSize {
  int width;
  int height;
};

// The size in a PNG file's header, or nothing when the file is missing or no PNG.
std::optional<PictureSize> PngSize(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // 24 bytes reach just past the two sizes: width is at bytes 16 to 19, height at 20 to 23.
  unsigned char header[24] = {};
  // A file shorter than 24 bytes fails here as well, because a partial read sets the stream's fail
  // state.
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
  if (header[1] != 'P' || header[2] != 'N' || header[3] != 'G') return std::nullopt;
  // Joins four bytes, highest first: 0, 0, 3, 128 gives 3 * 256 + 128 = 896. The first byte is
  // made unsigned before its shift, since a value of 128 or more moved up 24 bits would not fit a
  // signed int.
  const auto big = [&header](int at) {
    return static_cast<int>(static_cast<std::uint32_t>(header[at]) << 24 | header[at + 1] << 16 | header[at + 2] << 8 |
                            header[at + 3]);
  };
  return PictureSize{big(16), big(20)};
}

TEST(SheetLayoutTest, EveryMapArtSlotAndTheSymbolSheetHaveALayout) {
  for (std::string_view name : MapArtSlotNames()) EXPECT_NE(Find(std::string(name)), nullptr) << name;
  EXPECT_NE(Find(std::string(kMapSymbolSheet)), nullptr);
  std::set<std::string> names;
  // insert reports false for a name already in the set. A second layout of the same name would
  // never be reached through Find, so the other lookups could not notice it.
  for (const SheetLayout& layout : MapSheetLayouts()) EXPECT_TRUE(names.insert(layout.name).second) << layout.name;
}

TEST(SheetLayoutTest, SizesFollowTheCellGrids) {
  struct Row {
    const char* name;
    int width, height;
  };
  // Products are columns times cell width and rows times cell height; plain numbers are the
  // results at other scales. 3DRoads50 is 369 wide, which is six columns of 61.5 pixels, so
  // Width() cannot be a rounded cell width times the columns.
  const Row rows[] = {
      {"2DGround100", 6 * 38, 14 * 32},  {"2DGround50", 114, 224},       {"2DGround200", 456, 896},
      {"2DGroundd100", 228, 28 * 32},    {"2DFeatures100", 12 * 36, 17 * 30},
      {"2DRoads100", 6 * 36, 11 * 30},   {"2DHexSides100", 7 * 42, 12 * 36},
      {"3DRoads50", 369, 352},           {"3DGround100", 6 * 150, 17 * 94},
      {"2DSymbols50a", 12 * 32, 54 * 32}, {"2DSymbols100c", 12 * 64, 54 * 64},
      {"3DUnits100c", 18 * 90, 43 * 80}, {"3DUnits50g", 6 * 83, 50 * 85},
      {"3DBases100b", 6 * 170, 34 * 90}, {"3DFiring50", 12 * 32, 18 * 32},
      {"3DWalls100", 6 * 136, 2 * 78},   {"2DTower250", 6 * 16, 2 * 16},
  };
  for (const Row& row : rows) {
    const SheetLayout* layout = Find(row.name);
    // Stops the test at an unknown name, because the lines below dereference the pointer.
    ASSERT_NE(layout, nullptr) << row.name;
    EXPECT_EQ(layout->Width(), row.width) << row.name;
    EXPECT_EQ(layout->Height(), row.height) << row.name;
  }
}

// The cell each drawing layer cuts from a sheet, the cells it expects in a row (0 where the
// layers address cells by pixel position only) and the rows it reaches, written from the
// drawing rules rather than from the layout table.
TEST(SheetLayoutTest, CellsAreTheSizeAndCountTheDrawingAddresses) {
  struct Expected {
    const char* name;
    int cellWidth, cellHeight, perRow, rowsReached;
  };
  // The number in a name does not fix the cell size by itself: 2DSymbols25a and 2DSymbols50b both
  // have cells of 32 pixels.
  const Expected expected[] = {
      {"2DGround100", 38, 32, 0, 14},     {"2DGroundd100", 38, 32, 0, 28},   {"2DFeatures100", 36, 30, 0, 17},
      {"2DFeatures50", 18, 15, 0, 17},    {"2DFeatures200", 72, 60, 0, 17},  {"2DRoads100", 36, 30, 6, 11},
      {"2DFords100", 36, 30, 6, 11},      {"2DHexSides100", 42, 36, 0, 12},  {"2DBridge50", 16, 16, 3, 2},
      {"2DBridge100", 32, 32, 3, 2},      {"2DBridge200", 64, 64, 3, 2},     {"3DGround100", 150, 94, 0, 17},
      {"3DWater100", 150, 93, 6, 2},      {"3DFeatures100", 150, 140, 12, 6}, {"3DTrees100", 150, 94, 12, 6},
      {"3DPaths100", 123, 64, 6, 11},     {"3DCreeks100", 60, 30, 3, 9},     {"3DBlocked100", 81, 39, 6, 7},
      {"3DBridge50", 68, 39, 3, 2},       {"3DBridge100", 136, 78, 3, 2},    {"3DBridgeS100", 71, 46, 3, 1},
      {"3DFords100", 60, 33, 6, 1},       {"3DSlopes100", 120, 120, 6, 8},   {"3DSlopesRoads100", 120, 120, 3, 12},
      {"2DSymbols25a", 32, 32, 12, 54},   {"2DSymbols50b", 32, 32, 12, 54},  {"2DSymbols100c", 64, 64, 12, 54},
      {"3DSymbols50", 32, 32, 12, 39},    {"3DSymbols100", 64, 64, 12, 39},  {"Units50", 32, 32, 10, 1},
      {"Units100", 64, 64, 10, 1},        {"Leaders50", 32, 32, 12, 1},      {"Anon100", 64, 64, 12, 1},
      {"3DUnits100a", 110, 130, 6, 52},  {"3DUnits50b", 50, 50, 12, 22},    {"3DUnits100c", 90, 80, 18, 43},
      {"3DUnits50d", 80, 57, 6, 1},       {"3DUnits100e", 34, 50, 6, 43},    {"3DUnits50f", 50, 49, 12, 7},
      {"3DUnits100g", 166, 170, 6, 50},   {"3DBases50a", 38, 20, 6, 34},     {"3DBases100b", 170, 90, 6, 34},
      {"3DBases50c", 48, 24, 6, 1},       {"3DBases100d", 98, 48, 6, 1},     {"3DBases50e", 48, 24, 6, 1},
      {"3DBases100f", 26, 14, 6, 1},      {"3DBases50g", 70, 26, 6, 1},      {"3DExplosion50", 32, 32, 12, 7},
      {"3DFiring100", 64, 64, 12, 18},    {"2DWalls50", 16, 16, 6, 2},       {"2DGate200", 64, 64, 6, 2},
      {"3DTower50", 68, 39, 6, 2},        {"3DWalls2100", 136, 78, 6, 2},
  };
  for (const Expected& e : expected) {
    const SheetLayout* layout = Find(e.name);
    ASSERT_NE(layout, nullptr) << e.name;
    EXPECT_EQ(layout->Scale(layout->baseCellWidth), e.cellWidth) << e.name;
    EXPECT_EQ(layout->Scale(layout->baseCellHeight), e.cellHeight) << e.name;
    if (e.perRow != 0) {
      EXPECT_EQ(layout->columns, e.perRow) << e.name;
    }
    // A sheet may hold more rows than are drawn, but with fewer a cell would be cut from below its
    // edge. Blocked ground, for example, is cut from row 16 of 3DGround100, so that sheet needs at
    // least 17 rows.
    EXPECT_GE(layout->rows, e.rowsReached) << e.name;
  }
}

// The build's art generator wrote every sheet at its layout's size, the seasonal ones in
// every season folder too.
TEST(SheetLayoutTest, GeneratedSheetsHaveTheLayoutSizes) {
  const std::filesystem::path art = std::filesystem::path(FWN_GAME_HOME) / "Map";
  for (const SheetLayout& layout : MapSheetLayouts()) {
    std::vector<std::string> folders{""};
    if (layout.seasonal) {
      // SeasonFolder must give a folder for every season from 1 to kSeasonCount - 1, since its
      // result is dereferenced directly.
      for (int season = 1; season < kSeasonCount; ++season) folders.emplace_back(*SeasonFolder(season));
    }
    for (const std::string& folder : folders) {
      const auto size = PngSize(art / folder / (layout.name + ".png"));
      // A missing or unreadable sheet ends the whole test here, before its size is used, so sheets
      // later in the table go unchecked in that run.
      ASSERT_TRUE(size.has_value()) << folder << layout.name;
      EXPECT_EQ(size->width, layout.Width()) << folder << layout.name;
      EXPECT_EQ(size->height, layout.Height()) << folder << layout.name;
    }
  }
}

}  // namespace
