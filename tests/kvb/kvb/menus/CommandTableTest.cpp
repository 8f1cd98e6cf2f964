#include "kvb/kvb/menus/CommandTable.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "kvb/kvb/MainMenuLayout.h"
#include "kvb/kvb/toolbar/ToolBarSets.h"

namespace {

// Every command row of the menus and of the keys-only table.
std::vector<const CommandRow*> AllCommands() {
  std::vector<const CommandRow*> commands;
  const auto add = [&commands](std::span<const CommandRow> rows) {
    for (const CommandRow& row : rows) {
      if (row.IsCommand()) commands.push_back(&row);
    }
  };
  for (const MenuTable& menu : MenuTables()) add(menu.rows);
  add(KeyOnlyRows());
  return commands;
}

TEST(CommandTableTest, EachCommandHasOneRowAndEachMenuCommandALabel) {
  std::set<int> ids;
  for (const CommandRow* row : AllCommands()) {
    EXPECT_GT(row->id, 0);
    EXPECT_TRUE(ids.insert(row->id).second) << "command " << row->id << " stands in two rows";
    EXPECT_EQ(FindCommand(row->id), row) << row->id;
    const bool inMenu = row->kind != CommandRow::Kind::KeysOnly;
    EXPECT_EQ(!row->label.empty(), inMenu) << row->id;
  }
  EXPECT_EQ(FindCommand(0), nullptr);
  EXPECT_EQ(FindCommand(9999), nullptr);
}

// Submenus close in the menu that opens them.
TEST(CommandTableTest, EverySubmenuEndsInItsMenu) {
  for (const MenuTable& menu : MenuTables()) {
    int depth = 0;
    for (const CommandRow& row : menu.rows) {
      if (row.kind == CommandRow::Kind::Submenu) ++depth;
      if (row.kind == CommandRow::Kind::End) --depth;
      EXPECT_GE(depth, 0) << menu.caption;
    }
    EXPECT_EQ(depth, 0) << menu.caption;
  }
}

// A key given to two commands would run only one of them; a key names a command of the tables.
TEST(CommandTableTest, EveryKeyNamesOneCommand) {
  std::map<CommandKey, int> commandOfKey;
  for (const CommandRow* row : AllCommands()) {
    for (const CommandKey& key : row->keys) {
      EXPECT_NE(key.code, 0) << row->id;
      EXPECT_FALSE(key.code >= 'a' && key.code <= 'z') << row->id << ": keys name upper-case letters";
      const auto [known, added] = commandOfKey.emplace(key, row->id);
      EXPECT_TRUE(added) << "key " << key.modifiers << "/" << key.code << " of " << row->id << " is also "
                         << known->second << "'s";
    }
  }
  for (const auto& [key, id] : commandOfKey) EXPECT_NE(FindCommand(id), nullptr) << id;
}

// A menu item shows its row's first key; "Next" by turns shows the key of the command by
// phases that takes its place, which answers for both; keys-only commands have no item.
TEST(CommandTableTest, EachMenuItemShowsTheFirstKeyOfItsRow) {
  const struct {
    int id;
    std::optional<CommandKey> shown;
  } cases[] = {
      {kCmdTurnClockwise, CommandKey{kKeyCtrl, 'H'}},
      {kCmdNextTurn, CommandKey{kKeyCtrl, 'N'}},
      {kCmdNextPhase, CommandKey{kKeyCtrl, 'N'}},
      {kCmdMapUnitStrength, CommandKey{kKeyPlain, kKeyTab}},
      {kCmdGettingStarted, std::nullopt},
      {kCmdZoomIn, std::nullopt},
  };
  for (const auto& [id, shown] : cases) {
    const CommandKey* key = ShownKeyOf(id);
    EXPECT_EQ(key ? std::optional<CommandKey>(*key) : std::nullopt, shown) << id;
  }
}

// Every button of every toolbar sends a command of the tables.
TEST(CommandTableTest, EveryToolbarButtonIsACommand) {
  for (const ToolBarShape& bar : AllToolBarStrips()) {
    for (const int id : bar.entries) {
      if (id == kToolBarSeparator) continue;
      EXPECT_NE(FindCommand(id), nullptr) << "button " << id << " of strip " << bar.strip;
    }
  }
}

// The menu bar holds each menu's items in its table's order, and nothing else.
TEST(CommandTableTest, TheMenuBarIsBuiltFromTheTables) {
  const MenuBarLayout bar = MainMenuLayout();
  const std::span<const MenuTable> menus = MenuTables();
  ASSERT_EQ(bar.size(), menus.size());
  for (std::size_t i = 0; i < menus.size(); ++i) {
    EXPECT_EQ(bar[i].label, menus[i].caption);
    for (const CommandRow& row : menus[i].rows) {
      if (!row.IsCommand()) continue;
      const MenuNode* item = FindMenuItem(bar, row.id);
      if (row.kind == CommandRow::Kind::Alternate) {
        EXPECT_EQ(item, nullptr) << row.id;
        continue;
      }
      ASSERT_NE(item, nullptr) << row.id;
      EXPECT_EQ(item->label, row.label);
      EXPECT_EQ(item->kind == MenuNode::Kind::CheckItem, row.kind == CommandRow::Kind::Check) << row.id;
    }
  }
  const auto popup = [](const std::vector<MenuNode>& entries, const std::string& label) -> const MenuNode& {
    for (const MenuNode& entry : entries) {
      if (entry.kind == MenuNode::Kind::Popup && entry.label == label) return entry;
    }
    throw std::runtime_error("no submenu " + label);
  };
  const MenuNode& widths = popup(popup(bar[9].children, "Map Contours").children, "Widths");
  ASSERT_EQ(widths.children.size(), 3u);
  EXPECT_EQ(widths.children[2].id, kCmdContourWidth3);
}

}  // namespace
