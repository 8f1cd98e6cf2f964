#pragma once

#include <string>
#include <utility>
#include <vector>

#include "kvb/kvb/menus/CommandIds.h"
#include "kvb/src/Units/tables/OptionalRules.h"

// The main window's menu bar "MainMenu" as data, built from the command tables
// (menus/CommandTable.h): the frame builds the window's menu from it after removing what
// the running title, its art and its media folders do not support.

struct MenuNode {
  enum class Kind { Item, CheckItem, Separator, Popup };
  Kind kind = Kind::Item;
  int id = 0;
  std::string label;
  std::vector<MenuNode> children;  // a popup's entries
  std::string prompt;              // shown in the status bar while the item is highlighted

  // An item takes the prompt of its command's help.
  static MenuNode Item(int id, std::string label) { return {Kind::Item, id, std::move(label), {}, PromptOf(id)}; }
  static MenuNode Check(int id, std::string label) {
    return {Kind::CheckItem, id, std::move(label), {}, PromptOf(id)};
  }
  static MenuNode Separator() { return {Kind::Separator, 0, {}, {}, {}}; }
  static MenuNode Popup(std::string label, std::vector<MenuNode> children) {
    return {Kind::Popup, 0, std::move(label), std::move(children), {}};
  }

private:
  static std::string PromptOf(int id);
};

using MenuBarLayout = std::vector<MenuNode>;  // the menu bar's popups, left to right

// The window toolkit takes command ids below 0x7FFF only: a higher id is carried on an id of
// that range reserved for it, 0x7000 and up.
int ToolkitCommandId(int id);

// The "MainMenu" menu bar as it stands before any item is removed.
MenuBarLayout MainMenuLayout();

// What decides which items stay.
struct MenuPruningInput {
  bool campaign = false;               // a campaign battle: no "Save As..."
  bool has3DArt = true;                // "Map/3DSymbols100" art exists
  bool musicFolderExists = true;
  bool backgroundFolderExists = true;
  bool siegeTitle = false;
  bool hasArcherStakes = true;
  int gameId = 0;
};

struct MenuPruning {
  std::vector<int> removed;                            // items to remove, by command id
  std::vector<std::pair<int, std::string>> relabelled;  // (id, new label)
  bool musicOffForThisRun = false;                     // the music folder is missing
};

MenuPruning MainMenuPruning(const MenuPruningInput& input);

// Removes the items, relabels the others; true when every id named was found.
bool ApplyMenuPruning(MenuBarLayout& bar, const MenuPruning& pruning);

// The item with the id, anywhere in the bar; null when there is none.
const MenuNode* FindMenuItem(const MenuBarLayout& bar, int id);
MenuNode* FindMenuItem(MenuBarLayout& bar, int id);

// The caption of the second popup and the id of its "Next" item for the game's optional
// rules: a turn made of separate phases ("Manual Defensive Fire") is stepped by phase.
struct TurnMenuText {
  const char* caption;
  int nextId;
  int replacedId;
};
TurnMenuText TurnMenuTextFor(OptionalRules rules);

// The eight labels of the A/I menu's control items, kCmdSideAManual on, for the two side
// names.
std::vector<std::string> AiMenuLabels(const std::string& sideA, const std::string& sideB);
