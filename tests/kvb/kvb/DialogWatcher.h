#pragma once

#include <chrono>
#include <functional>
#include <utility>

#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

// The first shown top-level window of the dialog class, or null.
template <class Dialog>
Dialog* ShownDialog() {
  for (wxWindow* window : wxTopLevelWindows) {
    auto* dialog = dynamic_cast<Dialog*>(window);
    if (dialog && dialog->IsShown()) return dialog;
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

// Ends every modal dialog of the class with the code while it lives: for tests whose
// subject is not the dialog.
template <class Dialog>
class DialogAnswerer : public wxTimer {
public:
  explicit DialogAnswerer(int code) : code_(code) { Start(10); }
  ~DialogAnswerer() override { Stop(); }

  void Notify() override {
    Dialog* dialog = ShownDialog<Dialog>();
    if (dialog && dialog->IsModal()) {
      dialog->EndModal(code_);
      ++answered;
    }
  }

  int answered = 0;

private:
  int code_;
};

// Closes every modal dialog of the class with OK as it comes, once it has had a few ticks
// to paint; the look sees each first, with its number from 0. Stop it to handle the
// dialogs another way.
template <class Dialog>
class ModalCloser : public wxTimer {
public:
  using Look = std::function<void(Dialog& dialog, int number)>;

  explicit ModalCloser(Look look = {}) : look_(std::move(look)) { Start(10); }
  ~ModalCloser() override { Stop(); }

  void Notify() override {
    Dialog* dialog = ShownDialog<Dialog>();
    if (!dialog || !dialog->IsModal()) {
      ticks_ = 0;
      return;
    }
    if (++ticks_ < kPaintTicks) return;
    ticks_ = 0;
    if (look_) look_(*dialog, count_);
    ++count_;
    dialog->EndModal(wxID_OK);
  }

  void SetLook(Look look) { look_ = std::move(look); }
  int Count() const { return count_; }

private:
  static constexpr int kPaintTicks = 5;
  Look look_;
  int ticks_ = 0;
  int count_ = 0;
};
