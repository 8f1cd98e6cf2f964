/*
 * Decides which buttons a toolbar holds, in which order, how large they are and which picture
 * strip they come from. ToolBarFor turns a type and a category into a ToolBarShape, choosing
 * between a blank bar, the static bar with every group, and a drawn bar made of a common head plus
 * the buttons of one category. The entry lists are built once at program start, and shapes only
 * refer to them through spans, so a shape can be copied freely while the lists stay where they
 * are. AllToolBarStrips runs the same selection over every type and category.
 */
#include "kvb/kvb/toolbar/ToolBarSets.h"

#include <array>
#include <initializer_list>
#include <iterator>
#include <vector>

#include "kvb/kvb/menus/CommandIds.h"

namespace {

// A short name for the gap entry, to keep the lists below readable.
constexpr int kSep = kToolBarSeparator;

// Every command in one bar, its groups apart.
constexpr int kStaticSet[] = {kCmdNextPhase,
                              kCmdActivateAi,
                              kCmdSave,
                              kCmdToTop,
                              kCmdToBottom,
                              kSep,
                              kCmdChangeFormation,
                              kCmdSkirmish,
                              kCmdTurnCounterclockwise,
                              kCmdAboutFace,
                              kCmdTurnClockwise,
                              kSep,
                              kCmdBlock,
                              kCmdExtendedLine,
                              kCmdCharge,
                              kCmdRepairBridge,
                              kCmdRemoveFromMap,
                              kSep,
                              kCmdUndoMovement,
                              kCmdArtilleryDialog,
                              kCmdAutoDefensiveFire,
                              kCmdLeaderCasualties,
                              kCmdStrength,
                              kSep,
                              kCmdScheduled,
                              kCmdReleases,
                              kCmdArrived,
                              kCmdRemovedUnits,
                              kCmdShowOrganisations,
                              kSep,
                              kCmdLocations,
                              kCmdObjectivesList,
                              kCmdSupplySourcesList,
                              kCmdWeatherForecast,
                              kCmdVictory,
                              kSep,
                              kCmdBeginMelee,
                              kCmdAddToMelee,
                              kCmdShowMeleeOdds,
                              kCmdResolveMelee,
                              kCmdClearMelee,
                              kSep,
                              kCmdZoomIn,
                              kCmdZoomOut,
                              kCmdFullScreenMap,
                              kCmdJumpDialog,
                              kCmdMapLabels,
                              kSep,
                              kCmdMapCoordinates,
                              kCmdMapContours,
                              kCmdMapSlopes,
                              kCmdMapCombatModifiers,
                              kCmdMapElevations,
                              kSep,
                              kCmdObjectives,
                              kCmdCarnage,
                              kCmdHexOutlines,
                              kCmdLeadersOnTop,
                              kSep,
                              kCmdUnitsOff,
                              kCmdUnitBases,
                              kCmdDivisionColours,
                              kCmdReachableHexes,
                              kCmdVisibleHexes,
                              kCmdCommandRange,
                              kSep,
                              kCmdFiredUnits,
                              kCmdMovedUnits,
                              kCmdFixedUnits,
                              kCmdDetachedUnits,
                              kCmdDisorderedUnits,
                              kSep,
                              kCmdHighFatigue,
                              kCmdIsolatedUnits,
                              kCmdLowOnAmmo,
                              kCmdSpottedUnits,
                              kCmdSupplyWagons,
                              kSep,
                              kCmdOrganisation,
                              kCmdCommandedUnits,
                              kCmdNextStack,
                              kCmdPreviousStack,
                              kCmdMouseMode};

// The head of every drawn bar: mouse mode, stack and roaming buttons, then one wide
// button of three cells per category, the computer opponent's speeds and the Next button.
constexpr int kHead[] = {kCmdMouseMode,
                         kCmdNextStack,
                         kCmdPreviousStack,
                         kCmdRoaming,
                         kCmdJumpDialog,
                         kCmdActivateAi,
                         kCmdSave,
                         kSep,
                         kCmdToolbarAll,
                         kCmdToolbarAll,
                         kCmdToolbarAll,
                         kCmdToolbarUnit,
                         kCmdToolbarUnit,
                         kCmdToolbarUnit,
                         kCmdToolbarCombat,
                         kCmdToolbarCombat,
                         kCmdToolbarCombat,
                         kCmdToolbarReport,
                         kCmdToolbarReport,
                         kCmdToolbarReport,
                         kCmdToolbarMap,
                         kCmdToolbarMap,
                         kCmdToolbarMap,
                         kCmdToolbarHighlight,
                         kCmdToolbarHighlight,
                         kCmdToolbarHighlight,
                         kSep,
                         kCmdSpeedTwoSeconds,
                         kCmdSpeedOneSecond,
                         kCmdSpeedHalfSecond,
                         kCmdSpeedNoDelay,
                         kCmdSpeedPause,
                         kCmdNextTurn,
                         kSep};

// Copies the 34 entries of the head and adds the category's own buttons behind them, so a change
// to the head reaches all drawn bars at once. The head ends in a separator, which sets the
// category's buttons apart.
std::vector<int> WithHead(std::initializer_list<int> buttons) {
  std::vector<int> entries(std::begin(kHead), std::end(kHead));
  entries.insert(entries.end(), buttons);
  return entries;
}

// Holds each button of the five category lists below exactly once, 63 after the head, in a single
// run without separators. A button added to one of those lists has to be added here as well, or
// the full bar will lack it.
const std::vector<int> kAllSet = WithHead({kCmdToTop,
                                           kCmdToBottom,
                                           kCmdChangeFormation,
                                           kCmdSkirmish,
                                           kCmdTurnCounterclockwise,
                                           kCmdAboutFace,
                                           kCmdTurnClockwise,
                                           kCmdBlock,
                                           kCmdExtendedLine,
                                           kCmdCharge,
                                           kCmdRepairBridge,
                                           kCmdRemoveFromMap,
                                           kCmdUndoMovement,
                                           kCmdArtilleryDialog,
                                           kCmdAutoDefensiveFire,
                                           kCmdLeaderCasualties,
                                           kCmdStrength,
                                           kCmdScheduled,
                                           kCmdReleases,
                                           kCmdArrived,
                                           kCmdRemovedUnits,
                                           kCmdShowOrganisations,
                                           kCmdLocations,
                                           kCmdObjectivesList,
                                           kCmdSupplySourcesList,
                                           kCmdWeatherForecast,
                                           kCmdVictory,
                                           kCmdBeginMelee,
                                           kCmdAddToMelee,
                                           kCmdShowMeleeOdds,
                                           kCmdResolveMelee,
                                           kCmdClearMelee,
                                           kCmdZoomIn,
                                           kCmdZoomOut,
                                           kCmdFullScreenMap,
                                           kCmdMapLabels,
                                           kCmdMapCoordinates,
                                           kCmdMapContours,
                                           kCmdMapSlopes,
                                           kCmdMapCombatModifiers,
                                           kCmdMapElevations,
                                           kCmdObjectives,
                                           kCmdCarnage,
                                           kCmdHexOutlines,
                                           kCmdLeadersOnTop,
                                           kCmdUnitsOff,
                                           kCmdUnitBases,
                                           kCmdDivisionColours,
                                           kCmdReachableHexes,
                                           kCmdVisibleHexes,
                                           kCmdCommandRange,
                                           kCmdFiredUnits,
                                           kCmdMovedUnits,
                                           kCmdFixedUnits,
                                           kCmdDetachedUnits,
                                           kCmdDisorderedUnits,
                                           kCmdHighFatigue,
                                           kCmdIsolatedUnits,
                                           kCmdLowOnAmmo,
                                           kCmdSpottedUnits,
                                           kCmdSupplyWagons,
                                           kCmdOrganisation,
                                           kCmdCommandedUnits});
// Reachable hexes, visible hexes and command range stand in this list, not among the map buttons.
// With the head it has 34 + 16 = 50 entries.
const std::vector<int> kUnitSet =
    WithHead({kCmdToTop, kCmdToBottom, kCmdChangeFormation, kCmdSkirmish, kCmdTurnCounterclockwise, kCmdAboutFace,
              kCmdTurnClockwise, kCmdBlock, kCmdExtendedLine, kCmdCharge, kCmdRepairBridge, kCmdRemoveFromMap,
              kCmdUndoMovement, kCmdReachableHexes, kCmdVisibleHexes, kCmdCommandRange});
// The shortest of the drawn lists: 7 buttons after the head, 41 entries in all.
const std::vector<int> kCombatSet = WithHead({kCmdArtilleryDialog, kCmdAutoDefensiveFire, kCmdBeginMelee,
                                              kCmdAddToMelee, kCmdShowMeleeOdds, kCmdResolveMelee, kCmdClearMelee});
// Twelve buttons after the head, in the same order as their run in the full list.
const std::vector<int> kReportSet =
    WithHead({kCmdLeaderCasualties, kCmdStrength, kCmdScheduled, kCmdReleases, kCmdArrived, kCmdRemovedUnits,
              kCmdShowOrganisations, kCmdLocations, kCmdObjectivesList, kCmdSupplySourcesList, kCmdWeatherForecast,
              kCmdVictory});
// The one category list that ends in a separator of its own, so it has 16 buttons but 17 entries
// after the head.
const std::vector<int> kMapSet =
    WithHead({kCmdZoomIn, kCmdZoomOut, kCmdFullScreenMap, kCmdMapLabels, kCmdMapCoordinates, kCmdMapContours,
              kCmdMapSlopes, kCmdMapCombatModifiers, kCmdMapElevations, kCmdObjectives, kCmdCarnage, kCmdHexOutlines,
              kCmdLeadersOnTop, kCmdUnitsOff, kCmdUnitBases, kCmdDivisionColours, kSep});
// Twelve buttons after the head, the same run that closes the full list.
const std::vector<int> kHighlightSet = WithHead(
    {kCmdFiredUnits, kCmdMovedUnits, kCmdFixedUnits, kCmdDetachedUnits, kCmdDisorderedUnits, kCmdHighFatigue,
     kCmdIsolatedUnits, kCmdLowOnAmmo, kCmdSpottedUnits, kCmdSupplyWagons, kCmdOrganisation, kCmdCommandedUnits});

// Gives the blank bar a list that is not empty: one separator and no button.
constexpr std::array kNoEntries{kSep};

// Width and height of one button cell in pixels; a category button in the head covers three such
// cells.
struct ButtonSize {
  int width;
  int height;
};

// Buttons by type: small, medium, large.
ButtonSize SizeOf(int type) {
  switch (type) {
    case kTypeSmall: return {27, 26};
    case kTypeMedium: return {41, 37};
    // Stands for the large type. ToolBarFor has turned away types outside the range before a size
    // is asked for, so nothing else arrives here.
    default: return {54, 48};
  }
}

// One row of the static bar stands in a bar 10 pixels higher; the drawn bar has a 1-pixel border.
constexpr int kStaticPadding = 5;
// Counted above and below the rows, so a drawn bar is 2 pixels higher than its rows, against 10
// for the static one.
constexpr int kDrawnBorder = 1;

// Ties a category to its buttons and to one strip number for each size.
struct CategorySet {
  int category;
  // A view into one of the vectors above, not a copy. Those vectors must live as long as the table
  // and must not be changed, or the view would dangle.
  std::span<const int> entries;
  int strips[3];  // small, medium, large
};

// Has to stay below the vectors: objects of one source file are initialised from top to bottom,
// and a span taken from a vector not yet built would not see its entries. For the same reason
// ToolBarFor must not be called while another source file's globals are being initialised. The
// strip numbers do not run on evenly, 17 and 30 being absent, so they are listed and not
// calculated.
const std::array<CategorySet, 6> kCategories{{
    {kCategoryAll, kAllSet, {14, 21, 27}},
    {kCategoryUnit, kUnitSet, {15, 22, 28}},
    {kCategoryCombat, kCombatSet, {16, 23, 29}},
    {kCategoryReport, kReportSet, {18, 24, 31}},
    {kCategoryMap, kMapSet, {19, 25, 32}},
    {kCategoryHighlight, kHighlightSet, {20, 26, 33}},
}};

// Small, medium and large, indexed in the same way as the strips of a category.
constexpr int kStaticStrips[3] = {11, 12, 13};

// Fills in what follows from kind and type, the button size and the padding, so that the static
// and the drawn branch of ToolBarFor differ only in what they choose. A medium static bar, for
// example, gets buttons of 41 x 37 and a padding of 5.
ToolBarShape Shape(ToolBarKind kind, int type, int category, int strip, std::span<const int> entries) {
  const ButtonSize size = SizeOf(type);
  const int padding = kind == ToolBarKind::Static ? kStaticPadding : kDrawnBorder;
  return {kind, type, category, strip, entries, size.width, size.height, padding};
}

}  // namespace

// Never fails: a type outside the range gives the blank bar, and an unknown category gives the bar
// with all buttons.
ToolBarShape ToolBarFor(int type, int category) {
  if (type < kTypeSmall || type > kTypeLarge) {
    // The blank bar reports type 0 whatever was asked for, but keeps the category. Its button
    // height of 3 serves as the height of the whole bar, since FrameToolBar takes that height when
    // there are no buttons.
    return {ToolBarKind::Blank, 0, category, 0, kNoEntries, 0, 3, 0};
  }
  // Index 0, 1 or 2 into the strip arrays. This needs the type constants to be consecutive, with
  // exactly one between small and large.
  const int size = type - kTypeSmall;
  // The static bar is not in the category table, so it has to be picked out first; otherwise the
  // search below would fall back to the full drawn bar.
  if (category == kCategoryStaticAll) {
    return Shape(ToolBarKind::Static, type, category, kStaticStrips[size], kStaticSet);
  }
  // The first entry is the fallback, so the category with all buttons must stay at the front of
  // the table.
  const CategorySet* shown = &kCategories[0];
  for (const CategorySet& set : kCategories) {
    if (set.category == category) shown = &set;
  }
  // Reports the category actually found, not the one asked for, so after a fallback the shape says
  // "all".
  return Shape(ToolBarKind::Drawn, type, shown->category, shown->strips[size], shown->entries);
}

// The name has no extension, as the loader tries several; strip 21 gives "Toolbar/Toolbar21".
std::string ToolBarStripName(int strip) { return "Toolbar/Toolbar" + std::to_string(strip); }

std::span<const ToolBarShape> AllToolBarStrips() {
  // Built on the first call and kept until the program ends, which keeps the returned span valid
  // for callers.
  static const std::vector<ToolBarShape> strips = [] {
    std::vector<ToolBarShape> all;
    for (int type = kTypeSmall; type <= kTypeLarge; ++type) {
      // The static bar comes first within each size, then the six categories in table order, so
      // each size adds seven shapes. Blank bars are left out, as they have no strip.
      all.push_back(ToolBarFor(type, kCategoryStaticAll));
      for (const CategorySet& set : kCategories) all.push_back(ToolBarFor(type, set.category));
    }
    return all;
  }();
  return strips;
}
