#pragma once

#include <wx/image.h>

// What the whole screen shows, read from the display server as it stands, with the
// windows of every program on it; an empty image without a display.
wxImage ScreenPicture();
