#include "kvb/src/view/terrain3d/Terrain3DDrawer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "common/addons/RandomSC.h"
#include "kvb/src/Units/map/HexGrid.h"
#include "kvb/src/view/MapState.h"
#include "kvb/src/view/art/MapArtSlots.h"
#include "kvb/src/view/terrain3d/HexOrder3D.h"
#include "kvb/src/view/terrain3d/NeighbourHex.h"
#include "kvb/src/view/terrain3d/ShorePieces3D.h"
#include "kvb/src/view/terrain3d/TerrainCanvas3D.h"
#include "kvb/src/view/terrain3d/WatercoursePieces3D.h"

namespace {

using Dir = HexDirection;

// One call the drawing made; clip depth counts the hex clips open around it.
struct Call {
  enum Kind { Sprite, Outline, PushClip, PopClip } kind;
  int family = -1;
  int x = 0, y = 0;  // the sprite's centre, or the hex of an outline or clip
  int width = 0, height = 0, sourceX = 0, sourceY = 0;
  int clipDepth = 0;
};

class RecordingCanvas : public TerrainCanvas3D {
public:
  void Sprite(int family, int cx, int cy, int width, int height, int sx, int sy) override {
    calls.push_back({Call::Sprite, family, cx, cy, width, height, sx, sy, depth_});
  }
  void HexOutline(int x, int y) override { calls.push_back({Call::Outline, -1, x, y, 0, 0, 0, 0, depth_}); }
  void PushHexClip(int x, int y) override { calls.push_back({Call::PushClip, -1, x, y, 0, 0, 0, 0, ++depth_}); }
  void PopClip() override { calls.push_back({Call::PopClip, -1, 0, 0, 0, 0, 0, 0, --depth_}); }

  std::vector<Call> Of(int family) const {
    std::vector<Call> found;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(found),
                 [family](const Call& call) { return call.kind == Call::Sprite && call.family == family; });
    return found;
  }
  // The families and other calls in order, as one list for comparing sequences.
  std::vector<int> Sequence() const {
    std::vector<int> sequence;
    for (const Call& call : calls) sequence.push_back(call.kind == Call::Sprite ? call.family : -1 - call.kind);
    return sequence;
  }

  std::vector<Call> calls;

private:
  int depth_ = 0;
};

constexpr int kOutline = -1 - Call::Outline;
constexpr int kPush = -1 - Call::PushClip;
constexpr int kPop = -1 - Call::PopClip;

class Terrain3DTest : public ::testing::Test {
public:
  Terrain3DTest() {
    grid_.Init(7, 7);
    state_.SetZoom(kZoom3DNormal);
    state_.showOutlines = true;
  }
  void Level(HexCoor hex, int level) {
    grid_.Cell(hex.x, hex.y).level = level;
    grid_.maxLevel = std::max(grid_.maxLevel, level);
  }
  void Terrain(HexCoor hex, TerrainType terrain) { grid_.Cell(hex.x, hex.y).terrain = terrain; }
  void Side(HexCoor hex, Dir side, HexsideFeature feature) { grid_.Cell(hex.x, hex.y).Features(feature).Add(side); }
  HexCoor Next(HexCoor hex, Dir side) const { return NeighbourHex(grid_, side, hex.x, hex.y); }
  RecordingCanvas Draw(HexCoor hex, int season = 0) const {
    RecordingCanvas canvas;
    Terrain3DDrawer(state_, season, canvas).DrawHex(hex.x, hex.y);
    return canvas;
  }

  HexGrid grid_;
  MapState state_{&grid_};
  const HexCoor centre_{2, 3};
};

TEST(HexOrder3DTest, RowByRowOddColumnsFirst) {
  const std::vector<HexCoor> expected{{1, 5}, {3, 5}, {0, 5}, {2, 5}, {1, 6}, {3, 6}, {0, 6}, {2, 6}};
  EXPECT_EQ(HexesBackToFront({0, 5, 4, 2}), expected);
  EXPECT_TRUE(HexesBackToFront({0, 0, 0, 3}).empty());
}

// On the flat picture every hex comes after all hexes whose centre lies higher: nearer hexes
// cover farther ones, whatever the range.
TEST(HexOrder3DTest, FartherHexesComeFirstAtEveryRange) {
  HexGrid grid;
  grid.Init(12, 12);
  Geometry geometry(&grid);
  geometry.SetZoom(kZoom3DNormal);
  RandomSC random(7);
  for (int trial = 0; trial < 50; ++trial) {
    const HexRange range{static_cast<int>(random.Next() * 6), static_cast<int>(random.Next() * 6),
                         1 + static_cast<int>(random.Next() * 6), 1 + static_cast<int>(random.Next() * 6)};
    const std::vector<HexCoor> order = HexesBackToFront(range);
    ASSERT_EQ(order.size(), static_cast<std::size_t>(range.columns * range.rows));
    for (std::size_t i = 1; i < order.size(); ++i) {
      EXPECT_LE(geometry.HexY(order[i - 1].x, order[i - 1].y), geometry.HexY(order[i].x, order[i].y))
          << "trial " << trial << " at " << i;
    }
  }
}

TEST_F(Terrain3DTest, EachHexDrawsItsLayersInOrder) {
  // An orchard with a road up to a higher hex behind, a wall toward the lower hex in front
  // and a hedge behind.
  const HexCoor up = Next(centre_, Dir::Up);
  Terrain(centre_, TerrainType::Orchard);
  Level(centre_, 1);
  Level(Next(centre_, Dir::UpLeft), 1);
  Level(Next(centre_, Dir::UpRight), 1);
  Level(up, 3);
  Side(centre_, Dir::Up, HexsideFeature::Road);
  Side(up, Dir::Down, HexsideFeature::Road);
  Side(centre_, Dir::Down, HexsideFeature::Wall);
  Side(centre_, Dir::UpLeft, HexsideFeature::Hedge);
  const std::vector<int> expected{kArt3DGround, kArt3DRoads,  kArt3DSlopes, kOutline, kPush,        kPop,
                                  kArt3DSlopesRoads, kOutline, kArt3DBlocked, kArt3DTrees, kArt3DBlocked};
  EXPECT_EQ(Draw(centre_).Sequence(), expected);
}

TEST_F(Terrain3DTest, AFieldLaysItsCropsAndOutlineRightAfterItsGround) {
  Terrain(centre_, TerrainType::Field);
  Side(centre_, Dir::Up, HexsideFeature::Path);
  const std::vector<int> expected{kArt3DGround, kOutline, kArt3DFeatures, kArt3DPaths};
  EXPECT_EQ(Draw(centre_).Sequence(), expected);
}

TEST_F(Terrain3DTest, GroundRowByTerrainAndElevation) {
  struct Row {
    TerrainType terrain;
    int level;
    int row;
  };
  const Row rows[] = {{TerrainType::Clear, 0, 0},   {TerrainType::Clear, 5, 2},  {TerrainType::Forest, 27, 13},
                      {TerrainType::Clear, 40, 13}, {TerrainType::Marsh, 6, 14}, {TerrainType::Rough, 6, 15},
                      {TerrainType::Blocked, 6, 16}};
  state_.showOutlines = false;
  for (const Row& row : rows) {
    Terrain(centre_, row.terrain);
    Level(centre_, row.level);
    const RecordingCanvas canvas = Draw(centre_);
    const std::vector<Call> ground = canvas.Of(kArt3DGround);
    ASSERT_EQ(ground.size(), 1u);
    EXPECT_EQ(ground[0].sourceY, row.row * 94) << static_cast<int>(row.terrain) << " at " << row.level;
    EXPECT_EQ(ground[0].y, state_.HexY(centre_.x, centre_.y) + 15);  // the ground offset of the 3D normal zoom
    if (row.terrain == TerrainType::Blocked) {
      EXPECT_EQ(ground[0].sourceX, 0);
    }
  }
}

TEST_F(Terrain3DTest, WaterTakesTheMapVariantAndShowsFordsUnlessFrozen) {
  Terrain(centre_, TerrainType::Water);
  grid_.Cell(centre_.x, centre_.y).artVariant = 8;
  Side(centre_, Dir::Up, HexsideFeature::Path);
  Side(centre_, Dir::DownLeft, HexsideFeature::Path);
  const RecordingCanvas thawed = Draw(centre_);
  const std::vector<Call> water = thawed.Of(kArt3DWater);
  ASSERT_EQ(water.size(), 1u);
  EXPECT_EQ(water[0].sourceX, 300);  // 8 x 150 mod 900
  EXPECT_EQ(water[0].sourceY, 0);
  const std::vector<Call> fords = thawed.Of(kArt3DFords);
  ASSERT_EQ(fords.size(), 2u);
  const int cx = state_.HexX(centre_.x, centre_.y);
  const int cy = state_.HexY(centre_.x, centre_.y);
  EXPECT_EQ(fords[0].sourceX, 0);
  EXPECT_EQ(fords[0].x, cx);
  EXPECT_EQ(fords[0].y, cy - 16);
  EXPECT_EQ(fords[1].sourceX, 4 * 60);
  EXPECT_EQ(fords[1].x, cx - 27);
  EXPECT_EQ(fords[1].y, cy + 8);
  EXPECT_TRUE(Draw(centre_, 2).Of(kArt3DFords).empty());
  Terrain(centre_, TerrainType::Shallow);
  EXPECT_EQ(Draw(centre_).Of(kArt3DWater)[0].sourceY, 93);
}

// The map file's variant character may stand for any number: water stays on its row of six
// cells and the features on their row of twelve.
TEST_F(Terrain3DTest, MapVariantsWrapIntoTheirRowOfCells) {
  struct Row {
    TerrainType terrain;
    int family;
    int cells;
  };
  const Row rows[] = {{TerrainType::Water, kArt3DWater, 6}, {TerrainType::Village, kArt3DFeatures, 12}};
  for (const Row& row : rows) {
    Terrain(centre_, row.terrain);
    for (const int variant : {0, 5, 11, 12, 78, -16, -13}) {
      grid_.Cell(centre_.x, centre_.y).artVariant = variant;
      const std::vector<Call> cells = Draw(centre_).Of(row.family);
      ASSERT_EQ(cells.size(), 1u) << variant;
      EXPECT_EQ(cells[0].sourceX, ((variant % row.cells + row.cells) % row.cells) * 150) << variant;
    }
  }
}

// A hex at elevation 5 below an Up-Right neighbour at 7 gets the rising slope cell and the
// neighbour's feature again over it, clipped to the neighbour.
TEST_F(Terrain3DTest, SlopeToAHigherHexRedrawsThatHexOverIt) {
  const HexCoor upRight = Next(centre_, Dir::UpRight);
  for (int x = 0; x < grid_.Width(); ++x) {
    for (int y = 0; y < grid_.Height(); ++y) Level({x, y}, 5);
  }
  Level(upRight, 7);
  Terrain(upRight, TerrainType::Village);
  const RecordingCanvas canvas = Draw(centre_);
  const std::vector<Call> slopes = canvas.Of(kArt3DSlopes);
  ASSERT_EQ(slopes.size(), 1u);
  EXPECT_EQ(slopes[0].sourceX, 1 * 120);
  EXPECT_EQ(slopes[0].sourceY, 5 * 120);
  EXPECT_EQ(slopes[0].x, state_.HexX(centre_.x, centre_.y) + 55);
  EXPECT_EQ(slopes[0].y, state_.HexY(centre_.x, centre_.y) - 30);
  const std::vector<Call> villages = canvas.Of(kArt3DFeatures);
  ASSERT_EQ(villages.size(), 1u);
  EXPECT_EQ(villages[0].clipDepth, 1);
  EXPECT_EQ(villages[0].sourceY, 3 * 140);
  const auto push = std::find_if(canvas.calls.begin(), canvas.calls.end(), [](const Call& c) { return c.kind == Call::PushClip; });
  ASSERT_NE(push, canvas.calls.end());
  EXPECT_EQ(push->x, upRight.x);
  EXPECT_EQ(push->y, upRight.y);

  // Falling to a lower hex: the falling column, nothing redrawn; between two water hexes the
  // water rows.
  Level(upRight, 4);
  const RecordingCanvas falling = Draw(centre_);
  EXPECT_EQ(falling.Of(kArt3DSlopes)[0].sourceX, 3 * 120);
  EXPECT_EQ(falling.Of(kArt3DSlopes)[0].sourceY, 4 * 120);
  EXPECT_TRUE(falling.Of(kArt3DFeatures).empty());
  Terrain(centre_, TerrainType::Water);
  Terrain(upRight, TerrainType::Water);
  EXPECT_EQ(Draw(centre_).Of(kArt3DSlopes)[0].sourceY, 0);
}

// A wall recorded on both sides of a hexside is drawn once (redraws over a slope aside):
// by the higher hex, and between level hexes by the hex for which it is an upper side.
TEST_F(Terrain3DTest, SharedWallIsDrawnOnceByTheRightHex) {
  const HexCoor up = Next(centre_, Dir::Up);
  Side(centre_, Dir::Up, HexsideFeature::Wall);
  Side(up, Dir::Down, HexsideFeature::Wall);
  const auto ownDraws = [this](HexCoor hex) {
    const std::vector<Call> walls = Draw(hex).Of(kArt3DBlocked);
    return std::count_if(walls.begin(), walls.end(), [](const Call& c) { return c.clipDepth == 0; });
  };
  EXPECT_EQ(ownDraws(centre_), 1);
  EXPECT_EQ(ownDraws(up), 0);
  Level(up, 3);
  EXPECT_EQ(ownDraws(centre_), 0);
  EXPECT_EQ(ownDraws(up), 1);
  const std::vector<Call> wall = Draw(up).Of(kArt3DBlocked);
  EXPECT_EQ(wall[0].sourceX, 81);      // Up and Down column
  EXPECT_EQ(wall[0].sourceY, 3 * 39);  // wall row
  EXPECT_EQ(wall[0].y, state_.HexY(up.x, up.y) + 32);
}

TEST_F(Terrain3DTest, EmbankmentsAreDrawnOnEverySideThatHoldsThem) {
  const HexCoor up = Next(centre_, Dir::Up);
  Level(up, 3);
  Side(centre_, Dir::Up, HexsideFeature::Embank);
  Side(centre_, Dir::Down, HexsideFeature::Embank);
  Level(Next(centre_, Dir::Down), 4);
  const std::vector<Call> pieces = Draw(centre_).Of(kArt3DBlocked);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].sourceX, 324);  // the upper piece leaning back
  EXPECT_EQ(pieces[0].y, state_.HexY(centre_.x, centre_.y) - 32 + 9);
  EXPECT_EQ(pieces[1].sourceX, 81);
  EXPECT_EQ(pieces[1].sourceY, 5 * 39);
}

TEST_F(Terrain3DTest, RoadsCrossingWoodsAndVillagesTakeTheirOwnCells) {
  Side(centre_, Dir::Up, HexsideFeature::Road);
  Side(centre_, Dir::Down, HexsideFeature::Road);
  state_.showOutlines = false;
  struct Row {
    TerrainType terrain;
    int family, cellHeight, baseRow, lift;
    int (Geometry::*variant)(int, int) const;
  };
  const Row rows[] = {{TerrainType::Forest, kArt3DTrees, 94, 2, 0, &Geometry::ForestVariant},
                      {TerrainType::Orchard, kArt3DTrees, 94, 5, 0, &Geometry::OrchardVariant},
                      {TerrainType::Village, kArt3DFeatures, 140, Terrain3DDrawer::kRoadVillageBaseRow, 15,
                       &Geometry::VillageVariant}};
  for (const Row& row : rows) {
    Terrain(centre_, row.terrain);
    const int k = (state_.*row.variant)(centre_.x, centre_.y);
    const std::vector<Call> cells = Draw(centre_).Of(row.family);
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0].sourceX, k % 6 * 150);
    EXPECT_EQ(cells[0].sourceY, (row.baseRow + k / 6) * row.cellHeight);
    EXPECT_EQ(cells[0].y, state_.HexY(centre_.x, centre_.y) - row.lift);
  }
  // The road itself: the cell of the set {Up, Down} in the side-set order.
  const std::vector<Call> road = Draw(centre_).Of(kArt3DRoads);
  const int cell = DirectionSetOrder(DirectionSet(Dir::Up.Value() | Dir::Down.Value()));
  ASSERT_EQ(road.size(), 1u);
  EXPECT_EQ(road[0].sourceX, cell % 6 * 123);
  EXPECT_EQ(road[0].sourceY, cell / 6 * 64);
}

TEST_F(Terrain3DTest, BridgesAndSlopeRoads) {
  // A creek crossed by a road and a pike: two bridges on the Up side, toward a level hex.
  Side(centre_, Dir::Up, HexsideFeature::Creek);
  Side(centre_, Dir::Up, HexsideFeature::Road);
  Side(centre_, Dir::Up, HexsideFeature::Pike);
  const std::vector<Call> bridges = Draw(centre_).Of(kArt3DBridgeS);
  ASSERT_EQ(bridges.size(), 2u);
  EXPECT_EQ(bridges[0].y, state_.HexY(centre_.x, centre_.y) - 12);
  EXPECT_EQ(bridges[0].sourceX, 0);
  // Toward a higher hex: no bridge, and the road climbs the slope when both ends carry it.
  const HexCoor up = Next(centre_, Dir::Up);
  Level(up, 2);
  EXPECT_TRUE(Draw(centre_).Of(kArt3DBridgeS).empty());
  EXPECT_TRUE(Draw(centre_).Of(kArt3DSlopesRoads).empty());
  Side(up, Dir::Down, HexsideFeature::Road);
  const std::vector<Call> climb = Draw(centre_).Of(kArt3DSlopesRoads);
  ASSERT_EQ(climb.size(), 1u);
  EXPECT_EQ(climb[0].sourceX, 0);
  EXPECT_EQ(climb[0].sourceY, (3 * 1 + 2 - 1) * 120);  // a road, two levels
}

// Each case: the sides of the centre hex that hold the stream, the neighbour changes, and
// the pieces of pass 0 and pass 1.
TEST_F(Terrain3DTest, WatercoursePiecesByHowTheNeighboursCarryTheStream) {
  struct Case {
    const char* name;
    std::vector<Dir> sides;
    std::vector<int> pass0, pass1;
    std::function<void(Terrain3DTest&)> setUp;
  };
  const auto level = [](Dir side, int value) {
    return [side, value](Terrain3DTest& t) { t.Level(t.Next(t.centre_, side), value); };
  };
  const auto carries = [](Dir neighbour, Dir side) {
    return [neighbour, side](Terrain3DTest& t) { t.Side(t.Next(t.centre_, neighbour), side, HexsideFeature::Stream); };
  };
  const std::vector<Case> cases{
      {"up-right side alone", {Dir::UpRight}, {1, 15}, {1, 15}, [](Terrain3DTest&) {}},
      {"up side alone", {Dir::Up}, {0}, {0, 13}, [](Terrain3DTest&) {}},
      {"up side behind a higher up-right that carries it on",
       {Dir::Up},
       {8},
       {5, 13},
       [=](Terrain3DTest& t) {
         level(Dir::UpRight, 2)(t);
         level(Dir::Up, 2)(t);
         carries(Dir::UpRight, Dir::UpLeft)(t);
       }},
      {"up-left side above water", {Dir::UpLeft}, {}, {11, 14},
       [](Terrain3DTest& t) { t.Terrain(t.Next(t.centre_, Dir::DownLeft), TerrainType::Water); }},
      {"down-right side below a higher hex", {Dir::DownRight}, {7}, {7}, level(Dir::DownRight, 2)},
      {"corner joined by a higher up-right",
       {Dir::UpRight, Dir::Up},
       {10, 15},
       {10, 15, 13},
       [=](Terrain3DTest& t) {
         level(Dir::UpRight, 1)(t);
         carries(Dir::UpRight, Dir::UpLeft)(t);
       }},
      {"up-right side toward a lower hex", {Dir::UpRight}, {}, {}, level(Dir::UpRight, -1)},
  };
  for (const Case& c : cases) {
    grid_.Init(7, 7);
    Level(centre_, 0);
    for (Dir side : c.sides) Side(centre_, side, HexsideFeature::Stream);
    c.setUp(*this);
    EXPECT_EQ(WatercoursePieces3D(grid_, centre_.x, centre_.y, HexsideFeature::Stream, HexsideFeature::Creek, 0), c.pass0)
        << c.name;
    EXPECT_EQ(WatercoursePieces3D(grid_, centre_.x, centre_.y, HexsideFeature::Stream, HexsideFeature::Creek, 1), c.pass1)
        << c.name;
  }
  // A hex on the left edge draws its Down-Left side, before the slopes only.
  grid_.Init(7, 7);
  Side({0, 2}, Dir::DownLeft, HexsideFeature::Stream);
  EXPECT_EQ(WatercoursePieces3D(grid_, 0, 2, HexsideFeature::Stream, HexsideFeature::Creek, 0), std::vector<int>{20});
  EXPECT_TRUE(WatercoursePieces3D(grid_, 0, 2, HexsideFeature::Stream, HexsideFeature::Creek, 1).empty());
}

TEST_F(Terrain3DTest, WatercoursePieceSitsAtItsAnchorAndTile) {
  Side(centre_, Dir::UpRight, HexsideFeature::Creek);
  const std::vector<Call> pieces = Draw(centre_).Of(kArt3DCreeks);
  ASSERT_EQ(pieces.size(), 4u);  // pieces 1 and 15, in both passes
  EXPECT_EQ(pieces[0].x, state_.HexX(centre_.x, centre_.y) + 189 - 90 - 45);
  EXPECT_EQ(pieces[0].y, state_.HexY(centre_.x, centre_.y) + 0 - 17);
  EXPECT_EQ(pieces[0].sourceX, 60);  // piece 1 is tile 19
  EXPECT_EQ(pieces[0].sourceY, 6 * 30);
  state_.SetZoom(kZoom3DOut);
  EXPECT_EQ(Draw(centre_).Of(kArt3DCreeks)[0].x, state_.HexX(centre_.x, centre_.y) + 27);
}

TEST(ShorePieces3DTest, PiecesByLandAround) {
  EXPECT_TRUE(ShorePieces3D(DirectionSet()).empty());
  const std::vector<ShorePiece> upOnly{{75, 66, 375, 66, 36, -46}, {75, 66, 300, 66, -36, -46}};
  EXPECT_EQ(ShorePieces3D(DirectionSet(Dir::Up.Value())), upOnly);
  const std::vector<ShorePiece> surrounded{{75, 66, 150, 0, 37, 0},  {75, 66, 75, 0, -37, 0}, {75, 66, 0, 0, -57, 0},
                                           {75, 66, 375, 0, -27, 0}, {75, 66, 300, 0, 27, 0}, {75, 66, 225, 0, 57, 0}};
  EXPECT_EQ(ShorePieces3D(DirectionSet(63)), surrounded);
  const std::vector<ShorePiece> lowerRight{{75, 33, 0, 66, 34, 16}, {37, 66, 75, 66, 54, -13}};
  EXPECT_EQ(ShorePieces3D(DirectionSet(Dir::DownRight.Value())), lowerRight);
}

TEST_F(Terrain3DTest, ShoreLiesUnderTheSlopesOfTheWaterBehind) {
  Terrain(centre_, TerrainType::Water);
  const HexCoor upLeft = Next(centre_, Dir::UpLeft);
  Terrain(upLeft, TerrainType::Water);
  Level(upLeft, 1);
  Level(Next(upLeft, Dir::Up), 2);       // the shore does not redraw the Up slope of the water behind
  Level(Next(upLeft, Dir::UpRight), 3);  // the land behind both (this hex's Up neighbour)
  const RecordingCanvas canvas = Draw(centre_);
  const auto edges = std::find_if(canvas.calls.begin(), canvas.calls.end(),
                                  [](const Call& c) { return c.family == kArt3DHexEdges; });
  ASSERT_NE(edges, canvas.calls.end());
  std::vector<int> slopeColumns;
  for (auto it = edges; it != canvas.calls.end(); ++it) {
    if (it->family == kArt3DSlopes) slopeColumns.push_back(it->sourceX / 120);
  }
  // Over the shore: the hex's own Up and Up-Left slopes (land rises behind it), then those of
  // the water behind on the left without its Up side; then the slopes of the hex's own step.
  EXPECT_EQ(slopeColumns, (std::vector<int>{0, 2, 1, 4, 0, 2}));
}

}  // namespace
