// The 2D unit layer's choices, recorded without a display: what is drawn for stacks,
// leaders, hidden units, objectives and works, with which cells, where and in which order;
// and the overlay marks that tint the counters.
#include "kvb/src/view/units/UnitLayer2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/view/MapState.h"
#include "kvb/src/view/art/MapArtSlots.h"
#include "kvb/src/view/units/CounterStack.h"
#include "kvb/src/view/units/DivisionColour.h"
#include "kvb/src/view/units/OverlayMark.h"
#include "tests/kvb/src/view/units/UnitTestArmy.h"
#include "tests/support/TitleScope.h"

namespace {

// One thing the layer drew.
struct Drawn {
  std::string what;  // "Symbols", "StyleC", "Pictures", ..., "patch", "box", "label", "bridge"
  int cell = 0;      // the cell (pictures ten to a row, other sheets twelve)
  MapRect rect;
  // Filled for boxes and labels; cells and patches leave it empty.
  std::string text;

  // Compares all four fields, so an expected list fails on a wrong sheet, cell, place or text
  // alike.
  bool operator==(const Drawn&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Drawn;
// otherwise a failed comparison prints raw bytes.
void PrintTo(const Drawn& d, std::ostream* out) {
  *out << "{" << d.what << " " << d.cell << " (" << d.rect.left << ", " << d.rect.top << ", " << d.rect.right << ", "
       << d.rect.bottom << ") \"" << d.text << "\"}";
}

// Stands in for the display and appends one Drawn per call, in the order of the calls. Comparing
// the whole vector thus checks the painting order too, where later entries lie over earlier ones.
class RecordingUnitCanvas : public UnitCanvas {
public:
  // Reports each map sheet as present except the third bridge sheet, which follows largeBridges.
  // That lets a test force the layer to fall back to another sheet.
  bool HasMapArt(int slot) const override { return slot != kArt2DBridge + 2 || largeBridges; }
  // A bridge as its sheet ("bridge50", "bridge100" or "bridge200") and cell, three to a row.
  void DrawMapArtCell(int slot, const MapRect& destination, const MapRect& source) override {
    // Ordered by slot, not by size: kArt2DBridge itself is the "100" sheet, the next slot "50" and
    // the one after it "200". Only these three slots have a name here.
    static const char* const kMembers[] = {"bridge100", "bridge50", "bridge200"};
    const int w = source.Width();
    const int h = source.Height();
    // Turns the source rectangle back into a cell number, with the cell's own size as the unit. A
    // 32-pixel cell at left 64, top 32 gives 2 + 1 * 3 = 5. The source must not be empty, as its
    // width and height are divisors.
    drawn.push_back({kMembers[slot - kArt2DBridge], source.left / w + source.top / h * 3, destination, ""});
  }
  bool largeBridges = true;
  void DrawUnitCell(const UnitCell& cell) override {
    // Indexed by the value of UnitSheet, so the names must keep the order of that enumeration.
    static const char* const kNames[] = {"Symbols", "StyleC", "Leaders", "Anon", "Pictures",
                                         "Walls",   "Walls2", "Gate",    "Tower", "Tower2"};
    // The width serves both axes, which holds only because the cells are square. At 32 pixels,
    // left 96 and top 256 give 3 + 8 * 12 = 99 on a sheet of twelve to a row.
    const int size = cell.source.Width();
    const int perRow = cell.sheet == UnitSheet::Pictures ? 10 : 12;
    drawn.push_back({kNames[static_cast<int>(cell.sheet)], cell.source.left / size + cell.source.top / size * perRow,
                     cell.destination, ""});
  }
  void FillPatch(const MapRect& patch, RgbColour colour) override {
    // Packs the colour into the cell field, one byte per channel: red 1, green 2, blue 3 becomes
    // 65536 + 512 + 3 = 66051.
    drawn.push_back({"patch", colour.red * 65536 + colour.green * 256 + colour.blue, patch, ""});
  }
  void DrawObjectiveBox(const MapRect& box, const std::string& text, bool bold) override {
    drawn.push_back({"box", bold ? 1 : 0, box, text});
  }
  void DrawStrengthLabel(MapPoint at, const std::string& text, bool halo) override {
    // A label has a point and no size, so both corners of the rectangle are that point. The cell
    // field carries the halo flag.
    drawn.push_back({"label", halo ? 1 : 0, {at.x, at.y, at.x, at.y}, text});
  }
  void DrawModifierLabel(MapPoint at, const std::string& text, bool darkOnLight) override {
    drawn.push_back({"modifier", darkOnLight ? 1 : 0, {at.x, at.y, at.x, at.y}, text});
  }
  // Grows over the life of the canvas. A test that draws twice on the same one has to clear it in
  // between.
  std::vector<Drawn> drawn;
};

// A 6 x 6 map of this title (siege rules, engine variant 1) at zoom 1 in the symbol style.
class UnitLayer2DTest : public ::testing::Test {
protected:
  // Only prepares the builder. The game is made later by Build, so that a test can still add
  // units, terrain and parameters.
  UnitLayer2DTest() { builder_.Map(6, 6).OrderOfBattle(kUnitTestArmy); }

  // Has to run after the test's last call on the builder and before DrawHex or Square, which
  // dereference game_ and state_.
  void Build() {
    game_ = builder_.Build();
    state_ = std::make_unique<MapState>(&game_->grid);
    state_->SetZoom(kZoom2DOut);
    // Replaces a style set earlier, so a test that wants another one sets it after Build.
    switches_.style = 1;
  }

  // Uses a new canvas and layer each time and reads the game, switches and overlay as they are
  // now. A test can change one setting and call again without seeing what was drawn before. The
  // area {x, y, 1, 1} is the single hex.
  std::vector<Drawn> DrawHex(int x, int y) {
    RecordingUnitCanvas canvas;
    UnitLayer2D layer(*game_, *state_, switches_, overlay_, canvas);
    layer.Draw({x, y, 1, 1});
    return canvas.drawn;
  }

  // The square a lone counter fills, centred on the hex: 64 pixels at the largest zoom and 32
  // otherwise. Zoom 0 has no case of its own, so this doesn't give its square.
  MapRect Square(int x, int y) const {
    const int s = state_->Zoom() == kZoom2DNormal ? 64 : 32;
    return {state_->HexX(x, y) - s / 2, state_->HexY(x, y) - s / 2, state_->HexX(x, y) + s / 2, state_->HexY(x, y) + s / 2};
  }

  GameBuilder builder_;
  std::unique_ptr<Control> game_;
  // Declared after game_ and so destroyed before it, which keeps the grid it was given alive for
  // as long as it exists.
  std::unique_ptr<MapState> state_;
  UnitLayerSwitches switches_;
  UnitOverlay overlay_;
};

TEST_F(UnitLayer2DTest, StackOfSixAndALeaderShowsTheLastFourBackgroundsUnderTheFirstUnit) {
  for (const char* path : {army::kSpearmen, army::kBowmen, army::kGuards, army::kLightFoot, army::kLevies, army::kSappers,
                           army::kVane}) {
    builder_.Unit(path, {2, 3});
  }
  Build();
  // The four counters step 2 pixels right and 2 up from (-3, 3) to (3, -3), so the pile stays
  // centred on the hex. A single unit is drawn without any shift. The icon comes last, on the
  // topmost counter.
  const MapRect s = Square(2, 3);
  // The spearmen's weapon has no siege icon of its own: the plain infantry icon, facing Up.
  const std::vector<Drawn> expected{{"Symbols", 12, MovedRect(s, -3, 3), ""},
                                    {"Symbols", 12, MovedRect(s, -1, 1), ""},
                                    {"Symbols", 12, MovedRect(s, 1, -1), ""},
                                    {"Symbols", 12, MovedRect(s, 3, -3), ""},
                                    {"Symbols", 96, MovedRect(s, 3, -3), ""}};
  EXPECT_EQ(DrawHex(2, 3), expected);

  switches_.leadersOnTop = true;
  const std::vector<Drawn> leader = DrawHex(2, 3);
  // Six entries now instead of five: the leader brings a background as well as an icon, both at
  // the top counter's place. The first four are checked only by their number.
  ASSERT_EQ(leader.size(), 6u);
  EXPECT_EQ(leader[4], (Drawn{"Symbols", 12, MovedRect(s, 3, -3), ""}));  // the leader's own background
  EXPECT_EQ(leader[5], (Drawn{"Symbols", 612, MovedRect(s, 3, -3), ""}));  // a leader of nation 0
}

// The scenario's header mode 1 shows the second set of leader icons, outside siege titles.
TEST_F(UnitLayer2DTest, HeaderModeOneShowsTheSecondLeaderIconsOutsideSiegeTitles) {
  builder_.Unit(army::kVane, {2, 3});
  Build();
  // The leader's icon is painted after its background, so it is the last entry. The lambda draws
  // afresh on each call and sees the current scaleSwitch and title.
  const auto leaderIcon = [this] { return DrawHex(2, 3).back().cell; };
  const int siegeIcon = leaderIcon();
  game_->scaleSwitch = 1;
  EXPECT_EQ(leaderIcon(), siegeIcon);
  // Stays in force to the end of the test, so the siege comparison has to come before it.
  const TitleScope plainTitle(0);
  // Back to mode 0 first, because the siege half left it at 1; otherwise plainIcon would already
  // come from the second set and the step of 6 would not show.
  game_->scaleSwitch = 0;
  const int plainIcon = leaderIcon();
  game_->scaleSwitch = 1;
  EXPECT_EQ(leaderIcon(), plainIcon + 6);
}

TEST_F(UnitLayer2DTest, MeleeTargetsAndMarkedUnitsOnTheirCounters) {
  builder_.Unit(army::kPikes, {2, 3}, {.state = kCommittedToAttack});
  Build();
  game_->MarkMeleeTarget(2, 3);
  const MapRect s = Square(2, 3);
  // Nation 4's counter in the first tint (committed to an attack), the pikes' siege icon, the melee mark.
  const std::vector<Drawn> expected{{"Symbols", 29, s, ""}, {"Symbols", 516, s, ""}, {"Symbols", 11, s, ""}};
  EXPECT_EQ(DrawHex(2, 3), expected);
  switches_.alternativeHighlight = true;
  // Only the tinted background is compared: the other highlight takes the next cell, 29 to 30.
  EXPECT_EQ(DrawHex(2, 3)[0].cell, 30);
}

TEST_F(UnitLayer2DTest, UnitsOffShowsOnlyTheMark) {
  builder_.Unit(army::kPikes, {2, 3});
  Build();
  game_->MarkMeleeTarget(2, 3);
  switches_.unitsShown = false;
  // Switched on to show that hiding the units suppresses the division patch as well. The melee
  // mark also changes, from cell 11 over a counter to cell 0 on the bare hex.
  switches_.divisionColours = true;
  EXPECT_EQ(DrawHex(2, 3), (std::vector<Drawn>{{"Symbols", 0, Square(2, 3), ""}}));
}

TEST_F(UnitLayer2DTest, DivisionColoursOnlyForSidesWithoutFogOfWar) {
  builder_.Unit(army::kSpearmen, {2, 3});
  Build();
  switches_.divisionColours = true;
  const MapRect s = Square(2, 3);
  const RgbColour grey = DivisionColour("Grey Division");
  const std::vector<Drawn> drawn = DrawHex(2, 3);
  // Background, patch and icon, in that order: the patch must come after the counter, which would
  // cover it, and before the icon.
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[1], (Drawn{"patch", grey.red * 65536 + grey.green * 256 + grey.blue, DivisionColourRect(1, s.left, s.top, 32), ""}));
  game_->SetAutomaticWithFow(0, true);
  // Indexed by the side that looks, then column and row. Side 1 sees the hex, so the two entries
  // left are a visible unit's and the count tests the missing patch alone.
  game_->spotted[1][2][3] = 1;  // in sight of the enemy: drawn, but without its division's colour
  EXPECT_EQ(DrawHex(2, 3).size(), 2u);
}

TEST_F(UnitLayer2DTest, PicturesAndFormationSymbolsInStyleZero) {
  builder_.Unit(army::kSpearmen, {2, 3}, {.facing = HexDirection::Down, .state2 = kColumnOfMarch});
  Build();
  switches_.style = 0;
  const MapRect s = Square(2, 3);
  // Picture 7 of the units sheet; the column symbol of engine variant 1 facing Down; the
  // march mark from the "c" sheet.
  const std::vector<Drawn> expected{{"Symbols", 12, s, ""}, {"Pictures", 7, s, ""}, {"Symbols", 528 + 3 + 6, s, ""}, {"StyleC", 142, s, ""}};
  EXPECT_EQ(DrawHex(2, 3), expected);
}

// A unit facing Down at zoom 2 in the picture style, and the formation symbol over its picture.
struct FormationCase {
  const char* what;
  const char* path;
  std::uint32_t state;
  std::uint32_t state2;
  // Symbols with a direction are written as down plus their base, so the column is 3 + 162 = 165.
  // The marks 92, 91 and 89 are the same for each facing.
  int cell;
};

TEST_F(UnitLayer2DTest, FormationSymbolsOverPicturesAtTheLargestZoom) {
  Build();
  state_->SetZoom(kZoom2DNormal);
  switches_.style = 0;
  // Facings count in steps from Up, so Down is 3.
  constexpr int down = 3;
  const FormationCase cases[] = {
      {"column", army::kSpearmen, kTravel, 0, down + 162},
      {"ship", army::kHeron, 0, 0, down + 162},
      {"mining", army::kSappers, kBlock, kMining, down + 156},
      {"block", army::kSpearmen, kBlock, 0, down + 174},
      {"extended line", army::kSpearmen, kExtendedLine, 0, down + 144},
      {"open order", army::kSpearmen, 0, kOpenOrder, down + 144},
      {"routed", army::kSpearmen, kRouted, 0, 92},
      // The marks override in turn: skirmish order over rout, civilians over both.
      {"routed in skirmish order", army::kLightFoot, kRouted | kSkirmish, 0, 91},
      {"routed civilians", army::kCamp, kRouted, 0, 89},
      {"civilians in skirmish order", army::kCamp, kSkirmish, 0, 89},
  };
  for (const FormationCase& c : cases) {
    // One game serves all rows, so the stack is emptied and refilled by hand; a unit left from the
    // previous row would otherwise be drawn first.
    LinkedList<MapUnit>& stack = game_->unitStacks[2][3];
    stack.Clear();
    MapUnit unit = FormedUnit(*game_, c.path, HexDirection::Down);
    unit.state = c.state;
    unit.state2 = c.state2;
    stack.Append(unit);
    const std::vector<Drawn> drawn = DrawHex(2, 3);
    const auto picture = std::find_if(drawn.begin(), drawn.end(), [](const Drawn& d) { return d.what == "Pictures"; });
    // Makes sure that an entry follows the picture before picture[1] is read. The symbol must come
    // directly after it, with nothing painted between.
    ASSERT_TRUE(picture != drawn.end() && picture + 1 != drawn.end()) << c.what;
    EXPECT_EQ(picture[1], (Drawn{"Symbols", c.cell, Square(2, 3), ""})) << c.what;
  }
}

TEST_F(UnitLayer2DTest, ObjectivesWithAHolderAndTheirValueBox) {
  Build();
  Objective& objective = game_->objectives[2][3];
  objective.kind = kPointObjective;
  objective.valueMode = kValueForBoth;
  objective.value = {12, 12};
  objective.valueText = "12";
  // Kind and value are already set here, so the missing holder alone keeps the hex empty.
  EXPECT_TRUE(DrawHex(2, 3).empty()) << "no holder: nothing at all";

  objective.holder = 4;
  const MapRect s = Square(2, 3);
  const std::vector<Drawn> drawn = DrawHex(2, 3);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0], (Drawn{"Symbols", 76, s, ""}));
  EXPECT_EQ(drawn[1], (Drawn{"box", 0, ObjectiveValueBox(1, s.left, s.top, 32), game_->ObjectiveValueText(objective).str()}));
  // The expected text comes from the same game function, so two empty strings would compare equal;
  // this rules that out.
  EXPECT_FALSE(drawn[1].text.empty());

  state_->SetZoom(kZoom2DExtremeOut);
  EXPECT_EQ(DrawHex(2, 3).size(), 1u) << "no value box at zoom 0";
  state_->showObjectives = false;
  EXPECT_TRUE(DrawHex(2, 3).empty());
}

TEST_F(UnitLayer2DTest, WorksBeforeForcesInTheirOrder) {
  builder_.Unit(army::kSpearmen, {2, 3});
  Build();
  game_->hexFlags[2][3] = kAbatisOrTrench;
  // Two sides give two cells, 636 for Up and 639 for Down, three directions further on.
  game_->AddBreastworks(2, 3, DirectionSet(HexDirection::Up.Value() | HexDirection::Down.Value()));
  // The second field at 0 makes the bridge a broken one, drawn from the second row: column 2 for
  // DownRight plus 3 gives cell 5. With 5 in that field, as in the bridge test below, the cell
  // comes from the first row.
  game_->bridges[2][3] = {DirectionSet(HexDirection::DownRight.Value()), 0};
  game_->wallsA[2][3] = {DirectionSet(HexDirection::UpRight.Value()), {}, 5};
  const MapRect s = Square(2, 3);
  const int cx = state_->HexX(2, 3);
  const int cy = state_->HexY(2, 3);
  // The whole list is compared, so the order is part of the rule: ground works, breastworks,
  // bridge and wall come first, and the unit's counter and icon lie over them.
  const std::vector<Drawn> expected{{"Walls", 1, {cx - 16, cy - 16, cx + 16, cy + 16}, ""},
                                    {"StyleC", 636, s, ""},
                                    {"StyleC", 639, s, ""},
                                    {"bridge100", 2 + 3, {cx - 16, cy - 16, cx + 16, cy + 16}, ""},  // column 2, broken row
                                    {"Symbols", (2 + 3) % 6 + 168, s, ""},
                                    {"Symbols", (2 + 3) % 6 + 180, s, ""},
                                    {"Symbols", 12, s, ""},
                                    {"Symbols", 96, s, ""}};
  EXPECT_EQ(DrawHex(2, 3), expected);
}

// A whole bridge on the Up side at (2, 3), and the sheet and square it is drawn from.
struct BridgeCase {
  int zoom;
  bool largeSheet;
  const char* sheet;
  // Side of the drawn square in pixels. It follows the sheet and not just the zoom: zoom 2 gives
  // 64 from the large sheet but 32 from the "100" sheet.
  int size;
};

TEST_F(UnitLayer2DTest, BridgesAtTheirOwnSizeFromTheSheetOfTheZoom) {
  Build();
  game_->bridges[2][3] = {DirectionSet(HexDirection::Up.Value()), 5};
  // Without the "200" sheet the largest zoom takes the "100" cell unscaled.
  const BridgeCase cases[] = {{0, true, "bridge50", 16}, {1, true, "bridge100", 32}, {2, true, "bridge200", 64}, {2, false, "bridge100", 32}};
  for (const BridgeCase& c : cases) {
    state_->SetZoom(c.zoom);
    // DrawHex can't serve here, since its canvas always has the large sheet.
    RecordingUnitCanvas canvas;
    canvas.largeBridges = c.largeSheet;
    UnitLayer2D layer(*game_, *state_, switches_, overlay_, canvas);
    layer.Draw({2, 3, 1, 1});
    // Read after SetZoom, because the hex's pixel position depends on the current zoom.
    const int cx = state_->HexX(2, 3);
    const int cy = state_->HexY(2, 3);
    const int half = c.size / 2;
    EXPECT_EQ(canvas.drawn, (std::vector<Drawn>{{c.sheet, 0, {cx - half, cy - half, cx + half, cy + half}, ""}}))
        << "zoom " << c.zoom << (c.largeSheet ? "" : " without the 200 sheet");
  }
}

TEST_F(UnitLayer2DTest, NothingForAnEmptyHex) {
  Build();
  RecordingUnitCanvas canvas;
  UnitLayer2D layer(*game_, *state_, switches_, overlay_, canvas);
  EXPECT_FALSE(layer.NeedsUnitLayer(1, 1));
  layer.Draw({0, 0, 6, 6});
  layer.DrawStrengthLabels({0, 0, 6, 6});
  EXPECT_TRUE(canvas.drawn.empty());
}

TEST_F(UnitLayer2DTest, StrengthAndCombatModifierLabels) {
  builder_.Unit(army::kSpearmen, {2, 3}).Unit(army::kMangonel, {2, 3}).Terrain({4, 1}, TerrainType::Forest);
  // Handed to the builder before Build, like the forest at (4, 1). The figure -25 comes back as
  // the label "-25%".
  builder_.Parameters([](PdtTable& table) { table.terrainCombat.terrain[static_cast<int>(TerrainType::Forest)] = -25; });
  Build();
  RecordingUnitCanvas canvas;
  UnitLayer2D layer(*game_, *state_, switches_, overlay_, canvas);
  // Taken from the game rather than written out, so a change to the test army's strengths doesn't
  // break the label's check. The last argument picks the guns instead of the men.
  const int men = game_->HexArmStrength(2, 3, false);
  const int guns = game_->HexArmStrength(2, 3, true);
  layer.DrawStrengthLabels({0, 0, 6, 6});
  const int x = state_->HexX(2, 3);
  const int y = state_->HexY(2, 3) + 3;
  // The area is the whole map, yet one label is expected: hexes without units get none. It sits 3
  // pixels below the hex's centre.
  EXPECT_EQ(canvas.drawn, (std::vector<Drawn>{{"label", 0, {x, y, x, y}, std::to_string(men) + " / " + std::to_string(guns)}}));

  // Without this the strength label would still stand before the modifier label.
  canvas.drawn.clear();
  layer.DrawCombatModifierLabels({0, 0, 6, 6}, 1);
  const int fx = state_->HexX(4, 1);
  const int fy = state_->HexY(4, 1) + 3;
  EXPECT_EQ(canvas.drawn, (std::vector<Drawn>{{"modifier", 1, {fx, fy, fx, fy}, "-25%"}}));
}

TEST_F(UnitLayer2DTest, FogOfWarFiguresRoundTheStrength) {
  builder_.Unit(army::kPikes, {2, 3}).Terrain({2, 3}, TerrainType::Forest);
  Build();
  game_->SetAutomaticWithFow(1, true);
  RecordingUnitCanvas canvas;
  UnitLayer2D layer(*game_, *state_, switches_, overlay_, canvas);
  // Asked of the layer directly, so nothing is painted. A hidden hex gives "XXX" in place of any
  // number.
  const HexStrengthFigures figures = layer.StrengthFigures(2, 3);
  EXPECT_TRUE(figures.fogOfWar);
  EXPECT_TRUE(figures.hidden) << "a forest with no enemy near";
  EXPECT_EQ(StrengthLabelText(figures), "XXX");
}

// Overlay marks of a unit at (2, 3), side 0 phasing in the Movement phase unless told.
struct MarkCase {
  const char* what;
  int mode;
  const char* path;
  std::uint32_t state;
  std::uint32_t state2;
  // 0 is the Movement phase and 3 the melee phase. In mode 1 it decides which flag counts: kFired
  // is marked in phase 0 but not in 3, where kCharged is.
  int phase;
  bool fog;
  // 0 leaves the counter plain, 1 asks for the first tint and 2 for the second.
  int mark;
};

// Several modes use both tints, and a leader can differ from a unit: disorder gives a unit 2 in
// mode 3 and 1 in mode 4, but a leader 0 and 2. Fog of war clears the marks for ammunition,
// disordered leaders, fixed units and ladders, while isolation in mode 8 still shows.
TEST_F(UnitLayer2DTest, OverlayMarksByMode) {
  Build();
  const MarkCase cases[] = {
      {"no mode: committed to attack", -1, army::kSpearmen, kCommittedToAttack, 0, 0, false, 1},
      {"no mode: nothing", -1, army::kSpearmen, 0, 0, 0, false, 0},
      {"unknown mode counts as none", 40, army::kSpearmen, kCommittedToAttack, 0, 0, false, 1},
      {"fired", 1, army::kSpearmen, kFired, 0, 0, false, 1},
      {"fired, in the melee phase", 1, army::kSpearmen, kFired, 0, 3, false, 0},
      {"meleed in the melee phase", 1, army::kSpearmen, kCharged, 0, 3, false, 1},
      {"out of ammunition", 1, army::kSpearmen, kNoAmmo, 0, 0, false, 2},
      {"out of ammunition, fog of war", 1, army::kSpearmen, kNoAmmo, 0, 0, true, 0},
      {"fixed with the phasing side", 2, army::kSpearmen, kFixed, 0, 0, false, 2},
      {"routed", 3, army::kSpearmen, kRouted, 0, 0, false, 1},
      {"disordered unit in the routed mode", 3, army::kSpearmen, kDisordered, 0, 0, false, 2},
      {"disordered leader in the routed mode", 3, army::kVane, kDisordered, 0, 0, false, 0},
      {"disordered unit", 4, army::kSpearmen, kDisordered, 0, 0, false, 1},
      {"disordered leader", 4, army::kVane, kDisordered, 0, 0, false, 2},
      {"disordered leader, fog of war", 4, army::kVane, kDisordered, 0, 0, true, 0},
      {"wagons", 5, army::kWagons, 0, 0, 0, false, 1},
      {"not wagons", 5, army::kSpearmen, 0, 0, 0, false, 0},
      {"fixed", 7, army::kSpearmen, kFixed, 0, 0, false, 1},
      {"fixed, fog of war", 7, army::kSpearmen, kFixed, 0, 0, true, 0},
      {"isolated, fog of war too", 8, army::kSpearmen, kIsolated, 0, 0, true, 1},
      {"uncrewed", 11, army::kMangonel, kUncrewed, 0, 0, false, 1},
      {"low on ammunition", 11, army::kSpearmen, kLowAmmo, 0, 0, false, 2},
      {"low on ammunition, fog of war", 11, army::kSpearmen, kLowAmmo, 0, 0, true, 0},
      {"detached unit", 13, army::kSpearmen, kDetached, 0, 0, false, 1},
      {"detached wagons", 13, army::kWagons, kDetached, 0, 0, false, 2},
      {"extended line", 14, army::kSpearmen, kExtendedLine, 0, 0, false, 1},
      {"ladder", 17, army::kSpearmen, 0, kHasLadder, 0, false, 1},
      {"ladder, fog of war", 17, army::kSpearmen, 0, kHasLadder, 0, true, 0},
  };
  for (const MarkCase& c : cases) {
    LinkedList<MapUnit>& stack = game_->unitStacks[2][3];
    stack.Clear();
    MapUnit unit = FormedUnit(*game_, c.path);
    unit.state = c.state;
    unit.state2 = c.state2;
    stack.Append(unit);
    game_->turnState.phase = c.phase;
    // Set on each row, also to false, since the game is shared and fog from an earlier row would
    // otherwise clear later marks.
    game_->SetAutomaticWithFow(0, c.fog);
    overlay_.mode = c.mode;
    EXPECT_EQ(OverlayMark(*game_, overlay_, *stack.Head(), 2, 3), c.mark) << c.what;
  }
}

TEST_F(UnitLayer2DTest, OrganisationAndCommandedOverlays) {
  builder_.Unit(army::kSpearmen, {2, 3}).Unit(army::kLordGrey, {2, 3}).Unit(army::kPikes, {2, 3});
  Build();
  const auto item = [this](const char* path) { return game_->orderOfBattle->FindByPath(path); };
  // Positions count from 1 in the order the units were added: the spearmen, Lord Grey, the pikes.
  // The position must exist, as the result is dereferenced at once.
  const auto markOf = [this](int position) {
    return OverlayMark(*game_, overlay_, *UnitAtPosition(game_->unitStacks[2][3], position), 2, 3);
  };
  overlay_.mode = 10;
  EXPECT_EQ(markOf(1), 0) << "no organisation highlighted";
  overlay_.item = item(army::kBrigade);
  EXPECT_EQ(markOf(1), 1) << "within the organisation";
  EXPECT_EQ(markOf(2), 2) << "the commander above it";
  EXPECT_EQ(markOf(3), 0);
  // The second item takes precedence over the first: the spearmen still lie within the brigade,
  // but their mark goes from 1 to 2.
  overlay_.secondItem = item(army::kSpearmen);
  EXPECT_EQ(markOf(1), 2) << "the highlighted unit";

  LinkedList<Item*> local;
  LinkedList<Item*> other;
  // Assigning a whole new overlay also resets the item and secondItem used above. It keeps the
  // addresses of the two local lists, so marks may be asked for only while these live.
  overlay_ = {.mode = 16, .localCommands = &local, .otherCommands = &other};
  local.Append(item(army::kBrigade));
  EXPECT_EQ(markOf(1), 1);
  EXPECT_EQ(markOf(3), 0);
  other.Append(item(army::kDivision));
  EXPECT_EQ(markOf(1), 1) << "the local assignment lies inside the other player's";
  // Now the roles are swapped. The narrower assignment decides: the brigade outweighs the division
  // around it, so the spearmen lose their mark when the other player has the brigade.
  local.Clear();
  other.Clear();
  local.Append(item(army::kDivision));
  other.Append(item(army::kBrigade));
  EXPECT_EQ(markOf(1), 0) << "another player commands the brigade";
}

TEST_F(UnitLayer2DTest, FireTargetsInRangeAndSight) {
  builder_.Unit(army::kBowmen, {1, 2}).Unit(army::kPikes, {3, 2});
  Build();
  game_->spotted[0][3][2] = 1;
  game_->spotted[1][3][2] = 1;
  // From column 1 to column 3 is two hexes, so range 2 just reaches the target and range 1 falls
  // short. A facing of None sets no firing sector.
  overlay_ = {.mode = 15, .fireRange = 2, .firingHex = {1, 2}, .firingFacing = HexDirection::None};
  const auto& target = *game_->unitStacks[3][2].Head();
  EXPECT_EQ(OverlayMark(*game_, overlay_, target, 3, 2), 1);
  overlay_.fireRange = 1;
  EXPECT_EQ(OverlayMark(*game_, overlay_, target, 3, 2), 0) << "out of range";
  // Restored so that the sector is the only condition that fails in the next check.
  overlay_.fireRange = 2;
  overlay_.firingFacing = HexDirection::Up;
  EXPECT_EQ(OverlayMark(*game_, overlay_, target, 3, 2), 0) << "outside the firing sector";
  overlay_.firingFacing = HexDirection::None;
  // The phasing side holds the hex when its unit stands first.
  LinkedList<MapUnit>& stack = game_->unitStacks[3][2];
  // Copied before Clear removes the node that holds it. The reference target points to that same
  // node and must not be used from here on.
  const MapUnit pikes = stack.Head()->value;
  stack.Clear();
  stack.Append(FormedUnit(*game_, army::kSpearmen));
  stack.Append(pikes);
  // Asks about the pikes, now second in the stack; range, sight and sector still allow the shot,
  // so only the unit in front takes the mark away.
  EXPECT_EQ(OverlayMark(*game_, overlay_, *stack.Head()->next, 3, 2), 0) << "the phasing side is in the hex";
}

}  // namespace
