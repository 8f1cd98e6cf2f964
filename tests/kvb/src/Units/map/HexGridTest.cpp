/*
 * Checks the map grid from single cells up to whole-map operations, row reading, labels and the
 * checksum. A cell keeps one set of directions for each hexside feature, so a side between two
 * hexes is stored twice, and mirroring brings the two copies into line. Resizing and shifting must
 * then clear features on sides that now face off the map, while roads leading off it stay. The
 * reading tests feed text through a MapTextReader and compare the cells, the warnings and the
 * error text. Several tests add to a feature set directly, which bypasses the exclusions that
 * SetFeature applies.
 */
#include "kvb/src/Units/map/HexGrid.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/addons/CharString.h"
#include "kvb/src/Units/mapfile/MapTextReader.h"
#include "kvb/src/Units/state/GroundState.h"

namespace {

using D = HexDirection;
using F = HexsideFeature;
using T = TerrainType;

MapLabel Label(double x, double y, const char* text, int style = 0) {
  MapLabel label;
  label.x = x;
  label.y = y;
  label.style = style;
  label.text = text;
  return label;
}

std::vector<std::string> LabelTexts(const HexGrid& grid) {
  std::vector<std::string> texts;
  // Walks the list from its head, so the result also shows the order of the labels.
  for (const auto* node = grid.labels.Head(); node; node = node->next) texts.push_back(node->value.text.str());
  return texts;
}

// Row readers over a text, with their complaints collected.
struct RowFixture {
  explicit RowFixture(const std::string& text) : in(text), rows(in, "test.map", warnings) {}
  std::istringstream in;
  std::ostringstream warnings;
  // Must stay the last member: members are built in the order they are declared, and the reader is
  // constructed from the two streams above.
  MapTextReader rows;
};

// A grid whose map format stores rows plain, so that row characters are the codes themselves.
HexGrid PlainGrid(int width, int height) {
  HexGrid grid;
  grid.Init(width, height);
  grid.properties.version = 2;
  return grid;
}

TEST(MapCellTest, ANewCellIsClearWithoutPictureLevelOrFeatures) {
  const HexGrid grid;
  EXPECT_EQ(grid.Width(), 1);
  EXPECT_EQ(grid.Height(), 1);
  const MapCell& cell = grid.Cell(0, 0);
  EXPECT_EQ(cell.terrain, T::Clear);
  // -1 stands for no picture, since 0 is a real variant.
  EXPECT_EQ(cell.artVariant, -1);
  EXPECT_EQ(cell.level, 0);
  for (DirectionSet sides : cell.features) EXPECT_TRUE(sides.IsEmpty());
  EXPECT_EQ(grid.properties.version, 5);
  EXPECT_EQ(grid.properties.heightStep, 10);
}

// Setting a feature removes the others of its group from that side and leaves the rest. Path gives
// way to Road, Hedge to Wall and Stream to Fort, while Embank can share a side with Wall, and with
// Rail and Fence together.
TEST(MapCellTest, ASideCarriesOneFeatureOfEachGroup) {
  struct Case {
    std::vector<F> before;
    F set;
    std::vector<F> after;
  };
  const std::vector<Case> cases = {
      {{F::Path}, F::Road, {F::Road}},
      {{F::Hedge, F::Embank}, F::Wall, {F::Wall, F::Embank}},
      {{F::Rail, F::Fence}, F::Embank, {F::Rail, F::Fence, F::Embank}},
      {{F::Stream, F::Pike}, F::Fort, {F::Pike, F::Fort}},
  };
  for (const Case& c : cases) {
    MapCell cell;
    // Adds straight to the sets, so the starting state does not depend on the rule being tested.
    for (F feature : c.before) cell.Features(feature).Add(D::Down);
    cell.Features(F::Wall).Add(D::Up);  // another side stays as it is
    cell.SetFeature(D::Down, c.set);
    for (int index = 0; index < kHexsideFeatureCount; ++index) {
      const auto feature = static_cast<F>(index);
      // Features not listed must be absent, so a leftover from the replaced group fails as well as
      // a missing one.
      const bool expected = std::find(c.after.begin(), c.after.end(), feature) != c.after.end();
      EXPECT_EQ(cell.Features(feature).Contains(D::Down), expected) << HexsideFeatureName(feature).c_str();
    }
    EXPECT_TRUE(cell.Features(F::Wall).Contains(D::Up));
  }
}

TEST(MapCellTest, CrossingSidesAreTheSidesOfEveryFeatureButTheRoads) {
  for (int index = 0; index < kHexsideFeatureCount; ++index) {
    const auto feature = static_cast<F>(index);
    MapCell cell;
    cell.Features(feature).Add(D::DownLeft);
    // A road lies on Up in each pass, so a union that took in the road types would show Up as
    // well.
    cell.Features(F::Road).Add(D::Up);
    const bool crossed = !IsRoadFeature(feature);
    EXPECT_EQ(cell.CrossingSides().Contains(D::DownLeft), crossed) << HexsideFeatureName(feature).c_str();
    EXPECT_FALSE(cell.CrossingSides().Contains(D::Up)) << HexsideFeatureName(feature).c_str();
  }
}

// A ford is shallow water with a road-type feature on one of its sides; the same path in a field
// does not make one. The terrain also changes what a feature is called: a wall in water is shown
// as a chain, while a gate keeps its name.
TEST(MapCellTest, FordsAndDisplayNames) {
  MapCell cell;
  cell.terrain = T::Shallow;
  EXPECT_STREQ(cell.TerrainDisplayName().c_str(), "Shallow");
  cell.SetFeature(D::Up, F::Path);
  EXPECT_TRUE(cell.IsFord());
  EXPECT_STREQ(cell.TerrainDisplayName().c_str(), "Ford");
  cell.terrain = T::Field;
  EXPECT_FALSE(cell.IsFord());
  EXPECT_STREQ(HexsideFeatureDisplayName(F::Wall, T::Water).c_str(), "Chain");
  EXPECT_STREQ(HexsideFeatureDisplayName(F::Wall, T::Clear).c_str(), "Wall");
  EXPECT_STREQ(HexsideFeatureDisplayName(F::Gate, T::Water).c_str(), "Gate");
}

// From even column 2, the Up-Right neighbour of (2, 3) is (3, 3), which sees the shared side as
// Down-Left. Road and Fence are copied across, but Embank belongs to the hex it was set on and
// must not appear on the other.
TEST(HexGridTest, MirroringCopiesSharedSidesOnly) {
  HexGrid grid;
  grid.Init(6, 6);
  grid.Cell(2, 3).SetFeature(D::UpRight, F::Road);
  grid.Cell(2, 3).SetFeature(D::UpRight, F::Embank);
  grid.Cell(3, 3).SetFeature(D::DownLeft, F::Fence);
  grid.Cell(0, 0).SetFeature(D::UpLeft, F::Road);  // leads off the map: nothing to mirror onto
  grid.MirrorAllHexsides();
  EXPECT_TRUE(grid.HexsideFeatures(3, 3, F::Road).Contains(D::DownLeft));
  EXPECT_FALSE(grid.HexsideFeatures(3, 3, F::Embank).Contains(D::DownLeft));
  // Fence was on the far side first; mirroring runs both ways.
  EXPECT_TRUE(grid.HexsideFeatures(2, 3, F::Fence).Contains(D::UpRight));
  EXPECT_TRUE(grid.HasRoadBetween(2, 3, 3, 3));
  EXPECT_TRUE(grid.HasRoadBetween(3, 3, 2, 3));
  EXPECT_FALSE(grid.HasRoadBetween(2, 3, 2, 4));
}

TEST(HexGridTest, ShrinkingClearsTheNewEdgeAndPrunesLabels) {
  HexGrid grid;
  grid.Init(10, 10);
  // At width 10 this side leads to (8, 7). Once the width is 8 it faces off the map, so the wall
  // goes and the road stays.
  grid.Cell(7, 7).SetFeature(D::DownRight, F::Wall);
  grid.Cell(7, 7).SetFeature(D::DownRight, F::Road);
  grid.Cell(6, 6).SetFeature(D::DownRight, F::Hedge);  // an inner side stays, and is mirrored
  grid.labels.Append(Label(8.0, 2.0, "Gone"));
  // A label is dropped once a coordinate reaches the new size: x = 8.0 is out and 7.9 is in.
  grid.labels.Append(Label(7.9, 7.9, "Kept"));
  grid.labels.Append(Label(2.0, 9.0, "Gone too"));
  grid.SetSize(8, 8);
  EXPECT_EQ(grid.Width(), 8);
  EXPECT_EQ(grid.Height(), 8);
  EXPECT_FALSE(grid.HexsideFeatures(7, 7, F::Wall).Contains(D::DownRight));
  EXPECT_TRUE(grid.HexsideFeatures(7, 7, F::Road).Contains(D::DownRight));
  EXPECT_TRUE(grid.HexsideFeatures(6, 6, F::Hedge).Contains(D::DownRight));
  // Nothing here calls MirrorAllHexsides, so this far side shows that SetSize mirrors too.
  EXPECT_TRUE(grid.HexsideFeatures(7, 7, F::Hedge).Contains(D::UpLeft));
  EXPECT_EQ(LabelTexts(grid), std::vector<std::string>{"Kept"});
}

// The slanted sides depend on column parity. In the top row, Up-Right of (2, 0) is (3, 0) and is
// kept, but from (1, 0) it would be row -1 and is cleared. In the bottom row it is the reverse:
// (1, 3) keeps Down-Right and (2, 3) loses it.
TEST(HexGridTest, EdgeClearingTable) {
  struct Case {
    HexCoor hex;
    D side;
    bool cleared;
  };
  // On a 4 x 4 map: which sides face off the map after the four edges are cleared.
  const Case cases[] = {
      {{0, 1}, D::UpLeft, true},    {{0, 1}, D::DownLeft, true},  {{0, 1}, D::Up, false},
      {{3, 1}, D::UpRight, true},   {{3, 1}, D::DownRight, true}, {{3, 1}, D::UpLeft, false},
      {{2, 0}, D::Up, true},        {{2, 0}, D::UpRight, false},  {{1, 0}, D::UpRight, true},
      {{1, 0}, D::UpLeft, true},    {{1, 3}, D::Down, true},      {{1, 3}, D::DownRight, false},
      {{2, 3}, D::DownRight, true}, {{2, 3}, D::DownLeft, true},  {{2, 3}, D::Down, true},
  };
  for (const Case& c : cases) {
    HexGrid grid;
    grid.Init(4, 4);
    grid.Cell(c.hex.x, c.hex.y).SetFeature(c.side, F::Wall);
    grid.Cell(c.hex.x, c.hex.y).SetFeature(c.side, F::Pike);
    grid.ClearEdgeColumn(0, 4);
    grid.ClearEdgeColumn(3, 4);
    grid.ClearEdgeRow(0, 4);
    grid.ClearEdgeRow(3, 4);
    EXPECT_EQ(grid.HexsideFeatures(c.hex.x, c.hex.y, F::Wall).Contains(c.side), !c.cleared)
        << c.hex.x << "," << c.hex.y << " " << c.side.Name().c_str();
    // Wall and Pike are in different groups and share the side, so clearing the one must leave the
    // road type in place.
    EXPECT_TRUE(grid.HexsideFeatures(c.hex.x, c.hex.y, F::Pike).Contains(c.side));
  }
}

// An odd column shift is widened to the next even one, away from zero: 3 becomes 4 and -1 becomes
// -2. An odd shift would swap even and odd columns, where slanted neighbours lie in different
// rows, and so change which hexes touch.
TEST(HexGridTest, ShiftKeepsColumnParity) {
  struct Case {
    int dx;
    int dy;
    HexCoor from;
    HexCoor to;
  };
  const Case cases[] = {
      {3, 0, {1, 2}, {5, 2}},  {-3, 0, {5, 2}, {1, 2}}, {2, 1, {1, 2}, {3, 3}},
      {0, -2, {4, 4}, {4, 2}}, {-1, 0, {3, 1}, {1, 1}},
  };
  for (const Case& c : cases) {
    HexGrid grid;
    grid.Init(8, 6);
    grid.Cell(c.from.x, c.from.y).terrain = T::Village;
    grid.Cell(c.from.x, c.from.y).level = 3;
    grid.labels.Append(Label(c.from.x + 0.5, c.from.y + 0.25, "Mark"));
    grid.Shift(c.dx, c.dy);
    EXPECT_EQ(grid.Terrain(c.to.x, c.to.y), T::Village) << c.dx << "," << c.dy;
    EXPECT_EQ(grid.ElevationLevel(c.to.x, c.to.y), 3);
    EXPECT_EQ(grid.Terrain(c.from.x, c.from.y), T::Clear);  // vacated: a new cell
    ASSERT_EQ(grid.labels.Count(), 1);
    // Labels move by the widened shift as well: for dx = 3 the label goes from 1.5 to 5.5, not
    // 4.5.
    EXPECT_DOUBLE_EQ(grid.labels.Head()->value.x, c.to.x + 0.5);
    EXPECT_DOUBLE_EQ(grid.labels.Head()->value.y, c.to.y + 0.25);
  }
}

// After the shift by -2 the cell from (2, 2) stands in column 0, where Up-Left faces off the map,
// so its wall is cleared and its road kept. The label at x = 1 would land at -1 and is dropped;
// the one at 3 ends at 1.
TEST(HexGridTest, ShiftDropsWhatLeavesTheMapAndClearsTheNewEdge) {
  HexGrid grid;
  grid.Init(6, 6);
  grid.Cell(0, 2).terrain = T::Water;
  grid.Cell(2, 2).SetFeature(D::UpLeft, F::Wall);
  grid.Cell(2, 2).SetFeature(D::UpLeft, F::Road);
  grid.labels.Append(Label(1.0, 1.0, "Off"));
  grid.labels.Append(Label(3.0, 1.0, "On"));
  grid.Shift(-2, 0);
  EXPECT_EQ(grid.Terrain(0, 2), T::Clear);  // column 2's cell moved here; column 0's fell off
  EXPECT_FALSE(grid.HexsideFeatures(0, 2, F::Wall).Contains(D::UpLeft));
  EXPECT_TRUE(grid.HexsideFeatures(0, 2, F::Road).Contains(D::UpLeft));
  EXPECT_EQ(LabelTexts(grid), std::vector<std::string>{"On"});
}

TEST(HexGridTest, AccessorsAndTerrainClasses) {
  HexGrid grid;
  grid.Init(5, 5);
  grid.properties.heightBase = 100;
  grid.properties.heightStep = 5;
  grid.Cell(1, 1).level = 4;
  // With coordinates Height gives the ground height, base plus level times step: 100 + 4 * 5 =
  // 120. Without them it is the number of rows.
  EXPECT_EQ(grid.Height(1, 1), 120);
  EXPECT_EQ(grid.Height(0, 0), 100);
  int minX = 0, maxX = 0, minY = 0, maxY = 0;
  // A radius of 2 around (1, 3) spans columns -1 to 3 and rows 1 to 5, which the 5 x 5 map cuts to
  // 0 to 3 and 1 to 4. Both ends are inclusive.
  grid.ClampBox(1, 3, 2, minX, maxX, minY, maxY);
  EXPECT_EQ((std::vector<int>{minX, maxX, minY, maxY}), (std::vector<int>{0, 3, 1, 4}));
  EXPECT_FALSE(grid.IsOnMap(5, 0));
  EXPECT_FALSE(grid.IsOnMap(0, -1));
  EXPECT_TRUE(grid.IsOnMap(4, 4));
}

// The flags change only Forest and Orchard. The first stops Forest from obstructing, the second
// makes Orchard obstruct, and with both set the first wins, so neither does. Building and Water do
// not obstruct in any column.
TEST(HexGridTest, ObstructedTerrainTable) {
  struct Case {
    T terrain;
    bool neither;
    bool firstOnly;
    bool secondOnly;
    bool both;
  };
  const Case cases[] = {
      {T::Clear, false, false, false, false},   {T::Building, false, false, false, false},
      {T::Field, false, false, false, false},   {T::Water, false, false, false, false},
      {T::Shallow, false, false, false, false}, {T::Forest, true, false, true, false},
      {T::Orchard, false, false, true, false},  {T::Blocked, true, true, true, true},
      {T::Marsh, true, true, true, true},       {T::Chateau, true, true, true, true},
      {T::Village, true, true, true, true},     {T::Rough, true, true, true, true},
  };
  HexGrid grid;
  for (const Case& c : cases) {
    grid.Cell(0, 0).terrain = c.terrain;
    const char* name = TerrainName(c.terrain).c_str();
    EXPECT_EQ(grid.IsObstructedTerrain(0, 0, false, false), c.neither) << name;
    EXPECT_EQ(grid.IsObstructedTerrain(0, 0, true, false), c.firstOnly) << name;
    EXPECT_EQ(grid.IsObstructedTerrain(0, 0, false, true), c.secondOnly) << name;
    EXPECT_EQ(grid.IsObstructedTerrain(0, 0, true, true), c.both) << name;
  }
}

// An embankment is not mirrored, so the test of a side has to look at the neighbour's opposite
// side too, as it does for a fort. A hedge is read from the hex's own side only and depends on
// mirroring having been done. Frozen ground lifts the obstruction of a stream.
TEST(HexGridTest, ObstructedHexsides) {
  struct Case {
    F feature;
    bool onNeighbour;  // set on the neighbour's opposite side instead
    int groundState;
    bool obstructed;
  };
  const Case cases[] = {
      {F::Hedge, false, kUnfrozenGround, true},
      {F::Wall, false, kUnfrozenGround, true},
      {F::Embank, false, kUnfrozenGround, true},
      {F::Stream, false, kUnfrozenGround, true},
      {F::Stream, false, kFrozenGround, false},
      {F::Gate, false, kUnfrozenGround, true},
      {F::Fort, false, kUnfrozenGround, true},
      {F::Fence, false, kUnfrozenGround, true},
      {F::Creek, false, kUnfrozenGround, false},
      {F::High, false, kUnfrozenGround, false},
      {F::Road, false, kUnfrozenGround, false},
      {F::Embank, true, kUnfrozenGround, true},
      {F::Fort, true, kUnfrozenGround, true},
      {F::Hedge, true, kUnfrozenGround, false},
  };
  for (const Case& c : cases) {
    HexGrid grid;
    grid.Init(4, 4);
    if (c.onNeighbour) {
      // (2, 1) lies directly above (2, 2), so its Down side is the same hexside as Up of (2, 2).
      // The grid is left unmirrored on purpose to keep the feature on one side.
      grid.Cell(2, 1).Features(c.feature).Add(D::Down);
    } else {
      grid.Cell(2, 2).Features(c.feature).Add(D::Up);
    }
    EXPECT_EQ(grid.IsObstructedHexside(2, 2, D::Up, c.groundState), c.obstructed)
        << HexsideFeatureName(c.feature).c_str() << (c.onNeighbour ? " on the neighbour" : "");
  }
}

// An interior hex is village or forest itself, and so are its neighbours on the map. Orchard
// conceals but does not count as either, so it spoils (4, 3) above it as well as its own hex.
// Rough goes with buildings and does not conceal.
TEST(HexGridTest, ConcealingAndInteriorTerrain) {
  HexGrid grid;
  grid.Init(5, 5);
  for (int x = 0; x < 5; ++x) {
    for (int y = 0; y < 5; ++y) grid.Cell(x, y).terrain = x < 3 ? T::Forest : T::Village;
  }
  grid.Cell(4, 4).terrain = T::Orchard;
  EXPECT_TRUE(grid.IsInteriorVillageOrForest(1, 1));
  EXPECT_TRUE(grid.IsInteriorVillageOrForest(0, 0));  // off-map neighbours do not count
  EXPECT_FALSE(grid.IsInteriorVillageOrForest(4, 3));  // next to the orchard
  EXPECT_FALSE(grid.IsInteriorVillageOrForest(4, 4));
  EXPECT_TRUE(grid.IsConcealingTerrain(4, 4));
  grid.Cell(2, 2).terrain = T::Rough;
  EXPECT_TRUE(grid.IsBuildingOrRough(2, 2));
  EXPECT_FALSE(grid.IsVillageOrForest(2, 2));
  EXPECT_FALSE(grid.IsConcealingTerrain(2, 2));
}

// Two pairs of characters share a terrain: t and v are both Village, d and e both Field. A blank
// is Clear, so blanks within a row count as cells.
TEST(HexGridRowsTest, TerrainCharacters) {
  RowFixture fixture("w fosbc\ntvrdeux\n");
  HexGrid grid = PlainGrid(7, 2);
  ASSERT_TRUE(grid.ReadTerrain(fixture.rows));
  const std::vector<T> expected = {T::Water,   T::Clear,   T::Forest, T::Orchard, T::Marsh, T::Building, T::Chateau,
                                   T::Village, T::Village, T::Rough,  T::Field,   T::Field, T::Shallow,  T::Blocked};
  for (int index = 0; index < 14; ++index) EXPECT_EQ(grid.Terrain(index % 7, index / 7), expected[index]) << index;
}

// In the default encoding a level is one base-36 digit, so a is 10 and z is 35. With levelEncoding
// 2 it is the character code less 33: a is 97 - 33 = 64 and ! is 0. Reading the levels also
// updates the grid's minimum and maximum.
TEST(HexGridRowsTest, ArtVariantsAndLevels) {
  RowFixture art("X09\n");
  HexGrid grid = PlainGrid(3, 1);
  ASSERT_TRUE(grid.ReadArtVariants(art.rows));
  EXPECT_EQ(grid.ArtVariant(0, 0), -1);
  EXPECT_EQ(grid.ArtVariant(1, 0), 0);
  EXPECT_EQ(grid.ArtVariant(2, 0), 9);

  RowFixture digits("a5z\n");
  ASSERT_TRUE(grid.ReadLevels(digits.rows));
  EXPECT_EQ(grid.ElevationLevel(0, 0), 10);
  EXPECT_EQ(grid.ElevationLevel(1, 0), 5);
  EXPECT_EQ(grid.ElevationLevel(2, 0), 35);
  EXPECT_EQ(grid.maxLevel, 35);

  grid.properties.levelEncoding = 2;
  RowFixture offsets("a! \n");  // a blank would be -1: held at the minimum, 0
  ASSERT_TRUE(grid.ReadLevels(offsets.rows));
  EXPECT_EQ(grid.ElevationLevel(0, 0), 64);
  EXPECT_EQ(grid.ElevationLevel(1, 0), 0);
  EXPECT_EQ(grid.ElevationLevel(2, 0), 0);
  EXPECT_EQ(grid.minLevel, 0);
  EXPECT_EQ(grid.maxLevel, 64);
}

TEST(HexGridRowsTest, HexsidesAreTheCharacterCodeLess32) {
  RowFixture fixture(" !?_`\t\n");
  HexGrid grid = PlainGrid(6, 1);
  ASSERT_TRUE(grid.ReadHexsides(fixture.rows, 1, HexsideBlockOrder::Current));
  // The characters have codes 32, 33, 63, 95, 96 and 9. Less 32 they give 0, 1, 31, 63, 64 and
  // -23; 63 is six sides at once, and the last two are outside the range, so they are stored as no
  // sides.
  const int expected[] = {0, 1, 31, 63, 0, 0};
  for (int x = 0; x < 6; ++x) EXPECT_EQ(grid.HexsideFeatures(x, 0, F::Road).Bits(), expected[x]) << x;
  // A bad value only produces a warning with its hex and feature; the read above still returned
  // true.
  EXPECT_EQ(fixture.warnings.str(),
            "test.map, line 1: Hex(4,0) Side: Road Invalid DirectionSet value: 64\n"
            "test.map, line 1: Hex(5,0) Side: Road Invalid DirectionSet value: -23\n");
}

// The rows hold 1, 2 and 8. Under the legacy order blocks 3, 6 and 9 go to Rail, Fence and Embank,
// and a block is merged into what the cell already has: Rail keeps its 8 and gains 1.
TEST(HexGridRowsTest, LegacyBlocksMoveThreeFeaturesAndAddUp) {
  RowFixture fixture("!\n\"\n(\n");
  HexGrid grid = PlainGrid(1, 1);
  grid.Cell(0, 0).Features(F::Rail).Add(D::Down);
  ASSERT_TRUE(grid.ReadHexsides(fixture.rows, 3, HexsideBlockOrder::Legacy));
  ASSERT_TRUE(grid.ReadHexsides(fixture.rows, 6, HexsideBlockOrder::Legacy));
  ASSERT_TRUE(grid.ReadHexsides(fixture.rows, 9, HexsideBlockOrder::Legacy));
  EXPECT_EQ(grid.HexsideFeatures(0, 0, F::Rail).Bits(), 1 | 8);
  EXPECT_EQ(grid.HexsideFeatures(0, 0, F::Fence).Bits(), 2);
  EXPECT_EQ(grid.HexsideFeatures(0, 0, F::Embank).Bits(), 8);
  EXPECT_TRUE(grid.HexsideFeatures(0, 0, F::Hedge).IsEmpty());
  EXPECT_TRUE(grid.HexsideFeatures(0, 0, F::High).IsEmpty());
}

TEST(HexGridRowsTest, AShortOrMissingRowNamesTheFileAndLine) {
  {
    RowFixture fixture("www\nww\nwww\n");
    HexGrid grid = PlainGrid(3, 3);
    EXPECT_FALSE(grid.ReadTerrain(fixture.rows));
    // Lines are counted from 1 but rows from 0, so the second line is row 1.
    EXPECT_EQ(fixture.rows.Error(), "test.map, line 2: row 1 of the terrain block has 2 characters, 3 expected");
    EXPECT_EQ(grid.Terrain(2, 0), T::Water);  // the rows before it stay
  }
  {
    RowFixture fixture("www\r\nwww\r\n");
    HexGrid grid = PlainGrid(3, 3);
    EXPECT_FALSE(grid.ReadTerrain(fixture.rows));
    // With no third line to point at, the message names the last line that was read.
    EXPECT_EQ(fixture.rows.Error(), "test.map, line 2: the terrain block ends after 2 of 3 rows");
  }
  {
    RowFixture fixture("0123\r\n");  // a longer row: the rest of the line is skipped
    HexGrid grid = PlainGrid(3, 1);
    EXPECT_TRUE(grid.ReadLevels(fixture.rows));
    EXPECT_EQ(grid.ElevationLevel(2, 0), 2);
  }
}

// An edit with text inserts a label in byte order, where capitals come before lower case (Z is 90,
// b is 98), and after labels with equal text. An edit with empty text deletes the label at its
// place.
TEST(HexGridLabelsTest, EditsInsertInTextOrderAndDeleteByPlace) {
  HexGrid grid;
  grid.Init(10, 10);
  grid.ApplyLabelEdit(Label(1, 1, "Millford"));
  grid.ApplyLabelEdit(Label(2, 2, "Ashby"));
  grid.ApplyLabelEdit(Label(3, 3, "Zell"));
  grid.ApplyLabelEdit(Label(4, 4, "Millford"));  // after the equal text
  grid.ApplyLabelEdit(Label(5, 5, "Bracken"));
  grid.ApplyLabelEdit(Label(6, 6, "bracken"));  // byte order: lower case sorts last
  EXPECT_EQ(LabelTexts(grid), (std::vector<std::string>{"Ashby", "Bracken", "Millford", "Millford", "Zell", "bracken"}));
  EXPECT_DOUBLE_EQ(grid.labels.At(3)->value.x, 1.0);
  // Positions match within a small tolerance, here 0.00005 off on both axes. This removes the
  // second Millford at (4, 4), and the check of the third label's x below confirms that the one at
  // (1, 1) is left.
  grid.ApplyLabelEdit(Label(4.00005, 3.99995, ""));
  grid.ApplyLabelEdit(Label(2, 2, "", 1));  // another style: no match
  grid.ApplyLabelEdit(Label(9, 9, ""));  // no label there
  EXPECT_EQ(LabelTexts(grid), (std::vector<std::string>{"Ashby", "Bracken", "Millford", "Zell", "bracken"}));
  EXPECT_DOUBLE_EQ(grid.labels.At(3)->value.x, 1.0);
}

// Reading replaces the labels already in the grid and does not sort, unlike the edits. One blank
// after the colour separates the text, so a second blank belongs to it. A line without text is a
// label with empty text here, not a deletion.
TEST(HexGridLabelsTest, ReadLabelsKeepsFileOrderAndRefusesABrokenLine) {
  {
    RowFixture fixture("1.5 2.25 1 2 1 Ford of the Wend\n3 4 0 0 0  two blanks\r\n5 6 0 1 2\n");
    HexGrid grid;
    grid.Init(10, 10);
    grid.labels.Append(Label(1, 1, "Old"));
    ASSERT_TRUE(ReadMapLabels(fixture.rows, grid));
    EXPECT_EQ(LabelTexts(grid), (std::vector<std::string>{"Ford of the Wend", " two blanks", ""}));
    const MapLabel& first = grid.labels.Head()->value;
    EXPECT_EQ(first.x, 1.5);
    EXPECT_EQ(first.y, 2.25);
    EXPECT_EQ(first.style, 1);
    EXPECT_EQ(first.alignment, 2);
    EXPECT_EQ(first.colour, 1);
    EXPECT_EQ(grid.labels.At(3)->value.colour, 2);
  }
  {
    // The x stands where the style number belongs, so the second line fails although its first two
    // numbers are good.
    RowFixture fixture("1 2 0 0 0 Good\n1 2 x 0 0 Bad\n");
    HexGrid grid;
    EXPECT_FALSE(ReadMapLabels(fixture.rows, grid));
    EXPECT_EQ(fixture.rows.Error(),
              "test.map, line 2: a label line needs x, y, style, alignment and colour before its text");
  }
}

TEST(HexGridChecksumTest, CoversTextSizeTerrainAndFeaturesOnly) {
  HexGrid grid;
  grid.Init(3, 2);
  // "AB" is 65 + 66; the size adds 5; six Clear cells add 6.
  EXPECT_EQ(grid.Checksum("AB"), 65 + 66 + 5 + 6);
  // The characters count as signed, so the byte 0xff adds -1 and not 255.
  EXPECT_EQ(grid.Checksum("\xff"), -1 + 5 + 6);
  grid.Cell(1, 1).terrain = T::Shallow;
  grid.Cell(1, 1).Features(F::Rail).Add(D::UpLeft);
  grid.Cell(0, 0).Features(F::Path).Add(D::Down);
  // The size adds 3 + 2 = 5, the five remaining Clear cells 1 each, and the Shallow one 11. The
  // feature sets add their bits, 32 for Up-Left and 8 for Down, whichever feature holds them.
  const int base = 5 + 5 + 11 + 32 + 8;
  EXPECT_EQ(grid.Checksum(""), base);
  grid.Cell(2, 0).level = 7;
  grid.Cell(2, 0).artVariant = 3;
  grid.labels.Append(Label(1, 1, "Not counted"));
  // Level, picture and labels were changed just above without moving the sum, so two maps that
  // differ only in those have the same checksum.
  EXPECT_EQ(grid.Checksum(""), base);
}

// An empty list accepts the map with any checksum. Otherwise size and checksum must match in the
// same entry: 12345 is listed, but for 60 x 40, so it does not serve a 20 x 15 map.
TEST(HexGridChecksumTest, KnownMaps) {
  HexGrid grid;
  grid.Init(20, 15);
  EXPECT_TRUE(grid.IsKnownMap(12345, {}));
  const std::vector<KnownMap> known = {{20, 15, 777}, {60, 40, 12345}};
  EXPECT_TRUE(grid.IsKnownMap(777, known));
  EXPECT_FALSE(grid.IsKnownMap(12345, known));
  EXPECT_FALSE(grid.IsKnownMap(778, known));
}

// The step pricing walks this list instead of every feature: it must hold each feature that
// is not a road type, once, in index order (the first impassable one decides a step).
TEST(HexsideFeatureTest, CrossingFeaturesAreTheNonRoadFeaturesInOrder) {
  // Built from the full range of features, so a new non-road feature left out of kCrossingFeatures
  // makes the comparison fail, as does a repeated or misplaced one.
  std::vector<F> nonRoad;
  for (int index = 0; index < kHexsideFeatureCount; ++index) {
    if (!IsRoadFeature(static_cast<F>(index))) nonRoad.push_back(static_cast<F>(index));
  }
  EXPECT_EQ(std::vector<F>(kCrossingFeatures.begin(), kCrossingFeatures.end()), nonRoad);
}

}  // namespace
