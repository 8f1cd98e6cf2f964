#pragma once

#include <chrono>
#include <functional>
#include <utility>

#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>

// Types the key on the keyboard through the display, as a player does: it reaches the
// window that holds the keyboard, whichever that is.
inline void TypeKey(int key) {
  wxUIActionSimulator keys;
  keys.Char(key);
}

// The first shown top-level window of the dialog class, or null.
template <class Dialog>
Dialog* ShownDialog() {
  for (wxWindow* window : wxTopLevelWindows) {
    auto* dialog = dynamic_cast<Dialog*>(window);
    if (dialog && dialog->IsShown()) return dialog;
  }
  return nullptr;
}

// The shown modal dialog of the class; the modeless windows of the class are passed over.
template <class Dialog>
Dialog* ShownModalDialog() {
  for (wxWindow* window : wxTopLevelWindows) {
    auto* dialog = dynamic_cast<Dialog*>(window);
    if (dialog && dialog->IsShown() && dialog->IsModal()) return dialog;
  }
  return nullptr;
}

// Looks at the open dialog every few milliseconds from inside its own event loop and
// hands it to the step, tick after tick from 0, until the step says it is done. A dialog
// still open after ten seconds is cancelled, so a test that never closes it fails
// instead of hanging.
template <class Dialog>
class DialogWatcher : public wxTimer {
public:
  using Step = std::function<bool(Dialog& dialog, int tick)>;

  explicit DialogWatcher(Step step) : step_(std::move(step)) { Start(10); }
  ~DialogWatcher() override { Stop(); }

  void Notify() override {
    Dialog* dialog = ShownDialog<Dialog>();
    if (!dialog || busy_ || done_) return;
    busy_ = true;
    if (ticks_ == 0) firstSeen_ = std::chrono::steady_clock::now();
    if (std::chrono::steady_clock::now() - firstSeen_ > std::chrono::seconds(60)) {
      forced = true;
      dialog->EndModal(wxID_CANCEL);
    } else {
      done_ = step_(*dialog, ticks_++);
    }
    busy_ = false;
  }

  bool Saw() const { return ticks_ > 0; }
  bool forced = false;

private:
  Step step_;
  int ticks_ = 0;
  bool busy_ = false;
  bool done_ = false;
  std::chrono::steady_clock::time_point firstSeen_;
};

// When an answerer ends a dialog: at the first look, or once the dialog has had a few ticks
// to paint.
enum class AnswerAt { FirstTick, AfterPainting };

// Ends every modal dialog of the class with the code while it lives: for tests whose subject
// is not the dialog. The look sees each dialog first, with its number from 0. Stop it to
// handle the dialogs another way.
template <class Dialog>
class ModalAnswerer : public wxTimer {
public:
  using Look = std::function<void(Dialog& dialog, int number)>;

  explicit ModalAnswerer(int code = wxID_OK, AnswerAt when = AnswerAt::AfterPainting, Look look = {})
      : code_(code), ticksToWait_(when == AnswerAt::FirstTick ? 1 : kPaintTicks), look_(std::move(look)) {
    Start(10);
  }
  ~ModalAnswerer() override { Stop(); }

  void Notify() override {
    Dialog* dialog = ShownModalDialog<Dialog>();
    if (!dialog) {
      ticks_ = 0;
      return;
    }
    if (++ticks_ < ticksToWait_) return;
    ticks_ = 0;
    if (look_) look_(*dialog, count_);
    ++count_;
    dialog->EndModal(code_);
  }

  void SetLook(Look look) { look_ = std::move(look); }
  // How many dialogs it has ended.
  int Count() const { return count_; }

private:
  static constexpr int kPaintTicks = 5;
  int code_;
  int ticksToWait_;
  Look look_;
  int ticks_ = 0;
  int count_ = 0;
};
