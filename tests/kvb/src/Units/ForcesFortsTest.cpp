/*
 * Checks how wall, tower and gate structures become forts, who holds them, which hexes can be
 * reached from a yard, and how ladders and breaches are answered. Most tests build the game, write
 * a ring of structures with BuildRingFort and set objectives; those that need fort groups then
 * call BuildForts, which must come after the structures and objectives it reads. FortIndex and the
 * breach queries read the current tables, so later changes to an objective or a structure value
 * show without a rebuild.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kvb/src/Units/Forces.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "tests/support/GameBuilder.h"

namespace {


// Makes a structure on one hexside. Without the third argument it has no access sides; a value of
// 0 stands for a destroyed one.
FortStructure Structure(HexDirection side, int value, DirectionSet access = DirectionSet()) {
  return FortStructure{DirectionSet(side.Value()), access, value};
}

// The game stays null until a test builds it, because units must be given to the builder before
// Build.
class ForcesFortsTest : public ::testing::Test {
protected:
  // A ring of walls and towers round an inner yard, entered from the gate above it.
  void BuildRingFort(HexCoor yard) {
    // Holds the yard's neighbours clockwise from Up: 0 Up, 1 UpRight, 2 DownRight, 3 Down, 4
    // DownLeft, 5 UpLeft. The tests use the same indices, so the order must not change.
    std::vector<HexCoor> ring;
    for (HexDirection d = HexDirection::Up; d.IsValid(); d.Next()) {
      HexCoor hex;
      // The yard needs a neighbour on all six sides. A failed ASSERT leaves only this helper, and
      // the calling test would go on with an unfinished ring.
      ASSERT_TRUE(game->grid.Neighbor(d, yard.x, yard.y, hex));
      ring.push_back(hex);
    }
    // Each structure faces away from the yard. The gate alone has an access side, Down, which
    // leads from its hex into the yard.
    game->gates[ring[0].x][ring[0].y] = Structure(HexDirection::Up, 100, DirectionSet(HexDirection::Down.Value()));
    game->wallsA[ring[1].x][ring[1].y] = Structure(HexDirection::UpRight, 300);
    game->wallsB[ring[2].x][ring[2].y] = Structure(HexDirection::DownRight, 250);
    game->towersA[ring[3].x][ring[3].y] = Structure(HexDirection::Down, 400);
    game->wallsA[ring[4].x][ring[4].y] = Structure(HexDirection::DownLeft, 0);  // a breach
    game->towersB[ring[5].x][ring[5].y] = Structure(HexDirection::UpLeft, 350);
  }

  GameBuilder builder;
  std::unique_ptr<Control> game;
};

TEST_F(ForcesFortsTest, ARingOfWallsAndTowersBecomesOneFort) {
  const HexCoor yard(5, 5);
  builder.Unit(oob::kMilitia, yard);
  game = builder.Build();
  BuildRingFort(yard);
  game->objectives[yard.x][yard.y].holder = oob::kFerrowen;
  game->objectives[yard.x][yard.y].value = {10, 10};
  game->BuildForts();

  const FortGroup& fort = game->fortGroups[0];
  // The yard carries no structure itself, yet it belongs to the fort.
  EXPECT_EQ(fort.members.Count(), 7) << "the six fort hexes and the yard";
  // The centre is the gate's hex, one step Up from the yard at (5, 5). The farthest member is the
  // tower at (5, 6), two steps away, hence the radius of 2.
  EXPECT_EQ(fort.centre, HexCoor(5, 4));
  EXPECT_EQ(fort.radius, 2);
  // The breach values match the strongest structure of each kind: 300 out of walls of 300, 250 and
  // 0, and 400 out of towers of 400 and 350.
  EXPECT_EQ(fort.wallBreachValue, 300);
  EXPECT_EQ(fort.towerBreachValue, 400);
  EXPECT_EQ(fort.gateValue, 100);
  EXPECT_EQ(fort.holderSide, 0);
  EXPECT_EQ(fort.holderNation, oob::kFerrowen);
  EXPECT_FALSE(game->fortGroups[1].InUse());

  bool taken = false;
  // FortIndex counts from 1, so record 0 answers 1 and 0 means that the hex belongs to no fort.
  // The militia of the other side stands in the yard, but that does not count as taking the fort.
  EXPECT_EQ(game->FortIndex(yard.x, yard.y, taken), 1);
  EXPECT_FALSE(taken) << "one enemy-held member does not take a fort";
  EXPECT_EQ(game->FortIndex(0, 0, taken), 0);
  // Outside any fort the flag comes back true, so a caller must look at the index before it trusts
  // the flag.
  EXPECT_TRUE(taken);
  EXPECT_TRUE(game->IsFortHeldBy(1, 0));
  EXPECT_FALSE(game->IsFortHeldBy(0, 0));

  HexCoor gate;
  ASSERT_TRUE(game->grid.Neighbor(HexDirection::Up, yard.x, yard.y, gate));
  // Changed after BuildForts and without a rebuild: the fort's stored holder is still side 0, and
  // the answer turns to taken because the objective is read afresh.
  game->objectives[gate.x][gate.y].holder = oob::kMarcherLeague;
  EXPECT_EQ(game->FortIndex(gate.x, gate.y, taken), 1);
  EXPECT_TRUE(taken) << "the enemy holds the standing gate's objective";

  HexCoor breach;
  ASSERT_TRUE(game->grid.Neighbor(HexDirection::DownLeft, yard.x, yard.y, breach));
  EXPECT_TRUE(game->IsWallBelowBreach(breach.x, breach.y));
  EXPECT_TRUE(game->HasDestroyedWallOrTower(breach.x, breach.y));
}

TEST_F(ForcesFortsTest, OnlyAWallOrTowerWhoseStructureFellIsBreached) {
  const HexCoor yard(5, 5);
  game = builder.Build();
  BuildRingFort(yard);
  std::vector<HexCoor> ring = game->grid.Neighbors(yard.x, yard.y);
  game->gates[ring[0].x][ring[0].y].value = 0;  // a fallen gate is no breach
  std::vector<bool> breached;
  for (const HexCoor hex : ring) breached.push_back(game->IsBreachedWallOrTower(hex.x, hex.y));
  // Index 4 is the DownLeft wall that BuildRingFort makes with value 0. Index 0, the gate set to 0
  // above, must stay false.
  EXPECT_THAT(breached, ::testing::ElementsAre(false, false, false, false, true, false));
  EXPECT_FALSE(game->IsBreachedWallOrTower(yard.x, yard.y));

  // A fallen tower is a breach but no breached wall.
  game->towersA[ring[3].x][ring[3].y].value = 0;
  // Index 3 now holds the fallen tower. IsBreachedWall must still name index 4 alone, while
  // IsBreachedWallOrTower accepts the tower too.
  std::vector<bool> walls;
  for (const HexCoor hex : ring) walls.push_back(game->IsBreachedWall(hex.x, hex.y));
  EXPECT_THAT(walls, ::testing::ElementsAre(false, false, false, false, true, false));
  EXPECT_TRUE(game->IsBreachedWallOrTower(ring[3].x, ring[3].y));
}

TEST_F(ForcesFortsTest, ObjectivesOfBothSidesLeaveAFortWithoutHolder) {
  const HexCoor yard(5, 5);
  game = builder.Build();
  BuildRingFort(yard);
  HexCoor tower;
  ASSERT_TRUE(game->grid.Neighbor(HexDirection::Down, yard.x, yard.y, tower));
  game->objectives[yard.x][yard.y].holder = oob::kFerrowen;
  game->objectives[yard.x][yard.y].value = {10, 10};
  // The Down tower's objective belongs to the other side than the yard's, so no single side holds
  // the fort and both holder fields become -1.
  game->objectives[tower.x][tower.y].holder = oob::kMarcherLeague;
  game->objectives[tower.x][tower.y].value = {5, 5};
  game->BuildForts();
  EXPECT_TRUE(game->fortGroups[0].InUse());
  EXPECT_EQ(game->fortGroups[0].holderSide, -1);
  EXPECT_EQ(game->fortGroups[0].holderNation, -1);
  bool taken = false;
  EXPECT_EQ(game->FortIndex(yard.x, yard.y, taken), 1);
  EXPECT_TRUE(taken) << "a fort nobody holds is always taken";
}

TEST_F(ForcesFortsTest, ASmallGateGroupUsesUpARecordAndLaterFortsAreStillFound) {
  game = builder.Build();
  // Columns come first in the scan: the lone gate house at column 1 is met first.
  game->gates[1][2] = Structure(HexDirection::Up, 100);
  // With the gate at (1, 2) these two walls make a connected group of three fort hexes, too few
  // for a fort.
  game->wallsA[1][3] = Structure(HexDirection::Down, 300);
  game->wallsA[1][4] = Structure(HexDirection::Down, 300);
  const HexCoor yard(7, 5);
  BuildRingFort(yard);
  game->BuildForts();

  // The small group leaves an unused record at 0 and the real fort goes to record 1. A search must
  // therefore not stop at the first unused record; the yard's index is 1 + 1 = 2.
  EXPECT_FALSE(game->fortGroups[0].InUse()) << "three fort hexes make no fort";
  EXPECT_EQ(game->fortGroups[0].members.Count(), 0);
  EXPECT_TRUE(game->fortGroups[1].InUse());
  bool taken = false;
  EXPECT_EQ(game->FortIndex(yard.x, yard.y, taken), 2) << "found past the unused record";
}

TEST_F(ForcesFortsTest, TheFortAreaEntersStructuresOnlyThroughTheirEntrances) {
  game = builder.Build();
  const HexCoor yard(5, 5);
  BuildRingFort(yard);
  LinkedList<HexCoor> area;
  // The limit of 200 steps is far larger than the map, so it is the structures and not the
  // distance that keep the area at 7 hexes.
  game->CollectReachableHexes(yard.x, yard.y, 200, area);
  EXPECT_EQ(area.Head()->value, yard) << "the origin first";
  EXPECT_EQ(area.Count(), 7) << "the yard reaches its ring but never leaves it";

  area.Clear();
  // From the corner (0, 0) one step leads to (1, 0), (1, 1) and (0, 1).
  game->CollectReachableHexes(0, 0, 1, area);
  EXPECT_EQ(area.Count(), 4) << "the corner and its three neighbours on the map, one step away";
}

TEST_F(ForcesFortsTest, UnitsBreakTheLaddersAtTheFortTheyHold) {
  const HexCoor yard(5, 5);
  builder.Unit(oob::kSpearmen, {0, 0}).Unit(oob::kMilitia, {0, 9}).Unit(oob::kVane, {11, 0});
  game = builder.Build();
  BuildRingFort(yard);
  game->objectives[yard.x][yard.y].holder = oob::kFerrowen;
  game->objectives[yard.x][yard.y].value = {10, 10};
  game->BuildForts();
  // Three ladders lean on wall A, the yard's upper right neighbour: one above it, held by
  // the Marcher League, and two empty ones to its right.
  HexCoor wall, above, beyond, below;
  ASSERT_TRUE(game->grid.Neighbor(HexDirection::UpRight, yard.x, yard.y, wall));
  ASSERT_TRUE(game->grid.Neighbor(HexDirection::Up, wall.x, wall.y, above));
  ASSERT_TRUE(game->grid.Neighbor(HexDirection::UpRight, wall.x, wall.y, beyond));
  ASSERT_TRUE(game->grid.Neighbor(HexDirection::DownRight, wall.x, wall.y, below));
  // Each ladder hex stores the side toward the wall, which is the reverse of the direction used to
  // find that hex: beyond lies UpRight of the wall, so its ladder points DownLeft.
  const auto raiseLadders = [&] {
    game->SetLadder(above.x, above.y, DirectionSet(HexDirection::Down.Value()));
    game->SetLadder(beyond.x, beyond.y, DirectionSet(HexDirection::DownLeft.Value()));
    game->SetLadder(below.x, below.y, DirectionSet(HexDirection::UpLeft.Value()));
  };
  raiseLadders();
  game->unitStacks[above.x][above.y].Append(MapUnit(game->orderOfBattle->FindByPath(oob::kMilitia)));
  const HexCoor spearmen(0, 0), militia(0, 9), leader(11, 0);

  // A marker text: a call that breaks nothing must leave the report as it was.
  CharString report = "kept";
  game->DestroyLaddersOnMove(militia.x, militia.y, beyond.x, beyond.y, report);
  game->DestroyLaddersOnMove(leader.x, leader.y, beyond.x, beyond.y, report);
  game->DestroyLaddersOnMove(militia.x, militia.y, wall.x, wall.y, report);
  EXPECT_EQ(report, "kept") << "the fort's enemy and a leader break nothing";
  EXPECT_TRUE(game->HasLadder(beyond.x, beyond.y));

  // Entering a ladder's own hex breaks that ladder and leaves the others at the same wall. The
  // call takes the two hexes and does not move the stack, so (0, 0) can be used again below.
  game->DestroyLaddersOnMove(spearmen.x, spearmen.y, beyond.x, beyond.y, report);
  EXPECT_EQ(report, "Ladder destroyed");
  EXPECT_FALSE(game->HasLadder(beyond.x, beyond.y));
  EXPECT_TRUE(game->HasLadder(below.x, below.y));

  // Puts back the ladder just broken, so that the move onto the wall finds two empty ones.
  raiseLadders();
  game->DestroyLaddersOnMove(spearmen.x, spearmen.y, wall.x, wall.y, report);
  const auto at = [](HexCoor hex) { return " at (" + std::to_string(hex.x) + ", " + std::to_string(hex.y) + ")"; };
  // The old report is replaced, not extended. With several ladders broken the text names their
  // hexes, the UpRight one before the DownRight one.
  EXPECT_EQ(report.str(), "Ladders destroyed" + at(beyond) + ", " + at(below));
  EXPECT_TRUE(game->HasLadder(above.x, above.y)) << "a ladder with units on it stands";
  EXPECT_FALSE(game->HasLadder(below.x, below.y));
}

// Of a unit's front sides (its facing and the next one clockwise), those toward a wall or
// tower whose structure is destroyed.
TEST_F(ForcesFortsTest, TheBreachedSidesTowardAUnitAreThoseOfItsFrontOnly) {
  const HexCoor yard(5, 5);
  builder.Unit(oob::kMilitia, yard);
  game = builder.Build();
  BuildRingFort(yard);  // the wall below and to the left of the yard is breached
  // A reference into the stack, so each new facing below changes the unit that stands on the map.
  MapUnit& militia = game->unitStacks[yard.x][yard.y].Head()->value;
  // The breach lies DownLeft. Facing DownLeft covers DownLeft and UpLeft, and facing Down covers
  // Down and DownLeft, so both find it; facing UpLeft covers UpLeft and Up and misses it.
  const struct {
    HexDirection facing;
    DirectionSet sides;
  } cases[] = {
      {HexDirection::DownLeft, DirectionSet(HexDirection::DownLeft.Value())},
      {HexDirection::Down, DirectionSet(HexDirection::DownLeft.Value())},
      {HexDirection::UpLeft, DirectionSet()},
      {HexDirection::Up, DirectionSet()},
  };
  for (const auto& c : cases) {
    militia.facing = DirectionSet(c.facing.Value());
    EXPECT_EQ(game->BreachedSidesToward(militia, yard.x, yard.y), c.sides) << c.facing.Name().str();
  }
  HexCoor breach;
  ASSERT_TRUE(game->grid.Neighbor(HexDirection::DownLeft, yard.x, yard.y, breach));
  game->wallsA[breach.x][breach.y].value = 10;  // repaired
  militia.facing = DirectionSet(HexDirection::DownLeft.Value());
  EXPECT_TRUE(game->BreachedSidesToward(militia, yard.x, yard.y).IsEmpty());
}

// A path search keeps the structure answers while it runs; the next search asks afresh, so
// a wall built or broken between two searches counts in the second.
TEST_F(ForcesFortsTest, KeptStructureAnswersLastOneSearch) {
  const HexCoor yard(5, 5);
  builder.Unit(oob::kMilitia, yard);
  game = builder.Build();
  const HexCoor wall(8, 8);
  {
    // Lives until the end of the block. The wall must be built after that, or the kept answer of
    // no fort could still be given.
    const ForcesStructures::StructureMemo search(*game);
    EXPECT_FALSE(game->IsFortHex(wall.x, wall.y));
    EXPECT_FALSE(game->HasDestroyedWallOrTower(wall.x, wall.y));
  }
  game->wallsA[wall.x][wall.y] = Structure(HexDirection::Up, 300);
  {
    const ForcesStructures::StructureMemo search(*game);
    EXPECT_TRUE(game->IsFortHex(wall.x, wall.y)) << "a wall built between two searches";
    EXPECT_FALSE(game->HasDestroyedWallOrTower(wall.x, wall.y));
  }
  game->wallsA[wall.x][wall.y].value = 0;
  BuildRingFort(yard);
  const ForcesStructures::StructureMemo search(*game);
  EXPECT_TRUE(game->HasDestroyedWallOrTower(wall.x, wall.y)) << "a wall broken between two searches";
  // Asks about every hex while the search keeps answers, so the combined query must agree with its
  // two parts for walls, towers, gates and open ground alike.
  for (int x = 0; x < game->grid.Width(); ++x) {
    for (int y = 0; y < game->grid.Height(); ++y) {
      EXPECT_EQ(game->IsFortHex(x, y), game->IsWallOrTower(x, y) || game->IsFortGate(x, y)) << x << "," << y;
    }
  }
}

}  // namespace
