/*
 * Opens report windows from the main window and checks what they show, what closes them and when
 * none may appear. The tests of the frame's own reports set up a watcher first, since its callback
 * has to act while the show call is still waiting for the window to close. The callback spaces its
 * steps by the tick it is given and returns false to be called again; what it recorded is compared
 * after the show call returns. The last two tests build a modeless ReportDialog themselves and can
 * therefore look at it directly.
 */
#include "kvb/kvb/reports/ReportDialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <wx/button.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/ItemNames.h"
#include "tests/kvb/kvb/DialogWatcher.h"
#include "tests/kvb/kvb/MainWindowFixture.h"
#include "tests/kvb/kvb/ScreenPicture.h"

namespace {

// Walks the toolkit's list of top-level windows, so a report counts whoever opened it; one that
// exists but is hidden does not count.
int ShownReports() {
  int count = 0;
  for (wxWindow* window : wxTopLevelWindows) {
    auto* report = dynamic_cast<ReportDialog*>(window);
    // The cast gives null for other kinds of window, and the && then adds 0 without touching the
    // pointer; a shown report adds 1.
    count += report && report->IsShown();
  }
  return count;
}

using ReportWatcher = DialogWatcher<ReportDialog>;

// Presses the button as the toolkit does when it is clicked, at once.
void Press(wxButton& button) {
  // ProcessEvent runs the handlers before it returns, so a caller can read the button's new label
  // in its next statement. No pointer or screen position is involved.
  wxCommandEvent click(wxEVT_BUTTON, button.GetId());
  click.SetEventObject(&button);
  button.GetEventHandler()->ProcessEvent(click);
}

// Clicks the button through the display.
class ReportDialogTest : public MainWindowFixture {
protected:
  void SetUp() override {
    Open("Veldmark.scn");
    frame_->Game().onMapResults = false;  // results in report windows, not on the map
  }
};

// What the watcher saw of a report.
struct Seen {
  wxString title;
  wxString text;
  std::vector<wxString> buttonLabels;
};

TEST_F(ReportDialogTest, AnAutoClosingReportClosesByItselfAndReadsStopMeanwhile) {
  // The settings have to be pushed before the report is shown; 400 is the interval in milliseconds
  // after which it closes.
  frame_->PushReportSettings(frame_, true, 400);
  Seen seen;
  ReportWatcher watcher([&](ReportDialog& report, int) {
    seen.title = report.GetTitle();
    seen.text = dynamic_cast<wxTextCtrl*>(report.FindWindow(ReportDialog::kTextId))->GetValue();
    seen.buttonLabels.push_back(report.OkButton()->GetLabel());
    return true;
  });
  frame_->ShowReport("Volley at 300 paces\nNo effect\n", "Fire Results", 5, 5);
  EXPECT_FALSE(watcher.forced) << "the report did not close by itself";
  ASSERT_TRUE(watcher.Saw());
  EXPECT_EQ(seen.title, "Fire Results");
  // The final line feed is dropped, while the one between the two lines stays.
  EXPECT_EQ(seen.text, "Volley at 300 paces\nNo effect");
  EXPECT_EQ(seen.buttonLabels, std::vector<wxString>{"Stop"});
  frame_->PopReportSettings();
  // The pop brings back both the switched-off auto-close and the interval of 1500 that the push
  // replaced.
  EXPECT_FALSE(frame_->CurrentReportSettings().AutoClose());
  EXPECT_EQ(frame_->CurrentReportSettings().Interval(), 1500);
}

// Enter and Escape typed on the keyboard close a report, a result report and a command
// report alike, as its OK button does.
TEST_F(ReportDialogTest, EnterAndEscapeTypedOnTheKeyboardCloseTheReport) {
  // Holding the show calls as functions lets both keys be tried on both kinds of report, four
  // windows in all.
  const std::pair<const char*, std::function<void()>> reports[] = {
      {"result report", [this] { frame_->ShowReport("Volley at 300 paces\nNo effect\n", "Fire Results", 5, 5); }},
      {"command report", [this] { frame_->ShowCommandReport("Brigade Ostrander is out of command\n", 0); }},
  };
  for (const auto& [name, show] : reports) {
    for (const int key : {WXK_RETURN, WXK_ESCAPE}) {
      bool typed = false;
      ReportWatcher watcher([&](ReportDialog&, int tick) {
        // Waits 20 ticks before typing, and the flag keeps later ticks from typing again. The
        // callback returns false throughout, so the key itself has to end the report.
        if (tick >= 20 && !typed) {
          typed = true;
          TypeKey(key);
        }
        return false;
      });
      show();
      EXPECT_TRUE(typed) << name;
      EXPECT_FALSE(watcher.forced) << name << ": the key " << key << " did not close it";
    }
  }
}

// After "Stop" the report outlasts its interval three times over and waits for OK.
TEST_F(ReportDialogTest, StopHoldsTheReportOpenUntilOK) {
  constexpr int kInterval = 300;
  frame_->PushReportSettings(frame_, true, kInterval);
  Seen seen;
  bool heldAfterInterval = false;
  int stoppedAt = 0;
  ReportWatcher watcher([&](ReportDialog& report, int tick) {
    wxButton& button = *report.OkButton();
    // Stop is pressed on the first tick, ahead of the 300 ms interval. Reading the label on both
    // sides of the press records the change from "Stop" to "OK".
    if (tick == 0) {
      seen.buttonLabels.push_back(button.GetLabel());
      Press(button);
      seen.buttonLabels.push_back(button.GetLabel());
      stoppedAt = tick;
      return false;
    }
    // With an interval of 300 this waits 3 * 300 / 10 = 90 ticks, thus at least 900 ms.
    if (tick < stoppedAt + 3 * kInterval / 10) return false;  // ticks are 10 ms at the least
    heldAfterInterval = report.IsShown();
    SaveScreenPicture(report, "report-held-by-stop");
    Click(*report.OkButton());
    return true;
  });
  frame_->ShowReport("Charge repulsed\nThe Blue Lancers fall back\n", "Melee Results", 5, 5);
  EXPECT_FALSE(watcher.forced) << "OK did not close the held report";
  EXPECT_EQ(seen.buttonLabels, (std::vector<wxString>{"Stop", "OK"}));
  EXPECT_TRUE(heldAfterInterval) << "the report closed by itself after Stop";
  frame_->PopReportSettings();
}

// Two separate conditions suppress the report: an interval of zero, and results shown on the map.
// The interval is restored in between, so the second call is stopped by the map flag alone.
TEST_F(ReportDialogTest, NoReportWindowWithIntervalZeroOrWithResultsOnTheMap) {
  ReportWatcher watcher([](ReportDialog&, int) { return true; });
  EXPECT_EQ(frame_->SetReportInterval(0), 0);
  frame_->ShowReport("Unit eliminated\n", "Fire Results", 5, 5);
  frame_->RestoreReportInterval();
  EXPECT_EQ(frame_->CurrentReportSettings().Interval(), 1500);
  frame_->Game().onMapResults = true;
  frame_->ShowReport("Unit eliminated\n", "Fire Results", 5, 5);
  // Gives a window that might still be on its way the chance to open before its absence is
  // checked.
  PumpMessages();
  EXPECT_FALSE(watcher.Saw());
}

TEST_F(ReportDialogTest, ACommandReportArrivingWhileOneIsOpenIsDropped) {
  std::vector<wxString> titles;
  int openWhileSecondArrived = 0;
  ReportWatcher watcher([&](ReportDialog& report, int tick) {
    if (tick == 0) {
      titles.push_back(report.GetTitle());
      // Called from inside the callback, while the first report is still open. A second window
      // would raise the count to 2 and add another title.
      frame_->ShowCommandReport("Second report\n", 1);
      openWhileSecondArrived = ShownReports();
      return false;
    }
    if (tick < 20) return false;  // let it paint for the picture
    SaveScreenPicture(report, "command-report");
    Click(*report.OkButton());
    return true;
  });
  frame_->ShowCommandReport("Brigade Ostrander is out of command\nReinforcements due at 10:00 AM\n", 0);
  EXPECT_FALSE(watcher.forced);
  EXPECT_EQ(titles, std::vector<wxString>{wxString(SideName(0)) + " Command Report"});
  EXPECT_EQ(openWhileSecondArrived, 1);

  ContinuousMode = true;
  // A second watcher is needed because the first has already seen a report.
  ReportWatcher none([](ReportDialog&, int) { return true; });
  frame_->ShowCommandReport("In continuous mode\n", 0);
  PumpMessages();
  EXPECT_FALSE(none.Saw()) << "continuous mode shows no command report";
}

// A modeless report shows each text as soon as it is given.
TEST_F(ReportDialogTest, AModelessReportShowsItsTextAtOnce) {
  // The false makes the report modeless, so SetText returns with the window open and the test can
  // read it at once.
  ReportDialog report(false);
  ASSERT_TRUE(report.Create("ReportOKCancelDialog", frame_));
  report.SetText("Phase report\nAll quiet\n", "Phase Report");
  EXPECT_TRUE(report.IsShown());
  EXPECT_EQ(report.GetTitle(), "Phase Report");
  EXPECT_EQ(dynamic_cast<wxTextCtrl*>(report.FindWindow(ReportDialog::kTextId))->GetValue(), "Phase report\nAll quiet");
  EXPECT_NE(report.FindWindow(wxID_CANCEL), nullptr);
  report.SetText("Second text", "");
  EXPECT_EQ(dynamic_cast<wxTextCtrl*>(report.FindWindow(ReportDialog::kTextId))->GetValue(), "Second text");
  EXPECT_EQ(report.GetTitle(), "Phase Report") << "an empty title keeps the window's";
  report.Hide();
}

// A text given before the modeless window is made waits for its first showing.
TEST_F(ReportDialogTest, AModelessReportGivenItsTextBeforeItsWindowShowsItWhenOpened) {
  ReportDialog report(false);
  // There is no window yet to take the text or title, so the dialog has to keep both until Create
  // and Show have run.
  report.SetText("Early text\n", "Early Report");
  ASSERT_TRUE(report.Create("ReportOKDialog", frame_));
  report.Show();
  EXPECT_EQ(report.GetTitle(), "Early Report");
  EXPECT_EQ(dynamic_cast<wxTextCtrl*>(report.FindWindow(ReportDialog::kTextId))->GetValue(), "Early text");
  report.Hide();
}

}  // namespace
