#include "tests/support/Screenshot.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/image.h>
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
  wxImage picture = ScreenArea(wxRect(window.ClientToScreen(wxPoint(0, 0)), size));
  if (!picture.IsOk()) return {};
  const std::filesystem::path folder = std::filesystem::path(FWN_SCREENSHOT_DIR);
  std::filesystem::create_directories(folder);
  const std::string path = (folder / (name + ".png")).string();
  // The fastest compression: the pictures are looked at, not shipped.
  picture.SetOption(wxIMAGE_OPTION_PNG_COMPRESSION_LEVEL, 1);
  return picture.SaveFile(path, wxBITMAP_TYPE_PNG) ? path : std::string();
}

// Read from the display server at each call: copying from a screen context gave the first
// picture of the process again and again.
wxImage ScreenArea(const wxRect& wanted) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return {};
  const int screen = DefaultScreen(display);
  // Only the part on the screen can be read.
  const wxRect area = wanted.Intersect(wxRect(0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)));
  XImage* picture = area.IsEmpty() ? nullptr
                                    : XGetImage(display, DefaultRootWindow(display), area.x, area.y, area.width,
                                                area.height, AllPlanes, ZPixmap);
  wxImage image;
  if (picture) {
    image.Create(area.width, area.height);
    for (int y = 0; y < area.height; ++y) {
      for (int x = 0; x < area.width; ++x) {
        const unsigned long pixel = XGetPixel(picture, x, y);
        image.SetRGB(x, y, (pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
      }
    }
    XDestroyImage(picture);
  }
  XCloseDisplay(display);
  return image;
}
