/*
 * Checks where a dialog opens, how its controls follow a resize, and when its place and size are
 * written to the settings. Tests put values into a settings store held in memory, open a
 * PlacedDialog over a parent of known size, and read the store back. The store is shared by the
 * whole program, so it has to be installed before a dialog is made and removed at the end. The
 * last test uses a real file and a second process instead.
 */
#include "common/xmfc/CSmartDialog.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <functional>

#include <wx/app.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include "common/addons/GameSettings.h"
#include "common/platform/ProgramStarter.h"
#include "common/platform/SettingsStore.h"
#include "common/xmfc/MessagePump.h"
#include "tests/common/xmfc/PlacedDialog.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WxPrinting.h"

namespace {

wxRect WorkArea() {
  return wxDisplay(0u).GetClientArea();
}

// Runs the actions one after another inside the dialog's modal loop, each a little after
// the one before, so that the window can settle in between.
void RunModal(CSmartDialog& dialog, const std::vector<std::function<void()>>& actions, int spacingMilliseconds = 50) {
  // ShowModal blocks, so the steps are driven by a timer that is started before it. One of the
  // actions has to end the modal loop, or ShowModal does not return. Ticks after the last action
  // do nothing.
  wxTimer timer;
  std::size_t next = 0;
  timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    // The index moves on before the action runs, so an action that handles events itself cannot be
    // started a second time by a later tick.
    if (next < actions.size()) actions[next++]();
  });
  timer.Start(spacingMilliseconds);
  dialog.ShowModal();
  timer.Stop();
}

class CSmartDialogTest : public ::testing::Test {
protected:
  // The client area is fixed at 800 x 600 because the first-run test computes the expected
  // position from those numbers. The pump lets the frame settle before a dialog measures it.
  CSmartDialogTest() : parent_(new wxFrame(nullptr, wxID_ANY, "Parent", wxPoint(100, 80))) {
    UseGameSettings(MakeMemorySettingsStore());
    parent_->SetClientSize(800, 600);
    parent_->Show();
    PumpMessages();
  }
  ~CSmartDialogTest() override {
    parent_->Destroy();
    UseGameSettings(nullptr);
  }

  // The store holds unsigned 32-bit values, so negative coordinates travel as their two's
  // complement: Store writes -3000 as 4294964296, and the cast here turns it back into -3000. A
  // missing key reads as 0.
  static int Saved(const char* key) {
    return static_cast<std::int32_t>(ReadRegistryDword(CSmartDialog::kSection, std::string("TESTDIALOG_") + key, 0));
  }
  static void Store(const char* key, int value) {
    WriteRegistryDword(CSmartDialog::kSection, std::string("TESTDIALOG_") + key, static_cast<std::uint32_t>(value));
  }

  wxFrame* parent_;
};

TEST_F(CSmartDialogTest, FirstRunOpensAtItsFractionsOfTheParent) {
  PlacedDialog dialog(parent_);
  dialog.Show();
  const wxSize size = dialog.GetSize();
  const wxPoint client = parent_->ClientToScreen(wxPoint(0, 0));
  // The free space is split 0.75 across and 0.25 down, and the fraction of a pixel is cut off. A
  // 400 x 300 dialog would open 300 pixels right of and 75 below the parent's client corner.
  EXPECT_EQ(dialog.GetPosition(),
            client + wxPoint(static_cast<int>((800 - size.x) * 0.75f), static_cast<int>((600 - size.y) * 0.25f)));
  EXPECT_EQ(dialog.PlacedPosition(), dialog.GetPosition());
  EXPECT_EQ(dialog.InitialSize(), size);
  EXPECT_FALSE(GameSettings().HasSection(CSmartDialog::kSection));  // showing saves nothing
}

TEST_F(CSmartDialogTest, SavedPlaceOffTheScreenComesBackInsideTheWorkArea) {
  Store("POS_SAVED", 1);
  Store("POS_X", -3000);
  Store("POS_Y", 5000);
  PlacedDialog dialog(parent_);
  dialog.Show();
  const wxRect work = WorkArea();
  // GetBottom is the last row inside the rectangle, so 1 is added to get the edge. With a work
  // area of rows 0 to 999 and a dialog 200 high, the top is 999 + 1 - 200 = 800.
  EXPECT_EQ(dialog.GetPosition(), wxPoint(work.x, work.GetBottom() + 1 - dialog.GetSize().y));
}

TEST_F(CSmartDialogTest, ResizableDialogLargerThanTheWorkAreaShrinksButNotBelowItsFirstSize) {
  Store("SIZE_SAVED", 1);
  Store("SIZE_X", 5000);
  Store("SIZE_Y", 40);  // smaller than the dialog ever was
  PlacedDialog dialog(parent_);
  dialog.Show();
  const wxRect work = WorkArea();
  // The two directions hit different limits: the width 5000 is cut to the work area, while the
  // height 40 is raised to the first size. The vertical position is taken from the dialog itself
  // and so is not checked here.
  EXPECT_EQ(dialog.GetRect(), wxRect(work.x, dialog.GetPosition().y, work.width, dialog.InitialSize().y));
}

TEST_F(CSmartDialogTest, ControlsFollowTheResizedDialog) {
  PlacedDialog dialog(parent_);
  dialog.Show();
  const wxRect list = dialog.FindWindow(PlacedDialog::kListId)->GetRect();
  const wxRect ok = dialog.FindWindow(wxID_OK)->GetRect();
  dialog.SetSize(dialog.GetSize() + wxSize(100, 50));
  // The resize may reach the dialog as an event, so it is handled before the controls are
  // measured.
  PumpMessages();
  EXPECT_EQ(dialog.FindWindow(PlacedDialog::kListId)->GetRect(), wxRect(list.GetPosition(), list.GetSize() + wxSize(100, 50)));
  EXPECT_EQ(dialog.FindWindow(wxID_OK)->GetRect(), wxRect(ok.GetPosition() + wxPoint(100, 50), ok.GetSize()));
}

TEST_F(CSmartDialogTest, ModalDialogSavesWhenMovedOrClosedFromItsTitleBarButNotOnOk) {
  const wxPoint moved(420, 330);
  {
    PlacedDialog dialog(parent_);
    // The move and the OK happen in the same timer tick, which leaves the move no time to settle,
    // so nothing may be saved.
    RunModal(dialog, {[&] {
               dialog.SetPosition(moved);
               wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
               dialog.ProcessWindowEvent(ok);
             }});
  }
  EXPECT_FALSE(GameSettings().HasSection(CSmartDialog::kSection));

  {
    PlacedDialog dialog(parent_);
    // Ten empty steps of 50 ms separate the move from the end, about 550 ms in all. The dialog
    // then ends with the OK code, so the saved place must come from the move.
    RunModal(dialog, {[&] { dialog.SetPosition(moved); }, [] {}, [] {}, [] {}, [] {}, [] {}, [] {}, [] {}, [] {},
                      [] {}, [] {}, [&] { dialog.EndModal(wxID_OK); }});  // rests longer than the settle time
  }
  EXPECT_EQ(Saved("POS_SAVED"), 1);
  EXPECT_EQ(wxPoint(Saved("POS_X"), Saved("POS_Y")), moved);

  // A fresh store keeps the values saved by the run above from satisfying the last check.
  UseGameSettings(MakeMemorySettingsStore());
  {
    PlacedDialog dialog(parent_);
    // Here the dialog closes without waiting for the move to settle, so closing must itself save
    // the new place.
    RunModal(dialog, {[&] {
               dialog.SetPosition(moved + wxPoint(5, 5));
               dialog.Close();
             }});
  }
  EXPECT_EQ(wxPoint(Saved("POS_X"), Saved("POS_Y")), moved + wxPoint(5, 5));
}

TEST_F(CSmartDialogTest, ModelessDialogSavesOnOkAndWhenDestroyedWhileVisible) {
  struct Case {
    const char* name;
    std::function<void(PlacedDialog&)> end;
    bool saves;
  };
  const Case cases[] = {
      {"ok", [](PlacedDialog& dialog) {
         wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
         dialog.ProcessWindowEvent(ok);
         dialog.Destroy();
       }, true},
      {"destroyed while visible", [](PlacedDialog& dialog) { dialog.Destroy(); }, true},
      {"hidden, then destroyed", [](PlacedDialog& dialog) {
         dialog.Hide();
         dialog.Destroy();
       }, false},
  };
  for (const Case& c : cases) {
    UseGameSettings(MakeMemorySettingsStore());
    // Created with new because Destroy deletes the window.
    auto* dialog = new PlacedDialog(parent_);
    dialog->Show();
    dialog->SetSize(wxRect(300, 200, 420, 310));
    c.end(*dialog);
    // The test pumps no messages between Destroy and this check, so the saving must be finished by
    // the time Destroy returns.
    EXPECT_EQ(GameSettings().HasSection(CSmartDialog::kSection), c.saves) << c.name;
    if (c.saves) {
      EXPECT_EQ(wxRect(Saved("POS_X"), Saved("POS_Y"), Saved("SIZE_X"), Saved("SIZE_Y")), wxRect(300, 200, 420, 310))
          << c.name;
    }
  }
}

TEST_F(CSmartDialogTest, ClearingForgetsEveryDialog) {
  for (const char* name : {"TESTDIALOG", "ORDERDIALOG"}) {
    auto* dialog = new PlacedDialog(parent_, name);
    dialog->Show();
    dialog->Destroy();
  }
  // Makes sure there was something to clear, under a second dialog name as well.
  ASSERT_NE(ReadRegistryDword(CSmartDialog::kSection, "ORDERDIALOG_POS_SAVED", 0), 0u);
  EXPECT_TRUE(ClearDialogPreferences());
  EXPECT_FALSE(GameSettings().HasSection(CSmartDialog::kSection));

  PlacedDialog dialog(parent_);
  dialog.Show();
  EXPECT_EQ(dialog.GetPosition(), dialog.PlacedPosition());
}

TEST(CSmartDialogProcessTest, ReopensAtItsRememberedPlaceInANewProcess) {
  TempFolder folder;
  const std::string settings = (folder / "fwn1.json").string();
  const std::optional<pid_t> saver = SpawnProgram({FWN_PLACEMENT_SAVER, settings, "520", "240", "460", "330"});
  ASSERT_TRUE(saver);
  int status = 0;
  // The helper must have ended before its settings file is opened here, or the file could still be
  // incomplete.
  ASSERT_EQ(::waitpid(*saver, &status, 0), *saver);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

  UseGameSettings(OpenJsonSettingsFile(settings, [](const std::string& problem) { ADD_FAILURE() << problem; }));
  auto* dialog = new PlacedDialog(nullptr);
  dialog->Show();
  EXPECT_EQ(dialog->GetRect(), wxRect(520, 240, 460, 330));
  EXPECT_FALSE(SaveScreenshot(*dialog, "dialog-remembered").empty());
  dialog->Hide();
  dialog->Destroy();
  // Lets go of the file's store before the temporary folder is removed at the end of the test.
  UseGameSettings(nullptr);
}

}  // namespace
