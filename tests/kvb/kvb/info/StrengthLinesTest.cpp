/*
 * Pins the text of the strength report, first for a single line built from plain numbers and then
 * for each side's list built from units placed on a map.
 */
#include "kvb/kvb/info/StrengthLines.h"

#include <gtest/gtest.h>

#include "kvb/src/Units/state/UnitState.h"
#include "tests/support/FogOfWarGameTest.h"

namespace {

TEST(StrengthLineTest, DepthStrengthNameAndTheShareInGoodOrder) {
  // The share is what is not disrupted, cut to a whole percent: (1200 - 300) * 100 / 1200 gives
  // 75. With nothing disrupted there is no bracket at all, as in the row with a total of 0.
  const struct {
    int depth;
    int total;
    int disrupted;
    const char* expected;
  } cases[] = {
      {0, 540, 0, "   540\tFirst Company"},
      {2, 1200, 300, "\t\t  1200\tFirst Company [75%]"},
      {1, 3, 1, "\t     3\tFirst Company [66%]"},  // cut, not rounded
      {1, 740, 740, "\t   740\tFirst Company [0%]"},
      {0, 0, 0, "     0\tFirst Company"},
      {0, 1234567, 0, "1234567\tFirst Company"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StrengthLine(c.depth, c.total, c.disrupted, "First Company"), c.expected);
  }
}

using StrengthLinesTest = FogOfWarGameTest;

TEST_F(StrengthLinesTest, EachSidesOrganisationsFromTheMapAndNoneOfAComputerWithFogOfWar) {
  builder.Unit(oob::kSpearmen, {2, 2}, {.state = kDisordered})
      .Unit(oob::kArchers, {2, 3})
      .Unit(oob::kMilitia, {8, 8}, {.state = kRouted});
  Build();

  auto lines = StrengthLines(*game);
  // A cut 27% of 740 means 200 to 207 in good order: the disordered spearmen are taken off the
  // share but stay in the total.
  EXPECT_EQ(lines[0], (std::vector<std::string>{"   740\tFirst Company [27%]"}));
  EXPECT_EQ(lines[1], (std::vector<std::string>{"   600\tFenwick Company [0%]"}));

  game->SetAutomaticWithFow(1, true);
  lines = StrengthLines(*game);
  EXPECT_EQ(lines[0].size(), 1u);
  EXPECT_TRUE(lines[1].empty());
}

}  // namespace
