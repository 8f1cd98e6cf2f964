#include "kvb/kvb/menus/CommandTable.h"

#include <array>

std::span<const MenuTable> MenuTables() {
  static const std::array<MenuTable, 11> menus{{
      {"File", FileMenuRows()},
      {"Turn", TurnMenuRows()},
      {"Command", CommandMenuRows()},
      {"Melee", MeleeMenuRows()},
      {"Units", UnitsMenuRows()},
      {"Info", InfoMenuRows()},
      {"View", ViewMenuRows()},
      {"A/I", AiMenuRows()},
      {"Modes", ModesMenuRows()},
      {"Settings", SettingsMenuRows()},
      {"Help", HelpMenuRows()},
  }};
  return menus;
}

const CommandRow* FindCommand(int id) {
  const auto findIn = [id](std::span<const CommandRow> rows) -> const CommandRow* {
    for (const CommandRow& row : rows) {
      if (row.IsCommand() && row.id == id) return &row;
    }
    return nullptr;
  };
  for (const MenuTable& menu : MenuTables()) {
    if (const CommandRow* row = findIn(menu.rows)) return row;
  }
  return findIn(KeyOnlyRows());
}
