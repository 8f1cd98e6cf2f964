#pragma once

#include <wx/cursor.h>
#include <wx/image.h>

// The map view's six pointers: 0 to 2 the move pointer (an arrow), 3 to 5 the fire pointer
// (cross hairs in a ring), each small, standard and large ("cursorsize").
inline constexpr int kMapCursorCount = 6;

// The picture of a pointer, with the coverage of its smoothed edges as alpha and its hot
// spot set; the arrow's tip or the ring's centre is the hot spot. An index outside 0 to 5
// gives the standard arrow.
wxImage MapCursorPicture(int index);
wxCursor MapCursor(int index);
