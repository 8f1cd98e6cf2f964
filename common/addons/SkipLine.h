#pragma once

#include <istream>
#include <limits>

// Skips the rest of the current line of a text stream, its line end included.
inline void SkipLine(std::istream& in) { in.ignore(std::numeric_limits<std::streamsize>::max(), '\n'); }
