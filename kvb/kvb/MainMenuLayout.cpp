/*
 * Builds the main menu as a tree of nodes from the command tables, then adapts it to the running
 * game. MainMenuPruning only decides which entries go or change their label; ApplyMenuPruning
 * carries that out on a layout. Removal and lookup both walk the tree depth first and stop at the
 * first entry with the id.
 */
#include "kvb/kvb/MainMenuLayout.h"

#include <algorithm>
#include <span>

#include "kvb/kvb/display/CommandHelp.h"
#include "kvb/kvb/menus/CommandTable.h"

namespace {

// The menu's entries from its table's rows: a submenu holds the rows up to its end.
std::vector<MenuNode> EntriesOf(std::span<const CommandRow> rows) {
  // A stack of unfinished levels, with the menu itself at the bottom and one more level than names
  // in submenus. Item A, Submenu S, Item B, End gives A and a popup S holding B. Each Submenu row
  // needs its End, or its entries never reach the menu.
  std::vector<std::vector<MenuNode>> open(1);
  std::vector<std::string> submenus;
  for (const CommandRow& row : rows) {
    switch (row.kind) {
      case CommandRow::Kind::Item: open.back().push_back(MenuNode::Item(row.id, row.label)); break;
      case CommandRow::Kind::Check: open.back().push_back(MenuNode::Check(row.id, row.label)); break;
      case CommandRow::Kind::Separator: open.back().push_back(MenuNode::Separator()); break;
      case CommandRow::Kind::Submenu:
        submenus.push_back(row.label);
        open.emplace_back();
        break;
      case CommandRow::Kind::End: {
        std::vector<MenuNode> children = std::move(open.back());
        open.pop_back();
        open.back().push_back(MenuNode::Popup(std::move(submenus.back()), std::move(children)));
        submenus.pop_back();
        break;
      }
      // These rows belong to the table but give no menu entry.
      case CommandRow::Kind::Alternate:
      case CommandRow::Kind::KeysOnly: break;
    }
  }
  return std::move(open.front());
}

bool IsEntry(const MenuNode& node, int id) { return node.kind != MenuNode::Kind::Popup && node.kind != MenuNode::Kind::Separator && node.id == id; }

bool RemoveFrom(std::vector<MenuNode>& nodes, int id) {
  for (auto node = nodes.begin(); node != nodes.end(); ++node) {
    if (IsEntry(*node, id)) {
      nodes.erase(node);
      // Erasing invalidates the iterator, so the walk must stop here.
      return true;
    }
    if (node->kind == MenuNode::Kind::Popup && RemoveFrom(node->children, id)) return true;
  }
  return false;
}

// The const and the mutable search share one walk.
template <class Nodes>
auto* FindIn(Nodes& nodes, int id) {
  for (auto& node : nodes) {
    if (IsEntry(node, id)) return &node;
    if (node.kind == MenuNode::Kind::Popup) {
      if (auto* found = FindIn(node.children, id)) return found;
    }
  }
  // The cast gives the null result the same pointer type as the other returns, which the deduced
  // return type demands; front() is not evaluated, so an empty list is fine.
  return static_cast<decltype(&nodes.front())>(nullptr);
}

}  // namespace

int ToolkitCommandId(int id) {
  constexpr int kToolkitLimit = 0x7FFF;
  constexpr int kReservedBase = 0x7000;
  // Larger ids keep just their last three hex digits: 0x9C40 becomes 0x7C40. Ids that differ by a
  // multiple of 0x1000 therefore end up the same.
  return id < kToolkitLimit ? id : kReservedBase + id % 0x1000;
}

std::string MenuNode::PromptOf(int id) {
  const std::optional<CommandHelp> help = FindCommandHelp(id);
  return help ? help->prompt : std::string();
}

MenuBarLayout MainMenuLayout() {
  MenuBarLayout bar;
  for (const MenuTable& menu : MenuTables()) bar.push_back(MenuNode::Popup(menu.caption, EntriesOf(menu.rows)));
  return bar;
}

MenuPruning MainMenuPruning(const MenuPruningInput& input) {
  MenuPruning pruning;
  auto remove = [&pruning](std::initializer_list<int> ids) {
    pruning.removed.insert(pruning.removed.end(), ids);
  };
  if (input.campaign) remove({kCmdSaveAs});
  if (!input.has3DArt) remove({kCmdZoomOut3D, kCmdZoomNormal3D, kCmdInitialOut3D, kCmdInitialNormal3D});
  if (!input.musicFolderExists) {
    remove({kCmdBackgroundMusic, kCmdMusicName});
    pruning.musicOffForThisRun = true;
  }
  if (!input.backgroundFolderExists) remove({kCmdBackgroundSounds});
  if (input.siegeTitle) {
    pruning.relabelled.emplace_back(kCmdBlockSymbols, "Silhouettes");
  } else {
    remove({kCmdSapper, kCmdLadders, kCmdLadderUnits});
  }
  if (!input.hasArcherStakes) remove({kCmdArcherStakes});
  // These two go whatever the input says.
  remove({kCmdRepairWall, kCmdPanelUndocked});
  if (input.gameId == 22) remove({kCmdDesignNotes});
  return pruning;
}

bool ApplyMenuPruning(MenuBarLayout& bar, const MenuPruning& pruning) {
  bool allFound = true;
  // RemoveFrom stands first so that it still runs after an earlier id was not found.
  for (int id : pruning.removed) allFound = RemoveFrom(bar, id) && allFound;
  for (const auto& [id, label] : pruning.relabelled) {
    MenuNode* node = FindIn(bar, id);
    if (node) node->label = label;
    allFound = node != nullptr && allFound;
  }
  return allFound;
}

const MenuNode* FindMenuItem(const MenuBarLayout& bar, int id) { return FindIn(bar, id); }

MenuNode* FindMenuItem(MenuBarLayout& bar, int id) { return FindIn(bar, id); }

TurnMenuText TurnMenuTextFor(OptionalRules rules) {
  // Both commands are returned either way; the rule swaps their order and changes the caption.
  if (rules.Has(OptionalRule::ManualDefensiveFire)) return {"Phase", kCmdNextPhase, kCmdNextTurn};
  return {"Turn", kCmdNextTurn, kCmdNextPhase};
}

std::vector<std::string> AiMenuLabels(const std::string& sideA, const std::string& sideB) {
  static constexpr const char* kModes[] = {" (Manual)", " (Command Control)", " (Automatic)",
                                           " (Automatic with Fog-of-War)"};
  std::vector<std::string> labels;
  // Four labels for side A, then four for side B, so side B's " (Automatic)" is at index 4 + 2 =
  // 6.
  for (const std::string& side : {sideA, sideB}) {
    for (const char* mode : kModes) labels.push_back(side + mode);
  }
  return labels;
}
