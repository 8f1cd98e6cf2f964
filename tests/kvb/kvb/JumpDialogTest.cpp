/*
 * Drives the jump dialog inside a real main window: a click that jumps the map view, a picture
 * that keeps up with scrolling, and closings that change nothing. The tests open a scenario, set
 * up a watcher whose callback acts on the dialog as ticks pass, and then send the menu command.
 * What the callback stores in local variables is checked after the command returns, so the watcher
 * has to exist before the command is sent.
 */
#include "kvb/kvb/JumpDialog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <utility>


#include "kvb/kvb/JumpDialogSize.h"
#include "kvb/kvb/menus/CommandIds.h"
#include "kvb/src/Ai/control/Control.h"
#include "tests/kvb/kvb/DialogWatcher.h"
#include "tests/kvb/kvb/MainWindowFixture.h"
#include "tests/kvb/kvb/ScreenPicture.h"

namespace {

using JumpWatcher = DialogWatcher<JumpDialog>;

// Hands a left press straight to the dialog's own event handling, so the real pointer does not
// move. The point is in client coordinates.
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
    // Off centre in both directions, so swapped or ignored axes show. Multiplying before dividing
    // matters in integers: 3 / 4 first would give 0.
    ClickAt(dialog, wxPoint(clientSize.x * 3 / 4, clientSize.y * 2 / 3));
    picked = dialog.PickedPoint();
    return true;
  });
  SendCommand(kCmdJumpDialog);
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
  EXPECT_EQ(PanelHex(), HexCoor(target.x, target.y));
  SaveScreenPicture(*frame_, "jump-dialog-after-jump");
}

// The frame of the main view's visible area moves in the picture within a second of a
// scroll, with no paint asked for by anyone else.
TEST_F(JumpDialogTest, ThePictureFollowsTheMapWhileTheDialogIsOpen) {
  Open("Veldmark.scn");
  MapView& view = frame_->View();
  wxImage before;
  wxImage after;
  std::chrono::steady_clock::time_point scrolled;
  JumpWatcher watcher([&](JumpDialog& dialog, int tick) {
    if (tick < 30) return false;
    if (!before.IsOk()) {
      before = SaveScreenPicture(dialog, "jump-dialog-before-scroll");
      // Asks for a horizontal change from either starting place: an offset of 500 goes to 0, an
      // offset of 0 goes to 1000.
      view.ScrollTo(view.ScrollOffsetX() > 0 ? 0 : 1000, 1000);
      scrolled = std::chrono::steady_clock::now();
      return false;
    }
    // Half a second more than the second allowed above.
    if (std::chrono::steady_clock::now() - scrolled < std::chrono::milliseconds(1500)) return false;
    after = SaveScreenPicture(dialog, "jump-dialog-after-scroll");
    dialog.Close();
    return true;
  });
  SendCommand(kCmdJumpDialog);
  ASSERT_TRUE(before.IsOk() && after.IsOk());
  ASSERT_EQ(before.GetSize(), after.GetSize());
  // An RGB image holds three bytes a pixel; the equal sizes checked before keep the comparison
  // inside both buffers.
  EXPECT_NE(std::memcmp(before.GetData(), after.GetData(), before.GetWidth() * before.GetHeight() * 3), 0)
      << "the picture did not change after the view scrolled";
}

// The close box, and Escape or Enter typed on the keyboard, end the dialog without a jump.
TEST_F(JumpDialogTest, ClosingTheDialogLeavesTheViewWhereItWas) {
  Open("Veldmark.scn");
  MapView& view = frame_->View();
  const HexCoor before = view.CurrentHex();
  const int scrolledX = view.ScrollOffsetX();
  const std::pair<const char*, std::function<void(JumpDialog&)>> closings[] = {
      {"close box", [](JumpDialog& dialog) { dialog.Close(); }},
      {"Escape", [](JumpDialog&) { TypeKey(WXK_ESCAPE); }},
      {"Enter", [](JumpDialog&) { TypeKey(WXK_RETURN); }},
  };
  for (const auto& [name, close] : closings) {
    bool pressed = false;
    // The init capture gives the lambda its own copy of the bound closing action.
    JumpWatcher watcher([&, close = close](JumpDialog& dialog, int tick) {
      // The action runs once, at the first tick from 10 on; returning false afterwards leaves the
      // closing to that action alone.
      if (tick >= 10 && !pressed) {
        pressed = true;
        close(dialog);
      }
      return false;
    });
    SendCommand(kCmdJumpDialog);
    EXPECT_FALSE(watcher.forced) << name << " did not close the dialog";
    EXPECT_EQ(view.CurrentHex(), before) << name;
    EXPECT_EQ(view.ScrollOffsetX(), scrolledX) << name;
  }
}

}  // namespace
