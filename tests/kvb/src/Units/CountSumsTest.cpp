/*
 * Checks the sums and yes-or-no questions asked about a hex, about a selection of stack positions
 * in it and about a side as a whole. The fixture fills one hex with nine units whose order of
 * placing fixes the positions 1 to 9 that the tests name, and units added later follow from 10.
 * Methods that start with Hex look at the whole stack, those with Selection or AllSelected at the
 * listed positions. Tests change units, the table, gates and turn state between calls, so an
 * expectation holds only for the state built up to that line.
 */
#include <functional>
#include <vector>

#include "kvb/src/Units/Count.h"
#include "kvb/src/Units/state/FortStructure.h"
#include "kvb/src/Units/state/Objective.h"
#include "tests/kvb/src/Units/CountTestSupport.h"

namespace {

constexpr int kX = 10;
constexpr int kY = 4;

// One hex holding a unit of every sort:
//  1 line infantry 600, fired      2 infantry column 300        3 mounted cavalry 200, disordered
//  4 dismounted cavalry 400        5 6 unlimbered guns, fired    6 4 limbered guns
//  7 a leader                      8 skirmishers 150 on the wall, fired   9 a ship of 3
class CountSumsTest : public CountTest {
protected:
  // The order of these calls must not change, because the tests pick units by number.
  CountSumsTest() {
    Place(kX, kY, MakeUnit(TestMover::LineInfantry, 600)).state |= kFired;
    Place(kX, kY, MakeUnit(TestMover::ColumnInfantry, 300));
    Place(kX, kY, MakeUnit(TestMover::Cavalry, 200)).state |= kDisordered;
    Place(kX, kY, MakeUnit(TestMover::DismountedCavalry, 400));
    MapUnit& guns = Place(kX, kY, MakeUnit(TestMover::Artillery, 6));
    // The assignment replaces the state, which drops the limbered formation and leaves the fired
    // mark alone; with an or the battery would count as limbered.
    guns.state = kFired;
    Place(kX, kY, MakeUnit(TestMover::Artillery, 4));
    Place(kX, kY, MakeUnit(TestMover::Leader, 1));
    MapUnit& skirmishers = Place(kX, kY, MakeUnit(TestMover::LineInfantry, 150));
    skirmishers.state |= kSkirmish | kFired;
    skirmishers.state2 |= kOnWall;
    MapUnit ship;
    ship.item = &MakeItem(ItemKind::Ship, 3, kNoArm, 10);
    // The strength is set on the unit as well as on the item, because this unit does not go
    // through MakeUnit.
    ship.strength = 3;
    Place(kX, kY, ship);
  }
};

TEST_F(CountSumsTest, HexSumsOfAStackOfEverySort) {
  bool gunsInTravel = false;
  // The flag asks for guns, 6 + 4. Without it the sum is 600 + 300 + 200 + 400 + 150 men; the
  // leader and the ship add to neither.
  EXPECT_EQ(game->HexArmStrength(kX, kY, true), 10);
  EXPECT_EQ(game->HexArmStrength(kX, kY, false), 1650);
  EXPECT_EQ(game->HexRoundedStrength(kX, kY, gunsInTravel, false), 600 + 300 + 200 + 400 + 100);
  EXPECT_FALSE(gunsInTravel);
  // Limbered guns are left out of the sum and reported through the reference argument instead, so
  // 4 of the 10 guns are missing here. The call above for the other arms left the flag false.
  EXPECT_EQ(game->HexRoundedStrength(kX, kY, gunsInTravel, true), 6);
  EXPECT_TRUE(gunsInTravel);
  // A gun counts as 50 men in this sum but as 125 in the fired strength below, so the two results
  // cannot be compared directly.
  EXPECT_EQ(game->HexStrengthInMen(kX, kY), 1650 + 10 * 50);
  // Dismounted cavalry counts for three quarters, 300 of 400. The mounted 200 are left out, which
  // gives 1350.
  EXPECT_EQ(game->HexFootStrength(kX, kY), 600 + 300 + 150 + 400 * 3 / 4);
  EXPECT_EQ(game->HexCavalryStrength(kX, kY, true), 200);
  EXPECT_EQ(game->HexCavalryStrength(kX, kY, false), 0);
  EXPECT_EQ(game->HexSkirmisherStrength(kX, kY), 150);
  EXPECT_EQ(game->HexFiredStrength(kX, kY, false), 600 + 6 * 125);
  // The flag adds the skirmishers that fired, raising 1350 to 1500.
  EXPECT_EQ(game->HexFiredStrength(kX, kY, true), 600 + 6 * 125 + 150);
  // Infantry takes 1 counter, cavalry and guns 4 each whether mounted or limbered or not, the
  // leader none and the ship 1. The skirmishers are missing because they stand on the wall and are
  // counted by the next call.
  EXPECT_EQ(game->HexGroundCounters(kX, kY), 1 + 1 + 4 + 4 + 4 + 4 + 0 + 1);
  EXPECT_EQ(game->HexWallCounters(kX, kY), 1);
  EXPECT_EQ(game->HexShipCount(kX, kY), 1);
  EXPECT_EQ(game->HexNonLeaderActiveCount(kX, kY), 7);
}

TEST_F(CountSumsTest, StrengthIsRoundedPerUnitAsTheEnemySeesIt) {
  // The fixture's units have to go first, or their strengths would be part of the sum.
  game->unitStacks[kX][kY].Clear();
  for (const int strength : {15, 15, 15, 7, 1234}) Place(kX, kY, MakeUnit(TestMover::LineInfantry, strength));
  bool gunsInTravel = false;
  // Rounding the total instead would give a different figure: three units of 15 make 45, but they
  // show as 10 each, 30 together.
  EXPECT_EQ(game->HexRoundedStrength(kX, kY, gunsInTravel, false), 10 + 10 + 10 + 1 + 1000);
}

TEST_F(CountSumsTest, PresenceTests) {
  EXPECT_TRUE(game->HexHasShip(kX, kY));
  EXPECT_FALSE(game->HexHasShallowShip(kX, kY));
  EXPECT_FALSE(game->HexHasEmbarkedUnit(kX, kY));
  EXPECT_TRUE(game->HexHasLeaderOnLevel(kX, kY, false));
  EXPECT_FALSE(game->HexHasLeaderOnLevel(kX, kY, true));
  const MapUnit* first = &game->unitStacks[kX][kY].At(1)->value;
  EXPECT_TRUE(game->HexHasUnitOfItem(*first, kX, kY));
  EXPECT_FALSE(game->HexHasUnitOfItem(*first, kX, kY + 1));
  EXPECT_FALSE(game->HexHasEngagedUnit(kX, kY, nullptr));
  // The disordered and fired units of the fixture do not make the hex engaged; the loss mark on a
  // single unit does.
  game->unitStacks[kX][kY].At(2)->value.state |= kLossMark;
  EXPECT_TRUE(game->HexHasEngagedUnit(kX, kY, nullptr));
  EXPECT_TRUE(game->HexHasOnlyUnrangedUnits(kX, kY)) << "no unit carries a weapon";
  EXPECT_FALSE(game->HexHasRangedUnit(kX, kY));
}

TEST_F(CountSumsTest, AnEmptyHexSumsToZeroAndHoldsNothing) {
  const int x = 0;
  const int y = 3;
  bool gunsInTravel = false;
  EXPECT_EQ(game->HexArmStrength(x, y, false), 0);
  EXPECT_EQ(game->HexRoundedStrength(x, y, gunsInTravel, false), 0);
  EXPECT_EQ(game->HexStrengthInMen(x, y), 0);
  EXPECT_EQ(game->HexGroundCounters(x, y), 0);
  EXPECT_FALSE(game->HexHasShip(x, y));
  EXPECT_FALSE(game->HexHasEmbarkedUnit(x, y));
  // An empty hex answers no, although it holds no ranged unit either: the question needs at least
  // one unit to be true.
  EXPECT_FALSE(game->HexHasOnlyUnrangedUnits(x, y));
  const std::vector<int> none;
  // The empty hex decides this result; the same empty selection in an occupied hex gives true in
  // the selection test below.
  EXPECT_FALSE(game->AllSelectedShips(x, y, none));
  EXPECT_FALSE(game->AllSelectedVessels(x, y, none));
  // The weight never drops to 0 for an empty selection, and 1 is still light enough for the
  // weakest bridge, value 1, set up on the next line.
  EXPECT_EQ(game->SelectionBridgeWeight(x, y, none), 1);
  game->bridges[3][14] = HexBridge{DirectionSet(HexDirection::DownLeft.Value()), 1};
  EXPECT_TRUE(game->BridgeCarries(2, 14, 3, 14, game->SelectionBridgeWeight(x, y, none)));
}

TEST_F(CountSumsTest, SelectionSumsAndTests) {
  const std::vector<int> lineCavalryLeader{1, 3, 7};
  // The leader adds neither strength nor count: 600 + 200 from two units.
  EXPECT_EQ(game->SelectionUnitStrength(kX, kY, lineCavalryLeader), 800);
  EXPECT_EQ(game->SelectionNonLeaderCount(kX, kY, lineCavalryLeader), 2);
  EXPECT_EQ(game->SelectionGroundCounters(kX, kY, lineCavalryLeader), 1 + 4);
  EXPECT_EQ(game->SelectionWallCounters(kX, kY, std::vector<int>{8}), 1);
  EXPECT_EQ(game->SelectionBridgeWeight(kX, kY, lineCavalryLeader), 100);
  EXPECT_EQ(game->SelectionShipCount(kX, kY, std::vector<int>{9, 1}), 1);
  EXPECT_TRUE(game->AllSelectedVessels(kX, kY, std::vector<int>{9}));
  EXPECT_TRUE(game->AllSelectedShips(kX, kY, std::vector<int>{9}));
  EXPECT_FALSE(game->AllSelectedShips(kX, kY, std::vector<int>{9, 1}));
  EXPECT_TRUE(game->AllSelectedShips(kX, kY, std::vector<int>{})) << "an empty selection in an occupied hex";
  // A leader may go along with a ship but does not satisfy the test alone, as the next line shows.
  EXPECT_TRUE(game->AllSelectedEmbarkedOrShips(kX, kY, std::vector<int>{9, 7}));
  EXPECT_FALSE(game->AllSelectedEmbarkedOrShips(kX, kY, std::vector<int>{7}));
  EXPECT_TRUE(game->AllSelectedFormedOrLeaders(kX, kY, std::vector<int>{1, 4, 7}));
  EXPECT_FALSE(game->AllSelectedFormedOrLeaders(kX, kY, std::vector<int>{1, 2}));
  // With unit 1 gone, the dismounted cavalry at position 4 still stands formed in the hex. Taking
  // 1, 4 and 8 leaves none. Taking only the column at 2 also gives false, though formed units stay
  // behind.
  EXPECT_TRUE(game->HexKeepsFormedUnit(kX, kY, std::vector<int>{1}));
  EXPECT_FALSE(game->HexKeepsFormedUnit(kX, kY, std::vector<int>{1, 4, 8}));
  EXPECT_FALSE(game->HexKeepsFormedUnit(kX, kY, std::vector<int>{2}));
}

// Position 0 (a move writes it for "no unit") and negative positions name no unit: a
// selection of them is empty, and next to real positions they add nothing.
TEST_F(CountSumsTest, PositionsOfZeroAndBelowNameNoUnit) {
  // This unit gets position 10, the end of the stack. A lookup that took 0 or -1 for the last unit
  // would add its 100 men to the sums and be noticed.
  MapUnit& last = Place(kX, kY, MakeUnit(TestMover::LineInfantry, 100));
  using Positions = std::vector<int>;
  struct Sum {
    const char* name;
    // The yes-or-no methods fit the same signature, since their bool turns into 0 or 1.
    std::function<int(const Positions&)> of;
  };
  const Sum sums[] = {
      {"SelectionUnitStrength", [&](const Positions& p) { return game->SelectionUnitStrength(kX, kY, p); }},
      {"SelectionNonLeaderCount", [&](const Positions& p) { return game->SelectionNonLeaderCount(kX, kY, p); }},
      {"SelectionGroundCounters", [&](const Positions& p) { return game->SelectionGroundCounters(kX, kY, p); }},
      {"SelectionGroundStackingWeight",
       [&](const Positions& p) { return game->SelectionGroundStackingWeight(kX, kY, p); }},
      {"SelectionBridgeWeight", [&](const Positions& p) { return game->SelectionBridgeWeight(kX, kY, p); }},
      {"SelectionNationOnSide", [&](const Positions& p) { return game->SelectionNationOnSide(kX, kY, p); }},
      {"AllSelectedFormedOrLeaders", [&](const Positions& p) { return game->AllSelectedFormedOrLeaders(kX, kY, p); }},
      {"HexKeepsFormedUnit", [&](const Positions& p) { return game->HexKeepsFormedUnit(kX, kY, p); }},
  };
  for (const Sum& sum : sums) {
    // Each method is compared with its own answer to an empty selection, so no fixed number is
    // needed: the bridge weight gives 1 there, a strength 0.
    EXPECT_EQ(sum.of({0}), sum.of({})) << sum.name;
    EXPECT_EQ(sum.of({-1}), sum.of({})) << sum.name;
    EXPECT_EQ(sum.of({9, 0}), sum.of({9})) << sum.name;
  }
  // Spenders take the same kind of positions, so they must skip these too instead of charging a
  // unit.
  game->SpendBlockChangeMoves(kX, kY, Positions{0, -3});
  EXPECT_EQ(last.movementUsed, 0) << "the last unit of the stack spends nothing";
}

// Cavalry weighs two men a rider, guns and ships 125 men a piece, leaders nothing.
TEST_F(CountSumsTest, StackingWeightsOfTheHoldersByLevel) {
  Table().stacking.cavalryDivisor = 2;
  Table().stacking.menPerGun = 125;
  // Riders are multiplied by the cavalry value, mounted or not, and the ship's 3 by the men per
  // gun. The total is 3725; the 150 skirmishers on the wall are left for the wall sum.
  constexpr int kGround = 600 + 300 + 200 * 2 + 400 * 2 + 6 * 125 + 4 * 125 + 3 * 125;
  EXPECT_EQ(game->HexOwnerGroundStackingWeight(kX, kY), kGround);
  EXPECT_EQ(game->HexOwnerWallStackingWeight(kX, kY), 150);
  MapUnit enemy = MakeUnit(TestMover::LineInfantry, 90);
  enemy.item = &MakeItem(ItemKind::Unit, 90, kArmInfantry, 6, 4);
  Place(kX, kY, enemy);
  // Being in a tower takes a unit out of the ground sum even though it belongs to the owner's
  // side.
  Place(kX, kY, MakeUnit(TestMover::LineInfantry, 70)).state2 |= kInTower;
  EXPECT_EQ(game->HexOwnerGroundStackingWeight(kX, kY), kGround) << "the enemy and the tower's crew do not count";

  const std::vector<int> lineCavalryLeaderSkirmishers{1, 3, 7, 8};
  // The leader weighs nothing and the skirmishers on the wall fall out, leaving 600 + 200 * 2 =
  // 1000. The same list gives only their 150 for the wall.
  EXPECT_EQ(game->SelectionGroundStackingWeight(kX, kY, lineCavalryLeaderSkirmishers), 600 + 400);
  EXPECT_EQ(game->SelectionWallStackingWeight(kX, kY, lineCavalryLeaderSkirmishers), 150);
  EXPECT_EQ(game->HexOwnerGroundStackingWeight(3, 3), 0) << "an empty hex";
}

TEST_F(CountSumsTest, ArtilleryAmmunitionIsSharedAmongTheGunsTheEnemyHasSpotted) {
  EXPECT_EQ(game->DeployedArtilleryGuns(0), 0) << "unseen";
  // The first index is the side that sees, so this is what side 1 knows of the hex. A value of 2
  // is not close enough for the guns to count, 1 is.
  game->spotted[1][kX][kY] = 2;
  EXPECT_EQ(game->DeployedArtilleryGuns(0), 0) << "seen from afar";
  game->spotted[1][kX][kY] = 1;
  EXPECT_EQ(game->DeployedArtilleryGuns(0), 6) << "the limbered battery does not count";
  EXPECT_EQ(game->DeployedArtilleryGuns(4), 0) << "another nation";

  game->turnState.turn = 2;
  // Both the current and the last turn count, 4 - 2 + 1 = 3. Six guns for three turns need 18
  // points, so 18 / 6 = 3 is just enough.
  game->turnState.lastTurn = 4;  // three turns to go
  game->supplyPoints[0] = 18;
  EXPECT_TRUE(game->ArtilleryAmmoLasts(0));
  game->supplyPoints[0] = 17;
  EXPECT_FALSE(game->ArtilleryAmmoLasts(0)) << "17 / 6 guns is 2 a gun";
  // The same 17 points now pass, because no gun is spotted and there is nothing to divide by.
  game->spotted[1][kX][kY] = 0;
  EXPECT_TRUE(game->ArtilleryAmmoLasts(0)) << "with no gun deployed the points are not shared";
}

TEST_F(CountSumsTest, NeighboursAndGatesHeldBySide) {
  constexpr int kEnemy = 4;
  MapUnit enemy = MakeUnit(TestMover::LineInfantry, 100);
  enemy.item = &MakeItem(ItemKind::Unit, 100, kArmInfantry, 6, kEnemy);
  // The neighbour lies to the upper right. The question is about the units in the hexes around, so
  // each of the two hexes is adjacent to the other's side.
  Place(kX + 1, kY, enemy);
  EXPECT_TRUE(game->IsAdjacentToSide(kX, kY, 1));
  EXPECT_TRUE(game->IsAdjacentToSide(kX + 1, kY, 0));
  EXPECT_FALSE(game->IsAdjacentToSide(kX + 2, kY + 3, 1)) << "two hexes away";

  game->gates[kX][kY] = FortStructure{DirectionSet(HexDirection::Down.Value()), DirectionSet(), 100};
  Objective& gate = game->objectives[kX][kY];
  gate.holder = 0;
  gate.kind = 0;
  // The two values are the worth to side 0 and side 1. Holding counts only if the holder's own
  // entry is above zero and the gate still stands, which the following lines take away one at a
  // time.
  gate.value = {5, 0};
  EXPECT_TRUE(game->IsObjectiveHeldBySide(kX, kY, 0));
  EXPECT_FALSE(game->IsObjectiveHeldBySide(kX, kY, 1)) << "worth nothing to side B and not held by it";
  gate.value = {0, 5};
  EXPECT_FALSE(game->IsObjectiveHeldBySide(kX, kY, 0)) << "worth nothing to its holder";
  gate.value = {5, 0};
  // The objective is worth 5 to its holder again here, so the broken gate alone turns the answer
  // to false.
  game->gates[kX][kY].value = 0;
  EXPECT_FALSE(game->IsObjectiveHeldBySide(kX, kY, 0)) << "a broken gate";
}

TEST_F(CountSumsTest, TheNationOfTheFirstSelectedUnitOfThePhasingSide) {
  constexpr int kEnemy = 4;
  MapUnit enemy = MakeUnit(TestMover::LineInfantry, 100);
  enemy.item = &MakeItem(ItemKind::Unit, 100, kArmInfantry, 6, kEnemy);
  Place(kX, kY, enemy);  // position 10
  // The enemy is listed first on purpose of the order: units of the other side are passed over
  // until one of the phasing side is found.
  const std::vector<int> enemyFirst{10, 1};
  game->turnState.side = 0;
  EXPECT_EQ(game->SelectionNationOnSide(kX, kY, enemyFirst), 0);
  game->turnState.side = 1;
  EXPECT_EQ(game->SelectionNationOnSide(kX, kY, enemyFirst), kEnemy);
  // No unit of side 1 is in this selection, and -1 is used because 0 is a valid nation.
  EXPECT_EQ(game->SelectionNationOnSide(kX, kY, std::vector<int>{1, 7}), -1);
}

TEST_F(CountSumsTest, AChargeTowardAHexNeedsEveryMoverFacingItPastItsAllowance) {
  // This refers to the unit in the stack, not to a copy, so the changes are seen by the methods.
  // Its disordered mark stays set and does not stop the charge.
  MapUnit& cavalry = game->unitStacks[kX][kY].At(3)->value;
  cavalry.state |= kCharging;
  cavalry.movementUsed = 14;  // allowance 12
  cavalry.facing = DirectionSet(HexDirection::Up.Value());
  // The leader neither faces the target nor spends points, yet does not spoil the answer; alone it
  // is not enough.
  const std::vector<int> cavalryAndLeader{3, 7};
  EXPECT_TRUE(game->SelectionChargesToward(kX, kY, cavalryAndLeader, kX, kY - 1));
  EXPECT_TRUE(game->SelectionChargesToward(kX, kY, cavalryAndLeader, kX + 1, kY)) << "up-right: in front";
  EXPECT_FALSE(game->SelectionChargesToward(kX, kY, cavalryAndLeader, kX, kY + 1));
  EXPECT_FALSE(game->SelectionChargesToward(kX, kY, std::vector<int>{7}, kX, kY - 1)) << "leaders alone";
  // The excess is 14 - 12 = 2 from the cavalry; the leader and the infantry listed before it do
  // not hide it.
  EXPECT_EQ(game->SelectionChargeExcess(kX, kY, std::vector<int>{7, 1, 3}), 2);
}

// Threat toward the hex straight up the firer's column, by distance and arm.
TEST_F(CountSumsTest, ThreatByArmAndDistance) {
  const int x = 10;
  const int y = 10;
  MapUnit infantry = MakeUnit(TestMover::LineInfantry, 500);
  MapUnit cavalry = MakeUnit(TestMover::DismountedCavalry, 300);
  MapUnit guns = MakeUnit(TestMover::Artillery, 4);
  guns.state = 0;
  struct Case {
    int distance;
    int infantry, cavalry, guns;
  };
  // Infantry drops from 10 to 5 at two hexes and ends there, guns go 8, 8, 4, 4 and end at four,
  // cavalry falls by 3 after every second hex and ends at six.
  const Case cases[] = {{1, 10, 9, 8}, {2, 5, 9, 8}, {3, 0, 6, 4}, {4, 0, 6, 4}, {5, 0, 3, 0}, {6, 0, 3, 0}, {7, 0, 0, 0}};
  for (const Case& c : cases) {
    // The units are never placed in a hex; position and target are passed in, with the target
    // straight ahead.
    EXPECT_EQ(game->UnitThreat(infantry, x, y, x, y - c.distance, false), c.infantry) << c.distance;
    EXPECT_EQ(game->UnitThreat(cavalry, x, y, x, y - c.distance, false), c.cavalry) << c.distance;
    EXPECT_EQ(game->UnitThreat(guns, x, y, x, y - c.distance, false), c.guns) << c.distance;
    // With the last argument true the cavalry keeps its threat unchanged while infantry has none
    // at any distance tried.
    EXPECT_EQ(game->UnitThreat(cavalry, x, y, x, y - c.distance, true), c.cavalry) << c.distance;
    EXPECT_EQ(game->UnitThreat(infantry, x, y, x, y - c.distance, true), 0) << c.distance;
  }
  EXPECT_EQ(game->UnitThreat(infantry, x, y, x, y + 1, false), 0) << "behind it";
  infantry.state |= kDisordered;
  EXPECT_EQ(game->UnitThreat(infantry, x, y, x, y - 1, false), 0);
  // The factor applies to the finished value, 8 * 3 = 24 at distance 1.
  game->scaleSwitch = 1;
  EXPECT_EQ(game->UnitThreat(guns, x, y, x, y - 1, false), 24) << "tripled at the 40-metre scale";
}

TEST_F(CountSumsTest, SmallArmsCannotFireOverTheTargetsHedge) {
  // The hedge stands on the side between (3, 5) and (3, 6).
  MapUnit infantry = MakeUnit(TestMover::LineInfantry, 500);
  // Both units must face Down, toward the target, or the facing alone would refuse the shot and
  // the hedge would not be tested.
  infantry.facing = DirectionSet(HexDirection::Down.Value());
  MapUnit guns = MakeUnit(TestMover::Artillery, 4);
  guns.state = 0;
  guns.facing = infantry.facing;
  EXPECT_FALSE(game->CanFireAt(infantry, 3, 5, 3, 6));
  EXPECT_TRUE(game->CanFireAt(guns, 3, 5, 3, 6));
  EXPECT_FALSE(game->CanFireAt(infantry, 2, 5, 2, 6)) << "nor over a fence";
  // The control case: same unit and facing with no hedge or fence on the side, so the refusals
  // above come from the obstacle.
  EXPECT_TRUE(game->CanFireAt(infantry, 0, 3, 0, 4));
}

}  // namespace
