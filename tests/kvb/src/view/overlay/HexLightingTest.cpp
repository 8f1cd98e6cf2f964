/*
 * Checks how each map hex is shaded from the time of day, the highlight kind and whether the hex
 * is lit. Tables cover the free functions that choose the night cell and the shade. The remaining
 * tests build a small game, switch on a kind in HexHighlightState, hand over its data where the
 * kind needs any, and ask a HexLighting made from both. The kind has to be toggled on before its
 * data is shown, because data for another kind is not taken up.
 */
#include "kvb/src/view/overlay/HexLighting.h"

#include <gtest/gtest.h>

#include <ostream>
#include <utility>

#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/Units/tables/OptionalRules.h"
#include "kvb/src/view/overlay/HexHighlightState.h"
#include "tests/kvb/src/view/overlay/HexLists.h"
#include "tests/support/CaseNames.h"
#include "tests/support/GameBuilder.h"

namespace {

// Named values for the night flag that ShadeOf and HexLighting take.
constexpr bool kDay = false;
constexpr bool kNight = true;

TEST(NightShadeTest, ShadingIsActiveOutsidePlainDaylightWithTheOptionOn) {
  struct Case {
    DaylightState time;
    bool option;
    bool active;
    // The cell follows from the time alone and is 3 for full daylight as well as for night, so it
    // cannot tell whether shading applies; that answer comes from IsNightShadingActive.
    int cell;
  };
  const Case cases[] = {
      {{true, false, false}, true, false, 3},   // full daylight
      {{true, true, false}, true, true, 4},     // dawn within daylight
      {{true, false, true}, true, true, 5},     // dusk within daylight
      {{false, false, false}, true, true, 3},   // night
      {{false, false, false}, false, false, 3}, // night, option off
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsNightShadingActive(c.option, c.time), c.active);
    EXPECT_EQ(NightShadeIndex(c.time), c.cell);
  }
}

// By night the night shade lies on every hex without a highlight and on the unlit ones
// with one; by day only the unlit hexes of a highlight are shaded.
TEST(NightShadeTest, ShadeOfAHexByTimeHighlightAndLight) {
  struct Case {
    bool night;
    int kind;
    bool lit;
    HexShade shade;
  };
  const Case cases[] = {
      {kDay, kHighlightNone, true, HexShade::None},
      {kDay, kHighlightFireRange, true, HexShade::None},
      {kDay, kHighlightFireRange, false, HexShade::Highlight},
      {kNight, kHighlightNone, true, HexShade::Night},
      {kNight, kHighlightFireRange, true, HexShade::None},
      {kNight, kHighlightFireRange, false, HexShade::Night},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShadeOf(c.night, c.kind, c.lit), c.shade) << c.night << " " << c.kind << " " << c.lit;
  }
}

class HexLightingTest : public ::testing::Test {
protected:
  // Builds a new HexLighting for each call, so data changed in the highlight between two calls
  // counts at once.
  HexShade Shade(Control& game, HexCoor hex, bool night = kDay) const {
    return HexLighting(game, highlight, current, night).ShadeAt(hex.x, hex.y);
  }

  GameBuilder builder;
  HexHighlightState highlight;
  // The hex the view stands on. Fire range treats it as the firing hex, while the command range is
  // measured from the hex given to ShowCommandRange.
  HexCoor current{4, 2};
};

// In fire-range mode the current hex is shaded even when the list holds it.
TEST_F(HexLightingTest, FireRangeLightsItsHexesButNeverTheFiringHex) {
  auto game = builder.Build();
  highlight.Toggle(kHighlightFireRange);
  // The list holds the firing hex (4, 2) itself, to show that being listed does not light it, and
  // (20, 20), which lies outside the 12 x 10 map and must not disturb the other hexes.
  highlight.ShowFireRange(Hexes({{4, 2}, {4, 3}, {5, 3}, {20, 20}}));
  EXPECT_EQ(Shade(*game, {4, 3}), HexShade::None);
  EXPECT_EQ(Shade(*game, {5, 3}), HexShade::None);
  EXPECT_EQ(Shade(*game, {4, 2}), HexShade::Highlight) << "the current hex";
  EXPECT_EQ(Shade(*game, {7, 7}), HexShade::Highlight);
  EXPECT_EQ(Shade(*game, {4, 3}, kNight), HexShade::None) << "lit hexes stay clear of the night shade";
  EXPECT_EQ(Shade(*game, {7, 7}, kNight), HexShade::Night);
}

// A highlight switched on without its data lights every hex by day and leaves every hex
// to the night shade by night, as no highlight does.
TEST_F(HexLightingTest, AHighlightWithoutDataLooksLikeNone) {
  auto game = builder.Build();
  // Visible Hexes is left out because it works without handed-over data.
  for (const int kind : {kHighlightCommandRange, kHighlightReachableHexes, kHighlightFireRange}) {
    HexHighlightState empty;
    empty.Toggle(kind);
    EXPECT_TRUE(HexLighting(*game, empty, current, kDay).IsHexLit(7, 7)) << kind;
    // ShadeOf gives None for a lit hex under a highlight by night, so a highlight without data has
    // to count as no highlight here, not merely as one that lights every hex.
    EXPECT_EQ(HexLighting(*game, empty, current, kNight).ShadeAt(7, 7), HexShade::Night) << kind;
  }
}

TEST_F(HexLightingTest, ReachableHexesLightTheArea) {
  auto game = builder.Build();
  LinkedList<AreaRecord> area;
  // The first record is the current hex, which stays lit in this mode, unlike the firing hex of a
  // fire range.
  area.Append({{4, 2}, 0});
  area.Append({{4, 3}, 2});
  highlight.Toggle(kHighlightReachableHexes);
  highlight.ShowReachableHexes(area);
  EXPECT_EQ(Shade(*game, {4, 2}), HexShade::None) << "the start of the area";
  EXPECT_EQ(Shade(*game, {4, 3}), HexShade::None);
  EXPECT_EQ(Shade(*game, {4, 4}), HexShade::Highlight);
  // ShadeAt has to accept coordinates outside the map; such a hex is not in the area and so counts
  // as unlit.
  EXPECT_EQ(Shade(*game, {-1, 4}), HexShade::Highlight) << "off the map";
}

TEST_F(HexLightingTest, CommandRangeLightsTheLeadersRangeAndAllForNoRange) {
  // Every brigade entry becomes 3, so the range does not depend on which one applies to this
  // leader.
  builder.Parameters([](PdtTable& table) { table.command.brigade.fill(3); });
  builder.Unit(oob::kVane, {5, 5}).Unit(oob::kSpearmen, {5, 5});
  auto game = builder.Build();
  const MapUnit& leader = game->unitStacks[5][5].Head()->value;
  const int range = game->CommandRange(leader, false);
  // Stops the test on any other range; a range of 0 would light the whole map and make the loop
  // below meaningless.
  ASSERT_EQ(range, 3);
  highlight.Toggle(kHighlightCommandRange);
  highlight.ShowCommandRange(leader, {5, 5});
  for (int x = 0; x < game->grid.Width(); ++x) {
    for (int y = 0; y < game->grid.Height(); ++y) {
      // The border belongs to the range: (8, 5) is 3 hexes from (5, 5) and stays clear, while (9,
      // 5) is 4 away and is shaded.
      const bool inRange = HexDistance(x, y, 5, 5) <= range;
      EXPECT_EQ(Shade(*game, {x, y}), inRange ? HexShade::None : HexShade::Highlight) << x << ", " << y;
    }
  }
  // A unit that commands nothing has a range of 0, which lights every hex.
  const MapUnit& spearmen = game->unitStacks[5][5].Head()->next->value;
  ASSERT_EQ(game->CommandRange(spearmen, false), 0);
  // The kind is still on, so new data simply replaces the leader's; another Toggle would switch it
  // off. Taken as a radius, 0 would light (5, 5) alone, yet (0, 0) must be clear too.
  highlight.ShowCommandRange(spearmen, {5, 5});
  EXPECT_EQ(Shade(*game, {0, 0}), HexShade::None);
}

// From (4, 2) the hill at (4, 4) hides (4, 6); (4, 3) next door is always seen.
struct VisibleCase {
  const char* what;
  bool strict;
  int fogSide;  // -1: neither
  HexCoor current;
  bool localControl;
  bool replaying;
  // Expected for row 6 in the column of the current hex, such as (4, 6) seen from (4, 2).
  bool hiddenHexShaded;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// VisibleCase; failures then show the case's text instead of its raw bytes.
void PrintTo(const VisibleCase& row, std::ostream* out) { *out << row.what; }

class VisibleHexesTest : public ::testing::TestWithParam<VisibleCase> {};

TEST_P(VisibleHexesTest, LinesOfSightFromTheCurrentHex) {
  const VisibleCase& c = GetParam();
  GameBuilder builder;
  builder.Unit(oob::kArchers, {4, 2}).Unit(oob::kMilitia, {8, 2});
  auto game = builder.Build();
  game->grid.Cell(4, 4).level = 3;
  game->SetAutomaticWithFow(0, c.fogSide == 0);
  game->SetAutomaticWithFow(1, c.fogSide == 1);
  game->localControl = c.localControl;
  game->replaying = c.replaying;
  if (c.strict) game->ruleFlags.Set(OptionalRule::StrictLineOfSight);
  HexHighlightState highlight;
  // No data follows: the lighting works out the lines of sight itself from the current hex.
  highlight.Toggle(kHighlightVisibleHexes);
  const HexLighting lighting(*game, highlight, c.current, kDay);
  EXPECT_TRUE(lighting.IsHexLit(c.current.x, c.current.y + 1)) << c.what;
  EXPECT_EQ(lighting.ShadeAt(c.current.x, 6), c.hiddenHexShaded ? HexShade::Highlight : HexShade::None) << c.what;
}

// Lines are shown only with local control or during a replay, and under the strict rule only from
// a hex with an own spotter. Where a condition fails, the whole map stays clear instead of turning
// dark.
INSTANTIATE_TEST_SUITE_P(
    Cases, VisibleHexesTest,
    ::testing::Values(
        VisibleCase{"plain line of sight", false, -1, {4, 2}, true, false, true},
        VisibleCase{"no local control, no replay: nothing shaded", false, -1, {4, 2}, false, false, false},
        VisibleCase{"a replay shows the lines without control", false, -1, {4, 2}, false, true, true},
        VisibleCase{"strict: from an own hex with a spotter", true, -1, {4, 2}, true, false, true},
        VisibleCase{"strict: from an empty hex", true, -1, {4, 1}, true, false, false},
        VisibleCase{"strict, enemy plays with fog: from an own hex", true, 1, {4, 2}, true, false, true},
        VisibleCase{"strict, enemy plays with fog: from his hex", true, 1, {8, 2}, true, false, false}),
    CaseLabelName());

// Drawing "Visible Hexes" runs sight tests: like every test of the hook they leave no
// block mark of an earlier line of sight, and the skirmisher screen of the last line.
TEST(VisibleHexesMarkTest, DrawingLeavesNoSightBlockMark) {
  GameBuilder builder;
  builder.Parameters([](PdtTable& table) { table.heights.man = 2; });
  builder.Unit(oob::kArchers, {4, 2}).Unit(oob::kArchers, {4, 1}, {.state = kSkirmish});
  auto game = builder.Build();
  game->grid.Cell(4, 4).level = 3;
  game->localControl = true;
  // Both fields start with the opposite of what is expected at the end, so the checks cannot pass
  // unless the sight tests write them.
  game->blockingHex = {7, 7};
  game->skirmisherScreen = false;
  HexHighlightState highlight;
  highlight.Toggle(kHighlightVisibleHexes);
  const HexLighting lighting(std::as_const(*game), highlight, {4, 2}, kDay);
  EXPECT_EQ(lighting.ShadeAt(4, 6), HexShade::Highlight);
  // The line to (4, 6) has just been blocked by the hill at (4, 4), yet neither that hex nor the
  // old (7, 7) may remain as a mark.
  EXPECT_EQ(game->blockingHex, HexCoor());
  EXPECT_TRUE(lighting.IsHexLit(6, 2));
  // This has to be the last line asked for, since skirmisherScreen keeps the result of the latest
  // one; it runs from (4, 2) across the skirmishers at (4, 1).
  EXPECT_TRUE(lighting.IsHexLit(4, 0)) << "over the skirmishers";
  EXPECT_EQ(game->blockingHex, HexCoor());
  EXPECT_TRUE(game->skirmisherScreen);
}

}  // namespace
