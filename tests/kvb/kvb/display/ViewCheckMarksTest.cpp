#include "kvb/kvb/display/ViewCheckMarks.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "kvb/src/Units/map/HexGrid.h"
#include "kvb/src/view/MapState.h"
#include "kvb/src/view/geometry/ZoomLevel.h"
#include "kvb/src/view/overlay/HexHighlightState.h"

namespace {

class ViewCheckMarksTest : public ::testing::Test {
protected:
  ViewMarksInput Input() {
    return {state, unitsShown, true, false, hexHighlight, fullScreen,
            [](const std::string& name) { return name == "labels" ? 1 : 0; }};
  }

  // The commands among those given whose mark is on.
  std::vector<int> Checked(const std::vector<int>& commands) {
    std::vector<int> on;
    for (const int command : commands) {
      if (ViewCheckMark(command, Input()).value_or(false)) on.push_back(command);
    }
    return on;
  }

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
  EXPECT_EQ(Checked({725, 726, 727, 728, 729}), std::vector<int>{727});
  EXPECT_EQ(Checked({716, 717, 718, 719}), std::vector<int>{717});
  EXPECT_EQ(Checked({801, 802, 804, 811, 817, 818}), std::vector<int>{804});
  EXPECT_EQ(Checked({708, 709, 710, 730}), std::vector<int>{730});
  EXPECT_EQ(Checked({702, 703, 704, 705, 712, 713, 714, 715, 724}), std::vector<int>{712});
}

// "Units Off" is marked while the units are hidden; the others while their switch is on.
TEST_F(ViewCheckMarksTest, TheSwitchesOfTheViewAndTheFrame) {
  EXPECT_EQ(Checked({701, 706, 707, 711, 723}), (std::vector<int>{706, 707}));
  unitsShown = false;
  fullScreen = true;
  state.showObjectives = false;
  EXPECT_EQ(Checked({701, 706, 707, 711, 723}), (std::vector<int>{701, 707, 711}));
}

TEST_F(ViewCheckMarksTest, TheDialogCommandsHaveNoMark) {
  for (const int command : {720, 721, 722, 1501, 1503}) {
    EXPECT_EQ(ViewCheckMark(command, Input()), std::nullopt) << command;
  }
}

}  // namespace
