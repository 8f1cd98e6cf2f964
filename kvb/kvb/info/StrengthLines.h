#pragma once

#include <array>
#include <string>
#include <vector>

class Forces;

// One organisation's line of the strength report: a tab for each organisation above it,
// its strength right-aligned in six characters, a tab, its name and, when part of it is
// routed or disordered, the share in good order: "\t   540\t1st Company [75%]".
std::string StrengthLine(int depth, int totalStrength, int disruptedStrength, const std::string& name);

// The strength report's lines of each side, from the tallies rebuilt from the map, in the
// order of battle's order. A side the computer plays with fog of war lists nothing.
std::array<std::vector<std::string>, 2> StrengthLines(Forces& game);
