// Tests of the computer's siege actions on the small fort: ladders set against a breached
// wall, units onto the breach and into the fort.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kvb/src/Units/state/UnitState.h"
#include "tests/kvb/src/Ai/move/SiegeGame.h"

namespace {

using namespace siege;

class SiegeActionTest : public SiegeTest {
protected:
  using Action = bool (AIMove::*)(UnitNode* unit, LinkedList<HexCoor>& movedHexes);

  // The action of the unit at the top of the hex, the hex being scanned.
  bool Act(Action action, HexCoor hex) {
    moved.Clear();
    game->scanHex = hex;
    return (*game.*action)(NodeAt(hex), moved);
  }
  std::vector<HexCoor> Moved() const { return Hexes(moved); }
  std::string Text() const { return game->moveState.stepText.str(); }

  LinkedList<HexCoor> moved;
};

// The assault from outside: spearmen carrying a ladder below the breach face it, with the
// standing wall on their right; they set the ladder against the breach, then climb onto it.
TEST_F(SiegeActionTest, SpearmenSetTheirLadderAgainstTheBreachAndClimbOntoIt) {
  builder->Unit(oob::kSpearmen, kBelowBreach, {.facing = HexDirection::Up, .state = kTravel, .state2 = kHasLadder});
  Build();
  HeldBy(oob::kMarcherLeague);

  ASSERT_TRUE(Act(&AIMove::DeployLadder, kBelowBreach));
  EXPECT_EQ(game->HexLadder(kBelowBreach.x, kBelowBreach.y), DirectionSet(HexDirection::Up.Value()));
  EXPECT_TRUE(game->HasLadderAgainst(kBreach.x, kBreach.y));
  EXPECT_EQ(Moved(), std::vector<HexCoor>{kBelowBreach});
  EXPECT_EQ(Text(), "Deploy ladders at (5, 7)\n    Tarrow Spearmen, \n ");
  EXPECT_FALSE(Act(&AIMove::DeployLadder, kBelowBreach)) << "a unit in column beside a ladder has nothing to do";

  UnitAt(kBelowBreach).Set(kOnLadder);
  ASSERT_TRUE(Act(&AIMove::MoveOntoBreach, kBelowBreach));
  EXPECT_EQ(StackPaths(*game, kBreach), std::vector<std::string>{oob::kSpearmen});
  EXPECT_EQ(Moved(), (std::vector<HexCoor>{kBelowBreach, kBreach}));
  EXPECT_EQ(Text(), "Moving units at (5, 7)\n    Tarrow Spearmen,\n to hex at (5, 6) ");
}

TEST_F(SiegeActionTest, ALadderGoesOnlyToABreachedWallInTheCarriersFront) {
  const struct {
    const char* what;
    HexCoor hex;
    HexDirection facing;
    std::uint32_t state2;
    bool deploys;
  } cases[] = {
      {"no ladder to carry", kBelowBreach, HexDirection::Up, 0, false},
      {"the breach behind the carrier", kBelowBreach, HexDirection::Down, kHasLadder, false},
      {"only a standing tower and the breach in front", kTowerFoot, HexDirection::UpRight, kHasLadder, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NewGame();
    builder->Unit(oob::kSpearmen, c.hex, {.facing = c.facing, .state = kTravel, .state2 = c.state2});
    Build();
    EXPECT_EQ(Act(&AIMove::DeployLadder, c.hex), c.deploys);
    EXPECT_FALSE(game->HasLadder(c.hex.x, c.hex.y));
    EXPECT_TRUE(Moved().empty());
  }
}

// Spearmen on the upper left tower, whose stair leads down onto the breach.
TEST_F(SiegeActionTest, FromTheWallAttackersTakeAFreeBreachAndDefendersMeetALadder) {
  const auto ladderAtBreach = [](Control& g) { g.SetLadder(kBelowBreach.x, kBelowBreach.y, DirectionSet(HexDirection::Up.Value())); };
  const auto mannedLadderAtTower = [](Control& g) {
    g.SetLadder(kTowerFoot.x, kTowerFoot.y, DirectionSet(HexDirection::UpRight.Value()));
    MapUnit climbers(g.orderOfBattle->FindByPath(oob::kArchers));
    climbers.Set(kOnLadder);
    g.unitStacks[kTowerFoot.x][kTowerFoot.y].Append(climbers);
  };
  const struct {
    const char* what;
    int holder;
    std::function<void(Control&)> arrange;
    bool moves;
  } cases[] = {
      {"an attacker beside a manned ladder", oob::kMarcherLeague, mannedLadderAtTower, true},
      {"an attacker with no climbers beside it", oob::kMarcherLeague, nullptr, false},
      {"an attacker where a ladder already stands", oob::kMarcherLeague,
       [&](Control& g) {
         mannedLadderAtTower(g);
         ladderAtBreach(g);
       },
       false},
      {"a defender against an empty ladder", oob::kFerrowen, ladderAtBreach, true},
      {"a defender with no ladder to meet", oob::kFerrowen, nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NewGame();
    builder->Unit(oob::kSpearmen, kUpperLeftTower, {.facing = HexDirection::Down, .state = kTravel, .state2 = kOnWall});
    Build();
    HeldBy(c.holder);
    if (c.arrange) c.arrange(*game);
    EXPECT_EQ(Act(&AIMove::MoveOntoBreach, kUpperLeftTower), c.moves);
    EXPECT_EQ(StackPaths(*game, kBreach).size(), c.moves ? 1U : 0U);
    const std::vector<HexCoor> touched = c.moves ? std::vector<HexCoor>{kUpperLeftTower, kBreach} : std::vector<HexCoor>{};
    EXPECT_EQ(Moved(), touched);
  }
}

// Spearmen and their captain at the fallen gate of the League's fort step into the yard,
// the spearmen in column for the step.
TEST_F(SiegeActionTest, ThroughTheOpenGateIntoTheYard) {
  builder->Unit(oob::kSpearmen, kGate, {.facing = HexDirection::Down}).Unit(oob::kVane, kGate);
  Build();
  HeldBy(oob::kMarcherLeague);
  OpenGate();
  UnitAt(kGate).Clear(kTravel);

  ASSERT_TRUE(Act(&AIMove::EnterFortInterior, kGate));
  EXPECT_EQ(StackPaths(*game, kYard), (std::vector<std::string>{oob::kSpearmen, oob::kVane}));
  EXPECT_TRUE(UnitAt(kYard).Has(kTravel));
  EXPECT_EQ(Moved(), (std::vector<HexCoor>{kGate, kYard}));
  EXPECT_EQ(Text(), "Moving units at (6, 4)\n    Tarrow Spearmen,\n    Sir Aldric Vane,\n to hex at (6, 5) ");
}

TEST_F(SiegeActionTest, FromTheWallOfAFallenTowerIntoTheYard) {
  builder->Unit(oob::kSpearmen, kTower, {.facing = HexDirection::UpLeft, .state = kTravel, .state2 = kOnWall});
  Build();
  HeldBy(oob::kMarcherLeague);
  BreachTower();
  ASSERT_TRUE(Act(&AIMove::EnterFortInterior, kTower));
  EXPECT_EQ(StackPaths(*game, kYard), std::vector<std::string>{oob::kSpearmen});
  EXPECT_EQ(Text(), "Moving units at (7, 6)\n    Tarrow Spearmen,\n to hex at (6, 5) ");
}

TEST_F(SiegeActionTest, NobodyEntersTheirOwnFortAClosedGateOrAFullYard) {
  const struct {
    const char* what;
    int holder;
    bool open;
    bool yardFull;
    bool hidden = false;  // Ferrowen plays with fog of war, unseen by the League
  } cases[] = {
      {"the fort is Ferrowen's", oob::kFerrowen, true, false},
      {"the gate is closed", oob::kMarcherLeague, false, false},
      {"the yard is full", oob::kMarcherLeague, true, true},
      {"the yard is full of Ferrowen's own men, whom the League has not seen", oob::kMarcherLeague, true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NewGame();
    builder->Unit(oob::kSpearmen, kGate, {.facing = HexDirection::Down});
    if (c.yardFull) builder->Unit(oob::kArchers, kYard);
    Build();
    HeldBy(c.holder);
    if (c.open) OpenGate();
    if (c.hidden) {
      game->SetAutomaticWithFow(0, true);
      game->spotted[1][kYard.x][kYard.y] = 0;
    }
    EXPECT_FALSE(Act(&AIMove::EnterFortInterior, kGate));
    EXPECT_EQ(StackPaths(*game, kGate).size(), 1U);
    EXPECT_TRUE(Moved().empty());
  }
}

// A step the rules refuse leaves the unit as it was, out of column.
TEST_F(SiegeActionTest, AFailedStepTakesTheUnitOutOfColumnAgain) {
  builder->Unit(oob::kSpearmen, kGate, {.facing = HexDirection::Down}).Terrain(kYard, TerrainType::Water);
  Build();
  HeldBy(oob::kMarcherLeague);
  OpenGate();
  UnitAt(kGate).Clear(kTravel);
  EXPECT_FALSE(Act(&AIMove::EnterFortInterior, kGate));
  EXPECT_FALSE(UnitAt(kGate).Has(kTravel));
  EXPECT_TRUE(Moved().empty());
}

// Archers below the breach's left, facing it, with no standing wall in front: the rules
// refuse the ladder, and they stay in their formation with their movement unspent.
TEST_F(SiegeActionTest, ARefusedLadderLeavesTheCarrierOutOfColumn) {
  builder->Unit(oob::kArchers, kBelowBreachLeft, {.facing = HexDirection::UpRight, .state2 = kHasLadder});
  Build();
  HeldBy(oob::kMarcherLeague);
  UnitAt(kBelowBreachLeft).Clear(kTravel);
  const MapUnit before = UnitAt(kBelowBreachLeft);
  EXPECT_FALSE(Act(&AIMove::DeployLadder, kBelowBreachLeft));
  const MapUnit& after = UnitAt(kBelowBreachLeft);
  EXPECT_FALSE(after.Has(kTravel));
  EXPECT_EQ(after.movementUsed, before.movementUsed);
  EXPECT_EQ(after.state, before.state);
  EXPECT_FALSE(game->HasLadder(kBelowBreachLeft.x, kBelowBreachLeft.y));
  EXPECT_EQ(Text(), "");
  EXPECT_TRUE(Moved().empty());
}


}  // namespace
