/*
 * Checks the spotted levels kept for each side in spotted[side][x][y], where 0 is unseen, 1
 * identified and 2 seen from afar; side 0 is Ferrowen and side 1 the League. A test queues its
 * units on the builder before Build, which adds a wood in column 4 and sets noon, and afterwards
 * changes stacks, terrain and hour directly on the game. The levels do not follow such changes by
 * themselves: a rebuild, an update or a spotting call has to run before they are read.
 */
#include "kvb/src/rules/Spotted.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "tests/support/GameBuilder.h"

namespace {

// A forest of 5 rises above a man's 2, so on level ground the wood cuts the lines between units on
// either side of it.
void Heights(PdtTable& table) {
  table.heights.man = 2;
  table.heights.terrain[static_cast<int>(TerrainType::Forest)] = 5;
}

// A side's grid as rows of levels, top row first: "0 1 0 ...".
std::vector<std::string> GridRows(const Control& game, int side) {
  std::vector<std::string> rows;
  for (int y = 0; y < game.grid.Height(); ++y) {
    std::string row;
    for (int x = 0; x < game.grid.Width(); ++x) row += (x > 0 ? " " : "") + std::to_string(game.spotted[side][x][y]);
    rows.push_back(row);
  }
  return rows;
}

// A 9 x 3 valley with a wood across its middle (column 4). The Ferrowen spearmen at (1, 1)
// face the League's militia at (3, 1); the League's crossbows at (7, 1) stand behind the
// militia and the wood, next to the Ferrowen wagons at (6, 2).
class SpottingFixture : public ::testing::Test {
protected:
  template <class Game = Control>
  std::unique_ptr<Game> Build() {
    builder.Map(9, 3).Parameters(Heights);
    for (int y = 0; y < 3; ++y) builder.Terrain({4, y}, TerrainType::Forest);
    auto game = builder.template Build<Game>();
    AtHour(*game, 12);
    return game;
  }

  void PlaceArmies() {
    builder.Unit(oob::kSpearmen, {1, 1})
        .Unit(oob::kMilitia, {3, 1})
        .Unit(oob::kCrossbows, {7, 1})
        .Unit(oob::kWagons, {6, 2});
  }

  GameBuilder builder;
};

// Without fog: the phasing side's grid holds its own hexes at 1, the militia in sight at 1
// and the crossbows, seen only by the wagons next to them, from afar; the League's grid
// holds its own hexes and the two Ferrowen hexes its units see back.
TEST_F(SpottingFixture, TheRebuildMatchesTheHandMadeGrids) {
  PlaceArmies();
  const auto game = Build();
  game->RecomputeSpotting();
  EXPECT_EQ(GridRows(*game, 0), (std::vector<std::string>{
                                    "0 0 0 0 0 0 0 0 0",
                                    "0 1 0 1 0 0 0 2 0",
                                    "0 0 0 0 0 0 1 0 0",
                                }));
  EXPECT_EQ(GridRows(*game, 1), (std::vector<std::string>{
                                    "0 0 0 0 0 0 0 0 0",
                                    "0 1 0 1 0 0 0 1 0",
                                    "0 0 0 0 0 0 1 0 0",
                                }));
  // Sight lines can count units differently while this flag is on, so the rebuild has to leave it
  // off for later checks.
  EXPECT_FALSE(game->spottingSweep);
}

TEST_F(SpottingFixture, SpottingFromAHexIdentifiesWithinThreeHexesAndSeesFartherFromAfar) {
  builder.Unit(oob::kSpearmen, {0, 0}).Unit(oob::kMilitia, {4, 1}).Unit(oob::kCrossbows, {0, 2});
  const auto game = Build();
  for (int y = 0; y < 3; ++y) game->grid.Cell(4, y).terrain = TerrainType::Clear;
  game->SpotFromHex(0, 0, 0, 10);
  EXPECT_EQ(game->spotted[0][0][2], 1) << "2 hexes";
  EXPECT_EQ(game->spotted[0][4][1], 2) << "4 hexes";
  game->RecomputeSpotting();
  EXPECT_EQ(game->spotted[0][4][1], 1) << "the rebuild identifies at any distance";

  game->spotted[0][4][1] = 0;
  game->spotted[0][0][2] = 0;
  AtHour(*game, 23);
  game->SpotFromHex(0, 0, 0, 10);
  EXPECT_EQ(game->spotted[0][0][2], 0) << "beyond the night's visibility";
  // A copy of the crossbows goes to (0, 1), next to the spearmen. Visibility at night is 1 hex, so
  // this one is seen while (0, 2) is not.
  game->unitStacks[0][1].Append(game->unitStacks[0][2].Head()->value);
  game->SpotFromHex(0, 0, 0, 10);
  EXPECT_EQ(game->spotted[0][0][1], 2) << "next door at night: from afar only";
}

TEST_F(SpottingFixture, RoutedUnitsAndWagonsSeeOnlyFromAfarAndNear) {
  builder.Unit(oob::kSpearmen, {1, 1}, {.state = kRouted})
      .Unit(oob::kWagons, {8, 1})
      .Unit(oob::kMilitia, {3, 1})
      .Unit(oob::kCrossbows, {8, 2})
      .Unit(oob::kMilitia, {0, 2});
  const auto game = Build();
  game->RecomputeSpotting();
  // Spearmen in good order give 1 at this distance, as in the hand-made grids; the rout lowers it
  // to 2.
  EXPECT_EQ(game->spotted[0][3][1], 2) << "routed spearmen, 2 hexes";
  EXPECT_EQ(game->spotted[0][8][2], 2) << "wagons, next door";
  EXPECT_EQ(game->spotted[0][0][2], 2) << "routed spearmen, 2 hexes";
  EXPECT_EQ(game->spotted[1][1][1], 1) << "the militia sees the routed spearmen back";
}

TEST_F(SpottingFixture, FixedUnitsAreMarkedForReleaseByAnEnemyNearOrInSight) {
  builder.Unit(oob::kSpearmen, {3, 1}, {.state = kFixed})
      .Unit(oob::kArchers, {0, 2}, {.state = kFixed})
      .Unit(oob::kMilitia, {6, 1});
  const auto game = Build();
  game->RecomputeSpotting();
  auto marked = [&](HexCoor hex) { return game->unitStacks[hex.x][hex.y].Head()->value.Has(kAwaitingRelease); };
  // Nearness needs no line of sight: the spearmen, 3 hexes from the militia, are marked through
  // the wood, while the archers at 6 hexes have to wait until the wood is cleared.
  EXPECT_TRUE(marked({3, 1})) << "3 hexes, behind the wood";
  EXPECT_FALSE(marked({0, 2})) << "6 hexes, behind the wood";
  for (int y = 0; y < 3; ++y) game->grid.Cell(4, y).terrain = TerrainType::Clear;
  game->RecomputeSpotting();
  EXPECT_TRUE(marked({0, 2})) << "6 hexes in sight";
}

// The rebuild remembers its sight lines for the next one; a unit stepping out of a line
// opens it for the next rebuild.
TEST_F(SpottingFixture, AUnitSteppingOutOfALineOpensItForTheNextRebuild) {
  builder.Unit(oob::kSpearmen, {0, 1}).Unit(oob::kCrossbows, {4, 1}).Unit(oob::kMilitia, {8, 1});
  const auto game = Build();
  for (int y = 0; y < 3; ++y) game->grid.Cell(4, y).terrain = TerrainType::Clear;
  game->RecomputeSpotting();
  EXPECT_EQ(game->spotted[0][4][1], 1);
  EXPECT_EQ(game->spotted[0][8][1], 0) << "behind the crossbows";
  game->unitStacks[4][0].Append(game->unitStacks[4][1].Head()->value);
  game->unitStacks[4][1].Clear();
  game->RecomputeSpotting();
  EXPECT_EQ(game->spotted[0][8][1], 1) << "in sight once the crossbows stepped aside";
  // The way back matters as well: a line remembered as open has to close again once a unit stands
  // in it.
  game->unitStacks[4][1].Append(game->unitStacks[4][0].Head()->value);
  game->unitStacks[4][0].Clear();
  game->RecomputeSpotting();
  EXPECT_EQ(game->spotted[0][8][1], 0) << "hidden again";
}

TEST_F(SpottingFixture, EmptyWorksAreSpottedByEachSideThatSeesThem) {
  builder.Unit(oob::kSpearmen, {1, 1}).Unit(oob::kMilitia, {7, 1});
  const auto game = Build();
  game->AddBreastworks(2, 1, DirectionSet(HexDirection::Up.Value()));
  game->hexFlags[6][1] = kTrenchFlag;
  game->RecomputeSpotting();
  EXPECT_EQ(game->spotted[0][2][1], 1);
  EXPECT_EQ(game->spotted[1][2][1], 0) << "the wood hides it from the militia";
  EXPECT_EQ(game->spotted[1][6][1], 1);
  EXPECT_EQ(game->spotted[0][6][1], 0);
}

TEST_F(SpottingFixture, TheUpdateListsLevelsThatFellAndRoseAndMarkedHexes) {
  PlaceArmies();
  const auto game = Build();
  game->RecomputeSpotting();
  game->unitStacks[3][1].Clear();  // the militia falls back out of sight
  game->unitStacks[5][1].Append(MapUnit(game->orderOfBattle->FindByPath(oob::kMilitia)));
  LinkedList<HexCoor> changed;
  game->UpdateSpotting(changed);
  std::vector<HexCoor> hexes;
  for (const auto* node = changed.Head(); node; node = node->next) hexes.push_back(node->value);
  // Hexes come column by column, and a change in either side's grid lists a hex: (1, 1) is here
  // because the League lost sight of the spearmen, though Ferrowen still holds its own hex at 1.
  EXPECT_EQ(hexes, (std::vector<HexCoor>{{1, 1}, {3, 1}, {5, 1}})) << "seen back no longer; gone; newly seen";

  // Without this, (5, 1) would still be listed from the first update and the last check would pass
  // for the wrong reason.
  changed.Clear();
  game->UpdateHexSpotted(5, 1);
  EXPECT_EQ(game->spotted[0][5][1], 2) << "the wagons see it from afar; it stays so";
  // Unlike the full rebuild, the update of a single hex does not count the wagons as spotters:
  // from 0 the level stays 0 though they are next door, so the 2 above was merely kept.
  game->spotted[0][5][1] = 0;
  game->UpdateHexSpotted(5, 1);
  EXPECT_EQ(game->spotted[0][5][1], 0) << "no spotter of Ferrowen sees it through the wood";
  for (int y = 0; y < 3; ++y) game->grid.Cell(4, y).terrain = TerrainType::Clear;
  game->UpdateHexSpotted(5, 1);
  EXPECT_EQ(game->spotted[0][5][1], 1) << "the spearmen see it once the wood is gone";
  // The level is 1 before and after this update, so only the mark left by UpdateHexSpotted can
  // list the hex. Clearing the wood changes other hexes too, hence a search instead of an exact
  // list.
  game->UpdateSpotting(changed);
  bool listed = false;
  for (const auto* node = changed.Head(); node; node = node->next) listed = listed || node->value == HexCoor(5, 1);
  EXPECT_TRUE(listed) << "the marked hex is listed though its level did not change in the update";
}

TEST_F(SpottingFixture, VisibilityQueriesKeepTheBlockingHex) {
  PlaceArmies();
  const auto game = Build();
  EXPECT_TRUE(game->IsVisibleToSide(3, 1, 0));
  // A marker set by hand: the queries trace sight lines of their own and have to put the earlier
  // blocking hex back.
  game->blockingHex = HexCoor(8, 0);
  // The third argument is the militia's own side, and its enemy does the looking. The spearmen are
  // 2 hexes away, so a reach of 5 finds them and a reach of 1 does not.
  EXPECT_TRUE(game->IsVisibleToSideWithin(3, 1, 1, 5)) << "the militia's enemy sees it";
  EXPECT_FALSE(game->IsVisibleToSideWithin(3, 1, 1, 1)) << "not within 1 hex";
  EXPECT_EQ(game->blockingHex, HexCoor(8, 0));
  EXPECT_EQ(game->NearestVisibleUnitDistance(1, 1, 1, 10), 2);
  EXPECT_EQ(game->blockingHex, HexCoor(8, 0));
  // No rebuild has run, so the answer comes from a sight line and not from the grid. The wagons
  // next to (7, 1) do not count as spotters.
  EXPECT_TRUE(game->IsSeenBy(3, 1, -1));
  EXPECT_FALSE(game->IsSeenBy(7, 1, -1)) << "neither spotted nor in sight of a spotter";
}

// With fog of war: contact makes the enemy next door known to the side that moved.
class KnownGridTest : public SpottingFixture {
protected:
  std::unique_ptr<Control> BuildFog() {
    builder.Unit(oob::kSpearmen, {3, 1}).Unit(oob::kMilitia, {4, 1}).Unit(oob::kCrossbows, {2, 1});
    auto game = Build();
    // High ground between the spearmen and the crossbows, their Down-Left neighbour.
    game->grid.Cell(3, 1).SetFeature(HexDirection::DownLeft, HexsideFeature::High);
    // Each cell stores its own sides, so the one side between (3, 1) and (2, 1) is set from both.
    game->grid.Cell(2, 1).SetFeature(HexDirection::UpRight, HexsideFeature::High);
    AtHour(*game, 23);
    return game;
  }
};

TEST_F(KnownGridTest, ContactRevealsNeighboursButNotAcrossHighGround) {
  const auto game = BuildFog();
  game->RevealContacts(3, 1, 0);
  EXPECT_EQ(game->spotted[0][4][1], 0) << "no computer opponent under fog: nothing happens";
  EXPECT_EQ(game->spotted[0][2][1], 0);

  game->SetAutomaticWithFow(1, true);
  game->RevealContacts(3, 1, 0);
  // The spearmen's own hex (3, 1) is 0 because no rebuild has run; the levels shown come from
  // contact alone.
  EXPECT_EQ(GridRows(*game, 0), (std::vector<std::string>{
                                    "0 0 0 0 0 0 0 0 0",
                                    "0 0 2 0 1 0 0 0 0",
                                    "0 0 0 0 0 0 0 0 0",
                                })) << "the militia by contact; the crossbows across the height only from afar";
}

TEST_F(KnownGridTest, WithPhasesANewContactIsKnownFromAfar) {
  const auto game = BuildFog();
  game->SetAutomaticWithFow(1, true);
  game->ruleFlags.Set(OptionalRule::ManualDefensiveFire);
  game->MarkKnown(4, 1, -1);
  EXPECT_EQ(game->spotted[0][4][1], 2);
  game->spotted[0][4][1] = 1;
  game->MarkKnown(4, 1, 0);
  EXPECT_EQ(game->spotted[0][4][1], 1) << "a spotted hex keeps its level";
  // With the computer opponent off, the same call raises 2 to 1, although the rule flag is still
  // set.
  game->SetAutomaticWithFow(1, false);
  game->spotted[0][4][1] = 2;
  game->MarkKnown(4, 1, 0);
  EXPECT_EQ(game->spotted[0][4][1], 1) << "against a player every contact is spotted";
}

}  // namespace
