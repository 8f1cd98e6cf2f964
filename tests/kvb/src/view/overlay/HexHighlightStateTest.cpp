#include "kvb/src/view/overlay/HexHighlightState.h"

#include <gtest/gtest.h>

#include <ostream>

#include "tests/kvb/src/view/overlay/HexLists.h"
#include "tests/support/CaseNames.h"

namespace {

LinkedList<AreaRecord> Area(std::initializer_list<HexCoor> hexes) {
  LinkedList<AreaRecord> list;
  for (const HexCoor hex : hexes) list.Append({hex, 1});
  return list;
}

MapUnit Leader() {
  static Item* const kSomeItem = reinterpret_cast<Item*>(0x10);  // never dereferenced
  MapUnit unit;
  unit.item = kSomeItem;
  return unit;
}

TEST(HexHighlightStateTest, ToggleTurnsAKindOnAndOffAndDropsItsData) {
  HexHighlightState state;
  EXPECT_EQ(state.Toggle(kHighlightFireRange).wantsData, true);
  EXPECT_EQ(state.Kind(), kHighlightFireRange);
  state.ShowFireRange(Hexes({{3, 3}}));
  EXPECT_EQ(state.FireRangeHexes().Count(), 1);

  // Another kind replaces it, and the old data is gone.
  EXPECT_TRUE(state.Toggle(kHighlightReachableHexes).wantsData);
  EXPECT_EQ(state.Kind(), kHighlightReachableHexes);
  EXPECT_EQ(state.FireRangeHexes().Count(), 0);

  EXPECT_FALSE(state.Toggle(kHighlightReachableHexes).wantsData);
  EXPECT_EQ(state.Kind(), kHighlightNone);

  state.Toggle(kHighlightCommandRange);
  state.ShowCommandRange(Leader(), {4, 4});
  state.Clear();
  EXPECT_EQ(state.Kind(), kHighlightNone);
  EXPECT_EQ(state.CommandRangeHex(), HexCoor());
}

// Toggling "Fire Range" twice returns to no highlight; the data redraws once when it
// arrives and the toggle that turns it off redraws once.
TEST(HexHighlightStateTest, FireRangeOnAndOffRedrawsOncePerChangeOnTheMap) {
  HexHighlightState state;
  int redraws = 0;
  redraws += state.Toggle(kHighlightFireRange).redraw;
  EXPECT_EQ(redraws, 0) << "the data is still to come";
  redraws += state.ShowFireRange(Hexes({{3, 3}, {3, 4}}));
  EXPECT_EQ(redraws, 1);
  redraws += state.Toggle(kHighlightFireRange).redraw;
  EXPECT_EQ(redraws, 2);
  EXPECT_EQ(state.Kind(), kHighlightNone);
}

// A caller that refuses (fog of war, no unit) sends an empty set: nothing on the map
// changes, so nothing is redrawn, unless the switch left the old highlight's shading on
// the screen.
struct RefusalCase {
  const char* what;
  int before;           // the kind on before the switch, with data
  int after;            // the kind switched to
  bool redrawExpected;  // when the empty data arrives
};

void PrintTo(const RefusalCase& row, std::ostream* out) { *out << row.what; }

class HighlightRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(HighlightRefusalTest, EmptyDataRedrawsOnlyWhenTheOldShadingMustGo) {
  const RefusalCase& c = GetParam();
  HexHighlightState state;
  if (c.before == kHighlightFireRange) {
    state.Toggle(kHighlightFireRange);
    state.ShowFireRange(Hexes({{2, 2}}));
  } else if (c.before == kHighlightVisibleHexes) {
    state.Toggle(kHighlightVisibleHexes);
  }
  const HighlightToggle toggle = state.Toggle(c.after);
  EXPECT_FALSE(toggle.redraw) << c.what;
  bool redraw = false;
  if (c.after == kHighlightCommandRange) redraw = state.ShowCommandRange(MapUnit(), {-1, -1});
  if (c.after == kHighlightReachableHexes) redraw = state.ShowReachableHexes({});
  if (c.after == kHighlightFireRange) redraw = state.ShowFireRange({});
  EXPECT_EQ(redraw, c.redrawExpected) << c.what;
  EXPECT_FALSE(state.ShadesAnything()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HighlightRefusalTest,
    ::testing::Values(RefusalCase{"command range refused from no highlight", kHighlightNone, kHighlightCommandRange, false},
                      RefusalCase{"reachable hexes refused from no highlight", kHighlightNone, kHighlightReachableHexes, false},
                      RefusalCase{"fire range refused from no highlight", kHighlightNone, kHighlightFireRange, false},
                      RefusalCase{"reachable hexes refused after a fire range", kHighlightFireRange,
                                  kHighlightReachableHexes, true},
                      RefusalCase{"command range refused after visible hexes", kHighlightVisibleHexes,
                                  kHighlightCommandRange, true}),
    CaseLabelName());

TEST(HexHighlightStateTest, DataRedrawsWhenItChangesAndOnlyForTheKindOn) {
  HexHighlightState state;
  state.Toggle(kHighlightReachableHexes);
  EXPECT_TRUE(state.ShowReachableHexes(Area({{1, 1}, {1, 2}})));
  EXPECT_FALSE(state.ShowReachableHexes(Area({{1, 1}, {1, 2}}))) << "the same area again";
  EXPECT_TRUE(state.ShowReachableHexes(Area({{1, 1}})));
  EXPECT_FALSE(state.ShowFireRange(Hexes({{5, 5}}))) << "not the kind on";

  state.Toggle(kHighlightCommandRange);
  EXPECT_TRUE(state.ShowCommandRange(Leader(), {4, 4}));
  EXPECT_FALSE(state.ShowCommandRange(Leader(), {4, 4}));
  EXPECT_TRUE(state.ShowCommandRange(Leader(), {4, 5})) << "the current hex moved";
}

TEST(HexHighlightStateTest, VisibleHexesRedrawAtOnceBothWays) {
  HexHighlightState state;
  EXPECT_EQ(state.Toggle(kHighlightVisibleHexes).redraw, true);
  EXPECT_EQ(state.Toggle(kHighlightVisibleHexes).redraw, true);
  EXPECT_EQ(state.Toggle(kHighlightNone).redraw, false) << "nothing was shown, nothing is";
}

// The copy of the area keeps no links into the caller's list, which the caller frees.
TEST(HexHighlightStateTest, TheReachableCopyOutlivesTheCallersList) {
  HexHighlightState state;
  state.Toggle(kHighlightReachableHexes);
  {
    LinkedList<AreaRecord> area = Area({{1, 1}, {2, 1}});
    area.Head()->next->value.parent = &area.Head()->value;
    state.ShowReachableHexes(area);
  }
  for (const AreaRecord& record : state.ReachableHexes()) EXPECT_EQ(record.parent, nullptr);
}

}  // namespace
