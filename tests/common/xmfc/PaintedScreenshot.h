#pragma once

#include <chrono>
#include <string>
#include <thread>

#include <wx/event.h>
#include <wx/window.h>

#include "common/xmfc/MessagePump.h"
#include "tests/support/Screenshot.h"

// Saves the screenshot once the window has painted itself at least once after this call,
// so that a busy machine never pictures a window the toolkit has not drawn yet. The limit
// only keeps a broken test from hanging.
inline std::string PaintedScreenshot(wxWindow& window, const std::string& name) {
  bool painted = false;
  const auto onPaint = [&painted](wxPaintEvent& event) {
    painted = true;
    event.Skip();
  };
  window.Bind(wxEVT_PAINT, onPaint);
  window.Refresh();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!painted && std::chrono::steady_clock::now() < deadline) {
    PumpMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  window.Unbind(wxEVT_PAINT, onPaint);
  return painted ? SaveScreenshot(window, name) : std::string();
}
