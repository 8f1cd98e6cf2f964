// The hex information panel in the main window on the Veldmark demo: both layouts, the unit
// boxes' selection with what follows it, and the hexside diagram.
#include <algorithm>
#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/statusbr.h>

#include "kvb/kvb/FrameOptions.h"
#include "kvb/kvb/HexInfo.h"
#include "kvb/kvb/MainWindow.h"
#include "kvb/kvb/menus/CommandIds.h"
#include "kvb/kvb/toolbar/FrameToolBar.h"
#include "kvb/kvb/widgets/IconList.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/ItemKind.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/oob/UnitArm.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/view/hexinfo/InfoArtLayout.h"
#include "kvb/src/view/overlay/HexHighlightState.h"
#include "kvb/src/view/window/MapDraw.h"
#include "kvb/src/view/window/SheetImage.h"
#include "tests/kvb/kvb/MainWindowFixture.h"
#include "tests/kvb/kvb/ScreenPicture.h"
#include "tests/kvb/kvb/widgets/IconListChecks.h"

namespace {

// Drives the panel of an open main window. ShowHex goes through the frame and SendPanelMouse
// straight to the panel's handlers; both pump the messages afterwards, so that a test can check
// the outcome on its next line.
class HexInfoWindowTest : public MainWindowFixture {
protected:
  HexInfo& Panel() { return frame_->Panel(); }

  // The hex of the map with the most units.
  HexCoor BusiestHex() {
    const Control& game = frame_->Game();
    HexCoor best(-1, -1);
    int most = 0;
    for (int x = 0; x < game.grid.Width(); ++x) {
      for (int y = 0; y < game.grid.Height(); ++y) {
        const int count = game.unitStacks.At(x, y).Count();
        // Strictly greater, so of equally large stacks the first in column order wins. A map
        // without units leaves (-1, -1), which a caller can test for.
        if (count > most) {
          most = count;
          best = HexCoor(x, y);
        }
      }
    }
    return best;
  }

  // The hex and stack position of the first unit on the map whose item passes the test.
  std::optional<std::pair<HexCoor, int>> FindUnit(bool (*passes)(const Item&)) {
    const Control& game = frame_->Game();
    for (int x = 0; x < game.grid.Width(); ++x) {
      for (int y = 0; y < game.grid.Height(); ++y) {
        // Counted from 0, as UnitBoxRect and the panel's selected rows count. The stack's own At()
        // counts from 1.
        int position = 0;
        for (const MapUnit& unit : game.unitStacks.At(x, y)) {
          if (passes(*unit.item)) return std::make_pair(HexCoor(x, y), position);
          ++position;
        }
      }
    }
    return std::nullopt;
  }

  // The demo's ships come as reinforcements: one of them takes the first empty water hex.
  void LaunchAShip() {
    Control& game = frame_->Game();
    LinkedList<Item*> items;
    game.orderOfBattle->CollectUnits(items);
    const auto ship = std::ranges::find_if(items, [](const Item* item) { return item->IsShip(); });
    // A failed assertion returns from this helper only, not from the test that called it.
    ASSERT_NE(ship, items.end());
    for (int x = 0; x < game.grid.Width(); ++x) {
      for (int y = 0; y < game.grid.Height(); ++y) {
        // The hex must be empty as well as water, so the ship becomes the only unit there and has
        // position 0 in its stack.
        if (game.grid.IsWater(x, y) && game.unitStacks.At(x, y).Count() == 0) {
          game.unitStacks[x][y].Append(MapUnit(*ship));
          return;
        }
      }
    }
    FAIL() << "no empty water hex";
  }

  // Goes through the frame rather than the panel, so the view, the panel and the listeners change
  // together as they do in play.
  void ShowHex(HexCoor hex) {
    frame_->SetCurrentHex(hex.x, hex.y);
    PumpMessages();
  }

  // Lets the display catch up with the windows' new places and pictures.
  static void Settle() {
    // The condition looks at nothing but the clock, so this takes the full 300 milliseconds while
    // messages are handled. Screen pictures taken sooner could show the windows half painted.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    PumpUntil([until] { return std::chrono::steady_clock::now() >= until; });
  }

  // The panel's handlers run inside ProcessWindowEvent, without the real pointer being moved. The
  // pump afterwards deals with whatever they have posted.
  void SendPanelMouse(wxEventType type, wxPoint point, bool shift = false) {
    wxMouseEvent mouse(type);
    mouse.m_x = point.x;
    mouse.m_y = point.y;
    mouse.SetShiftDown(shift);
    mouse.SetEventObject(&Panel());
    Panel().ProcessWindowEvent(mouse);
    PumpMessages();
  }

  // The position is the unit's place in the stack, not the box's place on the screen: with the
  // panel scrolled by one, position 1 is the top box. A missing box is reported by EXPECT, since
  // ASSERT cannot be used in a function that returns a value, and the point is then (0, 0).
  wxPoint BoxCentre(int position) {
    const std::optional<wxRect> box = Panel().UnitBoxRect(position);
    EXPECT_TRUE(box.has_value()) << "no box at position " << position;
    return box ? wxPoint(box->x + box->width / 2, box->y + box->height / 2) : wxPoint();
  }

  // As the Settings menu moves the panel.
  void UseLayout(int position) {
    // The panel changes place as a result of the option, so the windows get time to settle before
    // anything is measured or pictured.
    ASSERT_TRUE(SetOption("info", position));
    Settle();
  }
};

TEST_F(HexInfoWindowTest, ShowsTheCurrentHexInBothLayouts) {
  Open("Veldmark.scn", wxSize(1400, 900));
  const HexCoor hex = BusiestHex();
  ASSERT_NE(hex, HexCoor(-1, -1));
  ShowHex(hex);
  EXPECT_EQ(Panel().Hex(), hex);
  // Asserted, not expected, because the next line dereferences the rectangle.
  ASSERT_TRUE(Panel().UnitBoxRect(0).has_value());
  EXPECT_EQ(Panel().UnitBoxRect(0)->y, Panel().Art().Height("TerrainV")) << "the first box stands under the hex box";
  EXPECT_TRUE(SaveScreenPicture(Panel(), "hex-panel-vertical").IsOk());
  EXPECT_TRUE(SaveScreenPicture(*frame_, "hex-panel-vertical-frame").IsOk());

  UseLayout(HexInfo::kTop);
  EXPECT_TRUE(Panel().IsHorizontal());
  ASSERT_TRUE(Panel().UnitBoxRect(0).has_value());
  EXPECT_EQ(Panel().UnitBoxRect(0)->x, Panel().Art().Width("TerrainH")) << "the first box stands right of the hex box";
  // Across the top the panel spans the whole client width directly under the toolbar and is 133
  // pixels high, the height that the layout test also expects for a panel above the map.
  EXPECT_EQ(Panel().GetRect(), wxRect(0, frame_->ToolBar().Bottom(), frame_->GetClientSize().x, 133));
  EXPECT_TRUE(SaveScreenPicture(*frame_, "hex-panel-horizontal-frame").IsOk());
  EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(HexInfoWindowTest, AClickOnAUnitBoxTogglesItsSelectionAndTellsTheFrame) {
  Open("Veldmark.scn");
  const HexCoor hex = BusiestHex();
  ShowHex(hex);
  ASSERT_EQ(Panel().SelectedCount(), 0);
  // Kept from before the click, so that the comparison below shows the selection did not write
  // over the hex's text.
  const wxString hexText = frame_->GetStatusBar()->GetStatusText(1);

  SendPanelMouse(wxEVT_LEFT_DOWN, BoxCentre(0));
  SendPanelMouse(wxEVT_LEFT_UP, BoxCentre(0));
  EXPECT_EQ(Panel().SelectedRows(), (std::vector<int>{0}));
  EXPECT_EQ(frame_->Game().selectedUnitCount, 1) << "the listener told the game object";
  EXPECT_EQ(frame_->View().Mouse().SelectedCount(), 1) << "the map's mouse sees the selection";
  EXPECT_EQ(frame_->GetStatusBar()->GetStatusText(1), hexText) << "the status bar keeps the current hex";
  EXPECT_GT(frame_->ToolBar().Bottom(), 0);
  EXPECT_TRUE(SaveScreenPicture(Panel(), "hex-panel-selected").IsOk());

  // Only the press is sent this time: the selection toggles on the press, and the release is not
  // needed for it.
  SendPanelMouse(wxEVT_LEFT_DOWN, BoxCentre(0));
  EXPECT_EQ(Panel().SelectedCount(), 0);
  EXPECT_EQ(frame_->Game().selectedUnitCount, 0);

  // A click on the hex box selects nothing.
  SendPanelMouse(wxEVT_LEFT_DOWN, wxPoint(20, 20));
  EXPECT_EQ(Panel().SelectedCount(), 0);
}

TEST_F(HexInfoWindowTest, AnEmptyHexClearsTheSelectionEverywhere) {
  Open("Veldmark.scn");
  ShowHex(BusiestHex());
  // Selected by a call instead of a click; the next line makes sure that the game object heard of
  // it, or the zero at the end would prove nothing.
  Panel().SelectUnit(0);
  ASSERT_EQ(frame_->Game().selectedUnitCount, 1);
  // Walks to the right along row 0 to its first hex without units.
  HexCoor empty(0, 0);
  while (frame_->Game().HasUnits(empty.x, empty.y)) ++empty.x;
  ShowHex(empty);
  EXPECT_EQ(Panel().SelectedCount(), 0);
  EXPECT_EQ(frame_->Game().selectedUnitCount, 0) << "the listener heard of the empty hex";
}

TEST_F(HexInfoWindowTest, SelectingAUnitWithReachableHexesOnShadesItsArea) {
  Open("Veldmark.scn");
  Control& game = frame_->Game();
  // Set directly, without playing the turn up to the movement phase.
  game.turnState.phase = kMovementPhase;
  // A hex whose first unit is a phasing side's unit that is no leader.
  HexCoor hex(-1, -1);
  // Both loops also test hex.x, so the first hex that fits ends the whole search and not just its
  // column.
  for (int x = 0; x < game.grid.Width() && hex.x < 0; ++x) {
    for (int y = 0; y < game.grid.Height() && hex.x < 0; ++y) {
      // The stack counts from 1 and gives a node, which is null for an empty hex. The unit found
      // here is the one in box 0 of the panel.
      const UnitNode* first = game.unitStacks.At(x, y).At(1);
      if (first == nullptr || first->value.item == nullptr || first->value.item->Kind() == ItemKind::Leader) continue;
      if (Nations().NationSide(first->value.item->Nation()) == game.turnState.side) hex = HexCoor(x, y);
    }
  }
  ASSERT_NE(hex, HexCoor(-1, -1));
  ShowHex(hex);
  // Sent while nothing is selected: the highlight is switched on but has no hexes yet. The click
  // below must fill it without the command being sent again.
  SendCommand(kCmdReachableHexes);  // "Reachable Hexes"
  PumpMessages();
  // A reference, so each later count reads the view's highlight as it is at that moment.
  const HexHighlightState& highlights = frame_->View().HexHighlights();
  ASSERT_EQ(highlights.Kind(), kHighlightReachableHexes);
  EXPECT_EQ(highlights.ReachableHexes().Count(), 0) << "no unit selected yet";

  SendPanelMouse(wxEVT_LEFT_DOWN, BoxCentre(0));
  SendPanelMouse(wxEVT_LEFT_UP, BoxCentre(0));
  ASSERT_EQ(Panel().SelectedRows(), (std::vector<int>{0}));
  // More than one hex is asked for, so an area of a single hex would not pass.
  EXPECT_GT(highlights.ReachableHexes().Count(), 1) << "the selected unit's area is shaded";
  Settle();
  EXPECT_TRUE(SaveScreenPicture(*frame_, "hex-panel-reachable-frame").IsOk());

  // The press alone deselects the unit, and the area must be gone at once while the highlight
  // itself stays switched on.
  SendPanelMouse(wxEVT_LEFT_DOWN, BoxCentre(0));
  EXPECT_EQ(highlights.ReachableHexes().Count(), 0) << "deselecting clears the area";
}

// Clicks on the unit boxes change what the command range and the fire range show: the
// hex's commander while nothing or he is selected, nothing for a selection without a
// commander, and the fire range of the selected unit. The brigade commander Wenlock and
// the men-at-arms stand at (17, 16); the division commander Roe stands alone at (16, 16),
// Wenlock's longbowmen at (18, 15).
TEST_F(HexInfoWindowTest, CommandRangeAndFireRangeFollowTheSelection) {
  Open("Veldmark.scn", wxSize(1400, 900));
  Control& game = frame_->Game();
  game.turnState.phase = kMovementPhase;
  const HexCoor brigadeHex(17, 16);
  const HexCoor divisionHex(16, 16);
  const HexCoor bowHex(18, 15);
  ShowHex(brigadeHex);
  // Counts from 1 like the stack, while click below counts from 0 like the boxes:
  // itemAt(brigadeHex, 1) and click(0) mean the same unit, Wenlock.
  const auto itemAt = [&](HexCoor hex, int position) { return game.unitStacks.At(hex.x, hex.y).At(position)->value.item; };
  const Item* wenlock = itemAt(brigadeHex, 1);
  ASSERT_EQ(wenlock->Kind(), ItemKind::Leader);
  const HexHighlightState& highlights = frame_->View().HexHighlights();
  // The box is looked up again for the release, because the press may already have changed what
  // the panel shows.
  const auto click = [&](int position) {
    SendPanelMouse(wxEVT_LEFT_DOWN, BoxCentre(position));
    SendPanelMouse(wxEVT_LEFT_UP, BoxCentre(position));
  };
  const auto picture = [&](const std::string& name) {
    Settle();
    EXPECT_TRUE(SaveScreenPicture(*frame_, name).IsOk());
  };

  // Sent once for all the checks of this half. From here on only the clicks and the change of hex
  // may alter the range shown.
  SendCommand(kCmdCommandRange);  // "Command Range"
  ASSERT_EQ(highlights.Kind(), kHighlightCommandRange);
  EXPECT_EQ(highlights.CommandRangeUnit().item, wenlock) << "nothing selected: the hex's commander";
  click(1);
  // A hex of (-1, -1) is how the highlight says that there is no command range to show.
  EXPECT_EQ(highlights.CommandRangeHex(), HexCoor(-1, -1)) << "the men-at-arms command nothing";
  picture("selection-command-range-none");
  click(0);
  EXPECT_EQ(highlights.CommandRangeUnit().item, wenlock);
  EXPECT_EQ(highlights.CommandRangeHex(), brigadeHex);
  picture("selection-command-range-brigade");
  // No box is clicked on this hex: changing the current hex is enough to move the range to the
  // commander who stands there.
  ShowHex(divisionHex);
  EXPECT_EQ(highlights.CommandRangeUnit().item, itemAt(divisionHex, 1)) << "the new current hex's commander";
  // Rules out that the range simply stayed with the commander of the hex before.
  EXPECT_NE(highlights.CommandRangeUnit().item, wenlock);
  picture("selection-command-range-division");

  SendCommand(kCmdFireRange);  // "Fire Range"
  ASSERT_EQ(highlights.Kind(), kHighlightFireRange);
  ShowHex(brigadeHex);
  // Here the fire range differs from the command range: with nothing selected it does not fall
  // back on a unit of the hex, but shows nothing.
  EXPECT_EQ(highlights.FireRangeHexes().Count(), 0) << "nothing selected";
  click(1);
  EXPECT_EQ(highlights.FireRangeHexes().Count(), 0) << "the men-at-arms have no missile load";
  ShowHex(bowHex);
  click(0);
  EXPECT_GE(highlights.FireRangeHexes().Count(), 1) << "the longbowmen's range, or at least their hex";
  picture("selection-fire-range");
  // A second click on the same box takes the selection back, and the range goes with it.
  click(0);
  EXPECT_EQ(highlights.FireRangeHexes().Count(), 0) << "deselected";
  EXPECT_TRUE(messages_.Messages().empty());
}

// Pure black only: a dark grey such as (1, 1, 1) does not count. One black pixel is enough, and
// the search ends there.
bool HasBlack(const wxImage& image) {
  for (int y = 0; y < image.GetHeight(); ++y) {
    for (int x = 0; x < image.GetWidth(); ++x) {
      if (image.GetRed(x, y) == 0 && image.GetGreen(x, y) == 0 && image.GetBlue(x, y) == 0) return true;
    }
  }
  return false;
}

// A cell of the sheet as it shows on a white ground.
wxImage CellOnWhite(const SheetImage& sheet, int cell) {
  // With 24 bits there is no alpha channel, so whatever the sheet leaves undrawn stays white and
  // two cells can be compared by colour alone.
  wxBitmap bitmap(kSymbolCellSize, kSymbolCellSize, 24);
  {
    // The inner block ends the device context before the bitmap is converted: a bitmap should not
    // be read while it is still selected into a memory DC.
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    sheet.Draw(dc, {0, 0, kSymbolCellSize, kSymbolCellSize}, SymbolCell(cell));
  }
  return bitmap.ConvertToImage();
}

// The lists take the panel's copy of the symbol sheet, which draws a unit's counter icon as
// the map's own copy does, black included (the numbers of the generated icons are black).
TEST_F(HexInfoWindowTest, TheIconListsDrawFromThePanelsSymbolSheetWhileItLives) {
  Open("Veldmark.scn");
  // The pointer is kept until after the window is gone. At the end only its address is compared;
  // the sheet is not read through it any more.
  const SheetImage* sheet = Panel().Art().Find("2DSymbols50a");
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(IconList::SymbolSheet(), sheet);
  // The map's copy has to exist before the loop, which dereferences it for each unit.
  ASSERT_NE(MapDraw::PublishedSymbolSheet(), nullptr);
  const HexCoor hex = BusiestHex();
  for (const MapUnit& unit : frame_->Game().unitStacks.At(hex.x, hex.y)) {
    const int cell = IconListIcon(unit, IconListUnitStyle());
    // Both copies are drawn by the same helper on the same white ground, so a difference in pixels
    // can only come from the sheets themselves.
    const wxImage listed = CellOnWhite(*sheet, cell);
    EXPECT_TRUE(SamePixels(listed, CellOnWhite(*MapDraw::PublishedSymbolSheet(), cell))) << "cell " << cell;
    EXPECT_TRUE(HasBlack(listed)) << "the number of cell " << cell;
  }
  // Destroy() only marks a top-level window for deletion; the idle processing below deletes it,
  // and the panel with it. frame_ is cleared because it would point to a deleted window from then
  // on.
  frame_->Destroy();
  frame_ = nullptr;
  wxTheApp->ProcessIdle();
  EXPECT_NE(IconList::SymbolSheet(), sheet) << "the lists let go of the sheet before it goes";
}

TEST_F(HexInfoWindowTest, TheRightButtonShowsTheHexsideDiagram) {
  Open("Veldmark.scn");
  ShowHex(BusiestHex());
  // A plain press shows the diagram for as long as the button is down, and the release brings the
  // facts back.
  SendPanelMouse(wxEVT_RIGHT_DOWN, wxPoint(50, 50));
  EXPECT_EQ(Panel().HexBoxMode(), HexInfo::BoxMode::kDiagramHeld);
  SendPanelMouse(wxEVT_RIGHT_UP, wxPoint(50, 50));
  EXPECT_EQ(Panel().HexBoxMode(), HexInfo::BoxMode::kFacts);

  // Shift latches it until the next Shift click; a plain click ends it on release.
  SendPanelMouse(wxEVT_RIGHT_DOWN, wxPoint(50, 50), true);
  // The release leaves the diagram in place, because the press that opened it was made with Shift.
  SendPanelMouse(wxEVT_RIGHT_UP, wxPoint(50, 50), true);
  EXPECT_EQ(Panel().HexBoxMode(), HexInfo::BoxMode::kDiagramLatched);
  Settle();
  EXPECT_TRUE(SaveScreenPicture(Panel(), "hex-panel-hexsides").IsOk());
  // With the diagram latched, a Shift press already ends it; the facts are back before any
  // release.
  SendPanelMouse(wxEVT_RIGHT_DOWN, wxPoint(50, 50), true);
  EXPECT_EQ(Panel().HexBoxMode(), HexInfo::BoxMode::kFacts);
  // Latches the diagram anew for the plain click that follows. That click's press comes while the
  // diagram is latched, and the facts are checked after its release.
  SendPanelMouse(wxEVT_RIGHT_DOWN, wxPoint(50, 50), true);
  SendPanelMouse(wxEVT_RIGHT_DOWN, wxPoint(50, 50));
  SendPanelMouse(wxEVT_RIGHT_UP, wxPoint(50, 50));
  EXPECT_EQ(Panel().HexBoxMode(), HexInfo::BoxMode::kFacts);
}

TEST_F(HexInfoWindowTest, TheArrowsScrollAStackTooLongForThePanel) {
  // A window only 480 pixels high leaves the panel too short for the busiest stack, which is what
  // brings up the arrows.
  Open("Veldmark.scn", wxSize(900, 480));
  const HexCoor hex = BusiestHex();
  ShowHex(hex);
  // Scrolling by one needs a second unit to bring to the top.
  ASSERT_GE(frame_->Game().unitStacks.At(hex.x, hex.y).Count(), 2);
  ASSERT_TRUE(Panel().HasMoreUnits()) << "the panel is " << Panel().GetClientSize().y << " pixels high";
  EXPECT_EQ(Panel().FirstShownUnit(), 0);
  // The rectangle is dereferenced without a test of its own; the assertion on HasMoreUnits above
  // stands in front of it.
  const wxRect forward = *Panel().ForwardArrowRect();
  const wxPoint on(forward.x + forward.width / 2, forward.y + forward.height / 2);

  // Pressed on the arrow and released beside it: no scrolling.
  SendPanelMouse(wxEVT_LEFT_DOWN, on);
  SendPanelMouse(wxEVT_LEFT_UP, wxPoint(on.x, 5));
  EXPECT_EQ(Panel().FirstShownUnit(), 0);

  // Press and release both fall on the arrow, which moves the list by exactly one unit.
  SendPanelMouse(wxEVT_LEFT_DOWN, on);
  SendPanelMouse(wxEVT_LEFT_UP, on);
  EXPECT_EQ(Panel().FirstShownUnit(), 1);
  // Boxes keep the position of their unit in the stack. Scrolled by one, position 1 is on show and
  // position 0 has no rectangle.
  EXPECT_TRUE(Panel().UnitBoxRect(1).has_value());
  EXPECT_FALSE(Panel().UnitBoxRect(0).has_value());
  EXPECT_TRUE(SaveScreenPicture(Panel(), "hex-panel-scrolled").IsOk());
  SendPanelMouse(wxEVT_LEFT_DOWN, BoxCentre(1));
  EXPECT_EQ(Panel().SelectedRows(), (std::vector<int>{1})) << "the top box is the second unit now";
  // Takes the selection back, so that the scroll to the start begins with nothing selected.
  SendPanelMouse(wxEVT_LEFT_DOWN, BoxCentre(1));

  const wxRect back = *Panel().BackArrowRect();
  const wxPoint onBack(back.x + back.width / 2, back.y + back.height / 2);
  SendPanelMouse(wxEVT_LEFT_DOWN, onBack);
  SendPanelMouse(wxEVT_LEFT_UP, onBack);
  EXPECT_EQ(Panel().FirstShownUnit(), 0);
}


// Every kind of unit shows its own picture in its box: foot, archers, horse, siege engines,
// wagons and ships each from their own row of the unit pictures.
TEST_F(HexInfoWindowTest, EveryKindOfUnitShowsItsOwnPicture) {
  // A plain function pointer, as FindUnit takes it. The lambdas below convert to one because they
  // capture nothing.
  struct KindOnMap {
    const char* name;
    bool (*is)(const Item&);
  };
  // Foot and archers are both infantry and are told apart by IsLight alone. The names also go into
  // the picture names and the failure messages.
  const std::array<KindOnMap, 6> kinds{{
      {"foot", [](const Item& item) { return item.Kind() == ItemKind::Unit && item.Arm() == kArmInfantry && !item.IsLight(); }},
      {"archers", [](const Item& item) { return item.Kind() == ItemKind::Unit && item.Arm() == kArmInfantry && item.IsLight(); }},
      {"horse", [](const Item& item) { return item.Kind() == ItemKind::Unit && item.Arm() == kArmCavalry; }},
      {"siege-engine", [](const Item& item) { return item.Kind() == ItemKind::Unit && item.IsGun(); }},
      {"wagon", [](const Item& item) { return item.Kind() == ItemKind::Supply; }},
      {"ship", [](const Item& item) { return item.IsShip(); }},
  }};
  Open("Veldmark.scn", wxSize(1400, 900));
  // Comes before the search, which looks only at units on the map and would otherwise have no ship
  // to find.
  LaunchAShip();
  std::vector<wxImage> pictures;
  for (const KindOnMap& kind : kinds) {
    const std::optional<std::pair<HexCoor, int>> found = FindUnit(kind.is);
    // Any failure in this loop ends the test, so no kind is skipped and pictures[i] belongs to
    // kinds[i] in the comparison below.
    ASSERT_TRUE(found.has_value()) << "no " << kind.name << " on the map";
    ShowHex(found->first);
    Settle();
    const std::optional<wxRect> box = Panel().UnitBoxRect(found->second);
    ASSERT_TRUE(box.has_value()) << kind.name;
    const wxImage panel = SaveScreenPicture(Panel(), std::string("hex-panel-") + kind.name);
    ASSERT_TRUE(panel.IsOk());
    // Cuts out only the unit's picture, which begins 3 pixels inside the box: for a box at (10,
    // 100) the cut starts at (13, 103). The rest of the box is left out, since a different name or
    // strength would make any two boxes differ.
    pictures.push_back(panel.GetSubImage(wxRect(box->x + 3, box->y + 3, info_art::kPictureWidth, info_art::kPictureHeight)));
  }
  for (std::size_t a = 0; a < pictures.size(); ++a) {
    // Starts after a, so each pair is compared once and no picture with itself: six kinds make 15
    // pairs.
    for (std::size_t b = a + 1; b < pictures.size(); ++b) {
      EXPECT_FALSE(SamePixels(pictures[a], pictures[b])) << kinds[a].name << " and " << kinds[b].name;
    }
  }
}

}  // namespace
