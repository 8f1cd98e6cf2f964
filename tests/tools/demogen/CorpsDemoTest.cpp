#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <sstream>
#include <string>

#include "common/addons/Auxiliary.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/ReinforcementEntry.h"
#include "kvb/src/Units/state/ReleaseEntry.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "tests/kvb/src/Units/DemoScenarioTest.h"
#include "tools/demogen/CorpsDemo.h"

namespace {

// The files kept in the tree are the generator's output: a change to one without the
// other shows here.
TEST(CorpsDemoTest, TheKeptFilesAreWhatTheGeneratorWrites) {
  const CorpsDemo demo;
  ASSERT_EQ(demo.Files().size(), 3u);
  for (const CorpsDemo::File& file : demo.Files()) {
    SCOPED_TRACE(file.path);
    EXPECT_EQ(ReadWholeFile(std::filesystem::path(FWN_SOURCE_TREE) / file.path), file.text)
        << "run fwn_demogen on the source tree and keep its output";
  }
}

using CorpsDemoGameTest = DemoScenarioTest;

// The whole army of each side is there: two corps and the horse on the map, a corps of
// reserves scheduled, every unit line of the file naming an item of the order of battle.
TEST_F(CorpsDemoGameTest, TheBattleOpensWithSomeThreeHundredUnitsASide) {
  ASSERT_TRUE(Open(*game, "Callowmere.scn")) << game->readErrorText;
  EXPECT_EQ(game->grid.Width(), 120);
  EXPECT_EQ(game->grid.Height(), 80);
  std::array<int, 2> onMap{};
  int stacks = 0;
  for (int x = 0; x < game->grid.Width(); ++x) {
    for (int y = 0; y < game->grid.Height(); ++y) {
      if (game->unitStacks[x][y].Count() > 0) ++stacks;
      EXPECT_LE(game->unitStacks[x][y].Count(), 4) << x << ", " << y;
      for (const MapUnit& unit : game->unitStacks[x][y]) {
        const int side = Nations().NationSide(unit.item->Nation());
        ASSERT_TRUE(side == 0 || side == 1) << x << ", " << y;
        ++onMap[side];
      }
    }
  }
  std::array<int, 2> scheduled{};
  for (const ReinforcementEntry& entry : game->reinforcements) {
    scheduled[entry.group.Side()] += entry.group.units.Count();
  }
  // Unit lines: the tag 1 and an item path.
  std::istringstream text(ScenarioText("Callowmere.scn"));
  int unitLines = 0;
  for (std::string line; std::getline(text, line);) {
    if (line.starts_with("1 ") && line.find('.') < line.find(' ', 2)) ++unitLines;
  }
  EXPECT_EQ(onMap[0] + onMap[1], unitLines);
  for (int side = 0; side < 2; ++side) {
    SCOPED_TRACE(side);
    EXPECT_EQ(onMap[side], 223);
    EXPECT_EQ(scheduled[side], 76);
  }
  EXPECT_GT(stacks, 300);
  EXPECT_EQ(game->releases.Count(), 1);
  EXPECT_EQ(game->title, "Callowmere The Day of the Two Bridges");
  EXPECT_TRUE(messages.Messages().empty());
}

}  // namespace
