#include "kvb/kvb/options/FrameOptionTargets.h"

#include <gtest/gtest.h>

#include <functional>

#include "kvb/kvb/FrameOptions.h"
#include "kvb/src/view/text/MapTextLayout.h"
#include "tests/kvb/kvb/MainWindowFixture.h"

namespace {

using FrameOptionTargetsTest = MainWindowFixture;

// An on/off option and the map view's flag it drives.
struct ViewFlagCase {
  const char* key;
  std::function<bool(const MapView&)> flag;
};

// Every switch reaches the view's own flag: at start-up the view takes the option's value,
// and each later change moves the flag both ways.
TEST_F(FrameOptionTargetsTest, EveryViewSwitchOptionDrivesTheViewsOwnFlag) {
  const ViewFlagCase cases[] = {
      {"beep", [](const MapView& v) { return v.beep; }},
      {"blink", [](const MapView& v) { return v.blinkCurrentHex; }},
      {"smooth", [](const MapView& v) { return v.smoothScroll; }},
      {"outlines", [](const MapView& v) { return v.showOutlines; }},
      {"slopes", [](const MapView& v) { return v.showSlopes; }},
      {"contours", [](const MapView& v) { return v.showContours; }},
      {"auto", [](const MapView& v) { return v.IsFullScreen(); }},
      {"labels", [](const MapView& v) { return v.showLabels; }},
      {"alt_labels", [](const MapView& v) { return v.alternativeLabels; }},
      {"nightshading", [](const MapView& v) { return v.NightShading(); }},
      {"drag_path", [](const MapView& v) { return v.dragPath; }},
      {"bases", [](const MapView& v) { return v.unitDisplay.bases; }},
      {"flags", [](const MapView& v) { return v.unitDisplay.leaderFlags; }},
      {"leaders", [](const MapView& v) { return v.unitDisplay.leadersOnTop; }},
      {"carnage", [](const MapView& v) { return v.unitDisplay.carnage; }},
      {"altoutline", [](const MapView& v) { return v.unitDisplay.altOutline; }},
      {"highlight", [](const MapView& v) { return v.unitDisplay.altHighlight; }},
      {"colors", [](const MapView& v) { return v.unitDisplay.divisionColours; }},
  };
  Open("Veldmark.scn");
  const MapView& view = frame_->View();
  for (const ViewFlagCase& c : cases) {
    SCOPED_TRACE(c.key);
    const bool loaded = OptionValue(c.key) != 0;
    EXPECT_EQ(c.flag(view), loaded) << "at start-up";
    ASSERT_TRUE(SetOption(c.key, loaded ? 0 : 1));
    EXPECT_EQ(c.flag(view), !loaded);
    ASSERT_TRUE(SetOption(c.key, loaded ? 1 : 0));
    EXPECT_EQ(c.flag(view), loaded);
  }
}

// Labels switched on place the compass by the view's scroll position, as the view's own
// setter does.
TEST_F(FrameOptionTargetsTest, LabelsSwitchedOnPlaceTheCompassWhereTheViewIsScrolled) {
  Open("Veldmark.scn");
  MapView& view = frame_->View();
  ASSERT_TRUE(SetOption("labels", 0));
  view.LineRight();
  view.LineRight();
  view.LineDown();
  ASSERT_GT(view.Column(), 0);
  ASSERT_TRUE(SetOption("labels", 1));
  EXPECT_EQ(view.compassHex, LabelsCompassHex(view.Column(), view.Row()));
}

}  // namespace
