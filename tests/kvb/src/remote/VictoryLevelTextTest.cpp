#include "kvb/src/remote/VictoryLevelText.h"

#include <gtest/gtest.h>

#include <string>

#include "common/addons/StartupValues.h"
#include "tests/support/TitleScope.h"

namespace {

TEST(VictoryLevelText, NamesTheSideAsTheRunningTitleDoesAndTheLevel) {
  TitleScope title;  // puts the side names back afterwards
  sideNames = {CharString("Crown"), CharString("League")};
  struct Case {
    int side;
    int level;
    std::string text;
  };
  const Case cases[] = {
      {0, 0, "Crown Major Defeat"},
      {0, 1, "Crown Minor Defeat"},
      {1, 3, "League Minor Victory"},
      {1, 4, "League Major Victory"},
      {5, 4, "League Major Victory"},  // any side but 0 is the second
      {0, 2, "Draw"},
      {1, 2, "Draw"},  // a draw belongs to no side
      {0, 7, "Crown "},
      {1, -1, "League "},  // no level's text
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VictoryLevelText(c.side, c.level), c.text) << "side " << c.side << ", level " << c.level;
  }
}

}  // namespace
