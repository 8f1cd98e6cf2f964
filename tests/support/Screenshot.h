#pragma once

#include <string>

#include <wx/gdicmn.h>
#include <wx/image.h>

class wxWindow;

// Saves what the window shows as "<build>/screenshots/<name>.png" so that a person can look at it.
// Returns the file's path, or the empty text when the picture could not be taken.
std::string SaveScreenshot(wxWindow& window, const std::string& name);

// The screen's pixels of the area as the display server holds them now, with the windows of
// every program on it; only the part on the screen. An empty image without a display.
wxImage ScreenArea(const wxRect& area);
