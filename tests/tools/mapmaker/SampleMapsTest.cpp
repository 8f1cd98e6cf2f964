/*
 * Compares the sample maps in the game home with the text sources they describe, and checks that
 * the small one covers the full range of terrains and hexside features. Both helpers end in a
 * HexGrid, one from a source and one from a map file's text, so the two routes can be compared
 * directly. Reading and writing map files must use the same title key.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "kvb/src/Units/map/HexGrid.h"
#include "tests/kvb/src/Units/map/GridExpectations.h"
#include "kvb/src/Units/mapfile/MapFileReader.h"
#include "kvb/src/Units/mapfile/MapFileWriter.h"
#include "tests/support/CaseNames.h"
#include "tests/support/TempFolder.h"
#include "tools/mapmaker/MapSource.h"
#include "tools/mapmaker/TitleMapKey.h"

namespace {

const std::filesystem::path kSources = FWN_MAP_SOURCES_DIR;
const std::filesystem::path kMaps = FWN_SAMPLE_MAPS_DIR;

// A failed read is recorded without stopping the test, so the grid still comes back and later
// comparisons may fail as well.
HexGrid FromSource(const std::string& name) {
  std::ifstream in(kSources / (name + ".txt"));
  MapSource source;
  HexGrid grid;
  EXPECT_TRUE(source.Read(in, name + ".txt", grid)) << source.Error();
  return grid;
}

// Takes text rather than a path, so that the file on disk and a map just written in memory go
// through the same reader.
HexGrid FromMapText(const std::string& text, const std::string& name) {
  std::istringstream in(text);
  MapReadOptions options;
  options.keyText = TitleMapKeyText();
  MapFileReader reader(options);
  HexGrid grid;
  EXPECT_TRUE(reader.Read(in, name, grid)) << reader.Error();
  return grid;
}

class SampleMapsTest : public ::testing::TestWithParam<const char*> {};

// The built map holds what its source says, and writing it again gives the same file.
TEST_P(SampleMapsTest, WriteReadCompare) {
  const std::string name = GetParam();
  const std::string file = ReadWholeFile(kMaps / (name + ".map"));
  // ReadWholeFile gives the empty text for a missing file, so this stops the test with a hint
  // before the reader is tried.
  ASSERT_FALSE(file.empty()) << "the build makes " << name << ".map in the game home";
  const HexGrid built = FromMapText(file, name + ".map");
  ExpectSameGrid(built, FromSource(name), TitleMapKeyText());
  std::ostringstream written;
  std::string error;
  ASSERT_TRUE(WriteMapFile(written, built, TitleMapKeyText(), error)) << error;
  // Compares the text exactly, so a change in the writer's layout fails here even if the map's
  // meaning stays the same.
  EXPECT_EQ(written.str(), file);
  ExpectSameGrid(FromMapText(written.str(), name + ".map"), built, TitleMapKeyText());
}

// Each name serves both as the source's "<name>.txt" and as the map's "<name>.map".
INSTANTIATE_TEST_SUITE_P(GameHome, SampleMapsTest, ::testing::Values("Callowdale", "HarlCrossing", "Wendmoor"),
                         CaseLabelName());

// A plain test may share the suite's name, since the parameterised one is registered as
// GameHome/SampleMapsTest.
TEST(SampleMapsTest, TheSmallMapShowsEveryTerrainAndFeature) {
  const HexGrid grid = FromSource("HarlCrossing");
  std::set<TerrainType> terrains;
  std::set<int> features;
  for (int x = 0; x < grid.Width(); ++x) {
    for (int y = 0; y < grid.Height(); ++y) {
      terrains.insert(grid.Terrain(x, y));
      for (int index = 0; index < kHexsideFeatureCount; ++index) {
        // The set drops repeats, so one hex with the feature is enough and the final size counts
        // distinct features.
        if (!grid.Cell(x, y).features[index].IsEmpty()) features.insert(index);
      }
    }
  }
  EXPECT_EQ(terrains.size(), static_cast<std::size_t>(kTerrainTypeCount));
  EXPECT_EQ(features.size(), static_cast<std::size_t>(kHexsideFeatureCount));
  EXPECT_GE(grid.labels.Count(), 1);
}

}  // namespace
