#include "kvb/kvb/toolbar/ToolBarSets.h"

#include <array>
#include <initializer_list>
#include <vector>

namespace {

// Every command in one bar, its groups apart.
constexpr std::array kStaticSet{
    201,  910,  103,  301, 302, 0,   306, 307, 304, 305, 303, 0,   308, 309, 310, 312, 313,  0,    315, 314, 909,
    604,  601,  0,    501, 503, 502, 605, 720, 0,   607, 602, 603, 609, 606, 0,   401, 403,  405,  404, 402, 0,
    1501, 1502, 711,  722, 712, 0,   717, 713, 714, 718, 716, 0,   706, 704, 715, 705, 0,    701,  702, 724, 708,
    709,  710,  0,    802, 803, 808, 814, 805, 0,   813, 809, 812, 801, 806, 0,   811, 817,  1503, 1504, 1615};

// The head of every drawn bar: mouse mode, stack and roaming buttons, then one wide
// button of three cells per category, the computer opponent's speeds and the Next button.
constexpr std::array kHead{1615, 1503, 1504, 1505, 722,  910,  103,  0,    1151, 1151, 1151, 1152,
                           1152, 1152, 1153, 1153, 1153, 1154, 1154, 1154, 1155, 1155, 1155, 1156,
                           1156, 1156, 0,    1612, 1611, 1610, 1609, 1613, 202,  0};

std::vector<int> WithHead(std::initializer_list<int> buttons) {
  std::vector<int> entries(kHead.begin(), kHead.end());
  entries.insert(entries.end(), buttons);
  return entries;
}

const std::vector<int> kAllSet = WithHead(
    {301, 302, 306, 307, 304, 305, 303, 308, 309, 310, 312, 313, 315, 314, 909, 604, 601, 501, 503, 502, 605,
     720, 607, 602, 603, 609, 606, 401, 403, 405, 404, 402, 1501, 1502, 711, 712, 717, 713, 714, 718, 716, 706,
     704, 715, 705, 701, 702, 724, 708, 709, 710, 802, 803, 808, 814, 805, 813, 809, 812, 801, 806, 811, 817});
const std::vector<int> kUnitSet = WithHead({301, 302, 306, 307, 304, 305, 303, 308, 309, 310, 312, 313, 315, 708, 709, 710});
const std::vector<int> kCombatSet = WithHead({314, 909, 401, 403, 405, 404, 402});
const std::vector<int> kReportSet = WithHead({604, 601, 501, 503, 502, 605, 720, 607, 602, 603, 609, 606});
const std::vector<int> kMapSet =
    WithHead({1501, 1502, 711, 712, 717, 713, 714, 718, 716, 706, 704, 715, 705, 701, 702, 724, 0});
const std::vector<int> kHighlightSet = WithHead({802, 803, 808, 814, 805, 813, 809, 812, 801, 806, 811, 817});

constexpr std::array kNoEntries{0};

struct ButtonSize {
  int width;
  int height;
};

// Buttons by type: small, medium, large.
ButtonSize SizeOf(int type) {
  switch (type) {
    case kTypeSmall: return {27, 26};
    case kTypeMedium: return {41, 37};
    default: return {54, 48};
  }
}

// One row of the static bar stands in a bar 10 pixels higher; the drawn bar has a 1-pixel border.
constexpr int kStaticPadding = 5;
constexpr int kDrawnBorder = 1;

struct CategorySet {
  int category;
  std::span<const int> entries;
  int strips[3];  // small, medium, large
};

const std::array<CategorySet, 6> kCategories{{
    {kCategoryAll, kAllSet, {14, 21, 27}},
    {kCategoryUnit, kUnitSet, {15, 22, 28}},
    {kCategoryCombat, kCombatSet, {16, 23, 29}},
    {kCategoryReport, kReportSet, {18, 24, 31}},
    {kCategoryMap, kMapSet, {19, 25, 32}},
    {kCategoryHighlight, kHighlightSet, {20, 26, 33}},
}};

constexpr int kStaticStrips[3] = {11, 12, 13};

ToolBarShape Shape(ToolBarKind kind, int type, int category, int strip, std::span<const int> entries) {
  const ButtonSize size = SizeOf(type);
  const int padding = kind == ToolBarKind::Static ? kStaticPadding : kDrawnBorder;
  return {kind, type, category, strip, entries, size.width, size.height, padding};
}

}  // namespace

ToolBarShape ToolBarFor(int type, int category) {
  if (type < kTypeSmall || type > kTypeLarge) {
    return {ToolBarKind::Blank, 0, category, 0, kNoEntries, 0, 3, 0};
  }
  const int size = type - kTypeSmall;
  if (category == kCategoryStaticAll) {
    return Shape(ToolBarKind::Static, type, category, kStaticStrips[size], kStaticSet);
  }
  const CategorySet* shown = &kCategories[0];
  for (const CategorySet& set : kCategories) {
    if (set.category == category) shown = &set;
  }
  return Shape(ToolBarKind::Drawn, type, shown->category, shown->strips[size], shown->entries);
}

std::string ToolBarStripName(int strip) { return "Toolbar/Toolbar" + std::to_string(strip); }

std::span<const ToolBarShape> AllToolBarStrips() {
  static const std::vector<ToolBarShape> strips = [] {
    std::vector<ToolBarShape> all;
    for (int type = kTypeSmall; type <= kTypeLarge; ++type) {
      all.push_back(ToolBarFor(type, kCategoryStaticAll));
      for (const CategorySet& set : kCategories) all.push_back(ToolBarFor(type, set.category));
    }
    return all;
  }();
  return strips;
}
