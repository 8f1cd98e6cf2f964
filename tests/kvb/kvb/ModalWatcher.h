#pragma once

#include <chrono>
#include <functional>
#include <utility>

#include <wx/timer.h>
#include <wx/toplevel.h>

// Looks for a shown dialog of type T every few milliseconds from inside its own modal
// loop and hands it to the step, tick after tick, until the step says it is done. A
// dialog still open after ten seconds is ended, so a broken test fails instead of hanging.
template <class T>
class ModalWatcher : public wxTimer {
public:
  using Step = std::function<bool(T& dialog, int tick)>;

  explicit ModalWatcher(Step step) : step_(std::move(step)) { Start(10); }
  ~ModalWatcher() override { Stop(); }

  void Notify() override {
    T* dialog = Shown();
    if (!dialog || busy_ || done_) return;
    busy_ = true;
    if (ticks_ == 0) firstSeen_ = std::chrono::steady_clock::now();
    if (std::chrono::steady_clock::now() - firstSeen_ > std::chrono::seconds(10)) {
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
  static T* Shown() {
    for (wxWindow* window : wxTopLevelWindows) {
      auto* dialog = dynamic_cast<T*>(window);
      if (dialog && dialog->IsShown()) return dialog;
    }
    return nullptr;
  }

  Step step_;
  int ticks_ = 0;
  bool busy_ = false;
  bool done_ = false;
  std::chrono::steady_clock::time_point firstSeen_;
};
