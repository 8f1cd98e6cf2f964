/*
 * Gathers the menus' row tables in menu bar order and searches them by command id. Both searches
 * go menu by menu and stop at the first match, so an id should stand in one row only. The pointers
 * they return lead into the tables themselves.
 */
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
  // Commands without a menu item are tried last.
  return findIn(KeyOnlyRows());
}

const CommandKey* ShownKeyOf(int id) {
  for (const MenuTable& menu : MenuTables()) {
    for (std::size_t i = 0; i < menu.rows.size(); ++i) {
      const CommandRow& row = menu.rows[i];
      if (!row.IsCommand() || row.id != id) continue;
      if (!row.keys.empty()) return &row.keys.front();
      // Only the very next row counts: kCmdNextTurn has no keys, so it shows the Ctrl+N of
      // kCmdNextPhase below it.
      const bool replaced = i + 1 < menu.rows.size() && menu.rows[i + 1].kind == CommandRow::Kind::Alternate;
      return replaced ? ShownKeyOf(menu.rows[i + 1].id) : nullptr;
    }
  }
  return nullptr;
}
