#include "kvb/kvb/toolbar/FrameToolBar.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include <wx/menu.h>
#include <wx/uiaction.h>

#include "common/xmfc/XCDrawnToolBar.h"
#include "kvb/kvb/FrameOptions.h"
#include "kvb/kvb/menus/CommandIds.h"
#include "kvb/src/Ai/control/Control.h"
#include "tests/kvb/kvb/MainWindowFixture.h"
#include "tests/kvb/kvb/ScreenPicture.h"

namespace {

// Runs the toolkit's events for the time given.
void PumpFor(std::chrono::milliseconds time) {
  const auto end = std::chrono::steady_clock::now() + time;
  PumpUntil([&] { return std::chrono::steady_clock::now() >= end; });
}

class FrameToolBarTest : public MainWindowFixture {
protected:
  void SetUp() override { Open("Veldmark.scn", wxSize(1200, 800)); }

  // The options change the bar as the Settings menu does; the old bar goes once events run.
  void Choose(int type, int category) {
    SetOption("toolbartype", type);
    SetOption("toolbarcategory", category);
    PumpMessages();
  }

  FrameToolBar& Bar() const { return frame_->ToolBar(); }

  int IndexOf(int id) const {
    XCDrawnToolBar& buttons = *Bar().Buttons();
    for (int i = 0; i < buttons.EntryCount(); ++i) {
      if (buttons.EntryId(i) == id) return i;
    }
    return -1;
  }

  // The map and the panel start under the bar.
  void ExpectMapUnderTheBar() const {
    EXPECT_EQ(frame_->View().GetPosition().y, Bar().Bottom());
    EXPECT_EQ(frame_->Panel().GetPosition().y, Bar().Bottom());
    EXPECT_EQ(Bar().Window().GetSize().x, frame_->GetClientSize().x);
  }
};

struct DrawnBar {
  int type;
  int category;
  const char* picture;
  wxSize cell;
  int rows;
};

// Each type at 1200 pixels: the head ends its row, the category's buttons fill the rows after it.
TEST_F(FrameToolBarTest, EachTypeIsDrawnFromItsStripAndWrappedIntoRows) {
  const std::vector<DrawnBar> bars = {
      {3, kCategoryAll, "toolbar-small-all", {27, 26}, 3},
      {4, kCategoryCombat, "toolbar-medium-combat", {41, 37}, 3},
      {4, kCategoryAll, "toolbar-medium-all", {41, 37}, 5},
      {5, kCategoryHighlight, "toolbar-large-highlight", {54, 48}, 3},
      {5, kCategoryMap, "toolbar-large-map", {54, 48}, 3},
  };
  for (const DrawnBar& bar : bars) {
    SCOPED_TRACE(bar.picture);
    Choose(bar.type, bar.category);
    ASSERT_EQ(Bar().Shape().kind, ToolBarKind::Drawn);
    XCDrawnToolBar* buttons = Bar().Buttons();
    ASSERT_NE(buttons, nullptr) << "the strip was not read";
    EXPECT_EQ(buttons->CellSize(), bar.cell);
    const wxRect firstOfCategory = buttons->ItemRect(kDrawnHeadLastEntry + 1);
    EXPECT_EQ(firstOfCategory.x, 0) << "the category's buttons start a row";
    EXPECT_GT(firstOfCategory.y, 0);
    EXPECT_EQ(buttons->GetSize().y, bar.rows * bar.cell.y);
    for (int i = 0; i < buttons->EntryCount(); ++i) {
      EXPECT_LE(buttons->ItemRect(i).GetRight(), frame_->GetClientSize().x) << "entry " << i << " sticks out";
    }
    ExpectMapUnderTheBar();
    SaveScreenPicture(*frame_, bar.picture);
  }
}

TEST_F(FrameToolBarTest, StaticAllAndNoToolbarAreBarsOfTheirOwn) {
  Choose(4, kCategoryStaticAll);
  ASSERT_EQ(Bar().Shape().kind, ToolBarKind::Static);
  ASSERT_NE(Bar().Buttons(), nullptr);
  EXPECT_EQ(Bar().Buttons()->EntryCount(), 83);
  EXPECT_EQ(Bar().Buttons()->CellSize(), wxSize(41, 37));
  EXPECT_EQ(Bar().Buttons()->EntryId(0), kCmdNextTurn) << "the Next button sends the game's Next command";
  ExpectMapUnderTheBar();
  SaveScreenPicture(*frame_, "toolbar-medium-static");

  Choose(0, kCategoryAll);
  EXPECT_EQ(Bar().Shape().kind, ToolBarKind::Blank);
  EXPECT_EQ(Bar().Buttons(), nullptr);
  EXPECT_EQ(Bar().Bottom(), 3) << "no toolbar leaves a 3-pixel bar";
  ExpectMapUnderTheBar();
  SaveScreenPicture(*frame_, "toolbar-none");
}

// A category the option accepts but that has no buttons of its own shows them all.
TEST_F(FrameToolBarTest, ACategoryWithoutButtonsShowsAll) {
  Choose(3, 3);
  EXPECT_EQ(Bar().Shape().category, kCategoryAll);
  EXPECT_EQ(Bar().Shape().strip, 14);
  ASSERT_NE(Bar().Buttons(), nullptr);
  EXPECT_EQ(Bar().Buttons()->EntryCount(), 97);
}

// The category buttons are the Settings menu's Category items: a click on one through the
// display rebuilds the bar, and the bar and the menu check the new category.
TEST_F(FrameToolBarTest, AClickOnACategoryButtonSwitchesTheBar) {
  Choose(4, kCategoryAll);
  frame_->Raise();
  PumpMessages();
  XCDrawnToolBar& buttons = *Bar().Buttons();
  const wxRect combat = buttons.ItemRect(IndexOf(kCmdToolbarCombat) + 1);
  wxUIActionSimulator pointer;
  pointer.MouseMove(buttons.ClientToScreen(combat.GetPosition() + combat.GetSize() / 2));
  pointer.MouseClick();
  ASSERT_TRUE(PumpUntil([] { return OptionValue("toolbarcategory") == kCategoryCombat; }));
  ASSERT_TRUE(PumpUntil([this] { return Bar().Shape().category == kCategoryCombat; }));
  frame_->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  EXPECT_TRUE(Bar().Buttons()->IsButtonChecked(IndexOf(kCmdToolbarCombat)));
  EXPECT_FALSE(Bar().Buttons()->IsButtonChecked(IndexOf(kCmdToolbarAll)));
  wxMenuBar* menu = frame_->GetMenuBar();
  menu->UpdateMenus();
  EXPECT_TRUE(menu->IsChecked(kCmdToolbarCombat));
  EXPECT_FALSE(menu->IsChecked(kCmdToolbarAll));
  SaveScreenPicture(*frame_, "toolbar-combat-after-click");
}

// The pointer resting on a button shows its command's tip and its prompt in the status bar;
// on a button without help, off the bar, and when the bar is rebuilt under it, the status bar
// has its own text again.
TEST_F(FrameToolBarTest, AButtonUnderThePointerShowsItsTipAndPrompt) {
  Choose(4, kCategoryAll);
  frame_->Raise();
  PumpMessages();
  XCDrawnToolBar& buttons = *Bar().Buttons();
  const auto status = [this] { return frame_->GetStatusBar()->GetStatusText(0).ToStdString(); };
  const std::string idle = status();
  wxUIActionSimulator pointer;
  const auto pointAt = [&](int id) {
    const wxRect button = buttons.ItemRect(IndexOf(id));
    pointer.MouseMove(buttons.ClientToScreen(button.GetPosition() + button.GetSize() / 2));
  };

  pointAt(kCmdZoomIn);
  ASSERT_TRUE(PumpUntil([&] { return status() == "Increase magnification of map (+)"; })) << status();
  EXPECT_EQ(buttons.GetToolTipText(), "Zoom-In (+)");
  PumpFor(std::chrono::milliseconds(1500));  // the tip comes once the pointer has rested a moment
  SaveScreenPicture(*frame_, "toolbar-tip-zoom-in");

  pointAt(kCmdMapLabels);
  ASSERT_TRUE(PumpUntil([&] { return status() == "Toggle display of map labels (`)"; })) << status();
  EXPECT_EQ(buttons.GetToolTipText(), "Labels (`)");

  pointAt(kCmdToTop);
  ASSERT_TRUE(PumpUntil([&] { return status() == idle; })) << status();
  EXPECT_EQ(buttons.GetToolTipText(), "");

  pointAt(kCmdNextStack);
  ASSERT_TRUE(PumpUntil([&] { return status() == "Advance hot-spot to next available unit (N)"; })) << status();
  pointer.MouseMove(frame_->View().ClientToScreen(wxPoint(300, 300)));
  ASSERT_TRUE(PumpUntil([&] { return status() == idle; })) << status();

  // A bar rebuilt under the pointer takes its prompt away.
  pointAt(kCmdZoomIn);
  ASSERT_TRUE(PumpUntil([&] { return status() == "Increase magnification of map (+)"; })) << status();
  Choose(4, kCategoryCombat);
  EXPECT_TRUE(PumpUntil([&] { return status() == idle; })) << status();
}

// The speed and pause buttons of the computer opponent and replays tell what they do.
TEST_F(FrameToolBarTest, TheSpeedButtonsShowTheirTipAndPrompt) {
  struct SpeedButton {
    int id;
    const char* prompt;
    const char* tip;
  };
  const SpeedButton speedButtons[] = {
      {kCmdSpeedNoDelay, "Top AI / Replay speed (F8)", "Top Speed (F8)"},
      {kCmdSpeedHalfSecond, "Fast AI / Replay speed (F7)", "Fast Speed (F7)"},
      {kCmdSpeedOneSecond, "Medium AI / Replay speed (F6)", "Medium Speed (F6)"},
      {kCmdSpeedTwoSeconds, "Slow AI / Replay speed (F5)", "Slow Speed (F5)"},
      {kCmdSpeedPause, "Pause or Unpause AI / Replay (F9)", "Pause/Unpause (F9)"},
  };
  Choose(4, kCategoryAll);
  frame_->Raise();
  PumpMessages();
  XCDrawnToolBar& buttons = *Bar().Buttons();
  const auto status = [this] { return frame_->GetStatusBar()->GetStatusText(0).ToStdString(); };
  wxUIActionSimulator pointer;
  for (const SpeedButton& speed : speedButtons) {
    ASSERT_GE(IndexOf(speed.id), 0) << speed.id;
    const wxRect button = buttons.ItemRect(IndexOf(speed.id));
    pointer.MouseMove(buttons.ClientToScreen(button.GetPosition() + button.GetSize() / 2));
    ASSERT_TRUE(PumpUntil([&] { return status() == speed.prompt; })) << status();
    EXPECT_EQ(buttons.GetToolTipText(), speed.tip);
  }
  PumpFor(std::chrono::milliseconds(1500));  // the tip comes once the pointer has rested a moment
  SaveScreenPicture(*frame_, "toolbar-tip-pause");
}

// The roaming button shows pressed while R has the current hex follow the pointer, as the
// mouse-mode button does while clicks fire.
TEST_F(FrameToolBarTest, TheRoamingAndMouseModeButtonsShowTheirStateAsPressed) {
  Choose(4, kCategoryAll);
  XCDrawnToolBar& buttons = *Bar().Buttons();
  const int roaming = IndexOf(kCmdRoaming);
  const int mouseMode = IndexOf(kCmdMouseMode);
  ASSERT_GE(roaming, 0);
  ASSERT_GE(mouseMode, 0);
  EXPECT_FALSE(buttons.IsButtonChecked(roaming));
  PressKey('r');
  ASSERT_TRUE(PumpUntil([this] { return frame_->View().roaming; }));
  EXPECT_TRUE(PumpUntil([&] { return buttons.IsButtonChecked(roaming); })) << "the bar's idle update did not press it";
  SendCommand(kCmdMouseMode);
  EXPECT_TRUE(PumpUntil([&] { return buttons.IsButtonChecked(mouseMode); }));
  SaveScreenPicture(*frame_, "toolbar-roaming-and-fire-mode-pressed");
  PressKey('r');
  EXPECT_TRUE(PumpUntil([&] { return !buttons.IsButtonChecked(roaming); }));
  SendCommand(kCmdMouseMode);
  EXPECT_TRUE(PumpUntil([&] { return !buttons.IsButtonChecked(mouseMode); }));
}

// The Next button follows the game's rules as the Turn menu's item does.
TEST_F(FrameToolBarTest, TheNextButtonFollowsTheOptionalRule) {
  Choose(4, kCategoryAll);
  EXPECT_EQ(Bar().Buttons()->EntryId(kDrawnHeadLastEntry - 1), kCmdNextTurn);
  frame_->Game().ruleFlags.Set(OptionalRule::ManualDefensiveFire);
  frame_->GameOpened();
  EXPECT_EQ(Bar().Buttons()->EntryId(kDrawnHeadLastEntry - 1), kCmdNextPhase);
  Choose(4, kCategoryUnit);
  EXPECT_EQ(Bar().Buttons()->EntryId(kDrawnHeadLastEntry - 1), kCmdNextPhase) << "a new bar keeps the game's Next";
  frame_->Game().ruleFlags.Clear(OptionalRule::ManualDefensiveFire);
  frame_->GameOpened();
}

}  // namespace
