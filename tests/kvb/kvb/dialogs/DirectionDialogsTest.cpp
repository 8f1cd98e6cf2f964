// The flank, direction and selection dialogs over the Veldmark demo's main window, worked
// with the pointer as a player works them, alone and opened by their commands' keys, and
// pictured with the test results.
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>

#include "kvb/kvb/dialogs/FlankDialog.h"
#include "kvb/kvb/dialogs/MiningDialog.h"
#include "kvb/kvb/dialogs/SelectionDialog.h"
#include "kvb/kvb/dialogs/SelectionRows.h"
#include "kvb/kvb/widgets/UnitList.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/Units/state/UnitState.h"
#include "tests/kvb/kvb/DialogWatcher.h"
#include "tests/kvb/kvb/MainWindowFixture.h"
#include "tests/kvb/kvb/ScreenPicture.h"
#include "tests/kvb/kvb/widgets/IconListChecks.h"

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

// A click with Ctrl adds the list's first row to the selection.
void AddFirstRow(const UnitList& list) {
  wxUIActionSimulator pointer;
  pointer.MouseMove(list.ClientToScreen(wxPoint(list.GetClientSize().x / 2, list.RowHeight() / 2)));
  pointer.KeyDown(WXK_CONTROL);
  pointer.MouseClick();
  pointer.KeyUp(WXK_CONTROL);
}

DirectionSet SetOf(std::initializer_list<HexDirection> directions) {
  DirectionSet set;
  for (const HexDirection direction : directions) set.Add(direction);
  return set;
}

// The brigade commander Wenlock and the men-at-arms of the demo stand at (17, 16).
constexpr HexCoor kBrigadeHex{17, 16};
constexpr int kMenAtArmsRow = 1;

class DirectionDialogsTest : public MainWindowFixture {
protected:
  // The demo in its Movement phase with the brigade's hex current and the rows selected.
  void OpenBrigade(const std::vector<int>& rows) {
    Open("Veldmark.scn");
    frame_->Game().turnState.phase = kMovementPhase;
    frame_->SetCurrentHex(kBrigadeHex.x, kBrigadeHex.y);
    frame_->Panel().SetHexSelect(kBrigadeHex.x, kBrigadeHex.y, rows);
  }

  MapUnit& MenAtArms() {
    return frame_->Game().unitStacks[kBrigadeHex.x][kBrigadeHex.y].At(kMenAtArmsRow + 1)->value;
  }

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
      EXPECT_TRUE(ShowsWholeRows(list));
      SaveScreenPicture(shown, "selection-dialog-open");
      AddFirstRow(list);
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

// Space opens the dialog on the current hex with the panel's selection; the rows chosen
// there become the selection of the panel and of the map.
TEST_F(DirectionDialogsTest, SpaceOpensTheSelectionDialogAndItsChoiceBecomesThePanelsSelection) {
  OpenBrigade({kMenAtArmsRow});
  std::vector<int> selectedAtFirst;
  HexCoor listed;
  DialogWatcher<SelectionDialog> watcher([&](SelectionDialog& shown, int tick) {
    UnitList& list = shown.List();
    if (tick == kSettleTicks) {
      selectedAtFirst = list.SelectedRows();
      listed = shown.Hex();
      AddFirstRow(list);
    }
    if (tick == 2 * kSettleTicks) {
      SaveScreenPicture(*frame_, "space-selection-dialog");
      ClickControl(shown, wxID_OK);
    }
    return tick > 2 * kSettleTicks;
  });
  PressKey(' ');
  ASSERT_TRUE(PumpUntil([&] { return frame_->Panel().SelectedCount() == 2; })) << "the choice did not reach the panel";
  EXPECT_FALSE(watcher.forced);
  EXPECT_EQ(listed, kBrigadeHex);
  EXPECT_EQ(selectedAtFirst, (std::vector<int>{kMenAtArmsRow}));
  EXPECT_EQ(frame_->Panel().SelectedRows(), (std::vector<int>{0, 1}));
  EXPECT_EQ(frame_->View().Mouse().SelectedCount(), 2) << "the map marks the chosen units";
  EXPECT_EQ(frame_->Game().selectedUnitCount, 2);
  SaveScreenPicture(*frame_, "space-selection-chosen");
}

// Ctrl+E on units in line asks for the flank; the line deploys toward it. The men-at-arms
// are brought above the field battle's 600 men that a three-rank line needs to extend.
TEST_F(DirectionDialogsTest, CtrlEAsksForTheFlankOfTheExtendedLine) {
  OpenBrigade({kMenAtArmsRow});
  MenAtArms().strength = 700;
  ASSERT_FALSE(MenAtArms().Has(kExtendedLine));
  HexDirection facing;
  DialogWatcher<FlankDialog> watcher([&](FlankDialog& shown, int tick) {
    if (tick < kSettleTicks) return false;
    facing = shown.Direction();
    SaveScreenPicture(*frame_, "ctrl-e-flank-dialog");
    ClickControl(shown, FlankDialog::kRightFlankButton);
    return true;
  });
  PressKey('e', wxMOD_CONTROL);
  ASSERT_TRUE(PumpUntil([&] { return watcher.Saw() && !ShownDialog<FlankDialog>(); }))
      << "no flank dialog: " << frame_->GetStatusBar()->GetStatusText(0);
  EXPECT_EQ(facing, MenAtArms().FacingDirection()) << "the dialog starts from the unit's facing";
  EXPECT_TRUE(MenAtArms().Has(kExtendedLine)) << frame_->GetStatusBar()->GetStatusText(0);
}

// Ctrl+M asks toward which of the unit's faced sides the breastworks go; the choice is
// the side the unit builds on.
TEST_F(DirectionDialogsTest, CtrlMAsksForTheSideOfTheBreastworks) {
  OpenBrigade({kMenAtArmsRow});
  wxString title;
  int chosenButton = -1;
  DialogWatcher<MiningDialog> watcher([&](MiningDialog& shown, int tick) {
    if (tick == kSettleTicks) {
      title = shown.GetTitle();
      for (int index = DirectionButtons::kCount - 1; index >= 0 && chosenButton < 0; --index) {
        if (shown.Button(index)->IsEnabled()) chosenButton = index;
      }
      if (chosenButton >= 0) ClickControl(shown, MiningDialog::kFirstDirectionButton + chosenButton);
    }
    if (tick == 2 * kSettleTicks) {
      SaveScreenPicture(*frame_, "ctrl-m-breastworks-dialog");
      ClickControl(shown, wxID_OK);
    }
    return tick > 2 * kSettleTicks;
  });
  PressKey('m', wxMOD_CONTROL);
  ASSERT_TRUE(PumpUntil([&] { return watcher.Saw() && !ShownDialog<MiningDialog>(); }))
      << "no direction dialog: " << frame_->GetStatusBar()->GetStatusText(0);
  EXPECT_EQ(title, "Breastworks Dialog");
  ASSERT_GE(chosenButton, 0) << "no side was offered";
  EXPECT_TRUE(MenAtArms().Has(kBreastworks)) << frame_->GetStatusBar()->GetStatusText(0);
  EXPECT_EQ(MenAtArms().miningDirection, DirectionFromIndex(chosenButton));
}

}  // namespace
