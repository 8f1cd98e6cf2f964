/*
 * Checks the reader of text map sources from both ends: one small source that uses each kind of
 * block is built and compared value by value, and altered copies of it must fail with an exact
 * message. The tests share that source text and a helper that reads it from memory. Since the
 * messages carry line numbers, adding or removing a line in the shared text shifts the expected
 * errors too.
 */
#include "tools/mapmaker/MapSource.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "kvb/src/Units/map/HexGrid.h"

namespace {

using D = HexDirection;
using F = HexsideFeature;
using T = TerrainType;

const std::string kSmall =
    "map-source 1\n"
    "# a comment\n"
    "columns 4\n"
    "rows 3\n"
    "height-step 5\n"
    "compass 3\n"
    "\n"
    "terrain\n"
    ".wfx\n"
    "tdu.\n"
    "cbsr\n"
    "levels\n"
    "0123\n"
    "a000\n"
    "0009\n"
    "art\n"
    "XX3X\n"
    "XXXX\n"
    "0XXX\n"
    "Road 0,0 1,0 2,0 3,0\n"
    "Embank 1,1 U UR\n"
    "label 1.5 0.5 1 2 1 Little Harl\n";

// The outcome of one read; the grid is handed back even when ok is false, so check ok before
// relying on it.
struct Built {
  bool ok;
  std::string error;
  HexGrid grid;
};

// Reads the text under the name "test.txt", with which the expected messages begin.
Built Build(const std::string& text) {
  std::istringstream in(text);
  MapSource source;
  Built built{false, "", HexGrid()};
  built.ok = source.Read(in, "test.txt", built.grid);
  built.error = source.Error();
  return built;
}

TEST(MapSourceTest, BuildsTheMapItDescribes) {
  const Built built = Build(kSmall);
  ASSERT_TRUE(built.ok) << built.error;
  const HexGrid& grid = built.grid;
  EXPECT_EQ(grid.Width(), 4);
  EXPECT_EQ(grid.Height(), 3);
  EXPECT_EQ(grid.properties.heightStep, 5);
  EXPECT_EQ(grid.properties.compassOrientation, 3);
  const T terrain[] = {T::Clear, T::Water, T::Forest, T::Blocked, T::Village, T::Field,
                       T::Shallow, T::Clear, T::Chateau, T::Building, T::Marsh, T::Rough};
  // The list runs row by row: index 6 is column 2, row 1, the letter u, which is Shallow.
  for (int index = 0; index < 12; ++index) EXPECT_EQ(grid.Terrain(index % 4, index / 4), terrain[index]) << index;
  // Levels go past 9 with letters: the a that opens the second row is 10.
  EXPECT_EQ(grid.ElevationLevel(0, 1), 10);
  EXPECT_EQ(grid.ElevationLevel(3, 2), 9);
  EXPECT_EQ(grid.ArtVariant(2, 0), 3);
  EXPECT_EQ(grid.ArtVariant(0, 2), 0);
  // An X in the art block reads back as -1, while a digit is the variant itself.
  EXPECT_EQ(grid.ArtVariant(1, 1), -1);
  // The chain crosses three sides; each stands on both of its hexes.
  EXPECT_TRUE(grid.HasRoadBetween(0, 0, 1, 0));
  EXPECT_TRUE(grid.HasRoadBetween(1, 0, 0, 0));
  EXPECT_TRUE(grid.HasRoadBetween(2, 0, 1, 0));
  EXPECT_TRUE(grid.HasRoadBetween(3, 0, 2, 0));
  EXPECT_FALSE(grid.HasRoadBetween(1, 0, 1, 1));
  // Embank belongs to its own hex.
  EXPECT_EQ(grid.HexsideFeatures(1, 1, F::Embank).Bits(), D::Up.Value() | D::UpRight.Value());
  // Hex 1,0 lies across the upper side of 1,1, yet it gets no Embank of its own.
  EXPECT_TRUE(grid.HexsideFeatures(1, 0, F::Embank).IsEmpty());
  // Asserted rather than expected, because the next lines dereference the head of the list.
  ASSERT_EQ(grid.labels.Count(), 1);
  EXPECT_STREQ(grid.labels.Head()->value.text.c_str(), "Little Harl");
  // Alignment is the fourth number of the label line; it is 2 while style and colour are 1, so a
  // mix-up would show.
  EXPECT_EQ(grid.labels.Head()->value.alignment, 2);
}

TEST(MapSourceTest, FaultsNameTheSourceLineAndReason) {
  // Changes the first match only, and the wanted text must be in kSmall: a failed find would make
  // replace throw.
  const auto replace = [](const std::string& from, const std::string& to) {
    std::string text = kSmall;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  struct Case {
    std::string text;
    std::string error;
  };
  const Case cases[] = {
      {"columns 4\n", "test.txt, line 1: \"map-source 1\" expected, found \"columns 4\""},
      {replace("rows 3\n", ""), "test.txt, line 7: rows must come before the first block"},
      {replace("rows 3\n", "rows 3\nrows 4\n"), "test.txt, line 5: rows is given twice"},
      {replace("compass 3", "compass 9"), "test.txt, line 6: compass 9 is outside 0 to 7"},
      {replace("height-step 5", "legacy-hexsides 1"),
       "test.txt, line 5: \"legacy-hexsides\" is neither a header value, a block, a hexside feature nor a label"},
      {replace("tdu.", "tdu"), "test.txt, line 10: row 1 of the terrain block has 3 characters, 4 expected"},
      {replace("tdu.", "tdu.."), "test.txt, line 10: row 1 of the terrain block has 5 characters, 4 expected"},
      {replace("0009\n", ""), "test.txt, line 15: row 2 of the levels block has 3 characters, 4 expected"},
      {replace("Road 0,0 1,0", "Road 0,0 2,0"), "test.txt, line 20: hexes 0,0 and 2,0 are not neighbours"},
      {replace("Road 0,0", "Road 0,9"), "test.txt, line 20: hex 0,9 is off the map"},
      {replace("Road 0,0 1,0 2,0 3,0", "Road 0,0 1,0 U"), "test.txt, line 20: a chain lists hexes \"<x>,<y>\" only"},
      {replace("U UR", "U NE"), "test.txt, line 21: \"NE\" is not a side (U, UR, DR, D, DL, UL)"},
      {replace("Embank", "Moat"),
       "test.txt, line 21: \"Moat\" is neither a header value, a block, a hexside feature nor a label"},
      {replace("label 1.5 0.5 1", "label 1.5 x 1"),
       "test.txt, line 22: \"label <x> <y> <style> <alignment> <colour> <text>\" expected"},
  };
  for (const Case& c : cases) {
    const Built built = Build(c.text);
    EXPECT_FALSE(built.ok);
    EXPECT_EQ(built.error, c.error);
  }
  const Built late = Build(kSmall + "columns 5\n");
  EXPECT_EQ(late.error, "test.txt, line 23: columns must come before the first block");
  // A source that stops after its header is blamed on its last line.
  const Built empty = Build("map-source 1\ncolumns 2\nrows 2\n");
  EXPECT_EQ(empty.error, "test.txt, line 3: the source ends before its first block");
}

}  // namespace
