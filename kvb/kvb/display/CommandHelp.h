#pragma once

#include <optional>
#include <string>

// What a command tells the player while its menu item is highlighted or the pointer rests
// on its toolbar button: a line for the status bar and a short tip beside the pointer.
struct CommandHelp {
  std::string prompt;
  std::string tip;
};

// The help of the command; none for a command that has no help text.
std::optional<CommandHelp> FindCommandHelp(int id);
