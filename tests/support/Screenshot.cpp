#include "tests/support/Screenshot.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/evtloop.h>
#include <wx/window.h>

namespace {

// Lets the toolkit map and paint the window before it is pictured.
void LetWindowPaint(wxWindow& window) {
  wxEventLoop loop;
  wxEventLoopActivator active(&loop);
  window.Refresh();
  for (int round = 0; round < 20; ++round) {
    while (loop.Pending()) loop.Dispatch();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace

std::string SaveScreenshot(wxWindow& window, const std::string& name) {
  LetWindowPaint(window);
  const wxSize size = window.GetClientSize();
  if (size.x <= 0 || size.y <= 0) return {};
  wxBitmap bitmap(size);
  {
    wxScreenDC screen;
    wxMemoryDC target(bitmap);
    const wxPoint origin = window.ClientToScreen(wxPoint(0, 0));
    target.Blit(0, 0, size.x, size.y, &screen, origin.x, origin.y);
  }
  const std::filesystem::path folder = std::filesystem::path(FWN_SCREENSHOT_DIR);
  std::filesystem::create_directories(folder);
  const std::string path = (folder / (name + ".png")).string();
  return bitmap.SaveFile(path, wxBITMAP_TYPE_PNG) ? path : std::string();
}
