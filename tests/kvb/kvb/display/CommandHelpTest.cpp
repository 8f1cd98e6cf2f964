#include "kvb/kvb/display/CommandHelp.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "kvb/kvb/toolbar/ToolBarSets.h"

namespace {

struct HelpCase {
  int id;
  const char* prompt;
  const char* tip;
};

TEST(CommandHelpTest, TheDisplayCommandsTellTheirPromptAndTip) {
  const HelpCase cases[] = {
      {701, "Toggle display of units (U)", "Toggle Units (U)"},
      {703, "Toggle display of 3D leader flags", "Toggle Flags"},
      {712, "Toggle display of map labels (`)", "Labels (`)"},
      {721, "Search for unit or leader (Alt+\\)", "Unit/Leader Search (Alt+\\)"},
      {730, "Toggle display of fire range (Shift+F)", "Fire Range (Shift+F)"},
      {814, "Toggle highlighting of detached units (W)/leaders", "Detached Units (W)"},
      {818, "Highlight units that have ladders", "Units With Ladders"},
      {1501, "Increase magnification of map (+)", "Zoom-In (+)"},
      {1504, "Advance hot-spot to previous available unit (P)", "Previous Stack (P)"},
  };
  for (const HelpCase& test : cases) {
    const std::optional<CommandHelp> help = FindCommandHelp(test.id);
    ASSERT_TRUE(help.has_value()) << test.id;
    EXPECT_EQ(help->prompt, test.prompt) << test.id;
    EXPECT_EQ(help->tip, test.tip) << test.id;
  }
}

// Only the display commands have help texts; the hidden overlay 816 and the other
// layers' commands have none.
TEST(CommandHelpTest, OtherCommandsHaveNoHelp) {
  for (const int id : {0, 201, 301, 700, 731, 800, 816, 819, 1500, 1505, 1615}) {
    EXPECT_FALSE(FindCommandHelp(id).has_value()) << id;
  }
}

// Every display button of the toolbar sets has its help.
TEST(CommandHelpTest, EveryDisplayButtonOfTheToolbarHasHelp) {
  for (const int id : ToolBarFor(4, kCategoryAll).entries) {
    const bool display = (id >= 701 && id <= 730) || (id >= 801 && id <= 818) || (id >= 1501 && id <= 1504);
    EXPECT_EQ(FindCommandHelp(id).has_value(), display) << id;
  }
}

}  // namespace
