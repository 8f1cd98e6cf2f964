#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kvb/src/Ai/AiOrder.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/Objective.h"
#include "kvb/src/Units/state/UnitState.h"
#include "tests/kvb/src/Ai/SharedOpsGame.h"

namespace {

using sharedops::kPost;

// Foot of the first company that may take open order.
constexpr const char* kRangers = "1.9";
constexpr const char* kRangersLine = "\tU 600 2 T 9 0 9 0 3 6 2 0 Tarrow Rangers\n";

// An enemy beyond the gun's reach and the base range, and one within its range.
constexpr int kFarEnemy = 14;
constexpr int kNearEnemy = 2;
// The level of a brigade, whose commander a gun may look for.
constexpr int kBrigade = 4;

// The hex the given number of hexes east of the post, on its row.
constexpr HexCoor East(int distance) { return HexCoor(kPost.x + distance, kPost.y); }

// The first side moves at noon on a map where every land step costs 1, wide enough for the
// enemy to stand 15 hexes east of the post along its row.
void Arrange(GameBuilder& builder) {
  builder.Map(20, 12)
      .OrderOfBattle(fire::OrderOfBattleWith(fire::Company::First, kRangersLine))
      .Parameters(LandCostsOne)
      .Parameters(fire::LinesOfMen);
}

// The game built, the enemy's distances measured and the post scanned.
std::unique_ptr<Control> Ready(const GameBuilder& builder) {
  std::unique_ptr<Control> game = builder.Build();
  game->turnState.side = 0;
  game->turnState.phase = kMovementPhase;
  AtHour(*game, 12);
  game->PrepareComputerTurn();
  game->scanHex = kPost;
  return game;
}

MapUnit& UnitAt(Control& game, HexCoor hex, int position = 1) {
  return game.unitStacks[hex.x][hex.y].At(position)->value;
}

std::string Text(const Control& game) { return game.moveState.stepText.str(); }

UnitNode* NodeAt(Control& game, HexCoor hex, int position = 1) { return game.unitStacks[hex.x][hex.y].At(position); }

std::vector<HexCoor> Hexes(const LinkedList<HexCoor>& list) {
  std::vector<HexCoor> hexes;
  for (const HexCoor hex : list) hexes.push_back(hex);
  return hexes;
}

// Runs an action in place at the post and checks what it reports: that it acted exactly
// when it has a step text, and then that the post is the one hex it touched.
void ExpectActionAtPost(Control& game, const std::function<bool(LinkedList<HexCoor>&)>& act, const std::string& text) {
  LinkedList<HexCoor> moved;
  const bool acts = !text.empty();
  EXPECT_EQ(act(moved), acts);
  EXPECT_EQ(Text(game), text);
  EXPECT_EQ(Hexes(moved), acts ? std::vector<HexCoor>{kPost} : std::vector<HexCoor>{});
}

// The first company takes an order of the type.
void GiveCompanyOrder(Control& game, int type) {
  AiOrder order;
  order.organization = game.orderOfBattle->FindByPath(oob::kFirstCompany);
  order.type = type;
  game.orderLists.AddOrder(order, 0);
}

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
      {"under fog, hidden", 2, 2, "Movement at unknown location"},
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
  } cases[] = {
      {"nothing in reach", kFarEnemy, kAiAttack, 0, true},
      {"the enemy in its range and in sight", kNearEnemy, kAiAttack, 0, false},
      {"on a defend order", kFarEnemy, kAiDefend, 0, false},
      {"disordered: the rules refuse", kFarEnemy, kAiAttack, kDisordered, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameBuilder builder;
    Arrange(builder);
    builder.Unit(oob::kMangonel, kPost, {.state = c.state}).Unit(oob::kMilitia, East(c.enemyAt));
    std::unique_ptr<Control> game = Ready(builder);
    GiveCompanyOrder(*game, c.orderType);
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

// Selection changes of the path moves: the whole selection takes travel formation with its
// leaders marked, or nothing changes while a deployed unit would stay behind.
TEST(FormationChoice, ASelectionTakesTravelFormationOnlyWithNobodyLeftDeployed) {
  for (const bool archersStay : {false, true}) {
    SCOPED_TRACE(archersStay ? "archers left deployed" : "alone");
    GameBuilder builder;
    Arrange(builder);
    builder.Unit(oob::kVane, kPost).Unit(oob::kSpearmen, kPost);
    if (archersStay) builder.Unit(oob::kArchers, kPost);
    std::unique_ptr<Control> game = Ready(builder);
    int selection[] = {1, 2};
    int count = 2;
    EXPECT_EQ(game->SelectionIntoTravelFormation(kPost.x, kPost.y, selection, count, true), !archersStay);
    EXPECT_EQ(UnitAt(*game, kPost, 2).Has(kTravel), !archersStay);
    EXPECT_EQ(UnitAt(*game, kPost, 1).Has(kAiMark), !archersStay);
    EXPECT_EQ(Text(*game), archersStay ? "" : "Changing formation of units at (4, 6)\n    Tarrow Spearmen, \n ");
  }
}

// The organisation's deployed units of the hex take travel formation with the selected one
// and its leaders mount; a change of the selected unit alone is left to the selection.
TEST(FormationChoice, TheOrganisationTakesTravelFormationAroundTheSelectedUnit) {
  for (const bool archersToo : {true, false}) {
    SCOPED_TRACE(archersToo ? "with the archers" : "the spearmen alone");
    GameBuilder builder;
    Arrange(builder);
    builder.Unit(oob::kVane, kPost).Unit(oob::kSpearmen, kPost).Unit(oob::kMilitia, East(8));
    if (archersToo) builder.Unit(oob::kArchers, kPost);
    std::unique_ptr<Control> game = Ready(builder);
    UnitAt(*game, kPost, 1).Clear(kTravel);
    int spearmen[] = {2};
    int count = 1;
    EXPECT_EQ(game->OrganizationIntoTravelFormation(kPost.x, kPost.y, spearmen, count, false), archersToo);
    EXPECT_TRUE(UnitAt(*game, kPost, 1).Has(kTravel)) << "the leader mounts";
    EXPECT_EQ(UnitAt(*game, kPost, 2).Has(kTravel), archersToo);
    EXPECT_EQ(Text(*game),
              archersToo ? "Changing formation of units at (4, 6)\n    Tarrow Spearmen, \n    Holt Archers, \n " : "");
  }
}

TEST(FormationChoice, SelectedFootOpensOrderAndLeadersStayOutOfFormationChanges) {
  GameBuilder builder;
  Arrange(builder);
  builder.Unit(oob::kVane, kPost).Unit(oob::kSpearmen, kPost).Unit(kRangers, kPost);
  std::unique_ptr<Control> game = Ready(builder);
  int both[] = {2, 3};
  int count = 2;
  EXPECT_FALSE(game->SelectionIntoOpenOrder(kPost.x, kPost.y, both, count)) << "the spearmen may not open order";
  int rangers[] = {3};
  count = 1;
  EXPECT_TRUE(game->SelectionIntoOpenOrder(kPost.x, kPost.y, rangers, count));
  EXPECT_TRUE(UnitAt(*game, kPost, 3).Has(kOpenOrder));
  EXPECT_EQ(Text(*game), "Changing into open order at (4, 6)\n    Tarrow Rangers, \n ");

  int leaderAndSpearmen[] = {1, 2};
  count = 2;
  const bool mounted = UnitAt(*game, kPost, 1).Has(kTravel);
  CharString report;
  EXPECT_TRUE(game->ChangeSelectionFormation(kPost.x, kPost.y, leaderAndSpearmen, count, report));
  EXPECT_TRUE(UnitAt(*game, kPost, 2).Has(kTravel));
  EXPECT_EQ(UnitAt(*game, kPost, 1).Has(kTravel), mounted) << "the leader is left as he was";
}

// Foot at full strength sends out skirmishers; engineers never do.
TEST(FormationChoice, FootAtFullStrengthDeploysSkirmishers) {
  GameBuilder builder;
  Arrange(builder);
  builder.Parameters([](PdtTable& table) { table.stacking.skirmisherFraction = 4; })
      .Unit(kRangers, kPost)
      .Unit(oob::kSappers, kPost)
      .Unit(oob::kMilitia, East(4));
  std::unique_ptr<Control> game = Ready(builder);
  LinkedList<HexCoor> moved;
  EXPECT_FALSE(game->DeploySkirmishers(2, moved));
  EXPECT_EQ(Text(*game), "");
  EXPECT_TRUE(game->DeploySkirmishers(1, moved));
  EXPECT_EQ(Text(*game), "Deploying skirmishers at (4, 6)\n    Tarrow Rangers");
  EXPECT_EQ(Hexes(moved), std::vector<HexCoor>{kPost});
}

// A light unit strays when it is farther from its order's leader than the close range,
// unless the order attacks at all costs.
TEST(FormationChoice, ALightUnitStraysFarFromItsLeader) {
  GameBuilder builder;
  Arrange(builder);
  builder.Unit(oob::kArchers, kPost).Unit(oob::kSpearmen, kPost);
  std::unique_ptr<Control> game = Ready(builder);
  const MapUnit& archers = UnitAt(*game, kPost, 1);
  const MapUnit& spearmen = UnitAt(*game, kPost, 2);
  const struct {
    const char* what;
    const MapUnit& unit;
    HexCoor leaderHex;
    int type;
    bool strays;
  } cases[] = {
      {"light, 11 hexes off", archers, HexCoor(15, 6), kAiAttack, true},
      {"light, 10 hexes off", archers, HexCoor(14, 6), kAiAttack, false},
      {"light, no leader hex", archers, HexCoor(), kAiAttack, false},
      {"light, attacking at all costs", archers, HexCoor(15, 6), kAiAttackExtreme, false},
      {"not light", spearmen, HexCoor(15, 6), kAiAttack, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AiOrder order;
    order.leaderHex = c.leaderHex;
    order.type = c.type;
    EXPECT_EQ(game->IsStrayLightUnit(order, c.unit, kPost.x, kPost.y), c.strays);
  }
}

}  // namespace
