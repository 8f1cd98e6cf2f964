/*
 * Looks up the help texts of commands by their number and compares them with fixed tables.
 * FindCommandHelp gives an optional prompt and tip, so the tests cover the numbers that must have
 * no help as well as the texts themselves. The last test walks the toolbar's own entries, which
 * ties the help texts to the buttons.
 */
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

TEST(CommandHelpTest, TheDisplayAndSpeedCommandsTellTheirPromptAndTip) {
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
      {1609, "Top AI / Replay speed (F8)", "Top Speed (F8)"},
      {1612, "Slow AI / Replay speed (F5)", "Slow Speed (F5)"},
      {1613, "Pause or Unpause AI / Replay (F9)", "Pause/Unpause (F9)"},
  };
  for (const HelpCase& test : cases) {
    const std::optional<CommandHelp> help = FindCommandHelp(test.id);
    // An ASSERT, as the next lines dereference the optional; an EXPECT would carry on into an
    // empty one.
    ASSERT_TRUE(help.has_value()) << test.id;
    EXPECT_EQ(help->prompt, test.prompt) << test.id;
    EXPECT_EQ(help->tip, test.tip) << test.id;
  }
}

// Only the display and speed commands have help texts; the hidden overlay 816 and the other
// layers' commands have none.
TEST(CommandHelpTest, OtherCommandsHaveNoHelp) {
  // Mostly the neighbours of the ranges with help: 700 and 731 enclose 701 to 730, 1500 and 1505
  // enclose 1501 to 1504, 1608 and 1614 enclose 1609 to 1613.
  for (const int id : {0, 201, 301, 700, 731, 800, 816, 819, 1500, 1505, 1608, 1614, 1615}) {
    EXPECT_FALSE(FindCommandHelp(id).has_value()) << id;
  }
}

// Every display and speed button of the toolbar sets has its help.
TEST(CommandHelpTest, EveryDisplayAndSpeedButtonOfTheToolbarHasHelp) {
  for (const int id : ToolBarFor(4, kCategoryAll).entries) {
    const bool display = (id >= 701 && id <= 730) || (id >= 801 && id <= 818) || (id >= 1501 && id <= 1504);
    const bool speed = id >= 1609 && id <= 1613;
    // Compares both ways: a display or speed button without help fails, and so does another button
    // that has some. 816 lies within 801 to 818 but has no help, so this holds only while 816 is
    // not among the entries.
    EXPECT_EQ(FindCommandHelp(id).has_value(), display || speed) << id;
  }
}

}  // namespace
