#include "tests/kvb/kvb/ScreenPicture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <filesystem>

#include <wx/window.h>

wxImage ScreenPicture() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return {};
  const Window root = DefaultRootWindow(display);
  XWindowAttributes attributes;
  XGetWindowAttributes(display, root, &attributes);
  XImage* picture = XGetImage(display, root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  wxImage image(attributes.width, attributes.height);
  if (picture) {
    for (int y = 0; y < attributes.height; ++y) {
      for (int x = 0; x < attributes.width; ++x) {
        const unsigned long pixel = XGetPixel(picture, x, y);
        image.SetRGB(x, y, (pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
      }
    }
    XDestroyImage(picture);
  }
  XCloseDisplay(display);
  return image;
}

wxImage SaveScreenPicture(wxWindow& window, const std::string& name) {
  window.Update();
  const wxImage screen = ScreenPicture();
  const wxImage picture = screen.GetSubImage(window.GetScreenRect().Intersect(wxRect(wxPoint(0, 0), screen.GetSize())));
  std::filesystem::create_directories(FWN_SCREENSHOT_DIR);
  picture.SaveFile(std::string(FWN_SCREENSHOT_DIR) + "/" + name + ".png", wxBITMAP_TYPE_PNG);
  return picture;
}
