#pragma once

#include <optional>
#include <string>

// The version written in the start-up log line.
inline constexpr const char* kProgramVersion = "4.06.4";
// The program's caption: the main window's text and the game named in the start-up log,
// whichever title of the series runs.
inline constexpr const char* kProgramCaption = "Ferrowen Book I";

// The start-up work that needs no window, in the program's order: the program names from
// the executable, the settings' company, the running title (its row copied into the
// engine-wide values and its nations added), the current folder as the game home, and
// the log files prepared with the start-up lines written. Tests and tools call it as the
// program does.
//
// Without a title's program in the current folder or the game home nothing of the title
// is touched and the reason comes back; otherwise the result is empty.
std::optional<std::string> StartEngine();

// Copies the row of a game id into the engine-wide values (side names, map key, engine
// variant, switches, manual) and makes its nations the nation table. Start-up calls it for
// the detected title; tests and tools call it to run as a title.
void TakeTitle(int gameId);
