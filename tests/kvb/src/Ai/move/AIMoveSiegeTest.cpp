// Tests of the computer's Siege moves: the ground around a fort, assault positions, the
// random approach hexes and the actions that set ladders and carry troops into a fort.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>

#include "kvb/src/Ai/records/AiParameters.h"
#include "kvb/src/Units/map/TerrainType.h"
#include "kvb/src/Units/state/HexWorks.h"
#include "kvb/src/Units/state/UnitState.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "tests/kvb/src/Ai/move/SiegeGame.h"

namespace {

using siege::SiegeTest;
using namespace siege;

// The fort's ground read from the yard inside it, the breach and the foot of a tower outside.
TEST_F(SiegeTest, WallAndTowerNeighboursAreCountedByStateFromTheSideAsked) {
  Build();
  // The first flag asks for breached neighbours when true and standing ones when false, the second
  // for the inside when true and the outside when false, and the last number is the count asked
  // about. The yard has two standing walls and two standing towers: 2 for CountWallNeighbours, 4
  // for CountStructureNeighbours. Its breach is counted apart, under the first flag.
  const struct {
    const char* what;
    std::function<void(Control&)> change;
    std::function<bool(const Control&)> ask;
    bool expected;
  } cases[] = {
      {"the yard has four standing walls and towers", nullptr,
       [](const Control& g) { return g.CountStructureNeighbours(kYard.x, kYard.y, false, true, 4); }, true},
      {"but not five", nullptr,
       [](const Control& g) { return g.CountStructureNeighbours(kYard.x, kYard.y, false, true, 5); }, false},
      {"the yard has one breach", nullptr,
       [](const Control& g) { return g.CountStructureNeighbours(kYard.x, kYard.y, true, true, 1); }, true},
      {"the yard is not outside", nullptr,
       [](const Control& g) { return g.CountStructureNeighbours(kYard.x, kYard.y, true, false, 1); }, false},
      {"the foot of the tower is outside, by the breach", nullptr,
       [](const Control& g) { return g.CountStructureNeighbours(kTowerFoot.x, kTowerFoot.y, true, false, 1); }, true},
      {"the foot of the tower is not inside", nullptr,
       [](const Control& g) { return g.CountStructureNeighbours(kTowerFoot.x, kTowerFoot.y, true, true, 1); }, false},
      {"a breach the tower opens on is not inside", nullptr,
       [](const Control& g) { return g.CountStructureNeighbours(kBreach.x, kBreach.y, false, true, 1); }, false},
      {"nor outside", nullptr,
       [](const Control& g) { return g.CountStructureNeighbours(kBreach.x, kBreach.y, false, false, 1); }, false},
      {"repaired, it is inside", [](Control& g) { g.wallsA[kBreach.x][kBreach.y].value = kFullWall; },
       [](const Control& g) { return g.CountStructureNeighbours(kBreach.x, kBreach.y, false, true, 1); }, true},
      {"two standing walls round the yard: towers are no walls", nullptr,
       [](const Control& g) { return g.CountWallNeighbours(kYard.x, kYard.y, false, true, 2); }, true},
      {"not three walls", nullptr,
       [](const Control& g) { return g.CountWallNeighbours(kYard.x, kYard.y, false, true, 3); }, false},
      {"a fallen tower counts as a breach", [](Control& g) { g.towersA[kTower.x][kTower.y].value = 0; },
       [](const Control& g) { return g.CountStructureNeighbours(kYard.x, kYard.y, true, true, 2); }, true},
      {"but not as a breached wall", [](Control& g) { g.towersA[kTower.x][kTower.y].value = 0; },
       [](const Control& g) { return g.CountWallNeighbours(kYard.x, kYard.y, true, true, 2); }, false},
      {"a hex off the map has none", nullptr,
       [](const Control& g) { return g.CountWallNeighbours(-1, 3, false, false, 0); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The rows share one game and some change the fort, so it is raised again before each change.
    // If the breach repaired in an earlier row stayed whole, the yard would have three standing
    // walls and the row "not three walls" would fail.
    RaiseFort();
    // A row with a null change asks about the fort just as it was raised.
    if (c.change) c.change(*game);
    EXPECT_EQ(c.ask(*game), c.expected);
  }
}

// The open flag must match the gate's state exactly: a closed gate answers to false and not to
// true. The rows only read the game, so one build serves them all.
TEST_F(SiegeTest, AGateNeighbourIsMatchedByItsStateItsEntranceAndItsHolder) {
  Build();
  const HexCoor aboveGate(6, 3);
  // The holder matters only to the rows that name a side. Ferrowen is side 0 and the League side
  // 1, so the same closed gate matches 0 and fails 1.
  game->objectives[kGate.x][kGate.y].holder = oob::kFerrowen;
  game->objectives[kGate.x][kGate.y].value = {5, 5};
  const struct {
    const char* what;
    HexCoor hex;
    bool open;
    bool inside;
    // With -1 the holder is left out of the question.
    int side;
    bool expected;
  } cases[] = {
      {"the gate opens on the yard", kYard, false, true, -1, true},
      {"the yard is not outside the gate", kYard, false, false, -1, false},
      {"the gate is closed", kYard, true, true, -1, false},
      {"the hex above is outside it", aboveGate, false, false, -1, true},
      {"and not inside", aboveGate, false, true, -1, false},
      {"Ferrowen holds the gate", aboveGate, false, false, 0, true},
      {"the League does not", aboveGate, false, false, 1, false},
      {"the foot of the tower has no gate", kTowerFoot, false, false, -1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(game->HasGateNeighbour(c.hex.x, c.hex.y, c.open, c.inside, c.side), c.expected);
  }
  // The gate falls only after the loop, because the rows above rely on it being closed. The same
  // question from the yard that was false in the table, with open and inside both true, now holds.
  OpenGate();
  EXPECT_TRUE(game->HasGateNeighbour(kYard.x, kYard.y, true, true, -1)) << "a fallen gate stands open";
}

TEST_F(SiegeTest, LaddersAndSiegeTowersNextToAHexCountOnlyMannedWhenAsked) {
  // The spearmen stand at the ladder's foot from the start but are not on it yet, which shows that
  // sharing the ladder's hex does not man it.
  builder->Unit(oob::kSiegeTower, kBelowBreachLeft).Unit(oob::kSpearmen, kTowerFoot);
  Build();
  // From the tower's foot, DownRight is the side towards the breach, so the breach is the
  // neighbour that the ladder is asked about.
  LadderAt(kTowerFoot, HexDirection::DownRight);
  const HexCoor farAway(10, 1);
  EXPECT_TRUE(game->HasLadderNeighbour(kBreach.x, kBreach.y, false));
  EXPECT_FALSE(game->HasLadderNeighbour(kBreach.x, kBreach.y, true)) << "nobody is on the ladder";
  EXPECT_FALSE(game->HasLadderNeighbour(farAway.x, farAway.y, false));
  EXPECT_TRUE(game->HasSiegeTowerNeighbour(kBelowBreach.x, kBelowBreach.y, false));
  EXPECT_FALSE(game->HasSiegeTowerNeighbour(kBelowBreach.x, kBelowBreach.y, true)) << "nobody is in the tower";
  EXPECT_FALSE(game->HasSiegeTowerNeighbour(kBelowBreachLeft.x, kBelowBreachLeft.y, false)) << "not its own hex";

  // The flag alone turns the spearmen at the foot into men on the ladder; no unit moves.
  UnitAt(kTowerFoot).Set(kOnLadder);
  // The archers are appended behind the siege tower. Stack positions count from 1, so the tower
  // stays at 1 and the archers are at 2, the position that gets the flag below.
  game->unitStacks[kBelowBreachLeft.x][kBelowBreachLeft.y].Append(
      MapUnit(game->orderOfBattle->FindByPath(oob::kArchers)));
  UnitAt(kBelowBreachLeft, 2).Set(kInTower);
  EXPECT_TRUE(game->HasLadderNeighbour(kBreach.x, kBreach.y, true));
  EXPECT_TRUE(game->HasSiegeTowerNeighbour(kBelowBreach.x, kBelowBreach.y, true));
}

// From (2, 6) the foot of the tower (4, 5) and the hex below it (4, 6) lie 2 hexes away by
// the breach, (5, 7) 3 hexes. (4, 5) is met first; (4, 6) lies nearer the far target (4, 9)
// but within 2 of (5, 7).
TEST_F(SiegeTest, EachRoleFindsTheNearestAssaultPositionOfItsKind) {
  // The start is 2 hexes from two positions at once, so the rows show how a tie is settled as well
  // as which position is nearest.
  const HexCoor start(2, 6);
  const HexCoor farTarget(4, 9);
  const HexCoor nearTarget = kBelowBreach;
  // Both ladders lean against the breach, one from each of the two hexes that are 2 away. Infantry
  // may then choose either, while a siege tower has to pass over both and take the hex below the
  // breach, 3 away.
  const auto ladders = [](Control& g) {
    g.SetLadder(kTowerFoot.x, kTowerFoot.y, DirectionSet(HexDirection::DownRight.Value()));
    g.SetLadder(kBelowBreachLeft.x, kBelowBreachLeft.y, DirectionSet(HexDirection::UpRight.Value()));
  };
  // The ladders are 2 hexes from the start: a limit of 10 admits them and a limit of 1 shuts them
  // out. A failed ASSERT here leaves only the lambda, and the row still runs its search.
  const auto limit = [](int hexes) {
    return [hexes](Control& g) { ASSERT_TRUE(g.parameters.Set(kAiDistanceLimit1, hexes)); };
  };
  // The militia at (3, 7) is next to (4, 6) but 2 hexes from (4, 5), so an engineer loses the
  // position nearer the target and falls back on the tower's foot.
  const auto enemyBelow = [](Control& g) {
    g.unitStacks[3][7].Append(MapUnit(g.orderOfBattle->FindByPath(oob::kMilitia)));
  };
  // A row has room for one arrangement, so this joins two and runs them in the order given.
  const auto both = [](std::function<void(Control&)> a, std::function<void(Control&)> b) {
    return [a, b](Control& g) {
      a(g);
      b(g);
    };
  };
  // The far target (4, 9) is 3 hexes from (4, 6) and 4 from (4, 5), which is why siege towers,
  // engines and ladder carriers change to (4, 6). Infantry keeps the first ladder met despite the
  // same target. The near target (5, 7) is 1 hex from (4, 6), so the tower's foot stays the
  // choice.
  const struct {
    const char* what;
    SiegeRole role;
    bool inside;
    HexCoor target;
    std::function<void(Control&)> arrange;
    HexCoor expected;
  } cases[] = {
      {"infantry goes to the first empty ladder", SiegeRole::AssaultInfantry, false, farTarget,
       both(ladders, limit(10)), kTowerFoot},
      {"infantry ignores ladders beyond its distance limit", SiegeRole::AssaultInfantry, false, farTarget,
       both(ladders, limit(1)), kNoHex},
      {"infantry needs a ladder or a tower", SiegeRole::AssaultInfantry, false, farTarget, limit(10), kNoHex},
      {"a siege tower without a target keeps the first", SiegeRole::SiegeTower, false, kNoHex, nullptr, kTowerFoot},
      {"a siege tower prefers the hex nearer the target", SiegeRole::SiegeTower, false, farTarget, nullptr,
       kBelowBreachLeft},
      {"but not one within 2 of it", SiegeRole::SiegeTower, false, nearTarget, nullptr, kTowerFoot},
      {"a siege tower leaves hexes with ladders to them", SiegeRole::SiegeTower, false, farTarget, ladders,
       kBelowBreach},
      {"a siege tower inside goes to the yard", SiegeRole::SiegeTower, true, kNoHex, nullptr, kYard},
      {"an engine by the breached wall", SiegeRole::SiegeEngine, false, farTarget, nullptr, kBelowBreachLeft},
      {"a ladder carrier likewise", SiegeRole::LadderCarrier, false, farTarget, nullptr, kBelowBreachLeft},
      {"an engineer keeps off the enemy", SiegeRole::Engineer, false, farTarget, enemyBelow, kTowerFoot},
      {"no other role", static_cast<SiegeRole>(6), false, farTarget, nullptr, kNoHex},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new game for each row drops the ladders, the militia and the distance limit that an
    // earlier row put in.
    Build();
    // The search takes no target argument; it reads this field, so the field must be set before
    // the call. kNoHex stands for no target.
    game->moveState.targetHex = c.target;
    if (c.arrange) c.arrange(*game);
    EXPECT_EQ(game->FindSiegePosition(start.x, start.y, c.role, c.inside), c.expected);
  }
}

// The hex the search starts from is never left to the gear it holds.
TEST_F(SiegeTest, TheSearchStartMayHoldSiegeGear) {
  Build();
  LadderAt(kTowerFoot, HexDirection::DownRight);
  // The ladder at the tower's foot does not rule that hex out while the search starts on it.
  // Started from (2, 6), the search passes over the same hex and takes the other one at distance
  // 2.
  EXPECT_EQ(game->FindSiegePosition(kTowerFoot.x, kTowerFoot.y, SiegeRole::SiegeTower, false), kTowerFoot);
  EXPECT_EQ(game->FindSiegePosition(2, 6, SiegeRole::SiegeTower, false), kBelowBreachLeft);
}

// The approach hexes around the gate (6, 4) are (6, 3), water, (7, 4) and (5, 4); around
// the tower (7, 6) they are (8, 5), (8, 6), water, and (7, 7).
// In the yard of its own fort, with the League three hexes off, a marching company may
// deploy on open ground whatever field works it holds; in woods the fort keeps it marching.
TEST_F(SiegeTest, FieldWorksInAFortYardDoNotStopADeployment) {
  const struct {
    const char* what;
    TerrainType ground;
    int works;
    bool deploys;
  } cases[] = {
      {"open ground", TerrainType::Clear, 0, true},
      {"abatis", TerrainType::Clear, kAbatisFlag, true},
      {"a trench", TerrainType::Clear, kTrenchFlag, true},
      {"forest", TerrainType::Forest, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The units are added inside the loop, so each row starts with a new game before it places its
    // own.
    NewGame();
    builder->Unit(oob::kSpearmen, kYard, {.state = kTravel}).Unit(oob::kMilitia, {6, 2});
    Build();
    HeldBy(oob::kFerrowen);
    // Ground and works are written straight into the built game, so that the rows differ in
    // nothing else.
    game->grid.Cell(kYard.x, kYard.y).terrain = c.ground;
    game->hexFlags[kYard.x][kYard.y] = c.works;
    game->PrepareComputerTurn();
    // The rows mean something only with the enemy this close. The militia is 3 hexes away, under
    // the 4 required here; without it the forest row might be refused for no reason of the test's.
    ASSERT_LT(game->EnemyFormedDistance(kYard.x, kYard.y), 4);
    EXPECT_EQ(game->CanDeploy(UnitAt(kYard), kYard.x, kYard.y, true), c.deploys);
  }
}

// One hex outside the gate and one outside the tower are water, so the two kinds of approach can
// be compared: the gate's draw must leave its water hex out, while the tower's may still return
// it.
class SiegeApproachTest : public SiegeTest {
protected:
  // The terrain goes to the builder, so it has to be set before a test calls Build.
  SiegeApproachTest() { builder->Terrain({6, 3}, TerrainType::Water).Terrain({8, 6}, TerrainType::Water); }

  using Approach = HexCoor (AIMove::*)(int x, int y, bool state, bool access);

  // The hexes drawn for each seed of the table; each seed draws its hex again.
  std::set<std::pair<int, int>> Drawn(Approach approach, HexCoor structure) {
    std::set<std::pair<int, int>> drawn;
    // The seeds are fixed, so the set is the same on every run. They must be enough to reach each
    // possible hex, up to three here, because the caller compares the whole set.
    for (int seed = 1; seed <= 24; ++seed) {
      ReseedRandom(seed, Draw::General);
      const HexCoor first = (*game.*approach)(structure.x, structure.y, false, false);
      // Seeding again puts the generator back where it was before the first draw; without this the
      // second draw would go on from the first and could differ.
      ReseedRandom(seed, Draw::General);
      EXPECT_EQ((*game.*approach)(structure.x, structure.y, false, false), first) << "seed " << seed;
      // The set drops repeats, so it tells which hexes can be drawn and not how often.
      drawn.emplace(first.x, first.y);
    }
    return drawn;
  }
};

TEST_F(SiegeApproachTest, TheGamesSeedDecidesTheApproachHexAndAGateIsNeverApproachedFromWater) {
  Build();
  using Hexes = std::set<std::pair<int, int>>;
  // Comparing for equality checks both ways: a hex that is never drawn fails the test just as a
  // forbidden one does.
  EXPECT_EQ(Drawn(&AIMove::RandomGateApproach, kGate), (Hexes{{5, 4}, {7, 4}}));
  EXPECT_EQ(Drawn(&AIMove::RandomTowerApproach, kTower), (Hexes{{7, 7}, {8, 5}, {8, 6}}));
}

TEST_F(SiegeApproachTest, OnlyAStructureInTheStateAskedIsApproachedFromTheSideAsked) {
  Build();
  // Seeded once, the draws follow one another through the rows, so adding or moving a row may
  // change the last draw below. The rows themselves expect either no hex or the yard, whatever the
  // seed.
  ReseedRandom(5, Draw::General);
  const struct {
    const char* what;
    std::function<HexCoor(Control&)> draw;
    HexCoor expected;
  } cases[] = {
      {"a closed gate is no open one", [](Control& g) { return g.RandomGateApproach(kGate.x, kGate.y, true, false); },
       kNoHex},
      {"the gate's way in leads to the yard",
       [](Control& g) { return g.RandomGateApproach(kGate.x, kGate.y, false, true); }, kYard},
      {"a standing tower is no breach",
       [](Control& g) { return g.RandomTowerApproach(kTower.x, kTower.y, true, false); }, kNoHex},
      {"the yard is no wall", [](Control& g) { return g.RandomWallApproach(kYard.x, kYard.y, false, false); }, kNoHex},
      {"a tower is no wall",
       [](Control& g) { return g.RandomWallApproach(kUpperLeftTower.x, kUpperLeftTower.y, false, false); }, kNoHex},
      {"the breach leads into the yard",
       [](Control& g) { return g.RandomWallApproach(kBreach.x, kBreach.y, true, true); }, kYard},
      {"off the map", [](Control& g) { return g.RandomWallApproach(-1, 0, false, false); }, kNoHex},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.draw(*game), c.expected);
  }
  // The breach has three hexes outside it, and the test accepts any of them, since only the side
  // matters here and not which hex the seed gives.
  const HexCoor outside = game->RandomWallApproach(kBreach.x, kBreach.y, true, false);
  EXPECT_TRUE(outside == kTowerFoot || outside == kBelowBreachLeft || outside == kBelowBreach) << outside.x << ","
                                                                                               << outside.y;
}

}  // namespace
