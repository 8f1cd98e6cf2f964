#pragma once

#include <chrono>

#include <wx/timer.h>

#include "kvb/kvb/SoundPlayer.h"

// A one-shot window timer: its tick comes to the owner as a timer event with the id.
class FrameTimer : public OneShotTimer {
public:
  FrameTimer(wxEvtHandler* owner, int id) : timer_(owner, id) {}
  void Start(std::chrono::milliseconds time) override { timer_.StartOnce(static_cast<int>(time.count())); }
  void Stop() override { timer_.Stop(); }

private:
  wxTimer timer_;
};
