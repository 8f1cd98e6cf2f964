// The panel's stack strip and unit selection without a display.
#include <gtest/gtest.h>

#include "kvb/src/view/hexinfo/StackStrip.h"
#include "kvb/src/view/hexinfo/UnitSelection.h"

namespace {

StackStripInput Strip(int boxes, int firstShown) {
  StackStripInput input;
  input.start = 129;
  input.clientLength = 129 + 3 * 129 + 20;  // room for three boxes and the arrows
  input.boxLengths.assign(boxes, 129);
  input.firstShown = firstShown;
  input.arrowLength = 20;
  return input;
}

TEST(StackStrip, OneUnitNeverShowsArrows) {
  const StackStrip strip = LayOutStackStrip(Strip(1, 0));
  ASSERT_EQ(strip.boxes.size(), 1u);
  EXPECT_EQ(strip.boxes[0].offset, 129);
  EXPECT_FALSE(strip.arrowsShown);
  EXPECT_FALSE(strip.moreUnits);
}

TEST(StackStrip, MoreBoxesThanFitEnableTheForwardArrow) {
  const StackStrip first = LayOutStackStrip(Strip(5, 0));
  EXPECT_EQ(first.boxes.size(), 3u);
  EXPECT_TRUE(first.moreUnits);
  EXPECT_TRUE(first.arrowsShown);
  EXPECT_EQ(first.end, 129 + 3 * 129);
  // Scrolled on by one: the first box is skipped and the next three move up.
  const StackStrip second = LayOutStackStrip(Strip(5, 1));
  ASSERT_EQ(second.boxes.size(), 3u);
  EXPECT_EQ(second.boxes[0].position, 1);
  EXPECT_EQ(second.boxes[0].offset, 129);
  EXPECT_TRUE(second.moreUnits);
  EXPECT_EQ(StackPositionAt(second, 129 + 130), 2);
  EXPECT_EQ(StackPositionAt(second, 128), std::nullopt);
  EXPECT_EQ(StackPositionAt(second, 129 + 3 * 129), std::nullopt);
  // Scrolled to the end: nothing remains after the last box.
  EXPECT_FALSE(LayOutStackStrip(Strip(5, 2)).moreUnits);
}

TEST(StackStrip, EverythingFittingScrollsBackToTheTop) {
  const StackStrip strip = LayOutStackStrip(Strip(3, 2));
  EXPECT_EQ(strip.firstShown, 0);
  EXPECT_EQ(strip.boxes.size(), 3u);
  EXPECT_FALSE(strip.arrowsShown);
  // A panel too small for any box: nothing drawn, the first shown unit back to 0.
  StackStripInput tiny = Strip(2, 1);
  tiny.clientLength = 140;
  const StackStrip none = LayOutStackStrip(tiny);
  EXPECT_TRUE(none.boxes.empty());
  EXPECT_EQ(none.firstShown, 0);
  EXPECT_TRUE(none.moreUnits);
}

std::vector<UnitSelection::Row> Rows(std::initializer_list<bool> partners) {
  std::vector<UnitSelection::Row> rows;
  for (const bool partner : partners) rows.push_back({"unit", partner});
  return rows;
}

TEST(UnitSelection, PreselectionAndSweepsLeaveMarchPartnersOut) {
  UnitSelection selection;
  selection.Fill(Rows({false, true, false}), {1, 2, 7, -1});
  EXPECT_EQ(selection.SelectedRows(), (std::vector<int>{2}));
  selection.ToggleAll();  // one selected: everything off
  EXPECT_EQ(selection.SelectedCount(), 0);
  selection.ToggleAll();  // none selected: all but the partner
  EXPECT_EQ(selection.SelectedRows(), (std::vector<int>{0, 2}));
  selection.Toggle(0);
  selection.Toggle(1);  // a click with Shift may take the partner
  EXPECT_EQ(selection.SelectedRows(), (std::vector<int>{1, 2}));
  selection.Select(9, true);
  EXPECT_EQ(selection.SelectedCount(), 2);
}

TEST(UnitSelection, NeverHandsOnMoreThanTheCommonBound) {
  UnitSelection selection;
  selection.Fill(std::vector<UnitSelection::Row>(kMaxSelectedUnits + 10), {});
  selection.ToggleAll();
  const std::vector<int> rows = selection.SelectedRows();
  ASSERT_EQ(static_cast<int>(rows.size()), kMaxSelectedUnits);
  EXPECT_EQ(rows.back(), kMaxSelectedUnits - 1);
  EXPECT_EQ(selection.SelectedCount(), kMaxSelectedUnits);
  EXPECT_FALSE(selection.IsSelected(kMaxSelectedUnits)) << "the panel shows no selection the commands leave out";
  selection.Select(kMaxSelectedUnits + 5, true);
  EXPECT_FALSE(selection.IsSelected(kMaxSelectedUnits + 5));
  selection.Toggle(0);
  selection.Select(kMaxSelectedUnits + 5, true);
  EXPECT_TRUE(selection.IsSelected(kMaxSelectedUnits + 5)) << "a freed place may be taken";
}

}  // namespace
