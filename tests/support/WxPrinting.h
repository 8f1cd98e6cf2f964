/*
 * Overloads that GoogleTest picks by argument type, so that a failed comparison of wx values shows
 * numbers in place of raw bytes.
 */
#pragma once

#include <ostream>

#include <wx/colour.h>
#include <wx/gdicmn.h>

// Readable values in test failure messages.
inline void PrintTo(const wxColour& colour, std::ostream* out) {
  *out << "rgb(" << int(colour.Red()) << ", " << int(colour.Green()) << ", " << int(colour.Blue()) << ")";
}

inline void PrintTo(const wxSize& size, std::ostream* out) {
  *out << size.x << " x " << size.y;
}

inline void PrintTo(const wxPoint& point, std::ostream* out) {
  *out << "(" << point.x << ", " << point.y << ")";
}

// Corner first, then size: a 20 by 10 rectangle at 3, 4 prints as "(3, 4) 20 x 10".
inline void PrintTo(const wxRect& rect, std::ostream* out) {
  *out << "(" << rect.x << ", " << rect.y << ") " << rect.width << " x " << rect.height;
}
