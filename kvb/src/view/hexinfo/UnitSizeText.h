#pragma once

#include <string>

// The size of a unit of a side the computer plays with fog of war: its strength rounded to
// its order of magnitude. Below 10 "X", below 100 the tens and "X" ("XX" when concealed),
// below 1000 the hundreds and "XX" ("XXX"), else the thousands and "XXX" ("XXXX"); the
// count noun follows after a blank. Concealed: the hex conceals its units and no spotter
// of the other side is close enough to count them.
std::string RoundedSizeText(int strength, const std::string& noun, bool concealed);
