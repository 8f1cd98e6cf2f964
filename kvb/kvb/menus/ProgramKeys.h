#pragma once

#include <vector>

#include <wx/accel.h>

// "ProgramAccel": the program's keys, gathered from the command tables (CommandTable.h) in
// their order, so that the first key of a command is the one its menu item shows.
std::vector<wxAcceleratorEntry> ProgramKeys();
