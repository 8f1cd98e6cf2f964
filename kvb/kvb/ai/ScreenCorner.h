#pragma once

class wxWindow;

// Moves a top-level window, at its size, to the bottom right of the screen it is on: its
// right edge 20 pixels from the screen's, its bottom 60 pixels above the screen's, clear of
// a task bar. The computer opponent's modeless windows stand there, off the map's middle.
void PlaceAtScreenBottomRight(wxWindow& window);
