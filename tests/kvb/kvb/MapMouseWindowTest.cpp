#include <gtest/gtest.h>

#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/uiaction.h>

#include "kvb/kvb/FrameOptions.h"
#include "kvb/kvb/menus/CommandIds.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/view/MapPenOptions.h"
#include "kvb/src/view/geometry/MapNavigation.h"
#include "tests/kvb/kvb/MainWindowFixture.h"
#include "tests/kvb/kvb/ScreenPicture.h"

namespace {

// The Veldmark demo as the player meets it, driven by mouse events sent to the map view.
class MapMouseWindowTest : public MainWindowFixture {
protected:
  MapView& View() { return frame_->View(); }
  Control& Game() { return frame_->Game(); }

  void SendMotion(int x, int y, bool shift = false) { SendMouse(wxEVT_MOTION, x, y, shift); }

  // The screen is read back: the frame comes in front of the frames of earlier tests first.
  bool Picture(const std::string& name) {
    frame_->Raise();
    PumpMessages();
    return SaveScreenPicture(*frame_, name).IsOk();
  }

  void SendWheel(int rotation) {
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    const wxSize client = View().GetClientSize();
    wheel.m_x = client.x / 2;
    wheel.m_y = client.y / 2;
    wheel.m_wheelRotation = rotation;
    wheel.m_wheelDelta = 120;
    View().ProcessWindowEvent(wheel);
  }

  // The first hex, column by column, with units and an empty neighbour below it.
  bool FindUnitsWithRoomBelow(HexCoor& units, HexCoor& below) {
    for (int x = 1; x < Game().grid.Width() - 1; ++x) {
      for (int y = 1; y < Game().grid.Height() - 1; ++y) {
        if (!Game().unitStacks[x][y].IsEmpty() && Game().unitStacks[x][y + 1].IsEmpty()) {
          units = {x, y};
          below = {x, y + 1};
          return true;
        }
      }
    }
    return false;
  }

  // The hex in the middle of the view's page.
  HexCoor MiddleHex() {
    const ScrollPage page = View().PageSize();
    return ZoomAnchorHex(true, {View().Column(), View().Row()}, page, View().CurrentHex());
  }
};

TEST_F(MapMouseWindowTest, AClickMovesTheBlinkingHexAndThePanelFollows) {
  Open("Veldmark.scn");
  SendMouse(wxEVT_LEFT_DOWN, 10, 6);
  SendMouse(wxEVT_LEFT_UP, 10, 6);
  EXPECT_EQ(View().CurrentHex(), HexCoor(10, 6));
  EXPECT_EQ(PanelHex(), HexCoor(10, 6));
  EXPECT_TRUE(Picture("map-mouse-click-10-6"));
}

// Tarrow Ford is smaller than the window and stands in its middle: the player's click on the
// village of Ashby, where the map shows it, makes that hex current and the panel shows it.
TEST_F(MapMouseWindowTest, AClickOnACentredSmallMapFindsTheHexUnderThePointer) {
  Open("TarrowFord.scn");
  const wxSize client = View().GetClientSize();
  ASSERT_LT(View().MapPixelWidth(), client.x);
  ASSERT_LT(View().MapPixelHeight(), client.y);
  const HexCoor ashby(4, 4);
  const wxPoint shown(View().HexX(ashby.x, ashby.y) + (client.x - View().MapPixelWidth()) / 2,
                      View().HexY(ashby.x, ashby.y) + (client.y - View().MapPixelHeight()) / 2);
  frame_->Raise();
  PumpMessages();
  wxUIActionSimulator mouse;
  mouse.MouseMove(View().ClientToScreen(shown));
  PumpMessages();
  mouse.MouseClick();
  ASSERT_TRUE(PumpUntil([&] { return View().CurrentHex() == ashby; })) << "the click did not reach the hex";
  EXPECT_EQ(PanelHex(), ashby);
  EXPECT_TRUE(Picture("map-mouse-click-centred-small-map"));
}

// A double click on a hex makes it current and selects all its units; a second one clears
// the selection again. The map marks the selected units in the 3D views.
TEST_F(MapMouseWindowTest, ADoubleClickSelectsAllUnitsOfTheHexAndASecondClearsThem) {
  Open("Veldmark.scn");
  HexCoor units{-1, -1};
  for (int x = 1; x < Game().grid.Width() - 1 && units.x < 0; ++x) {
    for (int y = 1; y < Game().grid.Height() - 1 && units.x < 0; ++y) {
      if (Game().unitStacks[x][y].Count() > 1) units = {x, y};
    }
  }
  ASSERT_GE(units.x, 0) << "no stack of several units";
  frame_->GoToHex(units.x - 1, units.y, kCentreScroll);
  int unitCount = 0;
  for (const MapUnit& unit : Game().unitStacks[units.x][units.y]) unitCount += unit.Has(kMarchChild) ? 0 : 1;
  const auto doubleClick = [&] {
    SendMouse(wxEVT_LEFT_DOWN, units.x, units.y);
    SendMouse(wxEVT_LEFT_UP, units.x, units.y);
    SendMouse(wxEVT_LEFT_DCLICK, units.x, units.y);
    SendMouse(wxEVT_LEFT_UP, units.x, units.y);
  };
  doubleClick();
  EXPECT_EQ(View().CurrentHex(), units);
  EXPECT_EQ(frame_->Panel().SelectedCount(), unitCount);
  EXPECT_EQ(Game().selectedUnitCount, unitCount) << "the commands count the selection";
  EXPECT_TRUE(Picture("map-mouse-double-click-selects-all"));
  doubleClick();
  EXPECT_EQ(frame_->Panel().SelectedCount(), 0);
  EXPECT_EQ(Game().selectedUnitCount, 0);
}

// Shift+press reads the range from the current hex; the box follows the pointer and goes
// with the release, which clears the move marks but not what can be taken back.
TEST_F(MapMouseWindowTest, ShiftPressShowsTheRangeUntilTheRelease) {
  Open("Veldmark.scn");
  SendMouse(wxEVT_LEFT_DOWN, 7, 5);
  SendMouse(wxEVT_LEFT_UP, 7, 5);
  Game().RecordMove(2, 2, 2, 3);
  SendMouse(wxEVT_LEFT_DOWN, 7, 5, true);
  EXPECT_EQ(std::string(View().hexText.c_str()), "Range: 0");
  SendMotion(11, 7, true);
  EXPECT_EQ(std::string(View().hexText.c_str()), "Range: 4");
  EXPECT_EQ(View().hexTextHex, HexCoor(11, 7));
  EXPECT_EQ(View().CurrentHex(), HexCoor(7, 5));
  EXPECT_TRUE(Picture("map-mouse-shift-range-4"));
  SendMouse(wxEVT_LEFT_UP, 11, 7);
  EXPECT_EQ(std::string(View().hexText.c_str()), "");
  EXPECT_EQ(View().CurrentHex(), HexCoor(7, 5));
  EXPECT_EQ(Game().MoveMark(2, 2), 0);
  EXPECT_EQ(Game().SavedHexes().Count(), 2) << "reading a range threw away what can be taken back";
}

// With units selected and "drag_path" on, a drag from the current hex lays move marks;
// coming back to the current hex clears the move marks, and the move made before can
// still be taken back.
TEST_F(MapMouseWindowTest, ADragWithUnitsSelectedLaysMoveMarksAndUndoStillWorks) {
  Open("Veldmark.scn");
  HexCoor from;
  HexCoor to;
  ASSERT_TRUE(FindUnitsWithRoomBelow(from, to));
  Game().RecordMove(from.x, from.y, to.x, to.y);
  int positions[] = {1};
  Game().MoveUnits(from.x, from.y, to.x, to.y, positions, 1);
  ASSERT_FALSE(Game().unitStacks[to.x][to.y].IsEmpty());
  ASSERT_NE(Game().MoveMark(from.x, from.y), 0);

  frame_->SetCurrentHex(to.x, to.y);  // as the move command leaves it

  ASSERT_TRUE(SetOption("drag_path", 1));
  View().selectedUnits = [] { return 1; };
  SendMouse(wxEVT_LEFT_DOWN, to.x, to.y);
  const HexCoor first{to.x + 1, to.y};
  const HexCoor second{to.x + 2, to.y};
  SendMotion(first.x, first.y);
  SendMotion(second.x, second.y);
  EXPECT_NE(Game().MoveMark(to.x, to.y), 0);
  EXPECT_NE(Game().MoveMark(first.x, first.y), 0);
  EXPECT_EQ(View().Mouse().State().DragPath().Count(), 3);
  EXPECT_TRUE(Picture("map-mouse-drag-path"));

  SendMotion(first.x, first.y);
  SendMotion(to.x, to.y);
  SendMouse(wxEVT_LEFT_UP, to.x, to.y);
  EXPECT_EQ(Game().MoveMark(first.x, first.y), 0);
  EXPECT_EQ(Game().MoveMark(from.x, from.y), 0);
  EXPECT_EQ(Game().SavedHexes().Count(), 2) << "the drag threw away what can be taken back";
  Game().RestoreAll();
  EXPECT_FALSE(Game().unitStacks[from.x][from.y].IsEmpty());
  EXPECT_TRUE(Game().unitStacks[to.x][to.y].IsEmpty());
}

// The wheel zooms one level a notch and keeps the current hex in the middle of the page.
TEST_F(MapMouseWindowTest, TheWheelZoomsAndKeepsTheCurrentHexInTheMiddle) {
  Open("Veldmark.scn");
  frame_->SetZoomLevel(kZoom2DNormal);
  SendMouse(wxEVT_LEFT_DOWN, 30, 20);
  SendMouse(wxEVT_LEFT_UP, 30, 20);
  frame_->ScrollToHex(30, 20, 1);
  EXPECT_EQ(MiddleHex(), HexCoor(30, 20));
  SendWheel(-120);
  EXPECT_EQ(View().Zoom(), kZoom2DOut);
  EXPECT_EQ(MiddleHex(), HexCoor(30, 20));
  EXPECT_TRUE(Picture("map-mouse-wheel-zoom-out"));
  SendWheel(120);
  EXPECT_EQ(View().Zoom(), kZoom2DNormal);
  EXPECT_EQ(MiddleHex(), HexCoor(30, 20));

  ASSERT_TRUE(SetOption("wheel", 0));
  SendWheel(-120);
  EXPECT_EQ(View().Zoom(), kZoom2DNormal) << "without \"wheel\" the wheel does not zoom";
}

// Keeping the view centre: the hex in the middle of the page stays there, not the current hex.
TEST_F(MapMouseWindowTest, AZoomCanKeepTheHexInTheMiddleOfTheView) {
  Open("Veldmark.scn");
  frame_->SetZoomLevel(kZoom2DNormal);
  frame_->ScrollToHex(25, 18, 1);
  SendMouse(wxEVT_LEFT_DOWN, 26, 18);
  const HexCoor middle = MiddleHex();
  View().SetZoom(kZoom2DOut, true);
  EXPECT_EQ(MiddleHex(), middle);
  EXPECT_EQ(View().CurrentHex(), HexCoor(26, 18));
}

// Without centring, a hex already in the middle half of the page does not move the view;
// a smooth scroll ends where a jump would.
TEST_F(MapMouseWindowTest, ScrollingToAHexMovesTheViewOnlyAsFarAsNeeded) {
  Open("Veldmark.scn");
  frame_->SetZoomLevel(kZoom2DNormal);
  frame_->ScrollToHex(30, 20, 1);
  const ScrollPosition centred{View().Column(), View().Row()};
  View().ScrollToHex(31, 21, 0);
  EXPECT_EQ((ScrollPosition{View().Column(), View().Row()}), centred);
  View().smoothScroll = true;
  View().ScrollToHex(50, 5, 0);
  EXPECT_EQ((ScrollPosition{View().Column(), View().Row()}),
            NearestScrollPosition(centred, View().PageSize(), 50, 5, View().Columns().Range(), View().Rows().Range()));
}

// The highlight commands switch an overlay on and off; another replaces it.
TEST_F(MapMouseWindowTest, TheHighlightCommandsSwitchTheOverlay) {
  Open("Veldmark.scn");
  SendCommand(kCmdRoutedUnits);
  EXPECT_EQ(View().overlay.Mode(), kOverlayRouted);
  SendCommand(kCmdFixedUnits);
  EXPECT_EQ(View().overlay.Mode(), kOverlayFixed);
  SendCommand(kCmdFixedUnits);
  EXPECT_EQ(View().overlay.Mode(), kOverlayNone);

  // The units of one hex have moved: "Moved Units" tints their counters.
  HexCoor moved;
  HexCoor unused;
  ASSERT_TRUE(FindUnitsWithRoomBelow(moved, unused));
  for (MapUnit& unit : Game().unitStacks[moved.x][moved.y]) unit.movementUsed = 1;
  ASSERT_TRUE(SetOption("units", 1));  // symbols: the unit pictures cover the counter's background
  frame_->GoToHex(moved.x, moved.y, 1);
  SendCommand(kCmdMovedUnits);
  EXPECT_EQ(View().overlay.Mode(), kOverlayMoved);
  EXPECT_EQ(OverlayMark(Game(), View().overlay.Overlay(), *Game().unitStacks[moved.x][moved.y].Head(), moved.x, moved.y), 1);
  EXPECT_TRUE(Picture("map-overlay-moved-units"));

  SendCommand(kCmdLadderUnits);
  EXPECT_EQ(View().overlay.Mode(), kOverlayLadders);
  SendCommand(kCmdOrganisation);
  EXPECT_EQ(View().overlay.Mode(), kOverlayLadders) << "no organisation to highlight without a selection";
  // Without network play no player commands anything, yet the command switches as always.
  SendCommand(kCmdCommandedUnits);
  EXPECT_EQ(View().overlay.Mode(), kOverlayCommanded);
  SendCommand(kCmdCommandedUnits);
  EXPECT_EQ(View().overlay.Mode(), kOverlayNone);
}

// Each View switch flips its flag; the optional ones go through their option, whose
// change carries the value into the view.
TEST_F(MapMouseWindowTest, TheViewSwitchesFlipTheirFlags) {
  Open("Veldmark.scn");
  struct Case {
    int command;
    const char* option;  // or null for a switch of the view alone
    bool MapView::*plain;
    bool MapView::UnitDisplay::*unit;
  };
  const Case cases[] = {
      {kCmdUnitsOff, nullptr, nullptr, &MapView::UnitDisplay::unitsShown},
      {kCmdUnitBases, "bases", nullptr, &MapView::UnitDisplay::bases},
      {kCmdLeaderFlags, "flags", nullptr, &MapView::UnitDisplay::leaderFlags},
      {kCmdCarnage, "carnage", nullptr, &MapView::UnitDisplay::carnage},
      {kCmdLeadersOnTop, "leaders", nullptr, &MapView::UnitDisplay::leadersOnTop},
      {kCmdObjectives, nullptr, &MapView::showObjectives, nullptr},
      {kCmdSupplySources, nullptr, nullptr, &MapView::UnitDisplay::supplySources},
      {kCmdAiOrders, nullptr, nullptr, &MapView::UnitDisplay::aiOrderShown},
      {kCmdDivisionColours, "colors", nullptr, &MapView::UnitDisplay::divisionColours},
  };
  for (const Case& c : cases) {
    const auto flag = [&] { return c.plain ? View().*c.plain : View().unitDisplay.*c.unit; };
    const bool before = flag();
    SendCommand(c.command);
    EXPECT_NE(flag(), before) << c.command;
    if (c.option) {
      EXPECT_EQ(OptionValue(c.option) != 0, flag()) << c.option;
    }
    SendCommand(c.command);
    EXPECT_EQ(flag(), before) << c.command;
  }
}

// "highlight" turns the current hex's outline gold and "altoutline" lightens the grid,
// in every map view; the picture shows both.
TEST_F(MapMouseWindowTest, TheHighlightAndOutlineOptionsChangeTheMapPens) {
  Open("Veldmark.scn");
  frame_->SetZoomLevel(kZoom2DNormal);
  const int outlines = OptionValue("outlines");
  ASSERT_TRUE(SetOption("outlines", 1));
  ASSERT_TRUE(SetOption("highlight", 1));
  ASSERT_TRUE(SetOption("altoutline", 1));
  EXPECT_TRUE(MapPenOptions::goldCurrentHex);
  EXPECT_TRUE(MapPenOptions::lightGrid);
  EXPECT_TRUE(View().unitDisplay.altHighlight) << "the counters swap their tints with the outline";
  SendMouse(wxEVT_LEFT_DOWN, 8, 6);
  SendMouse(wxEVT_LEFT_UP, 8, 6);
  EXPECT_TRUE(Picture("map-pens-gold-hex-light-grid"));
  ASSERT_TRUE(SetOption("highlight", 0));
  ASSERT_TRUE(SetOption("altoutline", 0));
  ASSERT_TRUE(SetOption("outlines", outlines));
  EXPECT_FALSE(MapPenOptions::goldCurrentHex);
  EXPECT_FALSE(MapPenOptions::lightGrid);
}

}  // namespace
