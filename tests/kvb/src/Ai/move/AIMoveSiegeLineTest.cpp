// Tests of an advancing line in a siege on the small fort: the siege gear makes for its
// assault position, the assault begins, and the infantry follows up the ladder.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kvb/src/Ai/records/AiOrder.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/map/HexsideFeature.h"
#include "kvb/src/Units/state/ScenarioAiFlags.h"
#include "kvb/src/Units/state/UnitState.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "tests/kvb/src/Ai/move/AiTestOrders.h"
#include "tests/kvb/src/Ai/move/LeaderGame.h"
#include "tests/kvb/src/Ai/move/SiegeGame.h"

namespace siege {
namespace {

// Outside the open gate: the order's destination, which makes the fort the line's objective.
inline constexpr HexCoor kBeforeGate{6, 3};

class SiegeLineTest : public SiegeTest {
protected:
  SiegeLineTest() { InSiege(); }

  // A siege in which a unit of 400 to 600 men may assault by a ladder.
  void InSiege() {
    builder->Parameters([](PdtTable& table) {
      table.siege.active = 1;
      table.stacking.maxFortStacking = 600;
    });
  }

  // The League holds the fort with militia in the yard; its gate has fallen.
  void BuildAgainstTheFort() {
    builder->Unit(oob::kMilitia, kYard);
    Build();
    HeldBy(oob::kMarcherLeague);
    OpenGate();
  }

  // The first company takes an attack order on the hex before the gate.
  AiOrder& AttackOrder() { return StartAttackOrder(*game, oob::kFirstCompany, kBeforeGate); }
  HexCoor HexOf(const char* path) const { return HexOfItem(*game, path); }
  bool AssaultBegun() const { return (game->aiFlags & kSiegeAssaultBegun) != 0; }
};

// The League holds the fort; the first company attacks it from the north and the south.
// The archers carry a ladder: they make for the hex below the breach, which starts the
// assault, set the ladder and climb onto the breach; the spearmen make for the ladder once
// nobody stands on it.
TEST_F(SiegeLineTest, TheLadderCarriersOpenTheAssaultAndTheInfantryFollowsUpTheLadder) {
  builder->Unit(oob::kArchers, {5, 9}, {.facing = HexDirection::Up, .state2 = kHasLadder})
      .Unit(oob::kSpearmen, {1, 4}, {.facing = HexDirection::DownRight});
  BuildAgainstTheFort();
  AiOrder* order = &AttackOrder();

  // First turn: the spearmen come first in the scan, before the assault has begun.
  LinkedList<HexCoor> moved;
  ASSERT_TRUE(game->LineMove(*order, moved));
  EXPECT_FALSE(AssaultBegun());
  moved.Clear();
  ASSERT_TRUE(game->LineMove(*order, moved));
  EXPECT_EQ(HexOf(oob::kArchers), kBelowBreach);
  EXPECT_EQ(game->moveState.targetHex, kBelowBreach);
  EXPECT_TRUE(AssaultBegun()) << "the ladder carriers are within 8 hexes of their position";

  // Second turn: the archers set their ladder against the breach; third: the rules have put
  // them on the ladder, and they climb onto the breach.
  game->StartMovementPhase();
  AiOrder noOrder;
  moved.Clear();
  game->scanHex = kBelowBreach;
  ASSERT_TRUE(game->UnitAction(NodeAt(kBelowBreach), noOrder, moved));
  ASSERT_TRUE(game->HasLadderAgainst(kBreach.x, kBreach.y));
  game->StartMovementPhase();
  UnitAt(kBelowBreach).Set(kOnLadder);
  moved.Clear();
  ASSERT_TRUE(game->UnitAction(NodeAt(kBelowBreach), noOrder, moved));
  EXPECT_EQ(StackPaths(*game, kBreach), std::vector<std::string>{oob::kArchers});
  EXPECT_FALSE(game->IsLadderManned(kBelowBreach.x, kBelowBreach.y));

  // The spearmen make for the free ladder, turn by turn, and stand at its foot.
  for (int turn = 0; turn < 4 && HexOf(oob::kSpearmen) != kBelowBreach; ++turn) {
    game->StartMovementPhase();
    game->moveState.StartOrder();
    order = &AttackOrder();
    for (int call = 0; call < 4; ++call) {
      moved.Clear();
      if (!game->LineMove(*order, moved)) break;
    }
  }
  EXPECT_EQ(HexOf(oob::kSpearmen), kBelowBreach);
}

// A line target next to the unit's hex, below the breach: the siege rules keep an
// attack on the gate off the roads, and keep off a ladder's foot all but assault infantry in
// column within the fort's stacking.
TEST_F(SiegeLineTest, ALineTargetKeepsTheRoadsAndTheLaddersFreeInASiege) {
  constexpr HexCoor kFrom{5, 8};
  constexpr HexCoor kElsewhere{2, 2};
  const auto road = [](Control& g) {
    g.grid.Cell(kBelowBreach.x, kBelowBreach.y).SetFeature(HexDirection::Down, HexsideFeature::Road);
  };
  const auto ladder = [](Control& g) {
    g.SetLadder(kBelowBreach.x, kBelowBreach.y, DirectionSet(HexDirection::Up.Value()));
  };
  const UnitSetup inColumn{.state = kTravel};
  const struct {
    const char* what;
    bool siege;
    const char* unit;
    UnitSetup setup;
    void (*arrange)(Control&);
    HexCoor destination;
    bool ok;
  } cases[] = {
      {"a road, the attack aimed before the open gate", true, oob::kSpearmen, inColumn, road, kBeforeGate, false},
      {"a road, the attack aimed elsewhere", true, oob::kSpearmen, inColumn, road, kElsewhere, true},
      {"a road outside a siege", false, oob::kSpearmen, inColumn, road, kBeforeGate, true},
      {"a ladder for infantry in column", true, oob::kSpearmen, inColumn, ladder, kBeforeGate, true},
      {"a ladder for infantry out of column", true, oob::kSpearmen, {}, ladder, kBeforeGate, false},
      {"a ladder for ladder carriers",
       true,
       oob::kArchers,
       {.state = kTravel, .state2 = kHasLadder},
       ladder,
       kBeforeGate,
       false},
      {"a ladder for sappers", true, oob::kSappers, inColumn, ladder, kBeforeGate, false},
      {"a ladder for infantry beyond the fort's stacking",
       true,
       oob::kSpearmen,
       {.strength = 601, .state = kTravel},
       ladder,
       kBeforeGate,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NewGame();
    if (c.siege) InSiege();
    builder->Unit(c.unit, kFrom, c.setup);
    BuildAgainstTheFort();
    c.arrange(*game);
    StartAttackOrder(*game, oob::kFirstCompany, c.destination);
    game->scanHex = kFrom;
    EXPECT_EQ(game->LineTargetOk(kBelowBreach, UnitAt(kFrom)), c.ok);
  }
}

// Siege gear east of the fort makes for the hex below the breach, its assault position; the
// assault begins when a siege tower is within 5 hexes of it, sappers within 8.
TEST_F(SiegeLineTest, SiegeGearNearItsPositionBeginsTheAssault) {
  const struct {
    const char* unit;
    int distance;  // from the assault position, along row 7
    bool begins;
  } cases[] = {
      {oob::kSiegeTower, 5, true},
      {oob::kSiegeTower, 6, false},
      {oob::kSappers, 8, true},
      {oob::kSappers, 9, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.unit) + " " + std::to_string(c.distance) + " hexes off");
    const HexCoor start{kBelowBreach.x + c.distance, kBelowBreach.y};
    NewGame();
    InSiege();
    builder->Map(20, 12).Unit(c.unit, start, {.state = kTravel});
    BuildAgainstTheFort();
    ASSERT_EQ(HexDistance(start.x, start.y, kBelowBreach.x, kBelowBreach.y), c.distance);
    AiOrder& order = AttackOrder();
    game->scanHex = start;
    LinkedList<HexCoor> moved;
    bool stop = false;
    EXPECT_TRUE(game->LineMoveUnit(NodeAt(start), order, moved, stop));
    EXPECT_EQ(AssaultBegun(), c.begins);
  }
}

// Foot of 200 men attacking the fort from 8 hexes east of the militia in the yard, with the
// base range 5: before the assault they keep 9 hexes off; once it has begun archers close to
// half their range and 1 (2) on their way to the destination before the gate, and spearmen,
// who do not shoot, to the base range.
TEST_F(SiegeLineTest, BeforeTheAssaultTheFootKeepsOffAndThenClosesToItsReach) {
  constexpr HexCoor kStart{14, 3};
  const struct {
    const char* unit;
    bool begun;
    HexCoor end;
    int enemyDistance;
  } cases[] = {
      {oob::kArchers, false, kStart, 8},
      {oob::kSpearmen, false, kStart, 8},
      {oob::kArchers, true, kBeforeGate, 2},
      {oob::kSpearmen, true, {9, 2}, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.unit) + (c.begun ? " in the assault" : " before it"));
    NewGame();
    InSiege();
    builder->Map(20, 12).Unit(c.unit, kStart, {.strength = 200});
    BuildAgainstTheFort();
    game->PrepareComputerTurn();
    ASSERT_EQ(game->AiBaseRange(), 5);
    if (c.begun) game->aiFlags |= kSiegeAssaultBegun;
    AiOrder& order = AttackOrder();
    game->scanHex = kStart;
    LinkedList<HexCoor> moved;
    bool stop = false;
    game->LineMoveUnit(NodeAt(kStart), order, moved, stop);
    const HexCoor end = moved.IsEmpty() ? kStart : Hexes(moved).back();
    EXPECT_EQ(end, c.end);
    EXPECT_EQ(game->EnemyDistance(end.x, end.y), c.enemyDistance);
  }
}

}  // namespace
}  // namespace siege

namespace corps {
namespace {

// The gun brigade's sappers, 5 hexes from the enemy, attack: only in a siege are they siege
// troops, which keep the base range and 4 more hexes off (2 + 4) until the assault begins;
// in an open battle they close in as the rest of the line does.
TEST(SiegeLineSappersTest, SappersAreSiegeTroopsOnlyInASiege) {
  constexpr HexCoor kSappersStart{11, 8};
  constexpr HexCoor kEnemy{16, 6};
  const struct {
    bool siege;
    int enemyDistance;  // where the sappers end
  } cases[] = {{true, 5}, {false, 1}};
  for (const auto& [siege, enemyDistance] : cases) {
    SCOPED_TRACE(siege ? "in a siege" : "in an open battle");
    GameBuilder builder;
    CorpsGame(builder).Unit(kSappers, kSappersStart).Unit(kMilitia, kEnemy);
    if (siege) builder.Parameters([](PdtTable& table) { table.siege.active = 1; });
    std::unique_ptr<Control> game = builder.Build();
    PrepareCorpsTurn(*game);
    AiOrder& order = StartAttackOrder(*game, kGunBrigade, {15, 6});
    game->scanHex = kSappersStart;
    LinkedList<HexCoor> moved;
    bool stop = false;
    game->LineMoveUnit(game->unitStacks[kSappersStart.x][kSappersStart.y].Head(), order, moved, stop);
    const HexCoor end = moved.IsEmpty() ? kSappersStart : Hexes(moved).back();
    EXPECT_EQ(game->EnemyDistance(end.x, end.y), enemyDistance);
  }
}

}  // namespace
}  // namespace corps
