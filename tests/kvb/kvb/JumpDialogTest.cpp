#include "kvb/kvb/JumpDialog.h"

#include <gtest/gtest.h>

#include "kvb/kvb/JumpDialogSize.h"
#include "kvb/src/Ai/Control.h"
#include "tests/kvb/kvb/DialogWatcher.h"
#include "tests/kvb/kvb/MainWindowFixture.h"
#include "tests/kvb/kvb/ScreenPicture.h"

namespace {

constexpr int kCommandJumpDialog = 722;

using JumpWatcher = DialogWatcher<JumpDialog>;

void ClickAt(JumpDialog& dialog, wxPoint point) {
  wxMouseEvent click(wxEVT_LEFT_DOWN);
  click.m_x = point.x;
  click.m_y = point.y;
  click.SetEventObject(&dialog);
  dialog.ProcessWindowEvent(click);
}

using JumpDialogTest = MainWindowFixture;

TEST_F(JumpDialogTest, AClickOnTheReducedMapJumpsTheViewThereAndMakesTheHexCurrent) {
  Open("Veldmark.scn");
  MapView& view = frame_->View();
  const HexCoor before = view.CurrentHex();
  wxSize windowSize;
  wxSize clientSize;
  MapPoint picked;
  JumpWatcher watcher([&](JumpDialog& dialog, int tick) {
    if (tick < 30) return false;  // lets the picture be painted
    windowSize = dialog.GetSize();
    clientSize = dialog.GetClientSize();
    SaveScreenPicture(dialog, "jump-dialog-veldmark");
    ClickAt(dialog, wxPoint(clientSize.x * 3 / 4, clientSize.y * 2 / 3));
    picked = dialog.PickedPoint();
    return true;
  });
  SendCommand(kCommandJumpDialog);
  ASSERT_FALSE(watcher.forced) << "the click did not close the dialog";
  const JumpDialogSize expected = JumpDialogSizeFor(frame_->Game().grid.Width(), frame_->Game().grid.Height());
  EXPECT_EQ(windowSize, wxSize(expected.width, expected.height));
  EXPECT_EQ(picked, JumpTarget(clientSize.x * 3 / 4, clientSize.y * 2 / 3, clientSize.x, clientSize.y,
                               view.MapPixelWidth(), view.MapPixelHeight()));
  const HexCoor target = view.PixelToHex(picked.x, picked.y);
  EXPECT_EQ(view.CurrentHex(), target);
  EXPECT_NE(view.CurrentHex(), before);
  EXPECT_GT(view.ScrollOffsetX(), 0) << "the view scrolled toward the right of the map";
  const wxPoint shown = PointOf(target.x, target.y);
  EXPECT_TRUE(wxRect(view.GetClientSize()).Contains(shown)) << "the picked hex is in view";
  EXPECT_TRUE(PanelText().StartsWith(wxString::Format("Hex (%d, %d)", target.x, target.y))) << PanelText();
  SaveScreenPicture(*frame_, "jump-dialog-after-jump");
}

TEST_F(JumpDialogTest, ClosingTheDialogLeavesTheViewWhereItWas) {
  Open("Veldmark.scn");
  MapView& view = frame_->View();
  const HexCoor before = view.CurrentHex();
  const int scrolledX = view.ScrollOffsetX();
  JumpWatcher watcher([](JumpDialog& dialog, int) {
    dialog.Close();
    return true;
  });
  SendCommand(kCommandJumpDialog);
  EXPECT_FALSE(watcher.forced);
  EXPECT_EQ(view.CurrentHex(), before);
  EXPECT_EQ(view.ScrollOffsetX(), scrolledX);
}

}  // namespace
