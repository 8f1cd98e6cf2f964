/*
 * Checks how the spending methods of `game` raise movementUsed and set the recovery mark and
 * weaponReady when units change facing or formation. A test places units on the sample map, passes
 * their stack positions or a single unit to a spender, and reads the result back from the units
 * themselves. Charges add up on a unit, so where two spenders run on the same units the later
 * expectations include the earlier cost. Many expected costs come from the two tables set in the
 * fixture, others are whole-number fractions of the item's allowance, such as 6 / 2 = 3 for line
 * infantry.
 */
#include <array>
#include <vector>

#include "kvb/src/Units/Count.h"
#include "kvb/src/Units/oob/WeaponRecord.h"
#include "tests/kvb/src/Units/CountTestSupport.h"

namespace {

constexpr int kX = 5;
constexpr int kY = 5;

// A hex of units whose spent points and marks the spenders change; allowances: line and
// column infantry 6, cavalry 12, artillery 8, leader 12.
class CountSpendersTest : public CountTest {
protected:
  // The three entries of both tables serve infantry, cavalry and artillery in that order; the ship
  // in the first test is charged without them.
  CountSpendersTest() {
    Table().aboutFace = {4, 6, 8};
    Table().changeFacing = {1, 2, 3};
    setUpWeapon.flags = kWeaponMustSetUp;
  }

  // Places the units at (kX, kY), each having spent `used` points; positions from 1.
  std::vector<MapUnit*> Stack(std::initializer_list<MapUnit> units, int used = 0) {
    std::vector<MapUnit*> placed;
    for (const MapUnit& unit : units) {
      // The tests keep these pointers while further units are placed, so they rely on a placed
      // unit staying at its address when its stack grows.
      placed.push_back(&Place(kX, kY, unit));
      placed.back()->movementUsed = used;
    }
    return placed;
  }

  // Both state words are overwritten, not or-ed, so formation bits that MakeUnit set are lost
  // unless passed in again, and leaving out `state2` clears that word.
  MapUnit With(MapUnit unit, std::uint32_t state, std::uint32_t state2 = 0) {
    unit.state = state;
    unit.state2 = state2;
    return unit;
  }

  static bool Marked(const MapUnit* unit) { return unit->Has(kRecoveryMark); }

  // Gun items store the address of this weapon, so it has to live as long as a test uses those
  // items.
  WeaponRecord setUpWeapon;
};

TEST_F(CountSpendersTest, FacingChangesChargeNonLeadersInLineAndMarkThem) {
  MapUnit ship;
  ship.item = &MakeItem(ItemKind::Ship, 2, kNoArm, 9);
  const auto units = Stack({MakeUnit(TestMover::LineInfantry), With(MakeUnit(TestMover::LineInfantry), kSkirmish),
                            MakeUnit(TestMover::Leader), MakeUnit(TestMover::Cavalry), ship});
  const std::array<int, 5> all{1, 2, 3, 4, 5};
  game->SpendAboutFaceMoves(kX, kY, all);
  EXPECT_EQ(units[0]->movementUsed, 4);
  EXPECT_EQ(units[1]->movementUsed, 0) << "skirmishers turn freely";
  EXPECT_EQ(units[2]->movementUsed, 0) << "leaders too";
  EXPECT_EQ(units[3]->movementUsed, 6);
  EXPECT_EQ(units[4]->movementUsed, 1) << "a ship";
  EXPECT_TRUE(Marked(units[0]));
  EXPECT_FALSE(Marked(units[1]));
  // The second charge lands on the first: infantry 4 + 1 = 5, cavalry 6 + 2 = 8. The ship's part
  // is 9 / 3 = 3.
  game->SpendFacingChangeMoves(kX, kY, all);
  EXPECT_EQ(units[0]->movementUsed, 4 + 1);
  EXPECT_EQ(units[3]->movementUsed, 6 + 2);
  EXPECT_EQ(units[4]->movementUsed, 1 + 3) << "a ship: a third of its allowance";
}

TEST_F(CountSpendersTest, BlockLadderAndSapperChangesChargeEachUnitOnce) {
  const auto units = Stack({MakeUnit(TestMover::LineInfantry), With(MakeUnit(TestMover::LineInfantry), kBlock),
                            MakeUnit(TestMover::Leader)});
  const std::array<int, 3> all{1, 2, 3};
  game->SpendBlockChangeMoves(kX, kY, all);
  EXPECT_EQ(units[0]->movementUsed, 3) << "half the item's allowance";
  EXPECT_EQ(units[1]->movementUsed, 0) << "the unit in block pays when it has left it";
  EXPECT_EQ(units[2]->movementUsed, 0);
  EXPECT_TRUE(Marked(units[0]));

  // Three units already stand in the hex, so these two take positions 4 and 5.
  const auto works = Stack({MakeUnit(TestMover::LineInfantry), With(MakeUnit(TestMover::LineInfantry), 0, kMining)});
  const std::array<int, 2> engineers{4, 5};
  game->SpendSapperChangeMoves(kX, kY, engineers);
  game->SpendLadderChangeMoves(kX, kY, engineers);
  EXPECT_EQ(works[0]->movementUsed, 3 + 3);
  EXPECT_EQ(works[1]->movementUsed, 0) << "a unit mining pays neither";
  EXPECT_FALSE(Marked(works[0])) << "works do not count as moving";
}

TEST_F(CountSpendersTest, ExtendedLineAndOpenOrderCostByFormation) {
  const auto units = Stack({MakeUnit(TestMover::LineInfantry), With(MakeUnit(TestMover::LineInfantry), kExtendedLine),
                            MakeUnit(TestMover::Cavalry), MakeUnit(TestMover::DismountedCavalry)},
                           4);
  // The extended line call gets positions 1 and 2, the open order call 3 and 4, so no unit is
  // charged twice.
  const std::array<int, 4> all{1, 2, 3, 4};
  game->SpendExtendedLineMoves(kX, kY, std::span(all).first(2));
  EXPECT_EQ(units[0]->movementUsed, 4 + 6);
  EXPECT_EQ(units[1]->movementUsed, 4 + 3) << "leaving extended line costs half";
  // Points already spent are rescaled before the charge is added: 4 becomes 2 for the mounted
  // unit, then 12 / 2 / 2 = 3 makes 5; on foot 4 becomes 8, then 12 / 2 = 6 makes 14.
  game->SpendOpenOrderChangeMoves(kX, kY, std::span(all).subspan(2));
  EXPECT_EQ(units[2]->movementUsed, 4 / 2 + 3) << "mounted: halved, then half of half the allowance";
  EXPECT_EQ(units[3]->movementUsed, 4 * 2 + 6) << "dismounted: doubled, then half the allowance";
  EXPECT_TRUE(Marked(units[2]));
}

TEST_F(CountSpendersTest, FormationChangesRescaleRidersAndStartSettingUpGuns) {
  MapUnit guns = MakeUnit(TestMover::Artillery);
  FakeItem& gunItem = MakeItem(ItemKind::Unit, 4, kArmArtillery, 8);
  gunItem.weapon = &setUpWeapon;
  guns.item = &gunItem;
  MapUnit eliteGuns = guns;
  // The second battery needs an item of its own, because a rating set on the shared one would
  // speed up both batteries.
  FakeItem& eliteItem = MakeItem(ItemKind::Unit, 4, kArmArtillery, 8);
  eliteItem.weapon = &setUpWeapon;
  eliteItem.rating = 6;
  eliteGuns.item = &eliteItem;
  const auto units = Stack({MakeUnit(TestMover::Cavalry), With(MakeUnit(TestMover::Leader), kTravel),
                            MakeUnit(TestMover::Leader), guns, eliteGuns, MakeUnit(TestMover::LineInfantry)},
                           4);
  const std::array<int, 6> all{1, 2, 3, 4, 5, 6};
  // The batteries enter this call limbered, as MakeUnit makes them, and come out partly set up;
  // infantry has no weapon that needs it and stays at 0.
  game->SpendFormationChangeMoves(kX, kY, all);
  EXPECT_EQ(units[0]->movementUsed, 4 / 2 + 3);
  EXPECT_EQ(units[1]->movementUsed, 4 / 2 + 6) << "a mounted leader: halved, then half its allowance";
  EXPECT_EQ(units[2]->movementUsed, 4) << "a leader on foot is not charged";
  EXPECT_EQ(units[3]->movementUsed, 4 + 4);
  EXPECT_EQ(units[3]->weaponReady, 33);
  EXPECT_EQ(units[4]->weaponReady, 66) << "the best crews set up faster";
  EXPECT_EQ(units[5]->movementUsed, 4 + 3);
  EXPECT_EQ(units[5]->weaponReady, 0);
}

TEST_F(CountSpendersTest, ColumnOfMarchChargesTheHeadAndItsFollowingHalf) {
  const MapUnit column = MakeUnit(TestMover::LineInfantry);
  MapUnit& head = Place(kX, kY, With(column, 0, kColumnOfMarch | kMarchLeader));
  MapUnit& follower = Place(kX, kY - 1, With(column, 0, kColumnOfMarch | kMarchChild));  // up from (5, 5)
  MapUnit& leader = Place(kX, kY, MakeUnit(TestMover::Leader));
  const std::array<int, 2> both{1, 2};
  // The follower stands in another hex and is not in the selection; it is reached through its head
  // and pays the same 6 / 3 = 2.
  game->SpendMarchChangeMoves(kX, kY, both);
  EXPECT_EQ(head.movementUsed, 2) << "a third of the allowance";
  EXPECT_EQ(follower.movementUsed, 2);
  EXPECT_TRUE(Marked(&head));
  EXPECT_TRUE(Marked(&follower));
  EXPECT_EQ(leader.movementUsed, 0);

  MapUnit guns = MakeUnit(TestMover::Artillery);
  FakeItem& gunItem = MakeItem(ItemKind::Unit, 4, kArmArtillery, 8);
  gunItem.weapon = &setUpWeapon;
  guns.item = &gunItem;
  // This form takes the unit itself, so the battery needs no hex. The cost is 8 / 3, cut down to
  // 2.
  game->SpendMarchChangeMovesUnit(guns);
  EXPECT_EQ(guns.movementUsed, 2);
  EXPECT_EQ(guns.weaponReady, 0) << "limbered guns set nothing up";
  // Clearing the state unlimbers the guns, and the same call now starts the set-up at 33.
  guns.state = 0;
  game->SpendMarchChangeMovesUnit(guns);
  EXPECT_EQ(guns.weaponReady, 33);
}

}  // namespace
