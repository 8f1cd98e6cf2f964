#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "common/addons/Logging.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/state/Objective.h"
#include "kvb/src/Units/state/UnitState.h"
#include "tests/kvb/src/Ai/move/SharedOpsGame.h"
#include "tests/support/GameBuilder.h"
#include "tests/support/TempFolder.h"

namespace {

using sharedops::kPost;
using sharedops::SharedOpsTest;
using ::testing::HasSubstr;

constexpr HexCoor kSecondPost{8, 6};

class HexPassTest : public SharedOpsTest {
protected:
  void Build() {
    SharedOpsTest::Build();
    game->PrepareComputerTurn();
  }
  std::string Text() const { return game->moveState.stepText.str(); }
  // Runs the pass as the movement step does, a call at a time from the map's first hex:
  // the step texts of the actions, until the pass reports nothing left.
  std::vector<std::string> RunPass(int calls) {
    std::vector<std::string> texts;
    for (int call = 0; call < calls; ++call) {
      LinkedList<HexCoor> moved;
      game->StartMapScan();
      if (!game->HexActionsPass(moved)) return texts;
      texts.push_back(Text());
    }
    ADD_FAILURE() << "the pass did not end within " << calls << " calls";
    return texts;
  }
  HexCoor Neighbour(HexCoor hex, HexDirection direction) const {
    HexCoor n;
    EXPECT_TRUE(game->grid.Neighbor(direction, hex.x, hex.y, n));
    return n;
  }
};

// Two spearmen above the archers: the first goes to the back, and the second, on top of
// the archers now, goes after it; the archers on top end it.
TEST_F(HexPassTest, AHexIsVisitedAgainWhileAnActionActsThere) {
  builder.Unit(oob::kSpearmen, kPost).Unit(oob::kSpearmen, kPost).Unit(oob::kArchers, kPost);
  Build();
  const std::string back = "Unit moves to back at (4, 6)\n    Tarrow Spearmen, \n ";
  EXPECT_EQ(RunPass(10), (std::vector<std::string>{back, back}));
  EXPECT_EQ(StackPaths(*game, kPost), (std::vector<std::string>{oob::kArchers, oob::kSpearmen, oob::kSpearmen}));
}

// Skirmishing spearmen below the archers come to the front and, having no missiles, go
// back; at the front again the stack is as the first move left it, so the pass moves on
// rather than turn it over till the spearmen's movement is spent. The next pass starts afresh.
TEST_F(HexPassTest, AStackBackAsItWasEndsThePassAtTheHex) {
  builder.Unit(oob::kArchers, kPost).Unit(oob::kSpearmen, kPost, {.state = kSkirmish});
  Build();
  game->GetPdtTable()->stacking.maxStacking = 8 * 540;
  ASSERT_LE(game->HexSkirmisherStrength(kPost.x, kPost.y), game->SkirmisherScreenLimit());
  const std::string front = "Unit moves to front at (4, 6)\n    Tarrow Spearmen, \n ";
  const std::string back = "Unit moves to back at (4, 6)\n    Tarrow Spearmen, \n ";
  EXPECT_EQ(RunPass(10), (std::vector<std::string>{front, back, front}));
  EXPECT_EQ(StackPaths(*game, kPost), (std::vector<std::string>{oob::kSpearmen, oob::kArchers}));
  UnitAt(kPost, 1).movementUsed = 0;
  EXPECT_EQ(RunPass(10), (std::vector<std::string>{back, front}));
}

// However the actions behave, the pass ends at its cap with a warning in the computer's log,
// and the next pass goes on where the first stopped.
TEST_F(HexPassTest, ThePassEndsAtItsCapWithAWarning) {
  builder.Unit(oob::kSpearmen, kPost).Unit(oob::kArchers, kPost);
  builder.Unit(oob::kSpearmen, kSecondPost).Unit(oob::kMangonel, kSecondPost);
  Build();
  TempFolder logs;
  SetLogFolder(logs.Path().string());
  game->moveState.hexPassActionCap = 1;
  const std::vector<std::string> first = RunPass(10);
  const std::string log = ReadWholeFile(LogFilePath(LogDestination::AiLog));
  SetLogFolder("");
  EXPECT_EQ(first, std::vector<std::string>{"Unit moves to back at (4, 6)\n    Tarrow Spearmen, \n "});
  EXPECT_THAT(log, HasSubstr("the per-hex pass ended after 1 actions, the most one pass may take"));
  EXPECT_EQ(RunPass(10), std::vector<std::string>{"Unit moves to back at (8, 6)\n    Tarrow Spearmen, \n "});
}

// Only the top unit goes to the back, and only infantry without missiles above missiles.
TEST_F(HexPassTest, InfantryGoesToTheBackOnlyFromTheTopAndOnlyAboveMissiles) {
  const struct {
    const char* what;
    HexCoor hex;
    std::vector<std::string> stack;
    std::uint32_t topState;
    bool acts;
  } cases[] = {
      {"spearmen above archers", {1, 2}, {oob::kSpearmen, oob::kArchers}, 0, true},
      {"archers on top", {3, 2}, {oob::kArchers, oob::kSpearmen}, 0, false},
      {"no missiles in the hex", {5, 2}, {oob::kSpearmen, oob::kVane}, 0, false},
      {"cavalry on top", {7, 2}, {oob::kBorderHorse, oob::kMangonel}, 0, false},
      {"routed spearmen on top", {9, 2}, {oob::kSpearmen, oob::kArchers}, kRouted, false},
  };
  for (const auto& c : cases) {
    builder.Unit(c.stack.front(), c.hex, {.state = c.topState});
    for (std::size_t i = 1; i < c.stack.size(); ++i) builder.Unit(c.stack[i], c.hex);
  }
  Build();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LinkedList<HexCoor> moved;
    EXPECT_EQ(game->InfantryToBack(c.hex.x, c.hex.y, moved), c.acts);
    EXPECT_EQ(moved.Count(), c.acts ? 1 : 0);
    std::vector<std::string> expected = c.stack;
    if (c.acts) std::rotate(expected.begin(), expected.begin() + 1, expected.end());
    EXPECT_EQ(StackPaths(*game, c.hex), expected);
  }
}

// The spearmen withdraw from the militia four hexes up: away from the enemy, into an empty
// hex before one their side holds, never into water; nowhere when every way back is closed.
TEST_F(HexPassTest, AWithdrawalPrefersAnEmptyHexFurtherFromTheEnemy) {
  const HexCoor enemy{4, 2};
  builder.Unit(oob::kSpearmen, kPost).Unit(oob::kMilitia, enemy);
  Build();
  std::vector<HexCoor> rear;
  for (HexDirection d = HexDirection::Up; d.IsValid(); d.Next()) {
    const HexCoor n = Neighbour(kPost, d);
    if (game->EnemyDistance(n.x, n.y) > game->EnemyDistance(kPost.x, kPost.y)) rear.push_back(n);
  }
  ASSERT_EQ(rear.size(), 3u);
  // Wagons stand in the first two.
  for (int i = 0; i < 2; ++i)
    game->unitStacks[rear[i].x][rear[i].y].Append(MapUnit(game->orderOfBattle->FindByPath(oob::kWagons)));
  const int positions[] = {1};
  EXPECT_EQ(game->PickWithdrawalHex(kPost.x, kPost.y, positions), rear[2]) << "the empty one";
  game->grid.Cell(rear[2].x, rear[2].y).terrain = TerrainType::Water;
  game->grid.Cell(rear[1].x, rear[1].y).terrain = TerrainType::Water;
  EXPECT_EQ(game->PickWithdrawalHex(kPost.x, kPost.y, positions), rear[0]) << "the one the wagons hold";
  game->grid.Cell(rear[0].x, rear[0].y).terrain = TerrainType::Water;
  EXPECT_EQ(game->PickWithdrawalHex(kPost.x, kPost.y, positions), kNoHex);
}

// Under fog of war the enemy has spotted none of the side's stacks, yet the side knows where
// its own units stand: the spearmen withdraw into the empty hex, never into the wagons' hex,
// whatever way the ties fall.
TEST_F(HexPassTest, AWithdrawalUnderFogOfWarKnowsWhereItsOwnUnitsStand) {
  const HexCoor enemy{4, 2};
  builder.Unit(oob::kSpearmen, kPost).Unit(oob::kMilitia, enemy);
  Build();
  game->SetAutomaticWithFow(0, true);
  std::vector<HexCoor> rear;
  for (HexDirection d = HexDirection::Up; d.IsValid(); d.Next()) {
    const HexCoor n = Neighbour(kPost, d);
    if (game->EnemyDistance(n.x, n.y) > game->EnemyDistance(kPost.x, kPost.y)) rear.push_back(n);
  }
  ASSERT_EQ(rear.size(), 3u);
  game->grid.Cell(rear[0].x, rear[0].y).terrain = TerrainType::Water;
  game->unitStacks[rear[1].x][rear[1].y].Append(MapUnit(game->orderOfBattle->FindByPath(oob::kWagons)));
  ASSERT_EQ(game->EnemySpottedLevel(rear[1].x, rear[1].y), 0);
  const int positions[] = {1};
  for (std::uint32_t seed = 1; seed <= 8; ++seed) {
    game->SeedTieBreaks(seed);
    EXPECT_EQ(game->PickWithdrawalHex(kPost.x, kPost.y, positions), rear[2]) << "seed " << seed;
  }
}

// Between two water columns the only way back is straight down: the withdrawal walks it
// until the enemy is as far as the limit, and says so.
TEST_F(HexPassTest, AWithdrawalWalksBackToItsLimit) {
  for (int y = 0; y < 10; ++y) builder.Terrain({3, y}, TerrainType::Water).Terrain({5, y}, TerrainType::Water);
  builder.Unit(oob::kSpearmen, kPost).Unit(oob::kMilitia, {4, 2});
  Build();
  Selection spearmen{1};
  LinkedList<HexCoor> moved;
  const CharString text = game->WithdrawStack(kPost.x, kPost.y, spearmen, 6, false, moved);
  EXPECT_EQ(text.str(), "Moving units at (4, 6)\n    Tarrow Spearmen,\n to hex at (4, 8) ");
  EXPECT_EQ(StackPaths(*game, {4, 8}), std::vector<std::string>{oob::kSpearmen});
  std::vector<HexCoor> hexes;
  for (const HexCoor& hex : moved) hexes.push_back(hex);
  EXPECT_EQ(hexes, (std::vector<HexCoor>{{4, 6}, {4, 7}, {4, 8}}));
}

TEST_F(HexPassTest, TheNearestFixedObjectiveIsTheFirstFoundOfTheNearest) {
  Build();
  EXPECT_EQ(game->NearestFixedObjective(kPost.x, kPost.y), kNoHex);
  const auto worth = [&](HexCoor hex, int value) { game->objectives[hex.x][hex.y].value = {0, value}; };
  worth({4, 1}, 10);
  EXPECT_EQ(game->NearestFixedObjective(kPost.x, kPost.y), HexCoor(4, 1));
  worth({6, 6}, -1);
  worth({2, 6}, 5);
  EXPECT_EQ(game->NearestFixedObjective(kPost.x, kPost.y), HexCoor(2, 6)) << "two as near: the first column";
  game->objectives[4][5].kind = kPointObjective;  // an objective worth nothing is passed over
  EXPECT_EQ(game->NearestFixedObjective(kPost.x, kPost.y), HexCoor(2, 6));
}

TEST_F(HexPassTest, SnapToRoadTakesTheNearestRoadWithinTheRadius) {
  Build();
  const auto road = [&](HexCoor hex) {
    game->grid.Cell(hex.x, hex.y).SetFeature(HexDirection::Up, HexsideFeature::Road);
  };
  const auto snapped = [&](int radius) {
    HexCoor hex = kPost;
    game->SnapToRoad(hex, radius);
    return hex;
  };
  EXPECT_EQ(snapped(10), kPost) << "no road: the hex stays";
  road({4, 9});
  road({1, 6});
  EXPECT_EQ(snapped(2), kPost) << "no road within the radius";
  EXPECT_EQ(snapped(10), HexCoor(4, 9));
  road({7, 6});
  EXPECT_EQ(snapped(10), HexCoor(7, 6)) << "as near as another: the later in column order";
  road(kPost);
  EXPECT_EQ(snapped(10), kPost);
}

TEST_F(HexPassTest, FindUnitNearbyLooksAroundTheScanHexOnly) {
  builder.Unit(oob::kSpearmen, kPost).Unit(oob::kArchers, {4, 4}).Unit(oob::kMilitia, {6, 6});
  Build();
  game->scanHex = kPost;
  HexCoor hex;
  EXPECT_TRUE(game->FindUnitNearby(ItemAt(oob::kArchers), hex, 2));
  EXPECT_EQ(hex, HexCoor(4, 4));
  hex = kNoHex;
  EXPECT_FALSE(game->FindUnitNearby(ItemAt(oob::kArchers), hex, 1)) << "out of the radius";
  EXPECT_FALSE(game->FindUnitNearby(ItemAt(oob::kSpearmen), hex, 3)) << "the scan hex itself";
  EXPECT_FALSE(game->FindUnitNearby(ItemAt(oob::kMilitia), hex, 3)) << "the other side's";
  EXPECT_EQ(hex, kNoHex);
}

TEST_F(HexPassTest, AHexLacksFormedUnitsWhenItsCombatUnitsAreAllLoose) {
  const struct {
    const char* what;
    HexCoor hex;
    const char* path;
    std::uint32_t state;
    int movementUsed;
    bool lacks;
  } cases[] = {
      {"formed spearmen", {1, 1}, oob::kSpearmen, 0, 0, false},
      {"skirmishing spearmen", {3, 1}, oob::kSpearmen, kSkirmish, 0, true},
      {"a gun", {5, 1}, oob::kMangonel, 0, 0, true},
      {"routed, unmoved", {7, 1}, oob::kSpearmen, kRouted, 0, true},
      {"routed, moved", {9, 1}, oob::kSpearmen, kRouted, 1, false},
      {"a leader and wagons", {1, 8}, oob::kVane, 0, 0, true},
  };
  for (const auto& c : cases) builder.Unit(c.path, c.hex, {.state = c.state});
  builder.Unit(oob::kWagons, {1, 8});
  Build();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    UnitAt(c.hex, 1).movementUsed = c.movementUsed;
    EXPECT_EQ(game->HexLacksFormedUnits(c.hex.x, c.hex.y), c.lacks);
  }
  EXPECT_TRUE(game->HexLacksFormedUnits(8, 8)) << "an empty hex";
}

// The spearmen near the militia with no friend close by are unsupported; the archers two
// hexes off support them.
TEST_F(HexPassTest, AUnitNearTheEnemyWithoutFriendsIsUnsupported) {
  builder.Unit(oob::kSpearmen, kPost).Unit(oob::kMilitia, {4, 3}).Unit(oob::kArchers, {4, 8});
  Build();
  ASSERT_LE(game->EnemyDistance(kPost.x, kPost.y), game->AiBaseRange());
  EXPECT_FALSE(game->IsUnitUnsupported(UnitAt(kPost, 1), kPost.x, kPost.y)) << "the archers are near";
  game->unitStacks[4][8].Clear();
  EXPECT_TRUE(game->IsUnitUnsupported(UnitAt(kPost, 1), kPost.x, kPost.y));
  game->moveState.loneUnitOrder = true;
  EXPECT_FALSE(game->IsUnitUnsupported(UnitAt(kPost, 1), kPost.x, kPost.y)) << "a lone unit's order";
  game->moveState.loneUnitOrder = false;
  UnitAt(kPost, 1).Set(kRouted);
  EXPECT_FALSE(game->IsUnitUnsupported(UnitAt(kPost, 1), kPost.x, kPost.y)) << "routed";
}

TEST_F(HexPassTest, EnemyCavalryIsNearWithinTheChargeRangeAndOne) {
  builder.Unit(oob::kCrossbows, {4, 0});
  Build();
  const int near = game->ChargeRange() + 1;
  ASSERT_LT(near + 1, 10);
  EXPECT_TRUE(game->IsEnemyCavalryNear(4, near));
  EXPECT_FALSE(game->IsEnemyCavalryNear(4, near + 1));
  EXPECT_FALSE(game->IsEnemyCavalryNear(-1, -1));
}

TEST_F(HexPassTest, TheSmallTestsOfUnitsAndOrders) {
  builder.Unit(oob::kSpearmen, kPost).Unit(oob::kVane, kPost);
  Build();
  game->GetPdtTable()->stacking.maxFortStacking = 540;
  EXPECT_TRUE(game->FitsFortStacking(UnitAt(kPost, 1)));
  game->GetPdtTable()->stacking.maxFortStacking = 539;
  EXPECT_FALSE(game->FitsFortStacking(UnitAt(kPost, 1)));

  AiOrder order;
  order.leader = UnitAt(kPost, 2);
  order.leader.Set(kAiMark);
  EXPECT_FALSE(game->LeaderMovesWithGroup(order)) << "no leader hex";
  order.leaderHex = kPost;
  EXPECT_TRUE(game->LeaderMovesWithGroup(order));
  order.leader.Clear(kAiMark);
  EXPECT_FALSE(game->LeaderMovesWithGroup(order));

  EXPECT_TRUE(game->OrderMayMove(order));
  AtHour(*game, 1);
  ASSERT_TRUE(game->IsNight());
  EXPECT_FALSE(game->OrderMayMove(order));
  order.scriptValue = 1;
  EXPECT_TRUE(game->OrderMayMove(order)) << "a scripted order marches at night";
}

// A limbered mangonel unlimbers in a hex the enemy has spotted, with the enemy within its reach.
TEST_F(HexPassTest, ALimberedGunUnlimbersWhenSpottedWithTheEnemyInReach) {
  builder.Unit(oob::kMangonel, kPost, {.state = kTravel}).Unit(oob::kMilitia, {4, 3});
  Build();
  LinkedList<HexCoor> moved;
  EXPECT_FALSE(game->UnlimberPass(kPost.x, kPost.y, moved)) << "not spotted";
  game->spotted[1][kPost.x][kPost.y] = 1;
  ASSERT_LE(game->EnemyDistance(kPost.x, kPost.y), game->FireReach(UnitAt(kPost, 1), false));
  EXPECT_TRUE(game->UnlimberPass(kPost.x, kPost.y, moved));
  EXPECT_EQ(Text(), "Unlimbering artillery at (4, 6)\n    Tarrow Mangonel, \n ");
  EXPECT_FALSE(UnitAt(kPost, 1).Has(kTravel));
  EXPECT_EQ(moved.Count(), 1);
  EXPECT_FALSE(game->UnlimberPass(kPost.x, kPost.y, moved)) << "unlimbered already";
}

TEST_F(HexPassTest, ALimberedGunKeepsLimberedWithTheEnemyOutOfReach) {
  builder.Unit(oob::kMangonel, kPost, {.state = kTravel}).Unit(oob::kMilitia, {4, 1});
  Build();
  game->spotted[1][kPost.x][kPost.y] = 1;
  ASSERT_GT(game->EnemyDistance(kPost.x, kPost.y), game->FireReach(UnitAt(kPost, 1), false));
  LinkedList<HexCoor> moved;
  EXPECT_FALSE(game->UnlimberToward(game->unitStacks[kPost.x][kPost.y].Head(), kPost.x, kPost.y, moved));
  EXPECT_TRUE(UnitAt(kPost, 1).Has(kTravel));
}

// Mounted cavalry in the open and stacks far from the formed enemy change nothing.
TEST_F(HexPassTest, TheFormationGateHoldsBackCavalryInTheOpenAndStacksFarFromTheEnemy) {
  builder.Unit(oob::kBorderHorse, kPost).Unit(oob::kSpearmen, {1, 9}, {.state = kTravel}).Unit(oob::kMilitia, {4, 3});
  Build();
  LinkedList<HexCoor> moved;
  bool stop = false;
  EXPECT_FALSE(game->FormationGate(kPost.x, kPost.y, moved, stop));
  EXPECT_TRUE(moved.IsEmpty());
}

// At an exit objective on the map's edge the spearmen leave the map, and the step says so;
// at the other nation's exit they stay.
TEST_F(HexPassTest, AUnitLeavesTheMapOnlyAtItsOwnNationsExit) {
  const HexCoor edge{4, 9};
  builder.Unit(oob::kSpearmen, edge);
  for (const int holder : {oob::kMarcherLeague, oob::kFerrowen}) {
    const bool own = holder == oob::kFerrowen;
    SCOPED_TRACE(own ? "its own exit" : "the other nation's exit");
    Build();
    game->scanHex = edge;
    Objective& exit = game->objectives[edge.x][edge.y];
    exit.kind = kExitObjective;
    exit.holder = holder;
    LinkedList<HexCoor> moved;
    EXPECT_EQ(game->RemoveAtOwnExit(game->unitStacks[edge.x][edge.y].Head(), moved), own);
    EXPECT_EQ(Text(), own ? "Removing units from map at (4, 9)\n    Tarrow Spearmen\n" : "");
    EXPECT_EQ(StackPaths(*game, edge), own ? std::vector<std::string>{} : std::vector<std::string>{oob::kSpearmen});
    EXPECT_EQ(Hexes(moved), own ? std::vector<HexCoor>{edge} : std::vector<HexCoor>{});
  }
}

// Sappers without weapons pull back down the one way open to them, away from the militia.
// A siege tower turned away from the enemy turns to face it; one facing it already stays.
TEST_F(HexPassTest, ASiegeTowerTurnsToFaceTheEnemy) {
  for (const HexDirection facing : {HexDirection::Down, HexDirection::Up}) {
    SCOPED_TRACE(facing == HexDirection::Up ? "facing the enemy" : "turned away");
    GameBuilder each;
    each.Parameters(LandCostsOne).Unit(oob::kSiegeTower, kPost, {.facing = facing}).Unit(oob::kMilitia, {4, 2});
    game = each.Build();
    game->turnState.side = 0;
    game->turnState.phase = kMovementPhase;
    AtHour(*game, 12);
    game->PrepareComputerTurn();
    LinkedList<HexCoor> moved;
    const bool turns = facing != HexDirection::Up;
    EXPECT_EQ(game->SiegeEnginesFace(kPost.x, kPost.y, moved), turns);
    EXPECT_EQ(UnitAt(kPost, 1).FacingDirection(), HexDirection::Up);
    EXPECT_EQ(Hexes(moved), turns ? std::vector<HexCoor>{kPost} : std::vector<HexCoor>{});
    game.reset();  // before its builder
  }
}

TEST_F(HexPassTest, UnarmedTroopsWithdrawFromTheEnemy) {
  std::string unarmed = GameBuilder::DefaultOrderOfBattle();
  const std::string sappers = "U 150 2 P 21 ";
  unarmed.replace(unarmed.find(sappers), sappers.size(), "U 150 2 P 0 ");
  for (int y = 0; y < 10; ++y) builder.Terrain({3, y}, TerrainType::Water).Terrain({5, y}, TerrainType::Water);
  builder.OrderOfBattle(unarmed).Unit(oob::kSpearmen, kPost).Unit(oob::kSappers, kPost).Unit(oob::kMilitia, {4, 3});
  Build();
  LinkedList<HexCoor> moved;
  EXPECT_TRUE(game->UnarmedWithdraw(kPost.x, kPost.y, moved));
  EXPECT_EQ(Text(), "Moving units at (4, 6)\n    Tarrow Sappers,\n to hex at (4, 9) ");
  EXPECT_EQ(StackPaths(*game, kPost), std::vector<std::string>{oob::kSpearmen}) << "the armed stay";
  EXPECT_EQ(StackPaths(*game, {4, 9}), std::vector<std::string>{oob::kSappers});
}

}  // namespace
