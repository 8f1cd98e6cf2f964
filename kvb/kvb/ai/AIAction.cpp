/*
 * Drives the computer opponent's steps from a modeless window. ShowText puts up a choice or
 * result, and while running it arms a one-shot timer; the timer, the Step button and the speed
 * commands all end in PressStep. That hides the window, gives the frame back and calls the step
 * callback. The callbacks come from SetCallbacks, and Create must have succeeded before the
 * window, its text or its Run button is used.
 */
#include "kvb/kvb/ai/AIAction.h"

#include <wx/button.h>
#include <wx/textctrl.h>

#include "common/addons/HelpManuals.h"
#include "common/xmfc/WxText.h"
#include "kvb/kvb/ai/ScreenCorner.h"
#include "kvb/kvb/reports/ReportText.h"

namespace {

constexpr long kActionStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX;
const wxSize kClientSize(360, 190);
constexpr int kMargin = 8;
constexpr int kButtonWidth = 78;
constexpr int kButtonHeight = 28;

}  // namespace

AIAction::AIAction() : CSmartDialog(1.0f, 1.0f, 0), timer_(this, kStepTimer) {}

AIAction::~AIAction() { timer_.Stop(); }

bool AIAction::Create(wxWindow* frame) {
  if (!wxDialog::Create(frame, wxID_ANY, "A/I Action Dialog", wxDefaultPosition, wxDefaultSize, kActionStyle,
                        FromAnsi("AIDialog"))) {
    return false;
  }
  BuildControls();
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnRun(); }, kRunId);
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        // Drops the pending step so that the game does not move on behind the manual; the running
        // state itself is left alone.
        timer_.Stop();
        OpenHelpPdf("user.pdf", "KV_D_AI_Act");
      },
      kHelpId);
  Bind(
      wxEVT_TIMER, [this](wxTimerEvent&) { PressStep(); }, kStepTimer);
  return true;
}

void AIAction::BuildControls() {
  SetClientSize(kClientSize);
  const int buttonTop = kClientSize.y - kMargin - kButtonHeight;
  edit_ = new wxTextCtrl(this, kTextId, wxEmptyString, wxPoint(kMargin, kMargin),
                         wxSize(kClientSize.x - 2 * kMargin, buttonTop - 2 * kMargin), wxTE_MULTILINE | wxTE_READONLY);
  const std::pair<int, const char*> buttons[] = {
      {wxID_OK, "Step"}, {kRunId, "Run"}, {wxID_CANCEL, "Cancel"}, {kHelpId, "Help"}};
  int x = kMargin;
  for (const auto& [id, label] : buttons) {
    auto* button = new wxButton(this, id, label, wxPoint(x, buttonTop), wxSize(kButtonWidth, kButtonHeight));
    if (id == kRunId) runButton_ = button;
    // The space left over is shared among the three gaps: (360 - 16 - 312) / 3 gives 10, so the
    // buttons start at 8, 96, 184 and 272, and the last ends at 350, inside the right margin.
    x += kButtonWidth + (kClientSize.x - 2 * kMargin - 4 * kButtonWidth) / 3;
  }
  SetDefaultItem(FindWindow(wxID_OK));
}

void AIAction::SetCallbacks(std::function<void()> step, std::function<void()> cancel) {
  step_ = std::move(step);
  cancel_ = std::move(cancel);
}

void AIAction::ForwardKeys(const std::vector<wxAcceleratorEntry>& keys) {
  SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(keys.size()), keys.data()));
  for (const wxAcceleratorEntry& key : keys) {
    // An accelerator pressed here raises its menu event in this window, so the event is posted on
    // to the parent under the same id. It is queued, and the frame handles it after this handler
    // has returned.
    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent& event) { wxPostEvent(GetParent(), wxCommandEvent(wxEVT_MENU, event.GetId())); },
        key.GetCommand());
  }
}

// The window first shows at the screen's bottom right corner.
void AIAction::OnInitDialog() {
  CSmartDialog::OnInitDialog();
  PlaceAtScreenBottomRight(*this);
}

void AIAction::ShowText(const CharString& text) {
  text_ = text;
  edit_->SetValue(FromAnsiLines(ReportWindowText(text.c_str(), kTextCapacity)));
  if (running_) ArmStep();
  // A window that steps by itself at the top speed is not shown; one that waits for the
  // player's Step always is.
  if (speed_ != 0 || !running_) ShowOverFrame();
}

void AIAction::ShowOverFrame() {
  // Show does not block as a modal dialog would, so the frame is disabled by hand; Leave enables
  // it again.
  GetParent()->Disable();
  Enable();
  Show();
  Raise();
  SetFocus();
}

void AIAction::OnRun() {
  if (running_) timer_.Stop();
  SetRunning(!running_);
  // Switching on steps straight away, without waiting for the timer.
  if (running_) PressStep();
}

void AIAction::SetRunning(bool running) {
  running_ = running;
  runButton_->SetLabel(running ? "Pause" : "Run");
  if (!running) timer_.Stop();
}

void AIAction::SetSpeed(int milliseconds, bool onMapResults) {
  speed_ = milliseconds;
  if (onMapResults) {
    paused_ = false;
    // Restarts the timer with the new delay whether or not the window is running.
    ArmStep();
    return;
  }
  if (speed_ == 0) {
    Hide();
    GetParent()->Enable();
  } else {
    ShowOverFrame();
  }
  // Either branch takes one step: OnRun also sets the running state and the button's label, while
  // calling it when already running would pause instead.
  if (running_) {
    PressStep();
  } else {
    OnRun();
  }
}

void AIAction::SetPaused(bool paused) {
  paused_ = paused;
  if (paused) {
    timer_.Stop();
  } else {
    ArmStep();
  }
}

void AIAction::ResetSpeed() {
  paused_ = false;
  speed_ = kDefaultSpeed;
}

void AIAction::PressStep() { OnOK(); }

// Does not call the base handler; the window is just hidden and is used again for the next text.
void AIAction::OnOK() { Leave(step_); }

void AIAction::OnCancel() { Leave(cancel_); }

// The callback comes last because it may lead back to ShowText, which shows the window and arms
// the timer; hiding or stopping afterwards would undo that. An unset callback is skipped.
void AIAction::Leave(const std::function<void()>& callback) {
  Hide();
  GetParent()->Enable();
  timer_.Stop();
  if (callback) callback();
}

// One shot per step, so the next delay begins only when something arms the timer again. Speed 0
// becomes 1 ms, which still lets the event loop run between steps.
void AIAction::ArmStep() { timer_.StartOnce(speed_ > 0 ? speed_ : 1); }
