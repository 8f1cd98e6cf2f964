/*
 * Answers whether a menu command is checked by sorting its number into a group and reading the
 * matching state from the input. Two tables pair commands with an option name or a highlight kind;
 * three runs of consecutive numbers become a zoom level, a number overlay or an overlay mode by
 * subtracting the first number of the run; a switch takes the rest. The groups do not overlap, so
 * the order of the tests does not affect the result.
 */
#include "kvb/kvb/display/ViewCheckMarks.h"

#include <array>
#include <utility>

#include "kvb/src/view/MapState.h"
#include "kvb/src/view/overlay/HexHighlightState.h"

namespace {

constexpr int kFirstZoomCommand = 725;  // to 729: zoom levels 0 to 4
constexpr int kFirstNumberCommand = 716;  // to 719, in the order of NumberOverlay
constexpr int kFirstHighlight = 801;
constexpr int kLastHighlight = 818;

// The commands whose mark is an option's value.
constexpr std::array<std::pair<int, const char*>, 9> kOptionMarks{{{702, "bases"},
                                                                   {703, "flags"},
                                                                   {704, "carnage"},
                                                                   {705, "leaders"},
                                                                   {712, "labels"},
                                                                   {713, "contours"},
                                                                   {714, "slopes"},
                                                                   {715, "outlines"},
                                                                   {724, "colors"}}};

// The commands whose mark is a hex-highlight kind.
constexpr std::array<std::pair<int, int>, 4> kHexHighlightMarks{{{708, kHighlightReachableHexes},
                                                                {709, kHighlightVisibleHexes},
                                                                {710, kHighlightCommandRange},
                                                                {730, kHighlightFireRange}}};

}  // namespace

std::optional<bool> ViewCheckMark(int command, const ViewMarksInput& input) {
  for (const auto& [id, name] : kOptionMarks) {
    if (id == command) return input.option(name) != 0;
  }
  for (const auto& [id, kind] : kHexHighlightMarks) {
    if (id == command) return input.hexHighlightKind == kind;
  }
  if (command >= kFirstZoomCommand && command < kFirstZoomCommand + 5) {
    // Command 727 is checked at zoom level 727 - 725 = 2.
    return input.view.Zoom() == command - kFirstZoomCommand;
  }
  if (command >= kFirstNumberCommand && command < kFirstNumberCommand + 4) {
    // The offset is cast straight to the enum, so 718 stands for the overlay with the value 2;
    // reordering NumberOverlay would move the marks to other commands.
    return IsNumberOverlayShown(input.view, static_cast<NumberOverlay>(command - kFirstNumberCommand));
  }
  if (command >= kFirstHighlight && command <= kLastHighlight) {
    // The mode counts from 0 in command order: 805 is checked while the mode is 4.
    return input.view.overlay.Mode() == command - kFirstHighlight;
  }
  switch (command) {
    // Inverted, unlike the other cases of this switch: checked while the units are not shown.
    case 701: return !input.unitsShown;
    case 706: return input.view.showObjectives;
    case 707: return input.supplySources;
    case 711: return input.fullScreenMap;
    case 723: return input.aiOrdersShown;
    default: return std::nullopt;  // the organisation window, the find and jump dialogs
  }
}
