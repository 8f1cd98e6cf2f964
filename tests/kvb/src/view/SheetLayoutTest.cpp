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
  unsigned char header[24] = {};
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
  if (header[1] != 'P' || header[2] != 'N' || header[3] != 'G') return std::nullopt;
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
  for (const SheetLayout& layout : MapSheetLayouts()) EXPECT_TRUE(names.insert(layout.name).second) << layout.name;
}

TEST(SheetLayoutTest, SizesFollowTheCellGrids) {
  struct Row {
    const char* name;
    int width, height;
  };
  const Row rows[] = {
      {"2DGround100", 6 * 38, 14 * 32},  {"2DGround50", 114, 224},       {"2DGround200", 456, 896},
      {"2DGroundd100", 228, 28 * 32},    {"2DFeatures100", 12 * 36, 17 * 30},
      {"2DRoads100", 6 * 36, 11 * 30},   {"2DHexSides100", 7 * 42, 12 * 36},
      {"3DRoads50", 369, 352},           {"3DGround100", 6 * 150, 17 * 94},
      {"2DSymbols50a", 12 * 32, 54 * 32}, {"2DSymbols100c", 12 * 64, 54 * 64},
      {"3DUnits100c", 18 * 90, 16 * 80}, {"3DUnits50g", 6 * 83, 16 * 85},
      {"3DBases100b", 6 * 170, 34 * 90}, {"3DFiring50", 12 * 32, 18 * 32},
      {"3DWalls100", 6 * 136, 2 * 78},   {"2DTower250", 6 * 16, 2 * 16},
  };
  for (const Row& row : rows) {
    const SheetLayout* layout = Find(row.name);
    ASSERT_NE(layout, nullptr) << row.name;
    EXPECT_EQ(layout->Width(), row.width) << row.name;
    EXPECT_EQ(layout->Height(), row.height) << row.name;
  }
}

// The build's art generator wrote every sheet at its layout's size, the seasonal ones in
// every season folder too.
TEST(SheetLayoutTest, GeneratedSheetsHaveTheLayoutSizes) {
  const std::filesystem::path art = std::filesystem::path(FWN_GAME_HOME) / "Map";
  for (const SheetLayout& layout : MapSheetLayouts()) {
    std::vector<std::string> folders{""};
    if (layout.seasonal) {
      for (int season = 1; season < kSeasonCount; ++season) folders.emplace_back(*SeasonFolder(season));
    }
    for (const std::string& folder : folders) {
      const auto size = PngSize(art / folder / (layout.name + ".png"));
      ASSERT_TRUE(size.has_value()) << folder << layout.name;
      EXPECT_EQ(size->width, layout.Width()) << folder << layout.name;
      EXPECT_EQ(size->height, layout.Height()) << folder << layout.name;
    }
  }
}

}  // namespace
