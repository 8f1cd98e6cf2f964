/*
 * Drives the main window's status bar with simulated pointer moves and checks it by text and by
 * screen picture. One test turns roaming on, moves the pointer over two hexes and waits for the
 * second field to name each; the other steps the control icon through its states and samples one
 * pixel of it. Both open a scenario first and take the bar from the fixture's frame.
 */
#include "kvb/kvb/status/MapStatus.h"

#include <gtest/gtest.h>

#include <wx/image.h>
#include <wx/uiaction.h>

#include "tests/kvb/kvb/MainWindowFixture.h"
#include "tests/kvb/kvb/ScreenPicture.h"

namespace {

using MapStatusTest = MainWindowFixture;

// The colour at the middle of the control icon's place.
wxColour IconCentre(MapStatus& bar, const std::string& name) {
  // Repaint and drain pending events first, or the picture could still show the icon set before.
  bar.Update();
  PumpMessages();
  const wxImage picture = SaveScreenPicture(bar, name);
  const wxRect icon = bar.ControlIconRect();
  const int x = icon.x + icon.width / 2 - 5;  // left of the white centre dot
  // The clamp keeps the sampled row inside the picture even if the icon's middle falls above or
  // below it.
  const int y = std::clamp(icon.y + icon.height / 2, 0, picture.GetHeight() - 1);
  return wxColour(picture.GetRed(x, y), picture.GetGreen(x, y), picture.GetBlue(x, y));
}

TEST_F(MapStatusTest, TheBarNamesTheHexUnderThePointerWhileTheCurrentHexFollowsIt) {
  Open("Veldmark.scn");
  MapStatus& bar = frame_->StatusBar();
  EXPECT_EQ(bar.GetFieldsCount(), 2);
  wxRect hexPane;
  ASSERT_TRUE(bar.GetFieldRect(1, hexPane));
  EXPECT_GE(hexPane.width, MapStatus::kHexPaneWidth);
  EXPECT_GE(hexPane.width, bar.GetTextExtent("(59, 39)").x) << "the hex pane cuts its text";
  frame_->View().roaming = true;
  frame_->Raise();
  PumpMessages();

  // Two hexes on the page, which the opening centred on the forces.
  const HexCoor middle = frame_->View().CurrentHex();
  // The two hexes differ in both coordinates, so the text left by the first cannot satisfy the
  // wait for the second.
  const HexCoor first(middle.x - 4, middle.y - 3);
  const HexCoor second(middle.x + 3, middle.y + 2);
  const auto text = [](HexCoor hex) { return wxString::Format("(%d, %d)", hex.x, hex.y); };
  wxUIActionSimulator pointer;
  pointer.MouseMove(frame_->View().ClientToScreen(PointOf(first.x, first.y)));
  EXPECT_TRUE(PumpUntil([&] { return bar.GetStatusText(1) == text(first); })) << bar.GetStatusText(1);
  SaveScreenPicture(bar, "status-bar-hex-under-the-pointer");

  pointer.MouseMove(frame_->View().ClientToScreen(PointOf(second.x, second.y)));
  EXPECT_TRUE(PumpUntil([&] { return bar.GetStatusText(1) == text(second); })) << bar.GetStatusText(1);
}

TEST_F(MapStatusTest, TheControlIconShowsAtTheRightOfTheStatusLineUntilItIsSetToNone) {
  Open("Veldmark.scn");
  MapStatus& bar = frame_->StatusBar();
  frame_->SetStatusText("Movement Phase");
  // Taken after the status text is set, because the last check compares this colour exactly with
  // the one left once the icon is removed.
  const wxColour before = IconCentre(bar, "status-bar-no-icon");

  bar.SetControlIcon(MapStatus::kRemoteControl);
  const wxColour remote = IconCentre(bar, "status-bar-remote-control");
  EXPECT_GT(remote.Red(), 150);
  EXPECT_LT(remote.Green(), 80);

  bar.SetControlIcon(MapStatus::kLocalControl);
  const wxColour local = IconCentre(bar, "status-bar-local-control");
  EXPECT_GT(local.Green(), 120);
  EXPECT_LT(local.Red(), 80);

  bar.SetControlIcon(MapStatus::kRemoteLastMinute);
  EXPECT_GT(IconCentre(bar, "status-bar-remote-last-minute").Red(), 150);

  bar.SetControlIcon(MapStatus::kNoRemotePlay);
  EXPECT_EQ(IconCentre(bar, "status-bar-icon-removed"), before);
}

}  // namespace
