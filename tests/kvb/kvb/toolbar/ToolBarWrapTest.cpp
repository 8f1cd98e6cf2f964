/*
 * Checks how toolbar rows are wrapped and how a type and category choose a toolbar, without
 * opening a window. ToolBarFor turns the two numbers into a shape; Rules joins that shape with the
 * window state; BreaksAfter then judges single entries, while WrapToolBar works over a whole
 * RowBar, which stands for the drawn control and remembers the breaks. The later tests compare the
 * shapes themselves: strips, entry counts, button sizes and the head that drawn bars share.
 */
#include "kvb/kvb/toolbar/ToolBarWrap.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "kvb/kvb/toolbar/ToolBarSets.h"

namespace {

using ::testing::ElementsAre;

// Lays its entries out as the drawn bar does: left to right, a break starting the next row at 0.
class RowBar : public WrappableBar {
public:
  // Copies the ids, so the bar does not depend on the span's storage, and starts with no breaks:
  // one long row.
  RowBar(std::span<const int> ids, int buttonWidth) : ids_(ids.begin(), ids.end()), buttonWidth_(buttonWidth) {
    wraps_.assign(ids_.size(), false);
  }
  int EntryCount() const override { return static_cast<int>(ids_.size()); }
  // Id 0 marks a separator in the entry lists; any other id is a button.
  bool IsSeparator(int index) const override { return ids_[index] == 0; }
  // Positions are worked out afresh from the breaks set so far, so a break set after one entry
  // moves the entries behind it at once. With 41-pixel buttons and a break after entry 1, entry 2
  // spans 0 to 41 instead of 82 to 123. The entry that carries the break keeps its place at the
  // end of its row.
  EntrySpan Span(int index) const override {
    int x = 0;
    for (int i = 0; i < index; ++i) x = wraps_[i] ? 0 : x + Width(i);
    return {x, x + Width(index)};
  }
  void SetSeparatorWidth(int width) override { separatorWidth_ = width; }
  void SetWrapAfter(int index, bool wrap) override { wraps_[index] = wrap; }

  std::vector<int> Breaks() const {
    std::vector<int> breaks;
    for (int i = 0; i < EntryCount(); ++i) {
      if (wraps_[i]) breaks.push_back(i);
    }
    return breaks;
  }
  // Starts wider than the 1 or 2 pixels used while wrapping, so a wrap that forgot to narrow the
  // separators would show in the breaks. Twenty small buttons and four separators end at 544 when
  // narrowed but at 572 with 8 pixels each; adding the 145 pixels of the restored rule gives 717,
  // which would break a 700-pixel bar after entry 23 instead of 29.
  int separatorWidth_ = 8;

private:
  int Width(int index) const { return IsSeparator(index) ? separatorWidth_ : buttonWidth_; }

  std::vector<int> ids_;
  int buttonWidth_;
  std::vector<bool> wraps_;
};

// Takes the kind, type and button width from the chosen shape, so the rules under test match the
// bar that the same type and category would show.
ToolBarWrapRules Rules(int type, int category, bool maximized, int screenWidth) {
  const ToolBarShape shape = ToolBarFor(type, category);
  return {shape.kind, shape.type, shape.buttonWidth, {maximized, screenWidth}};
}

// One call of BreaksAfter and its expected answer. The span is the entry's left and right edge
// within its row, and cx is the width the row has to fit.
struct Decision {
  const char* what;
  ToolBarWrapRules rules;
  int index;
  bool separator;
  EntrySpan span;
  int cx;
  bool breaks;
};

// The rows come mostly in pairs on either side of a limit. Drawn bars add 43 to a 41-pixel
// button's right edge: 246 + 43 = 289 breaks at 289 and fits at 290. Restored static bars look
// only at separators and add five buttons: 544 + 5 * 29 = 689 for small, 207 + 5 * 43 = 422 for
// medium. Maximized static bars mostly break at fixed entries chosen by screen width, which is why
// a cx of 5000 still breaks and one of 10 does not.
TEST(ToolBarWrapTest, EachEntrysBreakFollowsItsBarsRule) {
  const ToolBarWrapRules drawn = Rules(4, kCategoryCombat, true, 1600);
  const ToolBarWrapRules smallRestored = Rules(3, kCategoryStaticAll, false, 1600);
  const ToolBarWrapRules mediumRestored = Rules(4, kCategoryStaticAll, false, 1600);
  const std::vector<Decision> decisions = {
      {"drawn: the head always ends its row", drawn, 33, true, {82, 84}, 5000, true},
      {"drawn: a button as wide again reaches the edge", drawn, 5, false, {205, 246}, 289, true},
      {"drawn: ... or passes it", drawn, 5, false, {205, 246}, 288, true},
      {"drawn: it still fits", drawn, 5, false, {205, 246}, 290, false},
      {"drawn: never after the first entry", drawn, 0, false, {0, 41}, 10, false},
      {"restored small: separator plus five buttons of 29 reach the edge", smallRestored, 23, true, {543, 544}, 689, true},
      {"restored small: one pixel more room", smallRestored, 23, true, {543, 544}, 690, false},
      {"restored small: buttons never break", smallRestored, 22, false, {516, 543}, 100, false},
      {"restored medium: five buttons of 43", mediumRestored, 5, true, {205, 207}, 422, true},
      {"small maximized, screen under 1024: 29", Rules(3, -1, true, 1000), 29, true, {0, 1}, 5000, true},
      {"small maximized, screen under 1024: not 41", Rules(3, -1, true, 1000), 41, true, {0, 1}, 5000, false},
      {"small maximized, 1280 screen: 41", Rules(3, -1, true, 1280), 41, true, {0, 1}, 5000, true},
      {"small maximized, 1280 screen: not 29", Rules(3, -1, true, 1280), 29, true, {0, 1}, 10, false},
      {"small maximized, 1920 screen: never", Rules(3, -1, true, 1920), 41, true, {0, 1}, 10, false},
      {"medium maximized, screen under 1024: by width", Rules(4, -1, true, 800), 5, true, {205, 207}, 219, true},
      {"medium maximized, screen under 1024: fits", Rules(4, -1, true, 800), 5, true, {205, 207}, 220, false},
      {"medium maximized, 1280 screen: 23", Rules(4, -1, true, 1280), 23, true, {0, 2}, 5000, true},
      {"medium maximized, 1280 screen: 71", Rules(4, -1, true, 1280), 71, true, {0, 2}, 5000, true},
      {"medium maximized, 1366 screen: 29", Rules(4, -1, true, 1366), 29, true, {0, 2}, 5000, true},
      {"medium maximized, 1366 screen: not 23", Rules(4, -1, true, 1366), 23, true, {0, 2}, 5000, false},
      {"large maximized, 1680 screen: 41", Rules(5, -1, true, 1680), 41, true, {0, 2}, 5000, true},
      {"large maximized, 1680 screen: not 29", Rules(5, -1, true, 1680), 29, true, {0, 2}, 5000, false},
      {"no toolbar: never", Rules(0, 0, false, 1600), 3, true, {0, 1}, 1, false},
  };
  // EXPECT rather than ASSERT lets one run report every wrong decision, each under its own
  // description.
  for (const Decision& d : decisions) {
    EXPECT_EQ(BreaksAfter(d.rules, d.index, d.separator, d.span, d.cx), d.breaks) << d.what;
  }
}

TEST(ToolBarWrapTest, SeparatorsNarrowByBarWhileWrapping) {
  EXPECT_EQ(WrapSeparatorWidth(Rules(4, kCategoryAll, false, 1600)), 2);
  EXPECT_EQ(WrapSeparatorWidth(Rules(3, kCategoryStaticAll, false, 1600)), 1);
  EXPECT_EQ(WrapSeparatorWidth(Rules(5, kCategoryStaticAll, false, 1600)), 2);
  // Without a toolbar there is no width to set, which the empty optional tells apart from a width
  // of 0.
  EXPECT_EQ(WrapSeparatorWidth(Rules(0, kCategoryStaticAll, false, 1600)), std::nullopt);
}

// The input of one complete wrap and the indices of the entries it should break after, in rising
// order as RowBar::Breaks lists them.
struct WholeBar {
  const char* what;
  int type;
  int category;
  bool maximized;
  int screenWidth;
  int cx;
  std::vector<int> breaks;
};

// Rows worked by hand from the button widths (27 small, 41 medium) and the narrowed separators.
TEST(ToolBarWrapTest, WholeBarsBreakWhereTheRowsFill) {
  // At 1200 pixels the break after 30 leaves two 41-pixel buttons ahead of the head's closing
  // separator, which then spans 82 to 84, the span the decision table gives entry 33. The widths
  // 600 and 700 lie on either side of 689, the limit for entry 23 of the restored small bar, so
  // its first row ends at 23 in one case and runs on to 29 in the other.
  const std::vector<WholeBar> bars = {
      {"medium combat on a wide client: the head, then the combat buttons", 4, kCategoryCombat, true, 1600, 2000, {33}},
      {"medium combat on 1200 pixels: the head breaks too", 4, kCategoryCombat, true, 1600, 1200, {30, 33}},
      {"medium static, maximized on a 1280 screen: four rows", 4, kCategoryStaticAll, true, 1280, 1280, {23, 47, 71}},
      {"small static restored at 600 pixels", 3, kCategoryStaticAll, false, 1600, 600, {23, 47, 71}},
      {"small static restored at 700 pixels", 3, kCategoryStaticAll, false, 1600, 700, {29, 58}},
      {"small static maximized on an 800 screen: 59 is a button and never breaks", 3, kCategoryStaticAll, true, 800,
       800, {29}},
      {"small static maximized on a 1920 screen: one row", 3, kCategoryStaticAll, true, 1920, 1920, {}},
  };
  for (const WholeBar& bar : bars) {
    const ToolBarShape shape = ToolBarFor(bar.type, bar.category);
    RowBar rows(shape.entries, shape.buttonWidth);
    WrapToolBar(rows, Rules(bar.type, bar.category, bar.maximized, bar.screenWidth), bar.cx);
    EXPECT_EQ(rows.Breaks(), bar.breaks) << bar.what;
  }
}

// Wraps the same bar twice, as a window being widened does. The first pass breaks after 30 and 33;
// at 2000 pixels only 33 is due, so a wrap that merely added breaks would leave 30 behind.
TEST(ToolBarWrapTest, AWrapClearsTheBreaksOfTheWidthBefore) {
  const ToolBarShape shape = ToolBarFor(4, kCategoryCombat);
  RowBar rows(shape.entries, shape.buttonWidth);
  WrapToolBar(rows, Rules(4, kCategoryCombat, true, 1600), 1200);
  WrapToolBar(rows, Rules(4, kCategoryCombat, true, 1600), 2000);
  EXPECT_THAT(rows.Breaks(), ElementsAre(33));
}

// The expected shape for one type and category. The shown category can differ from the one asked
// for, because a category without buttons falls back to all of them.
struct BarChoice {
  int type;
  int category;
  ToolBarKind kind;
  int shownCategory;
  int strip;
  std::size_t entries;
  int buttonWidth;
};

TEST(ToolBarSetsTest, TypeAndCategoryChooseTheBarItsStripAndItsButtons) {
  const std::vector<BarChoice> choices = {
      {0, kCategoryAll, ToolBarKind::Blank, kCategoryAll, 0, 1, 0},
      {0, kCategoryStaticAll, ToolBarKind::Blank, kCategoryStaticAll, 0, 1, 0},
      {3, kCategoryStaticAll, ToolBarKind::Static, -1, 11, 83, 27},
      {4, kCategoryStaticAll, ToolBarKind::Static, -1, 12, 83, 41},
      {5, kCategoryStaticAll, ToolBarKind::Static, -1, 13, 83, 54},
      {3, kCategoryAll, ToolBarKind::Drawn, 0, 14, 97, 27},
      {4, kCategoryUnit, ToolBarKind::Drawn, 1, 22, 50, 41},
      {4, kCategoryCombat, ToolBarKind::Drawn, 2, 23, 41, 41},
      {5, kCategoryReport, ToolBarKind::Drawn, 4, 31, 46, 54},
      {3, kCategoryMap, ToolBarKind::Drawn, 5, 19, 51, 27},
      {5, kCategoryHighlight, ToolBarKind::Drawn, 6, 33, 46, 54},
      // A category without a button set of its own shows every button.
      {3, 3, ToolBarKind::Drawn, kCategoryAll, 14, 97, 27},
      {5, 3, ToolBarKind::Drawn, kCategoryAll, 27, 97, 54},
      {4, 12, ToolBarKind::Drawn, kCategoryAll, 21, 97, 41},
  };
  for (const BarChoice& c : choices) {
    const ToolBarShape shape = ToolBarFor(c.type, c.category);
    SCOPED_TRACE(testing::Message() << "type " << c.type << ", category " << c.category);
    EXPECT_EQ(shape.kind, c.kind);
    EXPECT_EQ(shape.category, c.shownCategory);
    EXPECT_EQ(shape.strip, c.strip);
    EXPECT_EQ(shape.entries.size(), c.entries);
    EXPECT_EQ(shape.buttonWidth, c.buttonWidth);
  }
  // The height is what keeps the blank bar visible as a thin strip, since its button width is 0.
  EXPECT_EQ(ToolBarFor(0, 0).buttonHeight, 3) << "no toolbar leaves a 3-pixel bar";
}

// The head is the run of entries up to and including the separator at kDrawnHeadLastEntry, hence
// the + 1 in the comparison. Each drawn set must hold at least that many entries, because
// std::equal takes its length from the first range alone.
TEST(ToolBarSetsTest, EveryDrawnBarStartsWithTheHeadAndEveryStripIsNamedOnce) {
  const ToolBarShape all = ToolBarFor(4, kCategoryAll);
  EXPECT_EQ(all.entries[0], 1615);
  EXPECT_EQ(all.entries[kDrawnHeadLastEntry - 1], 202);
  EXPECT_EQ(all.entries[kDrawnHeadLastEntry], 0);
  std::set<int> strips;
  for (const ToolBarShape& shape : AllToolBarStrips()) {
    EXPECT_TRUE(strips.insert(shape.strip).second) << shape.strip;
    if (shape.kind == ToolBarKind::Drawn) {
      EXPECT_TRUE(std::equal(all.entries.begin(), all.entries.begin() + kDrawnHeadLastEntry + 1, shape.entries.begin()))
          << shape.strip;
    }
  }
  // Three static strips and six drawn categories in three sizes make 3 + 6 * 3 = 21.
  EXPECT_EQ(strips.size(), 21u);
  EXPECT_EQ(ToolBarStripName(23), "Toolbar/Toolbar23");
}

}  // namespace
