/*
 * Flattens the command tables into one list of toolkit accelerators, one entry for each key of
 * each row. Modifiers and key codes go into the entries untranslated, which works only while the
 * tables' constants equal the toolkit's, so a compile-time check compares the two sets first.
 */
#include "kvb/kvb/menus/ProgramKeys.h"

#include <span>

#include <wx/defs.h>

#include "kvb/kvb/menus/CommandTable.h"

namespace {

struct KeyPair {
  int table;
  int toolkit;
};

// The tables name their keys as the toolkit does.
constexpr KeyPair kKeyPairs[] = {
    KeyPair{kKeyAlt, wxACCEL_ALT},
    KeyPair{kKeyCtrl, wxACCEL_CTRL},
    KeyPair{kKeyShift, wxACCEL_SHIFT},
    KeyPair{kKeyPlain, wxACCEL_NORMAL},
    KeyPair{kKeyBack, WXK_BACK},
    KeyPair{kKeyTab, WXK_TAB},
    KeyPair{kKeySpace, WXK_SPACE},
    KeyPair{kKeyDelete, WXK_DELETE},
    KeyPair{kKeyEnd, WXK_END},
    KeyPair{kKeyHome, WXK_HOME},
    KeyPair{kKeyPageDown, WXK_PAGEDOWN},
    KeyPair{kKeyF1, WXK_F1},
    KeyPair{kKeyF2, WXK_F2},
    KeyPair{kKeyF3, WXK_F3},
    KeyPair{kKeyF4, WXK_F4},
    KeyPair{kKeyF5, WXK_F5},
    KeyPair{kKeyF6, WXK_F6},
    KeyPair{kKeyF7, WXK_F7},
    KeyPair{kKeyF8, WXK_F8},
    KeyPair{kKeyF9, WXK_F9},
    KeyPair{kKeyF11, WXK_F11},
    KeyPair{kKeyF12, WXK_F12},
    KeyPair{kKeyPad0, WXK_NUMPAD0},
    KeyPair{kKeyPad1, WXK_NUMPAD1},
    KeyPair{kKeyPad2, WXK_NUMPAD2},
    KeyPair{kKeyPad3, WXK_NUMPAD3},
    KeyPair{kKeyPad4, WXK_NUMPAD4},
    KeyPair{kKeyPad5, WXK_NUMPAD5},
    KeyPair{kKeyPad6, WXK_NUMPAD6},
    KeyPair{kKeyPad7, WXK_NUMPAD7},
    KeyPair{kKeyPad8, WXK_NUMPAD8},
    KeyPair{kKeyPad9, WXK_NUMPAD9},
    KeyPair{kKeyPadHome, WXK_NUMPAD_HOME},
    KeyPair{kKeyPadLeft, WXK_NUMPAD_LEFT},
    KeyPair{kKeyPadUp, WXK_NUMPAD_UP},
    KeyPair{kKeyPadRight, WXK_NUMPAD_RIGHT},
    KeyPair{kKeyPadDown, WXK_NUMPAD_DOWN},
    KeyPair{kKeyPadPageUp, WXK_NUMPAD_PAGEUP},
    KeyPair{kKeyPadPageDown, WXK_NUMPAD_PAGEDOWN},
    KeyPair{kKeyPadEnd, WXK_NUMPAD_END},
    KeyPair{kKeyPadBegin, WXK_NUMPAD_BEGIN},
    KeyPair{kKeyPadInsert, WXK_NUMPAD_INSERT},
    KeyPair{kKeyPadMultiply, WXK_NUMPAD_MULTIPLY},
    KeyPair{kKeyPadAdd, WXK_NUMPAD_ADD},
    KeyPair{kKeyPadSubtract, WXK_NUMPAD_SUBTRACT},
    KeyPair{kKeyPadDivide, WXK_NUMPAD_DIVIDE},
};

// Compares the pairs one by one and stops at the first mismatch. It sees only what kKeyPairs
// lists, so a new key constant needs a pair there to be checked.
constexpr bool TablesUseToolkitKeys() {
  for (const KeyPair& pair : kKeyPairs) {
    if (pair.table != pair.toolkit) return false;
  }
  return true;
}
// A constant that drifts from the toolkit's value stops the build here, instead of binding a
// command to the wrong key.
static_assert(TablesUseToolkitKeys());

}  // namespace

std::vector<wxAcceleratorEntry> ProgramKeys() {
  std::vector<wxAcceleratorEntry> entries;
  const auto add = [&entries](std::span<const CommandRow> rows) {
    for (const CommandRow& row : rows) {
      // A row with two keys yields two entries with the same command id, and a row without keys
      // yields none.
      for (const CommandKey& key : row.keys) entries.emplace_back(key.modifiers, key.code, row.id);
    }
  };
  for (const MenuTable& menu : MenuTables()) add(menu.rows);
  // Keys that belong to no menu item come last, after those of the menus.
  add(KeyOnlyRows());
  return entries;
}
