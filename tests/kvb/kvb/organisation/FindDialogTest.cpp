/*
 * Runs the Find dialog from the main window's Find command and checks where it leaves the map, the
 * panel and the messages. The tests open the scenario first, then set up a watcher, and send
 * kCmdFind last, so the callback is in place before the dialog appears. The callback acts on the
 * dialog tick by tick, returning false while it has more to do and true after its last input. What
 * it reads from the dialog goes into locals of the test, which are checked once the command has
 * returned.
 */
#include "kvb/kvb/organisation/FindDialog.h"

#include <gtest/gtest.h>

#include <vector>

#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "kvb/kvb/menus/CommandIds.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "tests/kvb/kvb/DialogWatcher.h"
#include "tests/kvb/kvb/MainWindowFixture.h"
#include "tests/kvb/kvb/ScreenPicture.h"

namespace {

using FindWatcher = DialogWatcher<FindDialog>;
using FindDialogTest = MainWindowFixture;

// The event goes straight to the dialog's handlers, without pointer or focus, and they have run
// when this returns; a Search press is therefore finished before an OK press that follows it.
void Press(FindDialog& dialog, int buttonId) {
  wxCommandEvent press(wxEVT_BUTTON, buttonId);
  dialog.ProcessWindowEvent(press);
}

std::vector<wxString> Rows(const wxListBox& list) {
  std::vector<wxString> rows;
  for (unsigned row = 0; row < list.GetCount(); ++row) rows.push_back(list.GetString(row));
  return rows;
}

// The player types "spearmen" and Enter, which lists the three spearmen with the first
// picked; Down twice picks the Marcher Spearmen, at (30, 19) by the Wend crossing, and Enter
// ends the dialog: the map goes there with that unit selected in the panel.
TEST_F(FindDialogTest, TypingASearchAndPickingARowJumpsToThatUnit) {
  Open("Veldmark.scn");
  MapView& view = frame_->View();
  const int scrolledX = view.ScrollOffsetX();
  std::vector<wxString> listed;
  wxString afterSearch;
  wxString afterPick;
  // Kept outside the callback so that it lasts from tick to tick. Simulated keys take effect only
  // once the event loop runs again, so each tick sends one batch and a later tick checks the
  // result.
  int step = 0;
  FindWatcher watcher([&](FindDialog& dialog, int tick) {
    wxUIActionSimulator keys;
    if (tick < 10) return false;
    switch (step) {
      case 0:
        dialog.Raise();
        dialog.SearchBox().SetFocus();
        keys.Text("spearmen");
        keys.Char(WXK_RETURN);
        ++step;
        return false;
      case 1:
        // An empty list means the Enter has not been handled yet; step stays 1 and the next tick
        // looks again.
        if (dialog.ResultsList().GetCount() == 0) return false;
        listed = Rows(dialog.ResultsList());
        afterSearch = dialog.SearchBox().GetValue();
        SaveScreenPicture(dialog, "find-dialog-search-results");
        dialog.ResultsList().SetFocus();
        // The search leaves row 0 picked, so two Downs go from 0 through 1 to 2.
        keys.Char(WXK_DOWN);
        keys.Char(WXK_DOWN);
        ++step;
        return false;
      case 2:
        // Enter sent before row 2 is picked could end the dialog on an earlier spearmen unit.
        if (dialog.ResultsList().GetSelection() != 2) return false;
        afterPick = dialog.SearchBox().GetValue();
        keys.Char(WXK_RETURN);
        ++step;
        return true;
      default: return true;
    }
  });
  SendCommand(kCmdFind);
  ASSERT_FALSE(watcher.forced) << "the dialog did not end with OK (step " << step << ")";
  EXPECT_EQ(listed, (std::vector<wxString>{"Ferrow Spearmen", "Caldmoor Spearmen", "Marcher Spearmen"}));
  EXPECT_EQ(afterSearch, "Ferrow Spearmen") << "the first result is picked at once";
  EXPECT_EQ(afterPick, "Marcher Spearmen");
  EXPECT_EQ(view.CurrentHex(), HexCoor(30, 19));
  EXPECT_EQ(PanelHex(), HexCoor(30, 19));
  EXPECT_EQ(frame_->Panel().SelectedRows(), std::vector<int>{0});
  EXPECT_GT(view.ScrollOffsetX(), scrolledX) << "the view did not scroll to the unit";
  EXPECT_TRUE(messages_.Messages().empty());
  PumpMessages();
  SaveScreenPicture(*frame_, "find-dialog-after-jump");
}

// An organisation found is picked out on the map where it stands; the map stays.
TEST_F(FindDialogTest, FindingADivisionHighlightsItWithoutMovingTheMap) {
  Open("Veldmark.scn");
  MapView& view = frame_->View();
  const HexCoor before = view.CurrentHex();
  FindWatcher watcher([&](FindDialog& dialog, int tick) {
    if (tick < 10) return false;
    dialog.SearchBox().ChangeValue("Crown Horse");
    Press(dialog, FindDialog::kSearchId);
    Press(dialog, wxID_OK);
    return true;
  });
  SendCommand(kCmdFind);
  ASSERT_FALSE(watcher.forced);
  const Item* crownHorse = frame_->Game().orderOfBattle->FindByPath("1.3.2");
  ASSERT_NE(crownHorse, nullptr);
  EXPECT_EQ(view.overlay.HighlightedItem(), crownHorse);
  EXPECT_EQ(view.CurrentHex(), before);
  EXPECT_TRUE(messages_.Messages().empty());
}

// A text that names nothing ends in the player's message, with no highlight left on.
TEST_F(FindDialogTest, ATextThatNamesNothingIsReported) {
  Open("Veldmark.scn");
  MapView& view = frame_->View();
  // Turned on beforehand, as the closing kOverlayNone check would otherwise pass even if a failed
  // find left the overlay alone.
  view.HighlightUnit(frame_->Game().orderOfBattle->FindByPath("1.3.2"), nullptr);
  FindWatcher watcher([&](FindDialog& dialog, int tick) {
    if (tick < 10) return false;
    dialog.SearchBox().ChangeValue("Nobody at all");
    // Search is not pressed first, so OK has to deal with the typed text while no results are
    // listed.
    Press(dialog, wxID_OK);
    return true;
  });
  SendCommand(kCmdFind);
  ASSERT_FALSE(watcher.forced);
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].text, "Unable to find string in order-of-battle");
  EXPECT_EQ(messages_.Messages()[0].caption, "Find Error");
  EXPECT_EQ(view.overlay.Mode(), kOverlayNone);
}

}  // namespace
