// The choosing rules of the unit layer that need no drawing: the top counter of a stack,
// the underlay of counter backgrounds, division colours, strength texts and sheet names.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/view/units/CounterStack.h"
#include "kvb/src/view/units/DivisionColour.h"
#include "kvb/src/view/units/StrengthLabel.h"
#include "kvb/src/view/units/UnitLayer2D.h"
#include "kvb/src/view/units/UnitSheetNames.h"
#include "tests/kvb/src/view/units/UnitTestArmy.h"

namespace {

// Gives the tests a game with the unit test army, for the rules that need real items with ranks
// and parents. The rules that work on plain numbers or names use TEST without it.
class CounterRulesTest : public ::testing::Test {
protected:
  // The game is made from builder_ in the initialiser list, and members are initialised in the
  // order they are declared, so builder_ has to stay declared before game_.
  CounterRulesTest() : game_(builder_.OrderOfBattle(kUnitTestArmy).Build()) {}

  // The order of the paths is the order of the stack, which matters because ties and the underlay
  // depend on it.
  LinkedList<MapUnit> Stack(const std::vector<std::string>& paths) {
    LinkedList<MapUnit> stack;
    for (const std::string& path : paths) stack.Append(FormedUnit(*game_, path));
    return stack;
  }
  // A null unit becomes "none", the text the empty stack's row expects from TopUnit.
  std::string PathOf(const MapUnit* unit) const {
    return unit != nullptr ? game_->orderOfBattle->ItemPath(unit->item).str() : "none";
  }

  GameBuilder builder_;
  std::unique_ptr<Control> game_;
};

// A stack with the path of its top unit when leaders go on top and when units do.
struct TopCase {
  std::vector<std::string> stack;
  std::string leadersOnTop;
  std::string unitsOnTop;
};

TEST_F(CounterRulesTest, TopUnitOfAStack) {
  const TopCase cases[] = {
      // Infantry with a brigade and a division commander.
      {{army::kSpearmen, army::kVane, army::kLordGrey}, army::kLordGrey, army::kSpearmen},
      // Leaders only: the highest commander either way.
      {{army::kVane, army::kLordGrey}, army::kLordGrey, army::kLordGrey},
      // Equal ranks: the earlier leader.
      {{army::kMorrow, army::kVane, army::kPikes}, army::kMorrow, army::kPikes},
      {{army::kSpearmen, army::kBowmen}, army::kSpearmen, army::kSpearmen},
      {{}, "none", "none"},
  };
  for (const TopCase& c : cases) {
    const LinkedList<MapUnit> stack = Stack(c.stack);
    // TopUnit gives null for an empty stack, hence the check before the value's address is taken
    // below.
    const auto* onTop = TopUnit(stack, true);
    const auto* unitsFirst = TopUnit(stack, false);
    EXPECT_EQ(PathOf(onTop ? &onTop->value : nullptr), c.leadersOnTop);
    EXPECT_EQ(PathOf(unitsFirst ? &unitsFirst->value : nullptr), c.unitsOnTop);
  }
}

// A background or the top counter as the unit's path and its offset from the counter square.
struct Placed {
  std::string path;
  int dx, dy;
  // Path and both offsets must match, and comparing vectors of these also checks the drawing
  // order.
  bool operator==(const Placed&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Placed. Without it a failure would print raw bytes.
void PrintTo(const Placed& placed, std::ostream* out) { *out << placed.path << " at (" << placed.dx << ", " << placed.dy << ")"; }

struct UnderlayCase {
  const char* what;
  std::vector<std::string> stack;
  int zoom;
  bool withLeader;
  std::vector<Placed> backgrounds;
  Placed top;  // path unused
};

// Later units lie underneath. With six infantry at zoom 1, the last four are placed from (-3, 3)
// in steps of two pixels: sappers, levies, light foot and guards, ending at (3, -3), where the top
// counter also goes. The first two infantry get no background. A leader beside a single unit gets
// one of its own only when withLeader is set, four pixels up-right at zoom 2.
TEST_F(CounterRulesTest, UnderlayOfCounterBackgrounds) {
  const std::vector<std::string> sixAndLeader{army::kSpearmen, army::kBowmen, army::kGuards, army::kLightFoot,
                                              army::kLevies,   army::kSappers, army::kVane};
  const UnderlayCase cases[] = {
      {"six infantry and a leader: the last four only, from three pixels down-left",
       sixAndLeader,
       1,
       true,
       {{army::kSappers, -3, 3}, {army::kLevies, -1, 1}, {army::kLightFoot, 1, -1}, {army::kGuards, 3, -3}},
       {"", 3, -3}},
      {"one unit", {army::kSpearmen}, 2, false, {{army::kSpearmen, 0, 0}}, {"", 0, 0}},
      {"one unit and its leader, leader counter on top",
       {army::kVane, army::kSpearmen},
       2,
       true,
       {{army::kSpearmen, 0, 0}, {army::kVane, 4, -4}},
       {"", 4, -4}},
      {"one unit and its leader, unit counter on top", {army::kVane, army::kSpearmen}, 2, false, {{army::kSpearmen, 0, 0}}, {"", 0, 0}},
      {"two units at zoom 0", {army::kSpearmen, army::kBowmen}, 0, false, {{army::kBowmen, -1, 1}, {army::kSpearmen, 0, 0}}, {"", 0, 0}},
      {"leaders only: the last one, a step up-right", {army::kVane, army::kLordGrey}, 1, true, {{army::kLordGrey, 1, -1}}, {"", 1, -1}},
  };
  // Left and top differ and neither is zero, so a rule that swaps them or ignores the square's
  // position shows up in the offsets.
  const MapRect square{100, 200, 132, 232};
  for (const UnderlayCase& c : cases) {
    const LinkedList<MapUnit> stack = Stack(c.stack);
    const StackUnderlay underlay = StackUnderlayOf(stack, square, c.zoom, c.withLeader);
    std::vector<Placed> backgrounds;
    for (const UnderlayCounter& counter : underlay.backgrounds) {
      EXPECT_EQ(counter.square.Width(), square.Width()) << c.what;
      backgrounds.push_back({PathOf(counter.unit), counter.square.left - square.left, counter.square.top - square.top});
    }
    EXPECT_EQ(backgrounds, c.backgrounds) << c.what;
    EXPECT_EQ(underlay.top.left - square.left, c.top.dx) << c.what;
    EXPECT_EQ(underlay.top.top - square.top, c.top.dy) << c.what;
  }
}

TEST(CounterBackgroundTest, NationCellsAndTints) {
  struct Case {
    int nation, mark;
    bool alternative;
    int cell;
  };
  // The rows fit 12 + 4 * nation + mark: nation 4 starts at 12 + 16 = 28. With the alternative
  // set, marks 1 and 2 trade cells, giving 30 and 29. Mark 3 adds nothing, so nation 1 gets 12 + 4
  // = 16.
  const Case cases[] = {{0, 0, false, 12}, {0, 1, false, 13}, {0, 2, false, 14}, {4, 0, true, 28},
                        {4, 1, true, 30},  {4, 2, true, 29},  {1, 3, false, 16}};
  for (const Case& c : cases) {
    EXPECT_EQ(CounterBackgroundCell(c.nation, c.mark, c.alternative), c.cell) << c.nation << " mark " << c.mark;
  }
}

TEST(DivisionColourTest, ColoursOfNames) {
  struct Case {
    std::string name;
    RgbColour colour;
  };
  // The name with high bytes is split into two literals because a hex escape takes in all hex
  // digits that follow, and the b of "bing" is one.
  const Case cases[] = {
      {"Grey Division", {204, 51, 51}},
      {"Holt Reach Contingent", {51, 51, 255}},
      {"A", {51, 204, 255}},
      {"", {51, 51, 51}},  // all dark: raised by one step
      // Bytes of 0x80 and above count as 128 to 255.
      {"\xC6r\xF8sk\xF8" "bing", {153, 204, 102}},
      {"\xFF\xFF", {255, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(DivisionColour(c.name), c.colour) << c.name;
}

TEST(DivisionColourTest, EveryPairOfBytesGivesAColourOnTheScale) {
  // The range has to be tested as well as the remainder, since -51 is also a multiple of 51.
  const auto onScale = [](int channel) { return channel >= 0 && channel <= 255 && channel % 51 == 0; };
  // Starting at 0x80 covers exactly the bytes that are negative where char is signed, which could
  // otherwise push a channel below zero.
  for (int first = 0x80; first <= 0xFF; ++first) {
    for (int second = 0; second <= 0xFF; ++second) {
      // The brace list makes a string of three characters even when second is 0; built from a C
      // string, the name would end at that byte.
      const std::string name{static_cast<char>(first), static_cast<char>(second), 'x'};
      const RgbColour colour = DivisionColour(name);
      ASSERT_TRUE(onScale(colour.red) && onScale(colour.green) && onScale(colour.blue)) << first << " " << second;
      // Black is ruled out too, in line with the empty name, which comes out as (51, 51, 51).
      ASSERT_GT(colour.red + colour.green + colour.blue, 0);
    }
  }
}

// A unit, its leader and the division's own commander all lead to the same division, so their
// counters share a colour.
TEST_F(CounterRulesTest, DivisionOfACounter) {
  const auto path = [this](const char* p) { return game_->orderOfBattle->FindByPath(p); };
  EXPECT_EQ(DivisionOf(*path(army::kSpearmen)), path(army::kDivision));
  EXPECT_EQ(DivisionOf(*path(army::kVane)), path(army::kDivision));
  EXPECT_EQ(DivisionOf(*path(army::kLordGrey)), path(army::kDivision));
  // A company without a division above it: the counter's own item.
  EXPECT_EQ(DivisionOf(*path(army::kPikes)), path(army::kPikes));
}

TEST(DivisionColourTest, PatchByZoom) {
  struct Case {
    int zoom, size;
    MapRect patch;
  };
  // With the counter at (0, 0) the patch is its left, top, right and bottom edge within the
  // counter: at zoom 0 it is 2 wide and 9 high.
  const Case cases[] = {{0, 32, {11, 10, 13, 19}}, {1, 32, {5, 5, 8, 26}},     {2, 64, {11, 10, 17, 52}},
                        {3, 32, {7, 9, 21, 23}},   {4, 64, {16, 20, 46, 50}}};
  for (const Case& c : cases) EXPECT_EQ(DivisionColourRect(c.zoom, 0, 0, c.size), c.patch) << "zoom " << c.zoom;
}

TEST(StrengthLabelTest, TextsWithAndWithoutFogOfWar) {
  struct Case {
    HexStrengthFigures figures;
    const char* text;
  };
  // Under fog of war at most the last three digits become X, and a number always keeps its length:
  // 250 gives 2XX and 25000 gives 25XXX. The second flag hides the leading digits too, so 250
  // gives XXX. Guns are shown exactly, and the last flag adds a plus sign, or a lone X when there
  // are no figures at all.
  const Case cases[] = {
      {{false, false, 540, 0, false}, "540"},
      {{false, false, 540, 2, false}, "540 / 2"},
      {{false, false, 0, 3, false}, "3"},
      {{false, false, 0, 0, false}, ""},
      {{true, false, 7, 0, false}, "X"},
      {{true, true, 7, 0, false}, "X"},
      {{true, true, 45, 0, false}, "XX"},
      {{true, false, 45, 0, false}, "4X"},
      {{true, true, 250, 0, false}, "XXX"},   // in a forest, no enemy within 3 hexes
      {{true, false, 250, 0, false}, "2XX"},  // an enemy close by
      {{true, true, 1500, 0, false}, "XXXX"},
      {{true, false, 25000, 0, false}, "25XXX"},
      {{true, false, 300, 2, true}, "3XX / 2+"},
      {{true, false, 0, 0, true}, "X"},
      {{true, false, 0, 4, false}, "4"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StrengthLabelText(c.figures), c.text) << c.figures.men << " men, " << c.figures.guns << " guns";
  }
}

TEST(UnitSheetNameTest, SheetsByZoomAndStyle) {
  struct Case {
    UnitSheet sheet;
    int zoom, style;
    const char* name;
  };
  // Symbol sheets take 25, 50 or 100 by zoom and a letter by style, and StyleC is c whatever the
  // style. Pictures at zoom 0 use the symbol sheet. Wall, gate and tower sheets take 50, 100 or
  // 200 and no letter, so "2DWalls2100" is Walls2 at 100.
  const Case cases[] = {
      {UnitSheet::Symbols, 0, 1, "2DSymbols25b"},  {UnitSheet::Pictures, 0, 0, "2DSymbols25a"},
      {UnitSheet::StyleC, 0, 2, "2DSymbols25c"},   {UnitSheet::Leaders, 1, 0, "Leaders50"},
      {UnitSheet::Anon, 1, 0, "Anon50"},           {UnitSheet::Pictures, 1, 0, "Units50"},
      {UnitSheet::StyleC, 1, 0, "2DSymbols50c"},   {UnitSheet::Symbols, 1, 0, "2DSymbols50a"},
      {UnitSheet::Leaders, 2, 1, "Leaders100"},    {UnitSheet::Pictures, 2, 1, "Units100"},
      {UnitSheet::StyleC, 2, 1, "2DSymbols100c"},  {UnitSheet::Symbols, 2, 1, "2DSymbols100b"},
      {UnitSheet::Walls, 0, 0, "2DWalls50"},       {UnitSheet::Walls2, 1, 0, "2DWalls2100"},
      {UnitSheet::Gate, 2, 0, "2DGate200"},        {UnitSheet::Tower2, 0, 2, "2DTower250"},
      {UnitSheet::Symbols, 1, 7, "2DSymbols50c"},  // a style beyond 2 counts as 2
  };
  for (const Case& c : cases) EXPECT_EQ(UnitSheetName(c.sheet, c.zoom, c.style), c.name) << c.name;
}

TEST(ObjectiveValueBoxTest, BoxBelowTheCounter) {
  // The counter runs from y 200 to 232, so this box, from 224 to 234, crosses its lower edge.
  EXPECT_EQ(ObjectiveValueBox(1, 100, 200, 32), (MapRect{103, 224, 128, 234}));
  EXPECT_EQ(ObjectiveValueBox(2, 100, 200, 64), (MapRect{107, 247, 157, 263}));
  EXPECT_EQ(ObjectiveValueBox(3, 100, 200, 32), (MapRect{105, 220, 127, 230}));
}

}  // namespace
