#include "tests/kvb/kvb/ScreenPicture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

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
