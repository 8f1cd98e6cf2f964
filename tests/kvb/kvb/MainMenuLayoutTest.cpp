/*
 * Checks the menu bar as plain data, without a window: its popups and commands, the prompts, the
 * entries pruned for a given title and home, and the texts that depend on rules and side names.
 * The pruning tests build a fresh bar, ask for a pruning from an input record, apply it to the bar
 * and then look items up by id. The helpers at the top flatten the tree to a list of command ids,
 * which the tests count and compare.
 */
#include "kvb/kvb/MainMenuLayout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;

// Every command id of the bar, in menu order.
void CollectIds(const std::vector<MenuNode>& nodes, std::vector<int>& ids) {
  // Walks depth first, so ids come out in the order shown. A popup contributes its children and
  // not its own id; separators contribute nothing.
  for (const MenuNode& node : nodes) {
    if (node.kind == MenuNode::Kind::Popup) CollectIds(node.children, ids);
    else if (node.kind != MenuNode::Kind::Separator) ids.push_back(node.id);
  }
}

std::vector<int> Ids(const MenuBarLayout& bar) {
  std::vector<int> ids;
  CollectIds(bar, ids);
  return ids;
}

// The input of a title that supports everything: nothing is pruned but the two items
// that never show.
MenuPruningInput FullTitle() {
  // The other fields keep their defaults, which must mean full support, as the first pruning row
  // below relies on.
  MenuPruningInput input;
  input.siegeTitle = true;
  return input;
}

TEST(MainMenuLayoutTest, TheBarHasItsPopupsAndEachCommandOnce) {
  const MenuBarLayout bar = MainMenuLayout();
  std::vector<std::string> captions;
  for (const MenuNode& popup : bar) captions.push_back(popup.label);
  EXPECT_THAT(captions, ElementsAre("File", "Turn", "Command", "Melee", "Units", "Info", "View", "A/I", "Modes",
                                    "Settings", "Help"));
  const std::vector<int> ids = Ids(bar);
  // A set drops repeats, so the sizes agree when no id occurs twice: 5, 7, 5 would give 2 against
  // 3.
  EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), ids.size()) << "a command id stands twice";
  ASSERT_NE(FindMenuItem(bar, kCmdGeneralHelp), nullptr);
  EXPECT_EQ(FindMenuItem(bar, kCmdGeneralHelp)->label, "General Help (F1)");
  EXPECT_EQ(FindMenuItem(bar, kCmdAbout)->label, "About ");
  EXPECT_EQ(FindMenuItem(bar, kCmdNextTurn)->label, "Next");
  EXPECT_EQ(FindMenuItem(bar, kCmdSideAManual)->label, "Side A (Manual)");
  EXPECT_EQ(FindMenuItem(bar, kCmdSideBAutomaticWithFow)->label, "Side B (Automatic with Fog-of-War)");
  EXPECT_EQ(FindMenuItem(bar, 40001)->label, "Clear Settings...");
  // The bar starts with the turn command; the phase command takes its place when the rules ask for
  // it.
  EXPECT_EQ(FindMenuItem(bar, kCmdNextPhase), nullptr);
}

// The View menu's commands tell in the status bar what they do and which key gives them.
TEST(MainMenuLayoutTest, EveryViewCommandHasItsStatusPrompt) {
  const MenuBarLayout bar = MainMenuLayout();
  std::vector<int> ids;
  CollectIds(bar, ids);
  for (const int id : ids) {
    if ((id >= 701 && id <= 730) || (id >= 801 && id <= 818)) {
      EXPECT_FALSE(FindMenuItem(bar, id)->prompt.empty()) << id;
    }
  }
  const std::vector<std::pair<int, std::string>> prompts = {
      {701, "Toggle display of units (U)"},
      {703, "Toggle display of 3D leader flags"},
      {711, "Toggle full-screen mode (\\)"},
      {712, "Toggle display of map labels (`)"},
      {720, "Toggle display of organization (Alt+Q)"},
      {721, "Search for unit or leader (Alt+\\)"},
      {729, "Display map in 3D Normal view (5)"},
      {814, "Toggle highlighting of detached units (W)/leaders"},
      {818, "Highlight units that have ladders"},
  };
  for (const auto& [id, prompt] : prompts) EXPECT_EQ(FindMenuItem(bar, id)->prompt, prompt) << id;
}

TEST(MainMenuLayoutTest, ThePruningFollowsTheTitleTheArtAndTheFolders) {
  struct Case {
    const char* what;
    MenuPruningInput input;
    std::vector<int> removed;
  };
  // Builds an input that differs from full support in one field, so a row's extra ids can be
  // traced to that field.
  const auto change = [](auto edit) {
    MenuPruningInput input = FullTitle();
    edit(input);
    return input;
  };
  const Case cases[] = {
      {"everything supported", FullTitle(), {318, 1305}},
      {"campaign battle", change([](MenuPruningInput& i) { i.campaign = true; }), {104, 318, 1305}},
      {"no 3D art", change([](MenuPruningInput& i) { i.has3DArt = false; }), {728, 729, 1205, 1206, 318, 1305}},
      {"no music folder", change([](MenuPruningInput& i) { i.musicFolderExists = false; }), {1109, 608, 318, 1305}},
      {"no background folder", change([](MenuPruningInput& i) { i.backgroundFolderExists = false; }),
       {1110, 318, 1305}},
      {"no siege rules", change([](MenuPruningInput& i) { i.siegeTitle = false; }), {317, 316, 818, 318, 1305}},
      {"no archer stakes", change([](MenuPruningInput& i) { i.hasArcherStakes = false; }), {319, 318, 1305}},
      {"game 22", change([](MenuPruningInput& i) { i.gameId = 22; }), {318, 1305, 1403}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    const MenuPruning pruning = MainMenuPruning(test.input);
    // Ids are compared without regard to order. The row without siege rules, for instance, expects
    // 316, 317 and 818 on top of the 318 and 1305 that go in each row.
    EXPECT_THAT(pruning.removed, UnorderedElementsAreArray(test.removed));
    EXPECT_EQ(pruning.musicOffForThisRun, !test.input.musicFolderExists);

    // ApplyMenuPruning edits the bar it is given, so each row starts from a new layout.
    MenuBarLayout bar = MainMenuLayout();
    const std::size_t before = Ids(bar).size();
    EXPECT_TRUE(ApplyMenuPruning(bar, pruning));
    // Holds when each removed id stood in the bar once and nothing else went: five ids removed
    // leave five fewer.
    EXPECT_EQ(Ids(bar).size(), before - test.removed.size());
    for (int id : test.removed) EXPECT_EQ(FindMenuItem(bar, id), nullptr) << id;
  }
}

TEST(MainMenuLayoutTest, ASiegeTitleCallsTheThirdSymbolStyleSilhouettes) {
  MenuBarLayout bar = MainMenuLayout();
  ApplyMenuPruning(bar, MainMenuPruning(FullTitle()));
  EXPECT_EQ(FindMenuItem(bar, kCmdBlockSymbols)->label, "Silhouettes");

  MenuPruningInput fieldTitle = FullTitle();
  fieldTitle.siegeTitle = false;
  MenuBarLayout fieldBar = MainMenuLayout();
  ApplyMenuPruning(fieldBar, MainMenuPruning(fieldTitle));
  EXPECT_EQ(FindMenuItem(fieldBar, kCmdBlockSymbols)->label, "Block");
  EXPECT_THAT(MainMenuPruning(fieldTitle).relabelled, IsEmpty());
}

TEST(MainMenuLayoutTest, TheTurnPopupFollowsTheManualDefensiveFireRule) {
  // nextId is the command the item should carry and replacedId the one it takes over from; the two
  // swap with the rule.
  const TurnMenuText phases = TurnMenuTextFor({OptionalRule::ManualDefensiveFire});
  EXPECT_STREQ(phases.caption, "Phase");
  EXPECT_EQ(phases.nextId, 201);
  EXPECT_EQ(phases.replacedId, 202);
  const TurnMenuText turns = TurnMenuTextFor(kDefaultOptionalRules);
  EXPECT_STREQ(turns.caption, "Turn");
  EXPECT_EQ(turns.nextId, 202);
  EXPECT_EQ(turns.replacedId, 201);
}

TEST(MainMenuLayoutTest, TheControlItemsNameTheSides) {
  EXPECT_THAT(AiMenuLabels("Crown", "League"),
              ElementsAre("Crown (Manual)", "Crown (Command Control)", "Crown (Automatic)",
                          "Crown (Automatic with Fog-of-War)", "League (Manual)", "League (Command Control)",
                          "League (Automatic)", "League (Automatic with Fog-of-War)"));
}

TEST(MainMenuLayoutTest, IdsBeyondTheToolkitsRangeMoveIntoItsReservedIds) {
  EXPECT_EQ(ToolkitCommandId(kCmdGeneralHelp), 1401);
  // Clear Settings has id 40001, above the 0x7FFF limit of 32767, so it is mapped to a value from
  // 0x7000 (28672) up to below that limit.
  const int clearSettings = ToolkitCommandId(kCmdClearSettings);
  EXPECT_LT(clearSettings, 0x7FFF);
  EXPECT_GE(clearSettings, 0x7000);
  for (int id : Ids(MainMenuLayout())) {
    if (id != kCmdClearSettings) {
      // The mapped id must not meet another command's, or one handler would answer both.
      EXPECT_NE(ToolkitCommandId(id), clearSettings) << id;
    }
  }
}

}  // namespace
