#include "kvb/kvb/MainMenuLayout.h"

#include <algorithm>

#include "kvb/kvb/display/CommandHelp.h"

namespace {

using M = MenuNode;

MenuNode FileMenu() {
  return M::Popup("File", {M::Item(101, "New..."), M::Item(102, "Open..."), M::Item(103, "Save"),
                           M::Item(104, "Save As..."), M::Separator(), M::Item(105, "Selection..."),
                           M::Item(106, "Snapshot..."), M::Item(107, "Replay..."), M::Separator(),
                           M::Item(108, "Exit")});
}

MenuNode TurnMenu() { return M::Popup("Turn", {M::Item(kMenuNextTurn, "Next")}); }

MenuNode CommandMenu() {
  return M::Popup("Command", {
      M::Item(301, "To Top of Stack"), M::Item(302, "To Bottom of Stack"), M::Item(303, "Turn Clockwise"),
      M::Item(304, "Turn Counterclockwise"), M::Item(305, "About Face"), M::Item(306, "Change Formation"),
      M::Item(321, "Change Column of March"), M::Item(307, "Change Skirmish/Squadron"),
      M::Item(317, "Change Sapper"), M::Item(308, "Change Block"), M::Item(309, "Change Extended Line"),
      M::Item(320, "Change Open Order"), M::Item(310, "Change to Charging"),
      M::Item(311, "Construct Breastworks"), M::Item(319, "Use Archer Stakes"), M::Item(316, "Use Ladders"),
      M::Item(312, "Repair Bridge"), M::Item(318, "Repair Wall"), M::Separator(),
      M::Item(313, "Remove From Map"), M::Separator(), M::Item(314, "Artillery Dialog..."), M::Separator(),
      M::Item(315, "Undo Last Movement")});
}

MenuNode MeleeMenu() {
  return M::Popup("Melee", {M::Item(401, "Begin Melee"), M::Item(402, "Clear Melee"), M::Item(403, "Add to Melee"),
                            M::Item(404, "Resolve Melee"), M::Separator(), M::Item(405, "Show Melee Odds")});
}

MenuNode UnitsMenu() {
  return M::Popup("Units", {M::Item(501, "Scheduled"), M::Item(502, "Arrived"), M::Item(503, "Releases"),
                            M::Item(504, "Withdrawals")});
}

MenuNode InfoMenu() {
  return M::Popup("Info", {
      M::Item(601, "Strength..."), M::Item(720, "Show Organization..."), M::Item(721, "Find Leader or Units..."),
      M::Item(604, "Leader Casualties..."), M::Item(605, "Removed Units..."), M::Item(602, "Objectives..."),
      M::Item(603, "Supply Sources..."), M::Item(606, "Victory..."), M::Item(607, "Locations..."),
      M::Item(kMenuMusicName, "Name of Music"), M::Item(609, "Weather Forecast")});
}

MenuNode HighlightMenu() {
  return M::Popup("Highlight", {
      M::Check(808, "Fixed Units"), M::Check(801, "Spotted Units"),
      M::Check(812, "Low on or Out of Ammo, or Uncrewed"), M::Check(802, "Fired/Fought Units"),
      M::Check(803, "Moved Units"), M::Check(804, "Routed Units"), M::Check(805, "Disordered Units"),
      M::Check(814, "Detached Units"), M::Check(813, "High Fatigued Units"), M::Check(815, "Extended Line Units"),
      M::Check(809, "Isolated Units"), M::Check(810, "Mixed Unit Stacks"), M::Check(807, "Non-Full Strength Units"),
      M::Check(806, "Supply Wagons"), M::Check(811, "Organization"), M::Check(817, "Commanded Units"),
      M::Check(kMenuLadderUnits, "Units With Ladders")});
}

MenuNode ViewMenu() {
  return M::Popup("View", {
      M::Check(701, "Units Off"), M::Check(705, "Leaders On Top"), M::Check(702, "Unit Bases"),
      M::Check(703, "Leader Flags"), M::Check(704, "3D Carnage"), M::Check(706, "Objectives"),
      M::Check(707, "Supply Sources"), M::Check(709, "Visible Hexes"), M::Check(710, "Command Range"),
      M::Check(708, "Reachable Hexes"), M::Check(730, "Fire Range"), M::Check(712, "Map Labels"),
      M::Check(711, "Full Screen Map"), M::Check(715, "Hex Outlines"), M::Check(714, "2D Map Slopes"),
      M::Check(713, "Map Contours"), M::Check(716, "Map Elevations"), M::Check(717, "Map Coordinates"),
      M::Check(718, "Map Combat Modifiers"), M::Check(719, "Map Unit Strength"), M::Item(722, "Jump Dialog"),
      M::Check(723, "AI Orders"), M::Check(724, "Division Colors"), HighlightMenu(), M::Separator(),
      M::Check(725, "2D Extreme Zoom-Out view"), M::Check(726, "2D Zoom-Out View"),
      M::Check(727, "2D Normal View"), M::Check(kMenu3DZoomOut, "3D Zoom-Out View"),
      M::Check(kMenu3DNormal, "3D Normal View")});
}

MenuNode AiMenu() {
  std::vector<MenuNode> items;
  const std::vector<std::string> labels = AiMenuLabels("Side A", "Side B");
  for (int i = 0; i < 8; ++i) {
    items.push_back(M::Check(kMenuAiSideAManual + i, labels[i]));
    if (i == 3) items.push_back(M::Separator());
  }
  items.push_back(M::Separator());
  items.push_back(M::Item(908, "Set Advantage"));
  items.push_back(M::Item(909, "Adjust Auto Defensive Fire"));
  items.push_back(M::Separator());
  items.push_back(M::Item(910, "Activate A/I"));
  return M::Popup("A/I", std::move(items));
}

MenuNode ModesMenu() {
  return M::Popup("Modes", {
      M::Check(1001, "Direct-Play Host"), M::Check(1002, "Direct-Play Caller"), M::Check(1003, "Play by E-Mail"),
      M::Check(1004, "Two-Player Hot-Seat"), M::Check(1005, "Record Battle"), M::Separator(),
      M::Item(1006, "New Encryption Key"), M::Item(1007, "Resync with Remote"), M::Item(1008, "Restart Replay"),
      M::Separator(), M::Item(1009, "Place PBEM or AI Termination Bid"),
      M::Item(1010, "Respond to PBEM Termination Bid"), M::Separator(), M::Item(1011, "Communication Dialog..."),
      M::Item(1012, "Set Multi-Player Timer"), M::Item(1013, "Multi-Player Dialog..."),
      M::Check(1014, "Scroll to View Enemy Action")});
}

MenuNode SettingsMenu() {
  return M::Popup("Settings", {
      M::Check(1102, "Prompt for Scenario"), M::Check(1114, "Ask Before Advancing"), M::Check(1112, "Auto Save"),
      M::Separator(), M::Check(1104, "Blink Hot Spot"), M::Check(1106, "Auto Scroll"),
      M::Check(1105, "Smooth Scroll"), M::Check(1107, "Wheel Zoom"), M::Check(1131, "Drag Path"),
      M::Popup("Toolbar", {M::Popup("Category", {M::Check(1151, "All"), M::Check(1152, "Unit"),
                                                 M::Check(1153, "Combat"), M::Check(1154, "Report"),
                                                 M::Check(1155, "Map"), M::Check(1156, "Highlight"),
                                                 M::Separator(), M::Check(1150, "Static All")}),
                           M::Separator(), M::Check(1157, "None"), M::Check(1158, "Small"),
                           M::Check(1159, "Medium"), M::Check(1160, "Large")}),
      M::Popup("Cursor", {M::Check(1161, "Small"), M::Check(1162, "Standard"), M::Check(1163, "Large")}),
      M::Separator(), M::Check(1123, "On Map Results"),
      M::Popup("Map Contours",
               {M::Popup("Colors", {M::Check(1125, "Brown"), M::Check(1126, "Green"), M::Check(1127, "Grey")}),
                M::Popup("Widths", {M::Check(1128, "1"), M::Check(1129, "2"), M::Check(1130, "3")})}),
      M::Popup("Unit Symbols",
               {M::Check(1116, "Graphical"), M::Check(1117, "NATO"), M::Check(kMenuBlockSymbols, "Block")}),
      M::Check(1119, "Alternative Outline Color"), M::Check(1120, "Alternative Highlight Color"),
      M::Check(1121, "Alternative Labels"), M::Check(1132, "Night shading"), M::Separator(),
      M::Check(1101, "Introduction"), M::Check(1115, "PBEM Encryption"), M::Check(1122, "PBEM No File Save"),
      M::Separator(),
      M::Popup("Sound", {M::Check(1103, "Beep on Error"), M::Check(1108, "Sound Effects"),
                         M::Check(kMenuBackgroundMusic, "Background Music"),
                         M::Check(kMenuBackgroundSounds, "Background Sounds"), M::Separator(),
                         M::Item(1111, "Volume")}),
      M::Separator(),
      M::Popup("Initial View", {M::Check(1201, "Last View"), M::Check(1202, "2D Extreme Zoom-Out View"),
                                M::Check(1203, "2D Zoom-Out View"), M::Check(1204, "2D Normal View"),
                                M::Check(kMenuInitial3DZoomOut, "3D Zoom-Out View"),
                                M::Check(kMenuInitial3DNormal, "3D Normal View")}),
      M::Popup("Hex Info Area", {M::Check(1301, "Left"), M::Check(1302, "Right"), M::Check(1303, "Top"),
                                 M::Check(1304, "Bottom"), M::Check(kMenuPanelUndocked, "Undocked")}),
      M::Separator(), M::Item(1207, "Optional Rules..."), M::Separator(), M::Item(kMenuClearSettings, "Clear Settings...")});
}

MenuNode HelpMenu() {
  return M::Popup("Help", {M::Item(1401, "General Help (F1)"), M::Item(1402, "Parameter Data (F2)"),
                           M::Item(kMenuDesignNotes, "Design Notes (F3)"), M::Item(1404, "Users Manual (F4)"),
                           M::Item(1405, "Getting Started"), M::Item(1406, "Changes File"), M::Separator(),
                           M::Item(1407, "About ")});
}

bool IsEntry(const MenuNode& node, int id) { return node.kind != MenuNode::Kind::Popup && node.kind != MenuNode::Kind::Separator && node.id == id; }

bool RemoveFrom(std::vector<MenuNode>& nodes, int id) {
  for (auto node = nodes.begin(); node != nodes.end(); ++node) {
    if (IsEntry(*node, id)) {
      nodes.erase(node);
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
  return static_cast<decltype(&nodes.front())>(nullptr);
}

}  // namespace

int ToolkitCommandId(int id) {
  constexpr int kToolkitLimit = 0x7FFF;
  constexpr int kReservedBase = 0x7000;
  return id < kToolkitLimit ? id : kReservedBase + id % 0x1000;
}

std::string MenuNode::PromptOf(int id) {
  const std::optional<CommandHelp> help = FindCommandHelp(id);
  return help ? help->prompt : std::string();
}

MenuBarLayout MainMenuLayout() {
  return {FileMenu(), TurnMenu(), CommandMenu(), MeleeMenu(), UnitsMenu(), InfoMenu(),
          ViewMenu(), AiMenu(),   ModesMenu(),   SettingsMenu(), HelpMenu()};
}

MenuPruning MainMenuPruning(const MenuPruningInput& input) {
  MenuPruning pruning;
  auto remove = [&pruning](std::initializer_list<int> ids) {
    pruning.removed.insert(pruning.removed.end(), ids);
  };
  if (input.campaign) remove({kMenuSaveAs});
  if (!input.has3DArt) remove({kMenu3DZoomOut, kMenu3DNormal, kMenuInitial3DZoomOut, kMenuInitial3DNormal});
  if (!input.musicFolderExists) {
    remove({kMenuBackgroundMusic, kMenuMusicName});
    pruning.musicOffForThisRun = true;
  }
  if (!input.backgroundFolderExists) remove({kMenuBackgroundSounds});
  if (input.siegeTitle) {
    pruning.relabelled.emplace_back(kMenuBlockSymbols, "Silhouettes");
  } else {
    remove({kMenuChangeSapper, kMenuUseLadders, kMenuLadderUnits});
  }
  if (!input.hasArcherStakes) remove({kMenuArcherStakes});
  remove({kMenuRepairWall, kMenuPanelUndocked});
  if (input.gameId == 22) remove({kMenuDesignNotes});
  return pruning;
}

bool ApplyMenuPruning(MenuBarLayout& bar, const MenuPruning& pruning) {
  bool allFound = true;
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
  if (rules.Has(OptionalRule::ManualDefensiveFire)) return {"Phase", kMenuNextPhase, kMenuNextTurn};
  return {"Turn", kMenuNextTurn, kMenuNextPhase};
}

std::vector<std::string> AiMenuLabels(const std::string& sideA, const std::string& sideB) {
  static constexpr const char* kModes[] = {" (Manual)", " (Command Control)", " (Automatic)",
                                           " (Automatic with Fog-of-War)"};
  std::vector<std::string> labels;
  for (const std::string& side : {sideA, sideB}) {
    for (const char* mode : kModes) labels.push_back(side + mode);
  }
  return labels;
}
