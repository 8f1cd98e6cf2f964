#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kvb/src/Ai/records/AiOrder.h"
#include "kvb/src/Ai/move/StepLogText.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/Objective.h"
#include "kvb/src/Units/state/UnitState.h"
#include "tests/kvb/src/Ai/move/FormationGame.h"

namespace formation {

// An enemy beyond the gun's reach and the base range, and one within its range.
constexpr int kFarEnemy = 14;
constexpr int kNearEnemy = 2;
// The level of a brigade, whose commander a gun may look for.
constexpr int kBrigade = 4;

// The same foot in column far from the enemy and in contact, and in line in a forest and in
// the open: far off it opens its order; in contact it forms, or opens in cover.
TEST(FormationChoice, TheFormationChosenBeforeAndAfterContact) {
  const struct {
    const char* what;
    TerrainType ground;
    std::uint32_t state;
    int enemyAt;
    const char* text;  // "" when nothing changes
    bool travel;
    bool open;
  } cases[] = {
      {"in column far from the enemy", TerrainType::Clear, kTravel, 8,
       "Changing into open order at (4, 6)\n    Tarrow Rangers, \n ", false, true},
      {"in column in contact", TerrainType::Clear, kTravel, 2,
       "Changing formation of units at (4, 6)\n    Tarrow Rangers, \n ", false, false},
      {"in line in a forest in contact", TerrainType::Forest, 0, 2,
       "Changing into open order at (4, 6)\n    Tarrow Rangers, \n ", false, true},
      {"in line in the open in contact", TerrainType::Clear, 0, 2, "", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameBuilder builder;
    Arrange(builder);
    builder.Terrain(kPost, c.ground).Unit(kRangers, kPost, {.state = c.state}).Unit(oob::kMilitia, East(c.enemyAt));
    std::unique_ptr<Control> game = Ready(builder);
    ASSERT_EQ(game->EnemyFormedDistance(kPost.x, kPost.y), c.enemyAt);
    bool emptied = false;
    ExpectActionAtPost(
        *game, [&](auto& moved) { return game->ConsiderFormationOrOpenOrder(kPost.x, kPost.y, moved, emptied); },
        c.text);
    EXPECT_EQ(UnitAt(*game, kPost).Has(kTravel), c.travel);
    EXPECT_EQ(UnitAt(*game, kPost).Has(kOpenOrder), c.open);
    EXPECT_FALSE(emptied);
  }
}

// Block against cavalry by how far the enemy's mounted crossbows stand: formed within the
// formation range, kept until they are half as far again, left beyond that unless other
// formed foot of the hex stays out of block; never in obstructed ground.
TEST(FormationChoice, BlockIsTakenAndLeftByTheCavalrysDistance) {
  const struct {
    const char* what;
    std::uint32_t state;
    int cavalryAt;
    bool archersToo;
    TerrainType ground;
    const char* text;  // "" when nothing changes
    bool block;
  } cases[] = {
      {"out of block, cavalry close", 0, 3, false, TerrainType::Clear,
       "Changing into block at (4, 6)\n    Tarrow Spearmen, \n ", true},
      {"out of block, cavalry beyond the range", 0, 7, false, TerrainType::Clear, "", false},
      {"in block, cavalry close", kBlock, 3, false, TerrainType::Clear, "", true},
      {"in block, cavalry under half as far again", kBlock, 8, false, TerrainType::Clear, "", true},
      {"in block, cavalry half as far again", kBlock, 9, false, TerrainType::Clear,
       "Changing out of block at (4, 6)\n    Tarrow Spearmen, \n ", false},
      {"in block beside formed archers", kBlock, 9, true, TerrainType::Clear, "", true},
      {"out of block in a forest, cavalry close", 0, 3, false, TerrainType::Forest, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameBuilder builder;
    Arrange(builder);
    builder.Terrain(kPost, c.ground)
        .Unit(oob::kSpearmen, kPost, {.state = c.state})
        .Unit(oob::kCrossbows, East(c.cavalryAt), {.facing = HexDirection::DownLeft, .state = kTravel});
    if (c.archersToo) builder.Unit(oob::kArchers, kPost);
    std::unique_ptr<Control> game = Ready(builder);
    ASSERT_EQ(game->EnemyCavalryMoveDistance(kPost.x, kPost.y), c.cavalryAt);
    bool emptied = false;
    ExpectActionAtPost(
        *game, [&](auto& moved) { return game->ConsiderBlockInOpenGround(kPost.x, kPost.y, moved, emptied); }, c.text);
    EXPECT_FALSE(emptied);
    EXPECT_EQ(UnitAt(*game, kPost).Has(kBlock), c.block);
  }
}

// Mounted cavalry with the enemy's foot nearer than the charge range pulls back; disordered
// cavalry keeps two hexes farther off. Its step begins with the units it moves.
TEST(FormationChoice, MountedCavalryTooNearTheEnemyPullsBack) {
  const struct {
    const char* what;
    int enemyAt;
    std::uint32_t state;
    bool pulls;
  } cases[] = {
      {"inside the charge range", 3, 0, true},
      {"at the charge range", 4, 0, false},
      {"disordered, two beyond it", 5, kDisordered, true},
      {"disordered, at two beyond it", 6, kDisordered, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameBuilder builder;
    Arrange(builder);
    builder.Unit(oob::kBorderHorse, kPost, {.state = kTravel | c.state}).Unit(oob::kMilitia, East(c.enemyAt));
    std::unique_ptr<Control> game = Ready(builder);
    LinkedList<HexCoor> moved;
    game->WithdrawCavalryNearEnemy(NodeAt(*game, kPost), moved);
    EXPECT_EQ(Text(*game).starts_with("Moving units at (4, 6)\n    Border Horse,\n"), c.pulls) << Text(*game);
  }

  // Nothing pulls back from a hex with an objective, for an order of lone units, or once moved.
  const std::function<void(Control&)> keeps[] = {
      [](Control& g) {
        g.objectives[kPost.x][kPost.y].value = {5, 0};
      },
      [](Control& g) { g.moveState.loneUnitOrder = true; },
      [](Control& g) { UnitAt(g, kPost).movementUsed = 1; },
  };
  for (const auto& keep : keeps) {
    GameBuilder builder;
    Arrange(builder);
    builder.Unit(oob::kBorderHorse, kPost, {.state = kTravel}).Unit(oob::kMilitia, East(2));
    std::unique_ptr<Control> game = Ready(builder);
    keep(*game);
    LinkedList<HexCoor> moved;
    EXPECT_FALSE(game->WithdrawCavalryNearEnemy(NodeAt(*game, kPost), moved));
    EXPECT_EQ(Text(*game), "");
  }
}

// Units building breastworks go on while the enemy is 3 hexes off and stop at 2; a side
// played with fog of war names no unit, and a hex it may not see hides the whole step.
TEST(FormationChoice, BreastworksStopWhenTheEnemyClosesIn) {
  const struct {
    const char* what;
    int enemyAt;
    int fog;  // 0 none, 1 a spotted hex, 2 a hidden one
    const char* text;
  } cases[] = {
      {"enemy 3 hexes off", 3, 0, ""},
      {"enemy 2 hexes off", 2, 0, "Units stopped construction at (4, 6)\n    Tarrow Spearmen"},
      {"under fog, spotted", 2, 1, "Units stopped construction at (4, 6)\n"},
      {"under fog, hidden", 2, 2, kHiddenMoveText},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameBuilder builder;
    Arrange(builder);
    builder.Unit(oob::kSpearmen, kPost, {.state = kBreastworks}).Unit(oob::kMilitia, East(c.enemyAt));
    std::unique_ptr<Control> game = Ready(builder);
    UnitAt(*game, kPost).miningDirection = HexDirection::Up;
    if (c.fog != 0) {
      game->SetAutomaticWithFow(0, true);
      game->spotted[1][kPost.x][kPost.y] = c.fog == 1 ? 1 : 0;
    }
    ExpectActionAtPost(
        *game, [&](auto& moved) { return game->StopBreastworks(NodeAt(*game, kPost), moved); }, c.text);
    EXPECT_EQ(UnitAt(*game, kPost).Has(kBreastworks), *c.text == '\0');
  }
}

// A deployed gun with nothing in reach limbers: that is the call's action, reported as one
// (its text, its hex, opportunity fire tested). A gun that sees the enemy within its range,
// one not attacking, and one the rules may not limber keep their place and report nothing.
TEST(FormationChoice, ADeployedGunOutOfReachLimbersAndReportsIt) {
  const struct {
    const char* what;
    int enemyAt;
    int orderType;
    std::uint32_t state;
    bool limbers;
    int spotted = -1;  // the enemy's spotting level of the post; -1: as built
  } cases[] = {
      {"nothing in reach", kFarEnemy, kAiAttack, 0, true},
      {"the enemy in its range and in sight", kNearEnemy, kAiAttack, 0, false},
      {"on a defend order", kFarEnemy, kAiDefend, 0, false},
      {"disordered: the rules refuse", kFarEnemy, kAiAttack, kDisordered, false},
      {"unseen, the enemy beyond the base range", kFarEnemy, kAiAttack, 0, true, 0},
      {"spotted, the enemy beyond its reach", kFarEnemy, kAiAttack, 0, true, 1},
      {"known to the enemy otherwise (level 2): neither test holds", kFarEnemy, kAiAttack, 0, false, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameBuilder builder;
    Arrange(builder);
    builder.Unit(oob::kMangonel, kPost, {.state = c.state}).Unit(oob::kMilitia, East(c.enemyAt));
    std::unique_ptr<Control> game = Ready(builder);
    GiveCompanyOrder(*game, c.orderType);
    if (c.spotted >= 0) game->spotted[1][kPost.x][kPost.y] = c.spotted;
    ExpectActionAtPost(
        *game, [&](auto& moved) { return game->MoveArtilleryToPosition(NodeAt(*game, kPost), moved); },
        c.limbers ? "Changing formation of units at (4, 6)\n    Tarrow Mangonel, \n " : "");
    EXPECT_EQ(UnitAt(*game, kPost).Has(kTravel), c.limbers);
  }
}

// A limbered gun heads for the cheapest hex of its side holding its commander: the nearer
// of two, else either of two as near, as the decision's seed draws it.
TEST(FormationChoice, AGunHeadsForTheNearestHexWithItsCommander) {
  const HexCoor west(kPost.x - 3, kPost.y);
  GameBuilder builder;
  Arrange(builder);
  builder.Unit(oob::kMangonel, kPost, {.state = kTravel})
      .Unit(oob::kVane, west)
      .Unit(oob::kVane, East(2))
      .Unit(oob::kMorrow, East(1))
      .Unit(oob::kVane, HexCoor(12, 6), {.state2 = kOnWall});
  std::unique_ptr<Control> game = Ready(builder);
  const MapUnit& gun = UnitAt(*game, kPost);
  EXPECT_TRUE(game->HexHasCommanderFor(west.x, west.y, gun, kBrigade));
  EXPECT_FALSE(game->HexHasCommanderFor(kPost.x + 1, kPost.y, gun, kBrigade)) << "the enemy's leader";
  EXPECT_FALSE(game->HexHasCommanderFor(12, 6, gun, kBrigade)) << "a leader on a wall";
  EXPECT_EQ(game->FindCommanderHex(kPost.x, kPost.y, gun, kBrigade), East(2));

  // Two commanders as near: the decision's seed, which follows the clock, draws one.
  GameBuilder twoNear;
  Arrange(twoNear);
  twoNear.Unit(oob::kMangonel, kPost, {.state = kTravel}).Unit(oob::kVane, west).Unit(oob::kVane, East(3));
  game = Ready(twoNear);
  const MapUnit& limbered = UnitAt(*game, kPost);
  int westPicks = 0;
  int eastPicks = 0;
  for (int minute = 0; minute < 40; ++minute) {
    game->turnState.date.minute = minute;
    const HexCoor picked = game->FindCommanderHex(kPost.x, kPost.y, limbered, kBrigade);
    EXPECT_EQ(game->FindCommanderHex(kPost.x, kPost.y, limbered, kBrigade), picked) << "the same seed, the same hex";
    westPicks += picked == west ? 1 : 0;
    eastPicks += picked == East(3) ? 1 : 0;
  }
  EXPECT_GT(westPicks, 5);
  EXPECT_GT(eastPicks, 5);
  EXPECT_EQ(westPicks + eastPicks, 40);
}

}  // namespace formation
