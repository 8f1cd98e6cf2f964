// The flank, direction and selection dialogs over the Veldmark demo's main window, worked
// with the pointer as a player works them, and pictured with the test results.
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/uiaction.h>

#include "kvb/kvb/dialogs/FlankDialog.h"
#include "kvb/kvb/dialogs/MiningDialog.h"
#include "kvb/kvb/dialogs/SelectionDialog.h"
#include "kvb/kvb/dialogs/SelectionRows.h"
#include "kvb/kvb/widgets/UnitList.h"
#include "kvb/src/Ai/Control.h"
#include "tests/kvb/kvb/DialogWatcher.h"
#include "tests/kvb/kvb/MainWindowFixture.h"
#include "tests/kvb/kvb/ScreenPicture.h"

namespace {

// Ticks of the watcher (10 ms each) to let a dialog or a click be painted.
constexpr int kSettleTicks = 25;

void ClickAt(wxPoint screenPoint) {
  wxUIActionSimulator pointer;
  pointer.MouseMove(screenPoint);
  pointer.MouseClick();
}

void ClickControl(wxWindow& dialog, int id) {
  wxWindow* control = dialog.FindWindow(id);
  ASSERT_NE(control, nullptr) << "control " << id;
  ClickAt(control->GetScreenRect().GetLeftTop() + wxPoint(control->GetSize().x / 2, control->GetSize().y / 2));
}

DirectionSet SetOf(std::initializer_list<HexDirection> directions) {
  DirectionSet set;
  for (const HexDirection direction : directions) set.Add(direction);
  return set;
}

class DirectionDialogsTest : public MainWindowFixture {
protected:
  // A hex of the demo with at least the units asked for.
  HexCoor HexWithUnits(int count) {
    const Control& game = frame_->Game();
    for (int x = 0; x < game.grid.Width(); ++x) {
      for (int y = 0; y < game.grid.Height(); ++y) {
        if (game.unitStacks.At(x, y).Count() >= count) return {x, y};
      }
    }
    return {};
  }
};

// With two directions allowed nothing is chosen for the player; a click on an allowed
// button chooses it, and OK returns it.
TEST_F(DirectionDialogsTest, TheDirectionDialogReturnsTheCheckedAllowedDirection) {
  Open("Veldmark.scn");
  MiningDialog dialog("MiningDialog", frame_, SetOf({HexDirection::Up, HexDirection::Down}), "Breastworks Dialog");
  std::vector<bool> enabled;
  std::vector<bool> checkedAtFirst;
  HexDirection afterClick;
  DialogWatcher<MiningDialog> watcher([&](MiningDialog& shown, int tick) {
    if (tick == kSettleTicks) {
      for (int index = 0; index < DirectionButtons::kCount; ++index) {
        enabled.push_back(shown.Button(index)->IsEnabled());
        checkedAtFirst.push_back(shown.Button(index)->GetValue());
      }
      SaveScreenPicture(shown, "direction-dialog-breastworks-open");
      ClickControl(shown, MiningDialog::kFirstDirectionButton + 3);
    }
    if (tick == 2 * kSettleTicks) {
      afterClick = shown.Direction();
      SaveScreenPicture(shown, "direction-dialog-breastworks-down");
      ClickControl(shown, wxID_OK);
    }
    return tick > 2 * kSettleTicks;
  });
  const int result = dialog.ShowModal();
  ASSERT_FALSE(watcher.forced) << "OK did not close the dialog";
  EXPECT_EQ(dialog.GetTitle(), "Breastworks Dialog");
  EXPECT_EQ(enabled, (std::vector<bool>{true, false, false, true, false, false}));
  EXPECT_EQ(checkedAtFirst, std::vector<bool>(6, false));
  EXPECT_EQ(afterClick, HexDirection::Down);
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(dialog.Direction(), HexDirection::Down);
}

// The only allowed direction opens checked; OK without a choice among several gives None.
TEST_F(DirectionDialogsTest, TheDirectionDialogsStartingChoice) {
  Open("Veldmark.scn");
  struct Case {
    const char* title;
    DirectionSet allowed;
    HexDirection expected;
  };
  const Case cases[] = {{"Ladders Dialog", SetOf({HexDirection::UpLeft}), HexDirection::UpLeft},
                        {"Mining Dialog", SetOf({HexDirection::UpRight, HexDirection::DownRight}), HexDirection::None},
                        {"", SetOf({}), HexDirection::None}};
  for (const Case& row : cases) {
    SCOPED_TRACE(row.title);
    MiningDialog dialog("MiningDialog", frame_, row.allowed, row.title);
    DialogWatcher<MiningDialog> watcher([&](MiningDialog& shown, int tick) {
      if (tick < kSettleTicks) return false;
      SaveScreenPicture(shown, std::string("direction-dialog-") + (*row.title ? row.title : "untitled"));
      ClickControl(shown, wxID_OK);
      return true;
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    ASSERT_FALSE(watcher.forced);
    EXPECT_EQ(dialog.Direction(), row.expected);
    EXPECT_EQ(dialog.GetTitle(), *row.title ? row.title : "Direction Dialog");
  }
}

// A unit facing Up: "Left Flank" gives Up-Left, "Right Flank" Down-Right; Cancel gives
// no choice.
TEST_F(DirectionDialogsTest, TheFlankDialogTurnsTheFacingTowardTheChosenFlank) {
  Open("Veldmark.scn");
  struct Case {
    int button;
    int result;
    HexDirection direction;
  };
  const Case cases[] = {{FlankDialog::kLeftFlankButton, wxID_OK, HexDirection::UpLeft},
                        {FlankDialog::kRightFlankButton, wxID_OK, HexDirection::DownRight},
                        {wxID_CANCEL, wxID_CANCEL, HexDirection::Up}};
  for (const Case& row : cases) {
    SCOPED_TRACE(row.button);
    FlankDialog dialog("FlankDialog", frame_, HexDirection::Up);
    DialogWatcher<FlankDialog> watcher([&](FlankDialog& shown, int tick) {
      if (tick < kSettleTicks) return false;
      if (row.button == FlankDialog::kLeftFlankButton) SaveScreenPicture(shown, "flank-dialog");
      ClickControl(shown, row.button);
      return true;
    });
    EXPECT_EQ(dialog.ShowModal(), row.result);
    ASSERT_FALSE(watcher.forced);
    EXPECT_EQ(dialog.Direction(), row.direction);
    EXPECT_EQ(dialog.GetTitle(), "Flank Dialog");
  }
}

// The dialog lists the hex's units in stack order with the preselected rows selected; rows
// past the stack are not kept. A click with Ctrl adds a row; OK takes the selection.
TEST_F(DirectionDialogsTest, TheSelectionDialogListsTheHexsUnitsAndReturnsTheChosenRows) {
  Open("Veldmark.scn");
  const HexCoor hex = HexWithUnits(2);
  ASSERT_NE(hex, HexCoor());
  const int units = frame_->Game().unitStacks.At(hex.x, hex.y).Count();
  SelectionDialog dialog("SelectionDialog", frame_, frame_->Game());
  const std::vector<int> preselected{1, units, units + 40, 1};
  dialog.SetHex(preselected, hex);
  EXPECT_EQ(dialog.Selection(), (std::vector<int>{1}));

  std::vector<std::string> texts;
  std::vector<int> selectedAtFirst;
  DialogWatcher<SelectionDialog> watcher([&](SelectionDialog& shown, int tick) {
    UnitList& list = shown.List();
    if (tick == kSettleTicks) {
      for (int row = 0; row < list.RowCount(); ++row) texts.push_back(list.RowText(row));
      selectedAtFirst = list.SelectedRows();
      SaveScreenPicture(shown, "selection-dialog-open");
      // Ctrl adds the row to the selection.
      wxUIActionSimulator pointer;
      pointer.MouseMove(list.ClientToScreen(wxPoint(list.GetClientSize().x / 2, list.RowHeight() / 2)));
      pointer.KeyDown(WXK_CONTROL);
      pointer.MouseClick();
      pointer.KeyUp(WXK_CONTROL);
    }
    if (tick == 2 * kSettleTicks) {
      SaveScreenPicture(shown, "selection-dialog-two-selected");
      ClickControl(shown, wxID_OK);
    }
    return tick > 2 * kSettleTicks;
  });
  EXPECT_EQ(dialog.ShowModal(), wxID_OK);
  ASSERT_FALSE(watcher.forced);
  EXPECT_EQ(texts, SelectionRowTexts(frame_->Game(), hex));
  EXPECT_EQ(static_cast<int>(texts.size()), units);
  EXPECT_EQ(selectedAtFirst, (std::vector<int>{1}));
  EXPECT_EQ(dialog.Selection(), (std::vector<int>{0, 1}));
}

TEST_F(DirectionDialogsTest, ADoubleClickOnARowEndsTheSelectionDialogWithIt) {
  Open("Veldmark.scn");
  const HexCoor hex = HexWithUnits(2);
  SelectionDialog dialog("SelectionDialog", frame_, frame_->Game());
  dialog.SetHex({}, hex);
  DialogWatcher<SelectionDialog> watcher([&](SelectionDialog& shown, int tick) {
    if (tick < kSettleTicks) return false;
    UnitList& list = shown.List();
    wxUIActionSimulator pointer;
    pointer.MouseMove(list.ClientToScreen(wxPoint(list.GetClientSize().x / 2, list.RowHeight() * 3 / 2)));
    pointer.MouseDblClick();
    return true;
  });
  EXPECT_EQ(dialog.ShowModal(), wxID_OK);
  ASSERT_FALSE(watcher.forced);
  EXPECT_EQ(dialog.Selection(), (std::vector<int>{1}));
}

}  // namespace
