// The 3D unit layer's choices, recorded without a display: bases before figures, flags,
// clipping below raised hexes in front, colour patches, hidden units, boats, the fallen and
// wrecks, selected bases, and the second pass in front of forts and bridges.
#include "kvb/src/view/units3d/UnitLayer3D.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "common/addons/RandomSC.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/view/MapState.h"
#include "kvb/src/view/units3d/Carnage3D.h"
#include "tests/kvb/src/view/units/UnitTestArmy.h"
#include "tests/kvb/src/view/units3d/GeneratedFigureArt.h"

namespace {

// One thing the layer drew: a sheet and its cell (counted in the sheet's own grid), or an
// action of the canvas.
struct Drawn {
  std::string what;
  // Drawn sheets count cells here. A bridge stores its art slot, an objective box stores 1 when
  // bold, a night shade stores its kind, and the other actions leave it 0.
  int cell = 0;
  MapRect rect;

  // Equality takes in the name, the cell and the rectangle, so an expectation has to give all
  // three.
  bool operator==(const Drawn&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// Drawn for failed comparisons to print readable values.
void PrintTo(const Drawn& d, std::ostream* out) {
  *out << "{" << d.what << " " << d.cell << " (" << d.rect.left << ", " << d.rect.top << ", " << d.rect.right << ", "
       << d.rect.bottom << ")}";
}

// Stands in for the real canvas: each call becomes one entry in the list, in call order, so a test
// can check what was drawn, where and in which sequence.
class RecordingCanvas3D : public UnitCanvas3D {
public:
  explicit RecordingCanvas3D(const FigureArt& art, int zoom) : art_(art), zoom_(zoom) {}

  // Turns the source rectangle back into a cell number: column plus row times cells per row. With
  // 18 figures to a row and a height of 80, a source at left 0 and top 80 is cell 18. Figure and
  // base sheets add a letter for their type, so type 2 is "figurec" or "basec".
  void DrawCell(const Cell3D& cell) override {
    static const char* const kSheets[] = {"figure", "base", "symbol", "walls", "walls2", "gate", "tower", "tower2"};
    std::string what = kSheets[static_cast<int>(cell.sheet)];
    int perRow = kSymbols3DPerRow;
    int width = cell.source.Width();
    int height = cell.source.Height();
    if (cell.sheet == Sheet3D::Figures) {
      what += static_cast<char>('a' + cell.type);
      perRow = FiguresPerRow(cell.type);
      width = FigureSize(cell.type, zoom_, art_.title3DVariant).width;
      height = FigureSize(cell.type, zoom_, art_.title3DVariant).height;
    } else if (cell.sheet == Sheet3D::Bases) {
      what += static_cast<char>('a' + cell.type);
      perRow = kBasesPerRow;
    } else if (cell.sheet != Sheet3D::Symbols) {
      perRow = 6;
    }
    drawn.push_back({what, cell.source.left / width + cell.source.top / height * perRow, cell.destination});
  }
  // The source rectangle is dropped, so tests can check a bridge's slot and destination but not
  // which part of the art was copied.
  void DrawMapArtCell(int slot, const MapRect& destination, const MapRect&) override {
    drawn.push_back({"bridge", slot, destination});
  }
  // The colour isn't recorded; only the place of a patch can be compared.
  void FillPatch(const MapRect& patch, RgbColour) override { drawn.push_back({"patch", 0, patch}); }
  void FramePatch(const MapRect& patch) override { drawn.push_back({"frame", 0, patch}); }
  void DrawObjectiveBox(const MapRect& box, const std::string&, bool bold) override {
    drawn.push_back({"box", bold ? 1 : 0, box});
  }
  void PushHexClip(const MapRect& box, int, int) override { drawn.push_back({"clip", 0, box}); }
  void PopClip() override { drawn.push_back({"unclip", 0, {}}); }
  // A point is kept as a rectangle whose opposite corners coincide.
  void DrawTerrainFeature(int x, int y) override { drawn.push_back({"feature", 0, {x, y, x, y}}); }
  void DrawNightShade(int x, int y, int kind) override { drawn.push_back({"shade", kind, {x, y, x, y}}); }

  std::vector<std::string> Kinds() const {
    std::vector<std::string> kinds;
    for (const Drawn& d : drawn) kinds.push_back(d.what);
    return kinds;
  }

  // Public so that a test can load a list returned by DrawHex or DrawRange into a canvas and ask
  // for its Kinds.
  std::vector<Drawn> drawn;

private:
  // A reference to the fixture's art, which must outlive the canvas.
  const FigureArt& art_;
  int zoom_;
};

class UnitLayer3DTest : public ::testing::Test {
protected:
  // Prepares only the map and the order of battle. Each test adds its units and terrain to the
  // builder first and then calls Build, which has to come before Place or any drawing.
  UnitLayer3DTest() { builder_.Map(6, 6).OrderOfBattle(kUnitTestArmy); }

  void Build() {
    game_ = builder_.Build();
    state_ = std::make_unique<MapState>(&game_->grid);
    state_->SetZoom(kZoom3DNormal);
    art_ = GeneratedFigureArt();
  }

  // Puts the unit at the stack position (1-based) of the hex at a place.
  MapUnit& Place(HexCoor hex, int position, HexDirection place) {
    // The walk has no end check, so the hex must hold at least that many units. The result refers
    // to the unit inside the stack, which lets callers go on to set its state or facing.
    auto* node = game_->unitStacks[hex.x][hex.y].Head();
    for (int i = 1; i < position; ++i) node = node->next;
    node->value.place = DirectionSet(place.Value());
    return node->value;
  }

  // Every call makes a new canvas and layer, so the list holds this one draw, and changes to the
  // switches, selection or art since the last call take effect.
  std::vector<Drawn> DrawHex(int x, int y) {
    RecordingCanvas3D canvas(art_, state_->Zoom());
    UnitLayer3D layer(*game_, *state_, switches_, overlay_, selected_, art_, canvas);
    layer.DrawHex(x, y);
    return canvas.drawn;
  }

  std::vector<Drawn> DrawRange(const HexRange& range) {
    RecordingCanvas3D canvas(art_, state_->Zoom());
    UnitLayer3D layer(*game_, *state_, switches_, overlay_, selected_, art_, canvas);
    layer.Draw(range);
    return canvas.drawn;
  }

  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test: "figure" keeps every figure sheet, "figurec" just one. The drawing order is kept.
  static std::vector<Drawn> Only(const std::vector<Drawn>& drawn, const std::string& prefix) {
    std::vector<Drawn> kept;
    for (const Drawn& d : drawn) {
      if (d.what.rfind(prefix, 0) == 0) kept.push_back(d);
    }
    return kept;
  }

  GameBuilder builder_;
  std::unique_ptr<Control> game_;
  // Points into the grid of game_, so it is declared after it and destroyed before it.
  std::unique_ptr<MapState> state_;
  UnitLayer3DSwitches switches_;
  UnitOverlay overlay_;
  SelectedUnitMarks selected_;
  FigureArt art_;
};

TEST_F(UnitLayer3DTest, BasesThenFiguresFlagsAndTheCommanderFlagAtTheirPlaces) {
  builder_.Unit(army::kSpearmen, {2, 2}).Unit(army::kVane, {2, 2}).Unit(army::kKnights, {2, 2});
  Build();
  Place({2, 2}, 1, HexDirection::Down);
  Place({2, 2}, 2, HexDirection::Down);
  Place({2, 2}, 3, HexDirection::Up).state = kTravel;
  const std::vector<Drawn> drawn = DrawHex(2, 2);
  // Back to front: the knights (place 0), then the leader and the spearmen of place 3.
  const std::vector<std::string> expected{"basea", "basea", "basec", "figureb", "symbol", "figuref", "figurec", "symbol",
                                          "symbol"};
  RecordingCanvas3D kinds(art_, 4);
  kinds.drawn = drawn;
  EXPECT_EQ(kinds.Kinds(), expected);

  // The spearmen's figure centred on place 3, their flag (nation 0 infantry) above it.
  const auto anchors = state_->SideAnchors3D(2, 2);
  const MapPoint p = anchors[3];
  // Entries 0 to 2 are the bases, 3 and 4 the knights and their flag, 5 the leader, who has no
  // unit flag, and 6 the spearmen. Cell 18 is icon row 1, facing column 0.
  EXPECT_EQ(drawn[6], (Drawn{"figurec", 18, {p.x - 45, p.y - 40, p.x + 45, p.y + 40}}));
  EXPECT_EQ(drawn[7], (Drawn{"symbol", 25, {p.x - 32, p.y - 32 - 10, p.x + 32, p.y + 32 - 10}}));
  // The base sits under the feet: 18 pixels below the place point at zoom 4.
  EXPECT_EQ(drawn[2], (Drawn{"basec", 6, {p.x - 48, p.y + 18 - 24, p.x + 48, p.y + 18 + 24}}));
  // The leader stands at the rotated anchor of place 3; the commander flag of the brigade
  // (kind 4) beside the hex centre.
  const MapPoint lp = state_->RotatedSideAnchors3D(2, 2)[3];
  EXPECT_EQ(drawn[5].rect.left, lp.x - 50);
  const int cx = state_->HexX(2, 2);
  const int cy = state_->HexY(2, 2);
  // The box is 64 pixels square with its centre 10 pixels left of and above the hex centre. It is
  // the last entry, so it lies over the figures and unit flags.
  EXPECT_EQ(drawn[8], (Drawn{"symbol", 432 + 4, {cx - 42, cy - 42, cx + 22, cy + 22}}));

  // Without flags: no unit flag and no commander flag; without bases: no bases.
  switches_.flagsShown = false;
  switches_.basesShown = false;
  RecordingCanvas3D plain(art_, 4);
  plain.drawn = DrawHex(2, 2);
  EXPECT_EQ(plain.Kinds(), (std::vector<std::string>{"figureb", "figuref", "figurec"}));
}

TEST_F(UnitLayer3DTest, OnlyTheLaterOfTwoUnitsOfAPlaceAndNoneWithoutAPlace) {
  builder_.Unit(army::kSpearmen, {2, 2}).Unit(army::kBowmen, {2, 2}).Unit(army::kGuards, {2, 2});
  Build();
  Place({2, 2}, 1, HexDirection::Down);
  Place({2, 2}, 2, HexDirection::None);
  // The guards share icon row 1 with the spearmen, so they are turned to make the cell tell the
  // two apart: 19 here, against 18 for a figure facing Up.
  Place({2, 2}, 3, HexDirection::Down).facing = DirectionSet(HexDirection::UpRight.Value());
  switches_.flagsShown = false;
  const std::vector<Drawn> figures = Only(DrawHex(2, 2), "figure");
  ASSERT_EQ(figures.size(), 1u);
  EXPECT_EQ(figures[0].cell, 1 + 18);  // the guards, facing Up-Right
}

TEST_F(UnitLayer3DTest, DivisionColoursReplaceTheBasesAndFrameMarkedUnits) {
  builder_.Unit(army::kSpearmen, {2, 2}).Unit(army::kBowmen, {2, 2});
  Build();
  Place({2, 2}, 1, HexDirection::Down);
  Place({2, 2}, 2, HexDirection::Up).Set(kCommittedToAttack);  // the first tint without an overlay
  switches_.common.divisionColours = true;
  const std::vector<Drawn> drawn = DrawHex(2, 2);
  EXPECT_TRUE(Only(drawn, "base").empty());
  const std::vector<Drawn> patches = Only(drawn, "patch");
  const std::vector<Drawn> frames = Only(drawn, "frame");
  ASSERT_EQ(patches.size(), 2u);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].rect, patches[0].rect);  // the bowmen at place 0 are drawn first
}

TEST_F(UnitLayer3DTest, HiddenUnitsLeaveTintedBasesOrTheFarMarker) {
  builder_.Unit(army::kSpearmen, {2, 2});
  Build();
  Place({2, 2}, 1, HexDirection::Down);
  switches_.common.unitsShown = false;
  const std::vector<Drawn> hidden = DrawHex(2, 2);
  // Flags are still switched on, so a single entry also shows that a hidden unit loses its flag
  // along with its figure.
  ASSERT_EQ(hidden.size(), 1u);
  EXPECT_EQ(hidden[0].what, "basec");
  EXPECT_EQ(hidden[0].cell, 0);
  switches_.common.alternativeHighlight = true;
  EXPECT_EQ(DrawHex(2, 2)[0].cell, 102);
  switches_.basesShown = false;
  EXPECT_TRUE(DrawHex(2, 2).empty());
}

TEST_F(UnitLayer3DTest, EmbarkedUnitsAreBoatsOnlyOnOpenWater) {
  builder_.Terrain({1, 1}, TerrainType::Water).Terrain({3, 1}, TerrainType::Water);
  builder_.Unit(army::kSpearmen, {1, 1}, {HexDirection::Down, 0, kEmbarked});
  builder_.Unit(army::kSpearmen, {3, 1}, {HexDirection::Down, 0, kEmbarked});
  Build();
  Place({1, 1}, 1, HexDirection::Down).state = kEmbarked;
  Place({3, 1}, 1, HexDirection::Down).state = kEmbarked;
  // The bridge is the only difference between the two water hexes, and it makes the second unit
  // show as infantry in line instead of a boat.
  game_->bridges[3][1] = {DirectionSet(HexDirection::Up.Value()), 5};
  switches_.flagsShown = false;
  EXPECT_EQ(Only(DrawHex(1, 1), "figure")[0].what, "figureg");
  const std::vector<Drawn> bridged = Only(DrawHex(3, 1), "figure");
  // Passing the entry's own rectangle leaves the position out of the comparison.
  EXPECT_EQ(bridged[0], (Drawn{"figurec", 3 + 18, bridged[0].rect}));
}

TEST_F(UnitLayer3DTest, RaisedHexesInFrontClipTheBasesAndFiguresApart) {
  builder_.Unit(army::kSpearmen, {2, 2});
  Build();
  Place({2, 2}, 1, HexDirection::Down);
  switches_.flagsShown = false;
  RecordingCanvas3D flat(art_, 4);
  flat.drawn = DrawHex(2, 2);
  EXPECT_EQ(flat.Kinds(), (std::vector<std::string>{"basec", "figurec"}));
  // Changed after Build, directly in the grid, so the same unit can be drawn before and after. The
  // layer must then open and close the clip twice, once around the bases and once around the
  // figures.
  game_->grid.Cell(2, 3).level = 2;  // the Down neighbour stands higher
  RecordingCanvas3D raised(art_, 4);
  raised.drawn = DrawHex(2, 2);
  EXPECT_EQ(raised.Kinds(), (std::vector<std::string>{"clip", "basec", "unclip", "clip", "figurec", "unclip"}));
  // The clip keeps what stands on the hex up to two rows above its centre, where the tops
  // of tall figures and of those on a wall reach, and a row below it.
  const int cx = state_->HexX(2, 2);
  const int cy = state_->HexY(2, 2);
  const MapRect box{cx - state_->ColumnPitch(), cy - 2 * state_->HexHeight(), cx + state_->ColumnPitch(),
                    cy + state_->HexHeight()};
  EXPECT_EQ(raised.drawn[0].rect, box);
  EXPECT_EQ(raised.drawn[3].rect, box);
}

// The scenario's header mode 1 gives commanders their second set of flags.
TEST_F(UnitLayer3DTest, HeaderModeOneGivesCommandersTheirSecondFlags) {
  builder_.Unit(army::kVane, {2, 2});
  Build();
  Place({2, 2}, 1, HexDirection::Down);
  // The commander flag is drawn after the unit flags, so the last symbol is the one wanted.
  const auto commanderFlag = [this] { return Only(DrawHex(2, 2), "symbol").back().cell; };
  EXPECT_EQ(commanderFlag(), 432 + 4);  // a brigade's commander
  game_->scaleSwitch = 1;
  EXPECT_EQ(commanderFlag(), 432 + 4 + 6);
}

TEST_F(UnitLayer3DTest, TheFallenAndWrecksStayWhereTheyWereAndLeaveTheGameDrawsAlone) {
  Build();
  game_->AddHexLosses(30, 2, 3, 1);
  game_->AddHexLosses(210, 2, 3, 4);
  game_->MarkGunWreck(2, 3);
  // A layer that drew its random choices from the shared generator would change this seed. Drawing
  // again below must also give the same list, so a repaint doesn't shift the fallen.
  globalRandomSC.seed = 1234;
  const std::vector<Drawn> drawn = DrawHex(2, 3);
  EXPECT_EQ(globalRandomSC.seed, 1234u);
  std::vector<int> cells;
  for (const Drawn& d : drawn) cells.push_back(d.cell);
  EXPECT_EQ(cells, (std::vector<int>{24 + 36 + 5, 96 + 42 + 1, 12 + 2}));
  EXPECT_EQ(DrawHex(2, 3), drawn);
  switches_.carnageShown = false;
  EXPECT_TRUE(DrawHex(2, 3).empty());
}

TEST_F(UnitLayer3DTest, SelectedUnitsOfTheCurrentHexStandOnTheirOwnBases) {
  builder_.Unit(army::kSpearmen, {2, 2}).Unit(army::kBowmen, {2, 2});
  Build();
  Place({2, 2}, 1, HexDirection::Down);
  Place({2, 2}, 2, HexDirection::Up);
  state_->currentHex = {2, 2};
  // Selection goes by 1-based stack position, so 1 means the spearmen, although the bowmen at
  // place 0 are drawn before them.
  const std::vector<int> first{1};
  selected_.Set(first);
  std::vector<int> bases;
  for (const Drawn& d : Only(DrawHex(2, 2), "base")) bases.push_back(d.cell);
  EXPECT_EQ(bases, (std::vector<int>{6, 12}));  // the bowmen (place 0) plain, the spearmen selected
  // The selection still holds position 1, but it counts only for the current hex, so both bases
  // here go back to the plain cell 6.
  state_->currentHex = {1, 1};
  bases.clear();
  for (const Drawn& d : Only(DrawHex(2, 2), "base")) bases.push_back(d.cell);
  EXPECT_EQ(bases, (std::vector<int>{6, 6}));
}

TEST_F(UnitLayer3DTest, SecondPassRedrawsTheHexInFrontOfABridge) {
  builder_.Terrain({2, 3}, TerrainType::Forest).Unit(army::kSpearmen, {2, 3});
  Build();
  Place({2, 3}, 1, HexDirection::Down);
  game_->bridges[2][2] = {DirectionSet(HexDirection::Down.Value()), 5};
  switches_.flagsShown = false;
  switches_.nightShade = 4;
  RecordingCanvas3D canvas(art_, 4);
  // The unit is drawn once in the normal pass, then the terrain feature and the unit again in
  // front of the bridge. The shade has to come last, or the second pass would cover it.
  canvas.drawn = DrawRange({2, 2, 1, 2});
  EXPECT_EQ(canvas.Kinds(), (std::vector<std::string>{"bridge", "basec", "figurec", "feature", "basec", "figurec", "shade"}));
}

TEST_F(UnitLayer3DTest, MissingSheetsLeaveRoutedUnitsAndTheMeleeMarkOut) {
  builder_.Unit(army::kSpearmen, {2, 2}, {HexDirection::Down, 0, kRouted});
  Build();
  Place({2, 2}, 1, HexDirection::Down).state = kRouted;
  game_->MarkMeleeTarget(2, 2);
  const std::vector<Drawn> full = DrawHex(2, 2);
  EXPECT_EQ(Only(full, "figurec").size(), 2u);  // the routed figure and the melee mark
  // Empty sheets measure to negative rows (-1, -4, -7, -7, -7), so cells counted from them don't
  // exist. The routed figure and the melee mark both depend on such rows and must be skipped.
  art_.rows = MeasureFigureSheets({}, 1, 7);
  EXPECT_TRUE(Only(DrawHex(2, 2), "figure").empty());
}

}  // namespace
