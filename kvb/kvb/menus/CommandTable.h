#pragma once

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "kvb/kvb/menus/CommandIds.h"

// The main window's commands as data, one table for each menu of the menu bar and one for
// the commands that only keys and toolbar buttons give. A row holds the command's id, its
// menu label, its keys and the menu layer that answers it; the menu bar
// (MainMenuLayout.h), the key table (ProgramKeys.h) and the toolbar's button help are built
// from them.

// A key's modifiers, as the window toolkit's accelerators count them.
enum KeyModifier : int { kKeyPlain = 0, kKeyAlt = 1, kKeyCtrl = 2, kKeyShift = 4 };

// The keys that are not characters, numbered as the window toolkit numbers them (checked
// where the key table is built).
enum CommandKeyCode : int {
  kKeyBack = 8,
  kKeyTab = 9,
  kKeySpace = 32,
  kKeyDelete = 127,
  kKeyEnd = 312,
  kKeyHome = 313,
  kKeyF1 = 340,
  kKeyF2 = 341,
  kKeyF3 = 342,
  kKeyF4 = 343,
  kKeyF5 = 344,
  kKeyF6 = 345,
  kKeyF7 = 346,
  kKeyF8 = 347,
  kKeyF9 = 348,
  kKeyF11 = 350,
  kKeyF12 = 351,
  kKeyPageDown = 367,
  kKeyPad0 = 324,  // to kKeyPad9 = 333
  kKeyPad1 = 325,
  kKeyPad2 = 326,
  kKeyPad3 = 327,
  kKeyPad4 = 328,
  kKeyPad5 = 329,
  kKeyPad6 = 330,
  kKeyPad7 = 331,
  kKeyPad8 = 332,
  kKeyPad9 = 333,
  kKeyPadHome = 375,  // the keypad's keys with Num Lock off
  kKeyPadLeft = 376,
  kKeyPadUp = 377,
  kKeyPadRight = 378,
  kKeyPadDown = 379,
  kKeyPadPageUp = 380,
  kKeyPadPageDown = 381,
  kKeyPadEnd = 382,
  kKeyPadBegin = 383,
  kKeyPadInsert = 384,
  kKeyPadMultiply = 387,
  kKeyPadAdd = 388,
  kKeyPadSubtract = 390,
  kKeyPadDivide = 392,
};

struct CommandKey {
  int modifiers = kKeyPlain;
  int code = 0;  // a character's upper-case code, or a CommandKeyCode

  friend bool operator==(const CommandKey&, const CommandKey&) = default;
  friend auto operator<=>(const CommandKey&, const CommandKey&) = default;
};

// The menu layer that answers a command; None for a command whose feature is still to come
// (its item shows and does nothing).
enum class CommandHandler {
  None,
  Document,  // the document frame: New, Open, Save, Save As, Exit
  Frame,     // the frame's own switches
  Options,   // the Settings menu
  Info,
  Reinforcements,  // the Units menu's schedules
  Turn,
  Orders,  // the Command menu's unit orders and their keys
  Melee,
  Display,  // the View menu, zoom and the next stack
  File,
  Main,   // help, the volume and the log level
  Modes,  // the Modes menu: the special modes and replays
  Ai,     // the A/I menu: who controls each side, the Advantage, auto defensive fire,
          // activation; the computer opponent's speeds and pause
};

struct CommandRow {
  enum class Kind {
    Item,
    Check,
    Separator,
    Submenu,     // a submenu with the label begins; its rows follow up to its End
    End,         // the submenu ends
    Alternate,   // a command that takes the place of the item before it under a rule
    KeysOnly,    // a command of keys and toolbar buttons only
  };
  Kind kind = Kind::Item;
  int id = 0;
  std::string label;
  CommandHandler handler = CommandHandler::None;
  std::vector<CommandKey> keys;  // the first is the one the menu item shows

  static CommandRow Item(int id, std::string label, CommandHandler handler, std::vector<CommandKey> keys = {}) {
    return {Kind::Item, id, std::move(label), handler, std::move(keys)};
  }
  static CommandRow Check(int id, std::string label, CommandHandler handler, std::vector<CommandKey> keys = {}) {
    return {Kind::Check, id, std::move(label), handler, std::move(keys)};
  }
  static CommandRow Separator() { return {Kind::Separator, 0, {}, CommandHandler::None, {}}; }
  static CommandRow Submenu(std::string label) { return {Kind::Submenu, 0, std::move(label), CommandHandler::None, {}}; }
  static CommandRow End() { return {Kind::End, 0, {}, CommandHandler::None, {}}; }
  static CommandRow Alternate(int id, std::string label, CommandHandler handler, std::vector<CommandKey> keys) {
    return {Kind::Alternate, id, std::move(label), handler, std::move(keys)};
  }
  static CommandRow KeysOnly(int id, CommandHandler handler, std::vector<CommandKey> keys = {}) {
    return {Kind::KeysOnly, id, {}, handler, std::move(keys)};
  }
  // Whether the row is a command rather than a separator or a submenu's bound.
  bool IsCommand() const { return kind != Kind::Separator && kind != Kind::Submenu && kind != Kind::End; }
};

struct MenuTable {
  const char* caption;
  std::span<const CommandRow> rows;
};

// The menu bar's menus, left to right.
std::span<const MenuTable> MenuTables();
// The commands of keys and toolbar buttons only.
std::span<const CommandRow> KeyOnlyRows();
// The command's row in any table; null for an id no table names.
const CommandRow* FindCommand(int id);
// The key the command's menu item shows: its row's first key; an item without keys whose
// place an alternate takes shows the alternate's key, which answers for both. Null when the
// command has no key or no menu item.
const CommandKey* ShownKeyOf(int id);

// The tables of the menus, in CommandTables*.cpp by topic.
std::span<const CommandRow> FileMenuRows();
std::span<const CommandRow> TurnMenuRows();
std::span<const CommandRow> CommandMenuRows();
std::span<const CommandRow> MeleeMenuRows();
std::span<const CommandRow> UnitsMenuRows();
std::span<const CommandRow> InfoMenuRows();
std::span<const CommandRow> ViewMenuRows();
std::span<const CommandRow> AiMenuRows();
std::span<const CommandRow> ModesMenuRows();
std::span<const CommandRow> SettingsMenuRows();
std::span<const CommandRow> HelpMenuRows();
