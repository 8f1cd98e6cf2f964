/*
 * Asks which view commands carry a check mark in a given state of the map view. The fixture holds
 * that state, the tests change it, and Input() packs it for each query. Checked() reduces a group
 * of commands to the marked ones, so an expectation shows both what is marked and that the rest of
 * the group is not. A command may also have no mark at all, which is nullopt and differs from a
 * mark that is off.
 */
#include "kvb/kvb/display/ViewCheckMarks.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "kvb/kvb/menus/CommandIds.h"
#include "kvb/src/Units/map/HexGrid.h"
#include "kvb/src/view/MapState.h"
#include "kvb/src/view/geometry/ZoomLevel.h"
#include "kvb/src/view/overlay/HexHighlightState.h"

namespace {

class ViewCheckMarksTest : public ::testing::Test {
protected:
  // Built anew for each query, so a change to a member shows in the next one. The function at the
  // end answers for named settings: 1 for "labels", 0 for every other name.
  ViewMarksInput Input() {
    return {state, unitsShown, true, false, hexHighlight, fullScreen,
            [](const std::string& name) { return name == "labels" ? 1 : 0; }};
  }

  // The commands among those given whose mark is on.
  std::vector<int> Checked(const std::vector<int>& commands) {
    std::vector<int> on;
    for (const int command : commands) {
      // value_or(false) treats "no mark" like "mark off", so commands without a mark need the
      // separate test at the end.
      if (ViewCheckMark(command, Input()).value_or(false)) on.push_back(command);
    }
    return on;
  }

  // Declared before the state, which keeps a pointer to it: members are destroyed in reverse
  // order, so the grid outlives its user.
  HexGrid grid;
  MapState state{&grid};
  bool unitsShown = true;
  int hexHighlight = kHighlightNone;
  bool fullScreen = false;
};

TEST_F(ViewCheckMarksTest, EachGroupMarksOnlyWhatIsOn) {
  state.SetZoom(kZoom2DNormal);
  SelectNumberOverlay(state, NumberOverlay::Coordinates);
  state.overlay.Toggle(3);
  hexHighlight = kHighlightFireRange;
  EXPECT_EQ(Checked({kCmdZoomExtremeOut, kCmdZoomOut2D, kCmdZoomNormal2D, kCmdZoomOut3D, kCmdZoomNormal3D}),
            std::vector<int>{kCmdZoomNormal2D});
  EXPECT_EQ(Checked({kCmdMapElevations, kCmdMapCoordinates, kCmdMapCombatModifiers, kCmdMapUnitStrength}),
            std::vector<int>{kCmdMapCoordinates});
  EXPECT_EQ(Checked({kCmdSpottedUnits, kCmdFiredUnits, kCmdRoutedUnits, kCmdOrganisation, kCmdCommandedUnits,
                     kCmdLadderUnits}),
            std::vector<int>{kCmdRoutedUnits});
  EXPECT_EQ(Checked({kCmdReachableHexes, kCmdVisibleHexes, kCmdCommandRange, kCmdFireRange}),
            std::vector<int>{kCmdFireRange});
  // No member was set for the labels; their mark comes from the setting "labels", which Input()
  // answers with 1.
  EXPECT_EQ(Checked({kCmdUnitBases, kCmdLeaderFlags, kCmdCarnage, kCmdLeadersOnTop, kCmdMapLabels, kCmdMapContours,
                     kCmdMapSlopes, kCmdHexOutlines, kCmdDivisionColours}),
            std::vector<int>{kCmdMapLabels});
}

// "Units Off" is marked while the units are hidden; the others while their switch is on.
TEST_F(ViewCheckMarksTest, TheSwitchesOfTheViewAndTheFrame) {
  // Objectives and supply sources are marked without being set here, so a new MapState shows both.
  EXPECT_EQ(Checked({kCmdUnitsOff, kCmdObjectives, kCmdSupplySources, kCmdFullScreenMap, kCmdAiOrders}),
            (std::vector<int>{kCmdObjectives, kCmdSupplySources}));
  unitsShown = false;
  fullScreen = true;
  state.showObjectives = false;
  EXPECT_EQ(Checked({kCmdUnitsOff, kCmdObjectives, kCmdSupplySources, kCmdFullScreenMap, kCmdAiOrders}),
            (std::vector<int>{kCmdUnitsOff, kCmdSupplySources, kCmdFullScreenMap}));
}

TEST_F(ViewCheckMarksTest, TheDialogCommandsHaveNoMark) {
  for (const int command : {720, 721, 722, 1501, 1503}) {
    EXPECT_EQ(ViewCheckMark(command, Input()), std::nullopt) << command;
  }
}

}  // namespace
