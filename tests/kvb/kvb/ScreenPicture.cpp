/*
 * Copies the whole screen and cuts the window's rectangle out of it before saving that part as a
 * PNG.
 */
#include "tests/kvb/kvb/ScreenPicture.h"

#include <filesystem>

#include <wx/window.h>

#include "tests/support/Screenshot.h"

wxImage ScreenPicture() { return ScreenArea(wxRect(wxPoint(0, 0), wxGetDisplaySize())); }

wxImage SaveScreenPicture(wxWindow& window, const std::string& name) {
  window.Update();
  const wxImage screen = ScreenPicture();
  // A window partly off the screen is clipped, as GetSubImage takes only a rectangle inside the
  // image.
  const wxImage picture = screen.GetSubImage(window.GetScreenRect().Intersect(wxRect(wxPoint(0, 0), screen.GetSize())));
  std::filesystem::create_directories(FWN_SCREENSHOT_DIR);
  picture.SaveFile(std::string(FWN_SCREENSHOT_DIR) + "/" + name + ".png", wxBITMAP_TYPE_PNG);
  return picture;
}
