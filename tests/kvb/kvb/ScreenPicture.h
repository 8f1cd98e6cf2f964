#pragma once

#include <string>

#include <wx/image.h>

// What the whole screen shows, read from the display server as it stands, with the
// windows of every program on it; an empty image without a display.
wxImage ScreenPicture();

class wxWindow;

// Saves what the screen shows of the window as "<build>/screenshots/<name>.png" and
// returns the picture. Read from the display server, it holds everything the window drew.
wxImage SaveScreenPicture(wxWindow& window, const std::string& name);
