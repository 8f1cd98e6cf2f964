#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kvb/src/Ai/move/SpreadDirections.h"
#include "kvb/src/Units/state/GroundState.h"
#include "kvb/src/Units/state/Objective.h"
#include "tests/kvb/src/Ai/move/SkirmishGame.h"

namespace skirmish {

// The company's light units send out skirmishers, which take the goal and, once it holds
// all the skirmishers it should, the hex beside it; then the pass finds nothing more.
TEST_F(SkirmishTest, ALightCompanyThrowsOutAScreenInFrontOfItself) {
  builder.Unit(oob::kSpearmen, kBody).Unit(oob::kArchers, kBody).Unit(kBowmen, kBody).Unit(oob::kMilitia, kEnemy);
  builder.Parameters([](PdtTable& table) { table.stacking.maxStacking = 960; });  // 80 men of skirmishers a hex
  Build();
  AiOrder& order = OrderTheCompany(kScreen);

  struct Step {
    std::string text;
    std::vector<HexCoor> hexes;
    HexCoor screen;
  };
  // 50 archers fill the goal as far as the bowmen's 50 may not join them: those take the hex
  // beside it on the company's side.
  constexpr HexCoor kBesideScreen{3, 5};
  const std::vector<Step> steps = {
      {"Deploying skirmishers at (4, 7)\n    Holt Archers", {kBody}, kScreen},
      {"Moving units at (4, 7)\n    Holt Archers,\n to hex at (4, 4) ", {kBody, {4, 6}, {4, 5}, kScreen}, kScreen},
      {"Deploying skirmishers at (4, 7)\n    Holt Bowmen", {kBody}, kScreen},
      {"Moving units at (4, 7)\n    Holt Bowmen,\n to hex at (3, 5) ",
       {kBody, {4, 6}, {3, 6}, kBesideScreen},
       kBesideScreen},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.text);
    moved.Clear();
    ASSERT_TRUE(game->SkirmisherPass(order, moved));
    EXPECT_EQ(Text(), step.text);
    EXPECT_EQ(Hexes(moved), step.hexes);
    EXPECT_EQ(game->moveState.screenHex, step.screen);
  }
  moved.Clear();
  EXPECT_FALSE(game->SkirmisherPass(order, moved));
  EXPECT_TRUE(moved.IsEmpty());
  EXPECT_EQ(StackPaths(*game, kScreen), std::vector<std::string>{oob::kArchers});
  EXPECT_EQ(StackPaths(*game, kBesideScreen), std::vector<std::string>{kBowmen});
}

// A unit of the company sends out skirmishers only within the enemy's reach of its screen,
// and not for an order that must cross or breach first.
TEST_F(SkirmishTest, AUnitDeploysSkirmishersOnlyWhereTheScreenIsNeeded) {
  const struct {
    const char* what;
    HexCoor body;
    std::uint32_t flags;
    bool deploys;
  } cases[] = {
      {"6 hexes from the enemy", kBody, 0, true},
      {"the same, on a crossing order", kBody, kAiOrderCrossing, false},
      {"8 hexes from the enemy, beyond the base range and one", HexCoor(4, 9), 0, false},
      {"1 hex from the enemy", HexCoor(4, 2), 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameBuilder cased;
    Arrange(cased);
    cased.Unit(oob::kArchers, c.body).Unit(oob::kMilitia, kEnemy);
    game = cased.Build();
    Prepare();
    AiOrder& order = OrderTheCompany(c.body);
    order.flags = c.flags;
    moved.Clear();
    EXPECT_EQ(game->SkirmisherHex(order, moved), c.deploys);
    EXPECT_EQ(Text(), c.deploys ? "Deploying skirmishers at " + HexText(c.body) + "\n    Holt Archers" : "");
    game.reset();  // before its builder
  }
}

// A scan that finds nothing to do closes the pass for the order and starts the scan again.
TEST_F(SkirmishTest, APassThatFindsNothingClosesAndStartsTheScanAgain) {
  builder.Unit(oob::kSpearmen, kBody).Unit(oob::kSpearmen, HexCoor(5, 8)).Unit(oob::kMilitia, kEnemy);
  Build();
  AiOrder& order = OrderTheCompany(kScreen);
  const HexCoor first = game->scanHex;
  ASSERT_TRUE(first.IsSet());
  EXPECT_FALSE(game->SkirmisherPass(order, moved));
  EXPECT_FALSE(game->moveState.skirmishMoveAllowed);
  EXPECT_EQ(game->scanHex, first);
  EXPECT_EQ(game->moveState.screenHex, kScreen) << "the screen hex was taken from the destination";
  EXPECT_TRUE(moved.IsEmpty());
}

// Where a detachment may join the screen: room for its men among the skirmishers there (an
// eighth of the stacking limit in cover or on an objective the side holds, a twelfth in the
// open), and no water, no mounted cavalry and a way there.
TEST_F(SkirmishTest, AScreenHexNeedsRoomAndFirmGround) {
  static constexpr HexCoor kTarget{4, 5};
  const UnitSetup detachment{.strength = kDetachmentMen, .state = kSkirmish};
  const UnitSetup crowd{.strength = 150, .state = kSkirmish};  // 200 men with the newcomer
  const struct {
    const char* what;
    std::function<void(GameBuilder&)> arrange;
    std::function<void(Control&)> change;
    bool ok;
  } cases[] = {
      {"an empty clear hex", [](GameBuilder&) {}, fire::NoChange, true},
      {"116 skirmishers in the open: 166 with the newcomer",
       [](GameBuilder& b) { b.Unit(oob::kArchers, kTarget, {.strength = 116, .state = kSkirmish}); }, fire::NoChange,
       true},
      {"150 skirmishers in the open", [&](GameBuilder& b) { b.Unit(oob::kArchers, kTarget, crowd); }, fire::NoChange,
       false},
      {"150 skirmishers in a forest",
       [&](GameBuilder& b) { b.Terrain(kTarget, TerrainType::Forest).Unit(oob::kArchers, kTarget, crowd); },
       fire::NoChange, true},
      {"150 skirmishers on an objective the side holds", [&](GameBuilder& b) { b.Unit(oob::kArchers, kTarget, crowd); },
       [](Control& g) { g.objectives[kTarget.x][kTarget.y].kind = kPointObjective; }, true},
      {"water", [](GameBuilder& b) { b.Terrain(kTarget, TerrainType::Water); }, fire::NoChange, false},
      {"mounted cavalry", [](GameBuilder& b) { b.Unit(oob::kBorderHorse, kTarget, {.state = kTravel}); },
       fire::NoChange, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameBuilder cased;
    Arrange(cased);
    cased.Unit(oob::kArchers, kBody, detachment).Unit(oob::kMilitia, kEnemy);
    c.arrange(cased);
    game = cased.Build();
    Prepare();
    game->scanHex = kBody;
    c.change(*game);
    EXPECT_EQ(game->ScreenTargetOk(kTarget, UnitAt(kBody)), c.ok);
    game.reset();  // before its builder
  }
}

// The screen spreads from a hex it cannot take to the first neighbour, in the order's three
// directions, that it can; a hex of water it keeps unless the ground is frozen.
TEST_F(SkirmishTest, TheScreenSpreadsToTheFirstNeighbourItCanTake) {
  constexpr HexCoor kBase{4, 5};
  builder.Unit(oob::kArchers, kBody, {.strength = kDetachmentMen, .state = kSkirmish}).Unit(oob::kMilitia, kEnemy);
  Build();
  game->scanHex = kBody;
  const std::array<HexDirection, 3> spread = SpreadDirections(0);
  HexCoor neighbours[3];
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(game->grid.Neighbor(spread[i], kBase.x, kBase.y, neighbours[i]));
  const auto water = [&](HexCoor hex) { game->grid.Cell(hex.x, hex.y).terrain = TerrainType::Water; };
  const auto clear = [&](HexCoor hex) { game->grid.Cell(hex.x, hex.y).terrain = TerrainType::Clear; };
  const MapUnit& unit = UnitAt(kBody);
  const auto spreadFrom = [&] { return game->NeighbourScreenTarget(kBase, spread[0], spread[1], spread[2], unit); };

  EXPECT_EQ(spreadFrom(), neighbours[0]) << "the first direction";
  water(neighbours[0]);
  EXPECT_EQ(spreadFrom(), neighbours[1]) << "past water to the second";
  water(neighbours[1]);
  water(neighbours[2]);
  EXPECT_EQ(spreadFrom(), kBase) << "nowhere to go";
  clear(neighbours[0]);
  water(kBase);
  EXPECT_EQ(spreadFrom(), kBase) << "a screen on water stays";
  game->groundState = kFrozenGround;
  EXPECT_EQ(spreadFrom(), neighbours[0]) << "frozen water is left like any hex";

  // The next screen hex: the hex itself when it may be taken, else the spread by the scan direction.
  game->groundState = kUnfrozenGround;
  clear(kBase);
  game->scanDirection = 0;
  EXPECT_EQ(game->NextScreenTarget(kBase, unit), kBase);
  EXPECT_EQ(game->NextScreenTarget(HexCoor(), unit), kBody) << "unset, the scan hex";
  water(kBase);
  EXPECT_EQ(game->NextScreenTarget(kBase, unit), kBase) << "water stays";
}


}  // namespace skirmish
