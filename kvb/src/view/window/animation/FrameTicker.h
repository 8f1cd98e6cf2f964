#pragma once

#include <chrono>
#include <functional>

#include <wx/timer.h>

// A repeating tick that paces animation frames on the user-interface thread.
class FrameTicker {
public:
  virtual ~FrameTicker() = default;
  // Calls the tick every interval until stopped; starting again replaces the tick.
  virtual void Start(std::chrono::milliseconds interval, std::function<void()> tick) = 0;
  virtual void Stop() = 0;
  virtual bool IsRunning() const = 0;
};

// The program's ticker: a window-toolkit timer, so input is handled between frames.
class TimerFrameTicker : public FrameTicker, private wxTimer {
public:
  ~TimerFrameTicker() override { wxTimer::Stop(); }
  void Start(std::chrono::milliseconds interval, std::function<void()> tick) override {
    tick_ = std::move(tick);
    wxTimer::Start(static_cast<int>(interval.count()));
  }
  void Stop() override { wxTimer::Stop(); }
  bool IsRunning() const override { return wxTimer::IsRunning(); }

private:
  void Notify() override {
    if (tick_) tick_();
  }

  std::function<void()> tick_;
};
