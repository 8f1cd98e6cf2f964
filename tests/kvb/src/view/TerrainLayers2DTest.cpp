/*
 * Checks which sprite cells the flat terrain layers choose for a hex, and in which order, without
 * a window or any artwork. A test sets levels, terrain and hexside features in a small grid; the
 * draw functions read them through the map state and hand their cells to a recording canvas, whose
 * list is compared with cells written out by hand. Position, size, sheet offset and drawing order
 * thus all count in a full comparison. The grid, the state and the canvas last for one test, and
 * the canvas only accumulates, so a test that draws a second case clears it first or counts both
 * drawings together.
 */
#include "kvb/src/view/terrain/TerrainLayers2D.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "kvb/src/Units/map/HexGrid.h"
#include "kvb/src/view/MapState.h"
#include "kvb/src/view/art/MapArtSlots.h"
#include "kvb/src/view/geometry/RoadFamilyCell.h"
#include "kvb/src/view/terrain/FeatureLayer2D.h"
#include "kvb/src/view/terrain/GroundLayer2D.h"
#include "kvb/src/view/terrain/HexsideLayer2D.h"
#include "kvb/src/view/terrain/RoadLayer2D.h"
#include "kvb/src/view/terrain/ShorePieces.h"
#include "kvb/src/view/terrain/SlopeLayer2D.h"
#include "kvb/src/view/terrain/SpriteCanvas.h"

// Googletest finds PrintTo by argument-dependent lookup, so it stands outside the unnamed
// namespace below. Without it a failed comparison would show the cell as raw bytes.
void PrintTo(const SpriteCell& cell, std::ostream* out) {
  *out << "{family " << cell.family << " at (" << cell.centre.x << ", " << cell.centre.y << ") " << cell.width << "x"
       << cell.height << " from (" << cell.sourceX << ", " << cell.sourceY << ")}";
}

void PrintTo(const ShorePiece& piece, std::ostream* out) {
  *out << "{" << piece.width << "x" << piece.height << " from (" << piece.sourceX << ", " << piece.sourceY << ") at ("
       << piece.offsetX << ", " << piece.offsetY << ")}";
}

namespace {

// Keeps every cell the layers draw, in order.
class LayerCanvas : public SpriteCanvas {
public:
  // Cells are appended in call order, which lets a plain vector comparison check the drawing order
  // too.
  void Draw(const SpriteCell& cell) override { cells.push_back(cell); }
  // Filters by sheet family and keeps the drawing order; an empty result means that nothing was
  // drawn from that sheet.
  std::vector<SpriteCell> OfFamily(int family) const {
    std::vector<SpriteCell> found;
    for (const SpriteCell& cell : cells) {
      if (cell.family == family) found.push_back(cell);
    }
    return found;
  }
  std::vector<SpriteCell> cells;
};

// Each direction's value is a single bit, so the set is their OR: Up (1), Down-Right (4) and Down
// (8) give 13. An empty list gives the empty set.
constexpr DirectionSet Sides(std::initializer_list<HexDirection> directions) {
  int bits = 0;
  for (HexDirection d : directions) bits |= d.Value();
  return DirectionSet(bits);
}

const HexDirection U = HexDirection::Up;
const HexDirection UR = HexDirection::UpRight;
const HexDirection DR = HexDirection::DownRight;
const HexDirection D = HexDirection::Down;
const HexDirection DL = HexDirection::DownLeft;
const HexDirection UL = HexDirection::UpLeft;

// A 5 x 5 map of clear level ground at zoom 1; hex (2, 2) has all six neighbours.
class TerrainLayers2DTest : public ::testing::Test {
protected:
  // The grid gets its size here, after state_ has been built; state_ holds on to its address and
  // so works with the 5 x 5 map.
  TerrainLayers2DTest() {
    grid_.Init(5, 5);
    state_.SetZoom(kZoom2DOut);
  }

  // Adds the sides to those the hex already has, so repeated calls accumulate; assigning a fresh
  // MapCell is what empties a hex between cases. Only this hex is written: a road given to its Up
  // side does not appear as a Down side of the hex above.
  void Give(int x, int y, HexsideFeature feature, DirectionSet sides) {
    grid_.Cell(x, y).Features(feature) = DirectionSet(grid_.Cell(x, y).Features(feature).Bits() | sides.Bits());
  }
  // A cell of the family centred on hex (2, 2).
  SpriteCell AtCentre(int family, int width, int height, int sourceX, int sourceY) const {
    // The centre is read at the current zoom, so an expected cell has to be built after the last
    // SetZoom.
    return {family, {state_.HexX(2, 2), state_.HexY(2, 2)}, width, height, sourceX, sourceY};
  }
  // The hexside sheet is a grid of 42 x 36 cells: the column is sourceX / 42 and the row sourceY /
  // 36. Hexside(126, 216) is column 3 of row 6.
  SpriteCell Hexside(int sourceX, int sourceY) const { return AtCentre(kArt2DHexSides, 42, 36, sourceX, sourceY); }
  // Road sheets hold six 36 x 30 cells to a row, so cell n starts at (n % 6 * 36, n / 6 * 30).
  // Cell 49 is column 1 of row 8, at (36, 240).
  SpriteCell RoadCell(int family, int sourceX, int sourceY) const { return AtCentre(family, 36, 30, sourceX, sourceY); }

  // Declared before state_, which takes its address: members are built in this order and destroyed
  // in reverse, so the grid outlives the state.
  HexGrid grid_;
  MapState state_{&grid_};
  LayerCanvas canvas_;
};

TEST(ShorePiecesTest, PiecesFollowTheLandAroundTheWater) {
  struct Row {
    DirectionSet land;
    std::vector<ShorePiece> pieces;
  };
  // A piece reads width, height, source x and y, offset x and y. A lone land side gives two end
  // pieces. Where two neighbouring sides are both land, one joining piece replaces the two ends
  // that meet: {Down-Right, Up-Right} has three pieces instead of four, and land all round has six
  // joins and no ends. The order of the pieces is compared as well.
  const Row rows[] = {
      {Sides({}), {}},
      {Sides({U}), {{16, 11, 179, 46, 8, -11}, {16, 11, 164, 46, -8, -11}}},
      {Sides({UR}), {{20, 12, 14, 48, 10, -10}, {16, 14, 149, 37, 9, -4}}},
      {Sides({DR}), {{12, 12, 18, 36, 9, 8}, {14, 12, 42, 45, 10, 2}}},
      {Sides({D}), {{10, 8, 54, 40, -4, 10}, {12, 10, 80, 38, 4, 9}}},
      {Sides({DL}), {{16, 10, 88, 43, -9, 3}, {12, 12, 114, 38, -9, 11}}},
      {Sides({UL}), {{20, 12, 110, 48, -8, -10}, {16, 12, 195, 36, -10, -4}}},
      {Sides({U, UR, DR, D, DL, UL}),
       {{16, 16, 88, 1, 8, -7},
        {25, 13, 38, 1, -4, -9},
        {18, 18, 0, 7, -9, 0},
        {18, 12, 182, 20, -8, 8},
        {16, 14, 160, 18, 6, 8},
        {16, 20, 128, 8, 9, 0}}},
      {Sides({D, DR, UR}), {{20, 12, 14, 48, 10, -10}, {10, 8, 54, 40, -4, 10}, {16, 14, 160, 18, 6, 8}, {16, 20, 128, 8, 9, 0}}},
      // The right side after a bottom edge without its Down-Right end, and after no bottom edge.
      {Sides({D, UR}), {{20, 12, 14, 48, 10, -10}, {10, 8, 54, 40, -4, 10}, {12, 10, 80, 38, 4, 9}, {16, 14, 149, 37, 9, -4}}},
      {Sides({DR, UR}), {{20, 12, 14, 48, 10, -10}, {12, 12, 18, 36, 9, 8}, {16, 20, 128, 8, 9, 0}}},
  };
  for (const Row& row : rows) EXPECT_EQ(ShorePieces(row.land), row.pieces) << "land " << row.land.Bits();
}

TEST_F(TerrainLayers2DTest, ShoreOfAWaterHexFacesItsLandNeighboursScaledForTheZoom) {
  for (int x = 0; x < 5; ++x) {
    for (int y = 0; y < 5; ++y) grid_.Cell(x, y).terrain = TerrainType::Water;
  }
  HexCoor up;
  // The neighbour's coordinates come from the grid instead of being worked out here. ASSERT stops
  // the test if there is no such hex, since up would then be no use as an index.
  ASSERT_TRUE(grid_.Neighbor(U, 2, 2, up));
  grid_.Cell(up.x, up.y).terrain = TerrainType::Clear;
  EXPECT_EQ(LandNeighbours(state_, 2, 2), Sides({U}));
  // At this zoom the offsets are halved towards zero, so (8, -11) becomes (4, -5), while the size
  // and the place on the sheet stay in sheet pixels. The centre is read after the change to match.
  state_.SetZoom(kZoom2DExtremeOut);
  DrawShore2D(state_, 2, 2, canvas_);
  const int cx = state_.HexX(2, 2);
  const int cy = state_.HexY(2, 2);
  EXPECT_EQ(canvas_.cells, (std::vector<SpriteCell>{{kArt2DHexEdges, {cx + 4, cy - 5}, 16, 11, 179, 46},
                                                    {kArt2DHexEdges, {cx - 4, cy - 5}, 16, 11, 164, 46}}));
  // Shallow water counts as water; the map's edge is no shore.
  grid_.Cell(up.x, up.y).terrain = TerrainType::Shallow;
  EXPECT_EQ(LandNeighbours(state_, 2, 2), Sides({}));
  EXPECT_EQ(LandNeighbours(state_, 0, 0), Sides({}));
}

TEST_F(TerrainLayers2DTest, LowerRoadClassesJoinHigherOnesAndPikesShowOnlyTheirOwnSides) {
  // The road's cell includes the pike's side, so the road runs on to meet it, while the pike's
  // cell leaves out the road's sides. The road is drawn first and the pike over it.
  Give(2, 2, HexsideFeature::Road, Sides({U, D}));
  Give(2, 2, HexsideFeature::Pike, Sides({DR}));
  DrawRoads2D(state_, 2, 2, canvas_);
  // {Up, Down-Right, Down} is side set 13, cell 49; {Down-Right} is 4, cell 23.
  EXPECT_EQ(canvas_.cells, (std::vector<SpriteCell>{RoadCell(kArt2DRoads, 36, 240), RoadCell(kArt2DMain, 180, 90)}));

  canvas_.cells.clear();
  grid_.Cell(2, 2) = MapCell{};
  Give(2, 2, HexsideFeature::Path, Sides({U}));
  Give(2, 2, HexsideFeature::Road, Sides({D}));
  // The rail stays apart: its side does not join the path's set, which is 1 + 8 = 9 and not 41,
  // and the path and road sides do not join the rail's.
  Give(2, 2, HexsideFeature::Rail, Sides({UL}));
  DrawRoads2D(state_, 2, 2, canvas_);
  // Paths {Up, Down} (9, cell 14), roads {Down} (8, cell 53), rails {Up-Left} (32, cell 35).
  EXPECT_EQ(canvas_.cells, (std::vector<SpriteCell>{RoadCell(kArt2DPaths, 72, 60), RoadCell(kArt2DRoads, 180, 240),
                                                    RoadCell(kArt2DRails, 180, 150)}));

  // A class with no sides of its own has no cell, whatever joins it; all six sides are the
  // last cell.
  EXPECT_EQ(RoadFamilyCell(grid_, 2, 2, HexsideFeature::Pike, HexsideFeature::Road), -1);
  // All six bits make side set 63, which is cell 62. The road's Down side, still on the hex, adds
  // nothing new to it.
  Give(2, 2, HexsideFeature::Pike, Sides({U, UR, DR, D, DL, UL}));
  EXPECT_EQ(RoadFamilyCell(grid_, 2, 2, HexsideFeature::Pike, HexsideFeature::Road), 62);
}

TEST_F(TerrainLayers2DTest, WaterTakesFordsInsteadOfPathsExceptOnFrozenGround) {
  grid_.Cell(2, 2).terrain = TerrainType::Shallow;
  Give(2, 2, HexsideFeature::Path, Sides({U}));
  // Both layers are run because the ford comes from the ground layer, while the path it replaces
  // would come from the road layer.
  DrawGround2D(state_, 2, 2, canvas_);
  DrawRoads2D(state_, 2, 2, canvas_);
  EXPECT_EQ(canvas_.OfFamily(kArt2DFords), std::vector<SpriteCell>{RoadCell(kArt2DFords, 180, 60)});  // {Up}: cell 17
  EXPECT_TRUE(canvas_.OfFamily(kArt2DPaths).empty());
  EXPECT_EQ(canvas_.cells.front(), AtCentre(kArt2DFeatures, 36, 30, state_.HexVariant(2, 2, 12) * 36, 450));

  canvas_.cells.clear();
  state_.loadedSeason = 2;
  DrawGround2D(state_, 2, 2, canvas_);
  EXPECT_TRUE(canvas_.OfFamily(kArt2DFords).empty());
  // The canvas is not cleared after the frozen drawing, so the single ford counted below covers
  // both calls: none from season 2 and one from season 1.
  state_.loadedSeason = 1;  // snow still shows them
  DrawGround2D(state_, 2, 2, canvas_);
  EXPECT_EQ(canvas_.OfFamily(kArt2DFords).size(), 1u);
}

TEST_F(TerrainLayers2DTest, BridgesWherePikesCrossStreamsAndAnyRoadCrossesCreeks) {
  struct Row {
    const char* what;
    HexsideFeature water;
    std::vector<HexsideFeature> roads;
    HexDirection side;
    int bridges;
    int column;
  };
  // Each road class that crosses adds its own bridge, so a road and a pike over one creek side
  // give the same cell twice. The column follows the side: Up 0, Up-Right 1, Down-Right 2. With no
  // bridges expected, the column plays no part.
  const Row rows[] = {
      {"pike over a stream", HexsideFeature::Stream, {HexsideFeature::Pike}, U, 1, 0},
      {"road fords a stream", HexsideFeature::Stream, {HexsideFeature::Road}, U, 0, 0},
      {"path over a creek", HexsideFeature::Creek, {HexsideFeature::Path}, UR, 1, 1},
      {"road and pike over a creek", HexsideFeature::Creek, {HexsideFeature::Road, HexsideFeature::Pike}, UR, 2, 1},
      {"rail over a creek", HexsideFeature::Creek, {HexsideFeature::Rail}, DR, 1, 2},
      {"path, pike and rail over a creek", HexsideFeature::Creek,
       {HexsideFeature::Path, HexsideFeature::Pike, HexsideFeature::Rail}, DR, 3, 2},
      {"a side the neighbour owns", HexsideFeature::Creek, {HexsideFeature::Road}, D, 0, 0},
  };
  for (const Row& row : rows) {
    // Give only adds sides, so without this reset the water and roads of the previous row would
    // still be there.
    grid_.Cell(2, 2) = MapCell{};
    canvas_.cells.clear();
    Give(2, 2, row.water, Sides({row.side}));
    for (HexsideFeature road : row.roads) Give(2, 2, road, Sides({row.side}));
    DrawBridges2D(state_, 2, 2, canvas_);
    EXPECT_EQ(canvas_.cells, std::vector<SpriteCell>(row.bridges, Hexside(row.column * 42, 72))) << row.what;
  }
}

TEST_F(TerrainLayers2DTest, SlopeEdgesFaceLowerNeighboursWhileSlopesAreShown) {
  grid_.Cell(2, 2).level = 2;
  HexCoor upRight;
  ASSERT_TRUE(grid_.Neighbor(UR, 2, 2, upRight));
  for (int x = 0; x < 5; ++x) {
    for (int y = 0; y < 5; ++y) {
      // The other neighbours stand at 3, above the hex's 2, and the Up-Right one gets 1 below.
      // Only that side falls away, which leaves one cell: column 1 of row 9.
      if (!(x == 2 && y == 2) && !(x == upRight.x && y == upRight.y)) grid_.Cell(x, y).level = 3;
    }
  }
  grid_.Cell(upRight.x, upRight.y).level = 1;
  DrawSlopes2D(state_, 2, 2, canvas_);
  EXPECT_EQ(canvas_.cells, std::vector<SpriteCell>{Hexside(42, 324)});

  canvas_.cells.clear();
  // The same edge on a water hex comes from row 11 of the sheet (396 / 36) instead of row 9.
  grid_.Cell(2, 2).terrain = TerrainType::Water;
  DrawSlopes2D(state_, 2, 2, canvas_);
  EXPECT_EQ(canvas_.cells, std::vector<SpriteCell>{Hexside(42, 396)});

  canvas_.cells.clear();
  state_.showSlopes = false;
  // The block is given as x, y, columns and rows, here the one hex. Its clear neighbours still lie
  // as before, so the Up-Right slope would appear if the switch had no effect.
  DrawLayers2D(state_, {2, 2, 1, 1}, canvas_);
  EXPECT_TRUE(canvas_.OfFamily(kArt2DHexSides).empty());

  // The map's edge is no slope.
  canvas_.cells.clear();
  state_.showSlopes = true;
  // The neighbours were raised to 3 above, so 5 is higher than all of them, and each side that has
  // a neighbour gets an edge.
  grid_.Cell(0, 0).level = 5;
  DrawSlopes2D(state_, 0, 0, canvas_);
  EXPECT_EQ(canvas_.cells.size(), 3u);  // Up-Right, Down-Right and Down: the neighbours it has
}

TEST_F(TerrainLayers2DTest, WatercoursesAndFencesTakeOneCellOfTheirOwnSides) {
  struct Row {
    DirectionSet sides;
    std::optional<int> column;
  };
  // Only Up, Up-Right and Down-Right belong to the hex; the other three sides are left to the
  // neighbours. The column is the sum of the own sides' bits less one: {Up-Right, Down-Right} is 2
  // + 4 - 1 = 5. With no own side there is no column and nothing to draw.
  const Row rows[] = {
      {Sides({}), std::nullopt},    {Sides({D, DL, UL}), std::nullopt}, {Sides({U}), 0},       {Sides({UR}), 1},
      {Sides({U, UR}), 2},          {Sides({DR}), 3},                   {Sides({U, DR}), 4},   {Sides({UR, DR}), 5},
      {Sides({U, UR, DR, D, DL}), 6},
  };
  for (const Row& row : rows) EXPECT_EQ(OwnSidesColumn(row.sides), row.column) << "sides " << row.sides.Bits();

  // The Down-Left side drops out, leaving {Up, Up-Right}: column 2, x = 84. The creek takes column
  // 3 of row 1 and the fence column 5 of row 10.
  Give(2, 2, HexsideFeature::Stream, Sides({U, UR, DL}));
  Give(2, 2, HexsideFeature::Creek, Sides({DR}));
  Give(2, 2, HexsideFeature::Fence, Sides({UR, DR}));
  DrawHexsides2D(state_, 2, 2, canvas_);
  EXPECT_EQ(canvas_.cells, (std::vector<SpriteCell>{Hexside(84, 0), Hexside(126, 36), Hexside(210, 360)}));

  // A stream on the neighbours' sides only is drawn by them.
  canvas_.cells.clear();
  grid_.Cell(2, 2) = MapCell{};
  Give(2, 2, HexsideFeature::Stream, Sides({D, UL}));
  DrawHexsides2D(state_, 2, 2, canvas_);
  EXPECT_TRUE(canvas_.cells.empty());
}

TEST_F(TerrainLayers2DTest, WorksAndBarriersTakeACellForEverySideInTheirOrder) {
  // Unlike streams and fences, these kinds are drawn on all six sides, with one cell for each side
  // and columns 0 to 5 running from Up clockwise to Up-Left. The order of these calls differs from
  // the drawing order on purpose of the check: the layer's own order decides.
  Give(2, 2, HexsideFeature::Fort, Sides({UL}));
  Give(2, 2, HexsideFeature::Wall, Sides({U, D}));
  Give(2, 2, HexsideFeature::Embank, Sides({DL}));
  Give(2, 2, HexsideFeature::Gate, Sides({DR}));
  Give(2, 2, HexsideFeature::Hedge, Sides({UR}));
  Give(2, 2, HexsideFeature::High, Sides({UL}));
  DrawHexsides2D(state_, 2, 2, canvas_);
  EXPECT_EQ(canvas_.cells, (std::vector<SpriteCell>{Hexside(168, 288),                   // embankment, Down-Left
                                                    Hexside(0, 216), Hexside(126, 216),  // wall, Up and Down
                                                    Hexside(42, 252),                    // hedge, Up-Right
                                                    Hexside(210, 144),                   // high ground, Up-Left
                                                    Hexside(84, 180),                    // gate, Down-Right
                                                    Hexside(210, 108)}));                // fort, Up-Left
}

TEST_F(TerrainLayers2DTest, FeaturesLieUnderOrOverTheRoadsByKind) {
  grid_.Cell(1, 1).terrain = TerrainType::Marsh;
  grid_.Cell(2, 2).terrain = TerrainType::Forest;
  grid_.Cell(3, 3).terrain = TerrainType::Blocked;
  grid_.Cell(2, 3).terrain = TerrainType::Village;
  Give(2, 3, HexsideFeature::Road, Sides({U}));
  // Clears the canvas first, so each result holds one pass only. The rows come in the order of the
  // hexes listed here, and a hex that draws nothing in the pass leaves no entry: marsh appears in
  // the first pass, forest and blocked ground in the last.
  const auto featureCells = [this](FeaturePass pass) {
    canvas_.cells.clear();
    for (const HexCoor hex : {HexCoor{1, 1}, HexCoor{2, 2}, HexCoor{3, 3}, HexCoor{2, 3}}) {
      DrawFeatures2D(state_, hex.x, hex.y, pass, canvas_);
    }
    std::vector<int> rows;
    for (const SpriteCell& cell : canvas_.cells) rows.push_back(cell.sourceY);
    return rows;
  };
  // A village crossed by a road takes a cell of rows 12-13 in both passes.
  const int village = (12 + state_.VillageVariant(2, 3) / 6) * 30;
  EXPECT_EQ(featureCells(FeaturePass::First), (std::vector<int>{90, village}));
  EXPECT_EQ(featureCells(FeaturePass::Last), (std::vector<int>{0, 480, village}));
}

TEST_F(TerrainLayers2DTest, LayersRunInTheirOrderOverTheWholeBlock) {
  grid_.Cell(2, 2).level = 1;
  grid_.Cell(2, 2).terrain = TerrainType::Forest;
  Give(2, 2, HexsideFeature::Stream, Sides({U}));
  Give(2, 3, HexsideFeature::Pike, Sides({U}));
  DrawLayers2D(state_, {2, 2, 1, 2}, canvas_);
  std::vector<int> families;
  for (const SpriteCell& cell : canvas_.cells) families.push_back(cell.family);
  // Ground of both hexes; the slopes of (2, 2) to its six lower neighbours; its stream;
  // the pike of (2, 3); the trees of (2, 2).
  std::vector<int> expected{kArt2DGround, kArt2DGround};
  // Slopes and streams share the hexside sheet, so the families show seven such cells in a row but
  // not which of them came first.
  expected.insert(expected.end(), 6, kArt2DHexSides);
  expected.insert(expected.end(), {kArt2DHexSides, kArt2DMain, kArt2DFeatures});
  EXPECT_EQ(families, expected);
}

TEST_F(TerrainLayers2DTest, GroundRowFollowsTheElevationUpToTheLastRowOfTheSet) {
  // Level 20 lies past the end of the ordinary ground sheet and is held at row 13; the alternative
  // sheet, used further down, has a row 20 of its own.
  grid_.Cell(2, 2).level = 20;
  grid_.Cell(2, 2).terrain = TerrainType::Field;
  DrawGround2D(state_, 2, 2, canvas_);
  ASSERT_EQ(canvas_.cells.size(), 2u);
  EXPECT_EQ(canvas_.cells[0], AtCentre(kArt2DGround, 38, 32, state_.HexVariant(2, 2, 6) * 38, 13 * 32));
  EXPECT_EQ(canvas_.cells[1].sourceY, 120);  // the field's furrows

  canvas_.cells.clear();
  grid_.properties.alternativeGround = 1;
  // The variant set in the map picks the furrows' column, while the ground below still takes its
  // column from HexVariant.
  grid_.Cell(2, 2).artVariant = 4;
  DrawGround2D(state_, 2, 2, canvas_);
  EXPECT_EQ(canvas_.cells[0], AtCentre(kArt2DGroundAlternative, 38, 32, state_.HexVariant(2, 2, 6) * 38, 20 * 32));
  EXPECT_EQ(canvas_.cells[1].sourceX, 4 * 36);  // the map's own variant
}

// The map file's variant character may stand for any number: the cell stays on the
// twelve-cell row of the sheet.
TEST_F(TerrainLayers2DTest, MapVariantsWrapIntoTheRowOfTwelveCells) {
  grid_.Cell(2, 2).terrain = TerrainType::Water;
  // Negative numbers wrap upwards: in C++ -16 % 12 is -4, and adding 12 gives cell 8. A plain
  // remainder would point left of the sheet.
  const struct {
    int artVariant;
    int cell;
  } rows[] = {{0, 0}, {11, 11}, {12, 0}, {78, 6}, {-16, 8}, {-13, 11}};
  for (const auto& row : rows) {
    canvas_.cells.clear();
    grid_.Cell(2, 2).artVariant = row.artVariant;
    DrawGround2D(state_, 2, 2, canvas_);
    // Calling front() on an empty vector is undefined, so the test stops here if nothing was
    // drawn.
    ASSERT_FALSE(canvas_.cells.empty());
    EXPECT_EQ(canvas_.cells.front(), AtCentre(kArt2DFeatures, 36, 30, row.cell * 36, 240)) << row.artVariant;
  }
}

}  // namespace
