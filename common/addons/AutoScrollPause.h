#pragma once

// The auto-scroll pause: while set, a full-screen scroller does not scroll by itself
// when the mouse rests on an edge of the screen. The main window sets it while the
// program is inactive; opening and saving a document clear it.
extern bool _pause_auto_scrollX;
