/*
 * Drives zoom, stack stepping, menu prompts and value displays in a real main window, then reads
 * the results back from the view, the game, the status bar and the recorded messages. Each test
 * opens the demo scenario itself before touching anything. Keys arrive through the event loop, so
 * a test pumps messages until the expected state appears; wheel turns and menu highlights are
 * handed straight to their window. The pictures saved along the way are checked only for being
 * valid images, not for their content.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <wx/statusbr.h>

#include "kvb/kvb/FrameOptions.h"
#include "kvb/kvb/menus/CommandIds.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/view/geometry/ZoomLevel.h"
#include "tests/kvb/kvb/MainWindowFixture.h"
#include "tests/kvb/kvb/ScreenPicture.h"

namespace {

// The View menu's keys and the mouse wheel on the Veldmark demo, through the display
// server so that the accelerators are the real ones.
class DisplayMenuWindowTest : public MainWindowFixture {
protected:
  MapView& View() { return frame_->View(); }

  // A delta of 120 makes a rotation of 120 one notch in and -120 one notch out. The view's
  // handlers have run by the time this returns, so callers can check the zoom at once.
  void TurnWheel(int rotation) {
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.m_wheelRotation = rotation;
    wheel.m_wheelDelta = 120;
    View().ProcessWindowEvent(wheel);
    PumpMessages();
  }

  bool Picture(const std::string& name) {
    frame_->Raise();
    PumpMessages();
    return SaveScreenPicture(*frame_, name).IsOk();
  }
};

// The order of the presses matters, since minus and plus step from the level the press before
// left. From 5, two minuses go through kZoom3DOut down to kZoom2DNormal, and the equals key climbs
// back to kZoom3DOut.
TEST_F(DisplayMenuWindowTest, TheNumberKeysAndPlusAndMinusChangeTheZoom) {
  Open("Veldmark.scn");
  // Several presses below expect 3D levels, so the test stops here if the 3D art is not there.
  ASSERT_TRUE(frame_->Has3DArt());
  const std::vector<std::pair<int, int>> presses = {
      {'1', kZoom2DExtremeOut}, {'3', kZoom2DNormal}, {'5', kZoom3DNormal}, {'-', kZoom3DOut},
      {'-', kZoom2DNormal},     {'=', kZoom3DOut},    {'2', kZoom2DOut},  {'4', kZoom3DOut}};
  for (const auto& [key, level] : presses) {
    PressKey(key);
    // The level is copied by name because a lambda could not capture a structured binding before
    // C++20.
    EXPECT_TRUE(PumpUntil([&, level = level] { return View().Zoom() == level; }))
        << "key " << static_cast<char>(key) << " left zoom level " << View().Zoom() << ", not " << level;
  }
  PressKey('1');
  ASSERT_TRUE(PumpUntil([&] { return View().Zoom() == kZoom2DExtremeOut; }));
  EXPECT_TRUE(Picture("display_zoom_key_1"));
  PressKey('5');
  ASSERT_TRUE(PumpUntil([&] { return View().Zoom() == kZoom3DNormal; }));
  EXPECT_TRUE(Picture("display_zoom_key_5"));
  // Zooming in at the nearest level and out at the farthest does nothing.
  PressKey('=');
  // Nothing is expected to change, so there is no condition to wait for.
  PumpMessages();
  EXPECT_EQ(View().Zoom(), kZoom3DNormal);
}

// A zoom step past the last level changes nothing: the view stays where the player put it.
TEST_F(DisplayMenuWindowTest, ZoomKeysPastTheLastLevelLeaveTheViewWhereItIs) {
  Open("Veldmark.scn");
  PressKey('5');
  ASSERT_TRUE(PumpUntil([&] { return View().Zoom() == kZoom3DNormal; }));
  // Away from the current hex, which the zoom brought to the middle.
  const std::pair centred(View().Column(), View().Row());
  // Picks a corner that differs from the present one: (10, 10) if the view is at (0, 0), otherwise
  // (0, 0).
  const std::pair away = centred == std::pair(0, 0) ? std::pair(10, 10) : std::pair(0, 0);
  View().ScrollTo(away.first, away.second);
  PumpMessages();
  // Without this, a scroll that stopped short would look like a fault of the zoom keys.
  ASSERT_EQ(std::pair(View().Column(), View().Row()), away);
  PressKey('=');
  PumpMessages();
  EXPECT_EQ(View().Zoom(), kZoom3DNormal);
  EXPECT_EQ(std::pair(View().Column(), View().Row()), away) << "zooming in at the nearest level moved the view";
  TurnWheel(120);
  EXPECT_EQ(std::pair(View().Column(), View().Row()), away) << "the wheel at the nearest level moved the view";
  EXPECT_TRUE(Picture("display_zoom_in_at_nearest_level"));
}

// One notch out from kZoom2DNormal gives kZoom2DOut; two notches in pass kZoom2DNormal again and
// end at kZoom3DOut.
TEST_F(DisplayMenuWindowTest, TheWheelZoomsOneLevelANotchWhileItsOptionIsOn) {
  Open("Veldmark.scn");
  PressKey('3');
  ASSERT_TRUE(PumpUntil([&] { return View().Zoom() == kZoom2DNormal; }));
  TurnWheel(-120);
  EXPECT_EQ(View().Zoom(), kZoom2DOut);
  EXPECT_TRUE(Picture("display_wheel_out"));
  TurnWheel(120);
  TurnWheel(120);
  EXPECT_EQ(View().Zoom(), kZoom3DOut);
  EXPECT_TRUE(Picture("display_wheel_in"));
  // A turn of zero must not count as a notch either way.
  TurnWheel(0);
  EXPECT_EQ(View().Zoom(), kZoom3DOut);
  ASSERT_TRUE(SetOption("wheel", 0));
  TurnWheel(-120);
  EXPECT_EQ(View().Zoom(), kZoom3DOut) << "the wheel zooms only while its option is on";
}

TEST_F(DisplayMenuWindowTest, NextAndPreviousStackMoveTheCurrentHex) {
  Open("Veldmark.scn");
  Control& game = frame_->Game();
  PressKey('n');
  ASSERT_TRUE(PumpUntil([&] { return game.stackCursor != HexCoor(); }));
  const HexCoor first = game.stackCursor;
  EXPECT_EQ(View().CurrentHex(), first);
  EXPECT_EQ(PanelHex(), first);
  EXPECT_TRUE(Picture("display_next_stack_first"));
  PressKey('n');
  ASSERT_TRUE(PumpUntil([&] { return game.stackCursor != first; }));
  const HexCoor second = game.stackCursor;
  // The wait above would also end if the cursor fell back to its unset value, so that case is
  // ruled out here.
  ASSERT_NE(second, HexCoor());
  EXPECT_EQ(View().CurrentHex(), second);
  EXPECT_TRUE(Picture("display_next_stack_second"));
  PressKey('p');
  ASSERT_TRUE(PumpUntil([&] { return game.stackCursor == first; }));
  EXPECT_EQ(View().CurrentHex(), first);
}

TEST_F(DisplayMenuWindowTest, NextStackSaysSoOnceEveryStackHasBeenConsidered) {
  Open("Veldmark.scn");
  Control& game = frame_->Game();
  const HexCoor before = View().CurrentHex();
  // The cursor at the map's last hex has nothing after it.
  game.stackCursor = HexCoor(game.grid.Width() - 1, game.grid.Height() - 1);
  PressKey('n');
  ASSERT_TRUE(PumpUntil([&] { return !messages_.Messages().empty(); }));
  EXPECT_EQ(messages_.Messages()[0].text, "All units have been considered");
  EXPECT_EQ(messages_.Messages()[0].caption, "Next Stack Dialog");
  // Setting the cursor directly does not move the view, so the current hex must still be the one
  // from before.
  EXPECT_EQ(View().CurrentHex(), before);
}

// Highlighting a View menu item shows its prompt in the status bar.
TEST_F(DisplayMenuWindowTest, AHighlightedViewItemShowsItsPromptInTheStatusBar) {
  Open("Veldmark.scn");
  for (const auto& [id, prompt] :
       std::vector<std::pair<int, std::string>>{{kCmdMapLabels, "Toggle display of map labels (`)"},
                                                {kCmdOrganisation, "Toggle highlighting based on organization (Q)"}}) {
    wxMenuEvent highlight(wxEVT_MENU_HIGHLIGHT, id);
    frame_->ProcessWindowEvent(highlight);
    PumpMessages();
    EXPECT_EQ(frame_->GetStatusBar()->GetStatusText(0).ToStdString(), prompt) << id;
  }
  EXPECT_TRUE(Picture("display_menu_prompt"));
}

// The value displays share one switch group; the keys reach each of them.
TEST_F(DisplayMenuWindowTest, TheValueDisplayKeysShowOneAtATime) {
  Open("Veldmark.scn");
  PressKey('.');
  ASSERT_TRUE(PumpUntil([&] { return View().showElevations; }));
  PressKey(',');
  ASSERT_TRUE(PumpUntil([&] { return View().showCoordinates; }));
  EXPECT_FALSE(View().showElevations);
  EXPECT_TRUE(Picture("display_map_coordinates"));
  PressKey('/');
  ASSERT_TRUE(PumpUntil([&] { return View().showCombatModifiers; }));
  PressKey(WXK_TAB);
  ASSERT_TRUE(PumpUntil([&] { return View().showUnitStrengths; }));
  EXPECT_FALSE(View().showCoordinates || View().showCombatModifiers);
  PressKey(WXK_TAB);
  // The same key switches the strengths off again, and no other display comes back in their place.
  ASSERT_TRUE(PumpUntil([&] { return !View().showUnitStrengths; }));
  EXPECT_FALSE(View().showElevations || View().showCoordinates || View().showCombatModifiers);
}

}  // namespace
