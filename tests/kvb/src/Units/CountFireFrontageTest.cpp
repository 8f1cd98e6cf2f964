#include <vector>

#include "kvb/src/Units/Count.h"
#include "kvb/src/Units/tables/TitleTable.h"
#include "kvb/src/Units/oob/WeaponRecord.h"
#include "tests/kvb/src/Units/CountTestSupport.h"

namespace {

constexpr double kMenSlack = 1e-4;

// The hex's front: 100 units with a gap of 5 at the 100-metre scale. Line values 400,
// 600 and 800 men, 10 guns; 2000 men stack, so 250 skirmishers stand free and mounted
// cavalry is limited to 1000 men.
class CountFireFrontageTest : public CountTest {
protected:
  CountFireFrontageTest() {
    Table().extendedLine = {400, 600, 800, 10};
    Table().stacking.maxStacking = 2000;
    Table().stacking.cavalryDivisor = 2;
  }

  // Each unit gets an item of its own unless it is given one.
  MapUnit& Add(TestMover mover, int strength, std::uint32_t state = 0) {
    MapUnit unit = MakeUnit(mover, strength);
    unit.state |= state;
    return Place(kX, kY, unit);
  }

  FireTable Fill() {
    FireTable table;
    game->FillFireTable(table, kX, kY);
    return table;
  }

  static constexpr int kX = 10;
  static constexpr int kY = 4;
};

struct Entry {
  int percent;
  double strength;
};

void ExpectEntries(const FireTable& table, const std::vector<Entry>& entries) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const int position = static_cast<int>(i) + 1;
    EXPECT_EQ(table.percent[position], entries[i].percent) << "position " << position;
    EXPECT_NEAR(table.strength[position], entries[i].strength, kMenSlack) << "position " << position;
  }
}

TEST_F(CountFireFrontageTest, ALineOfExactlyTheLineValueLeavesItsLastBlockOut) {
  Add(TestMover::LineInfantry, 600);
  Add(TestMover::LineInfantry, 100);
  ExpectEntries(Fill(), {{90, 540.0}, {0, 0.0}});
}

TEST_F(CountFireFrontageTest, UnlikeNeighboursStandAGapApartAndAlikeOnesCloseUp) {
  const MapUnit first = Add(TestMover::LineInfantry, 540);  // 10 blocks of 9: the front to 90
  Add(TestMover::LineInfantry, 240);                   // gap to 95, one block of 4
  Add(TestMover::LineInfantry, 60);                    // the routine ended before it
  ExpectEntries(Fill(), {{90, 540.0}, {4, 24.0}, {0, 0.0}});

  game->unitStacks[kX][kY].Clear();
  Place(kX, kY, first);
  Place(kX, kY, first);  // the other half of the same unit: no gap
  ExpectEntries(Fill(), {{90, 540.0}, {9, 54.0}});
}

TEST_F(CountFireFrontageTest, RanksFormationsAndColumns) {
  struct Case {
    const char* what;
    bool twoRank;
    int strength;
    std::uint32_t state;
    std::uint32_t state2;
    Entry entry;
  };
  const Case cases[] = {
      {"two ranks of 400: 9 blocks of 40 at 1.5", true, 400, 0, 0, {90, 540.0}},
      {"extended line: 5 blocks of 120, 4 fit", false, 600, kExtendedLine, 0, {80, 480.0}},
      {"extended line of one man: half of one block is none", false, 1, kExtendedLine, 0, {0, 0.0}},
      {"block: 3 blocks of 200, 2 fit", false, 600, kBlock, 0, {67, 400.0}},
      {"column: 2 blocks of 60 fire", false, 600, kTravel, 0, {20, 120.0}},
      {"column of march: 2 blocks, at the march fire value", false, 600, 0, kColumnOfMarch, {20, 60.0}},
      {"open order: 10 blocks of 30 men as wide as 60, 9 fit", false, 300, 0, kOpenOrder, {90, 270.0}},
  };
  Table().marchModifiers.fire[0] = 10;
  for (const Case& c : cases) {
    game->unitStacks[kX][kY].Clear();
    MapUnit& unit = Add(TestMover::LineInfantry, c.strength, c.state);
    unit.state2 = c.state2;
    static_cast<FakeItem*>(unit.item)->twoRankLine = c.twoRank;
    const FireTable table = Fill();
    EXPECT_EQ(table.percent[1], c.entry.percent) << c.what;
    EXPECT_NEAR(table.strength[1], c.entry.strength, kMenSlack) << c.what;
  }
}

TEST_F(CountFireFrontageTest, TheColumnFireValueScalesAColumn) {
  Table().nationModifiers.columnFire[0] = 10;
  Add(TestMover::ColumnInfantry, 600);
  ExpectEntries(Fill(), {{20, 60.0}});
}

TEST_F(CountFireFrontageTest, SkirmishersStandFreeWhileTheBudgetLasts) {
  Add(TestMover::LineInfantry, 200, kSkirmish);  // budget 250 to 50: free, at three quarters
  Add(TestMover::LineInfantry, 100, kSkirmish);  // budget spent: 100 / 6 of the front
  Add(TestMover::LineInfantry, 300);             // gap, then 10 blocks of 5
  ExpectEntries(Fill(), {{0, 150.0}, {17, 100.0}, {50, 300.0}});
}

TEST_F(CountFireFrontageTest, GunsCavalryLeadersAndShips) {
  WeaponRecord carbine;
  carbine.flags = kWeaponFiresMounted;
  Add(TestMover::Artillery, 4, 0).state &= ~kTravel;   // 4 guns of 10
  Add(TestMover::Artillery, 8, 0).state &= ~kTravel;   // no gap between guns; 6 fit
  ExpectEntries(Fill(), {{40, 4.0}, {60, 6.0}});

  game->unitStacks[kX][kY].Clear();
  Add(TestMover::Leader, 1);
  Add(TestMover::Artillery, 4);  // limbered: no entry, and the routine goes on
  MapUnit& mounted = Add(TestMover::Cavalry, 300);
  static_cast<FakeItem*>(mounted.item)->weapon = &carbine;
  Add(TestMover::DismountedCavalry, 400);
  MapUnit ship;
  ship.item = &MakeItem(ItemKind::Ship, 5, kNoArm, 10);
  ship.strength = 5;
  Place(kX, kY, ship);
  Add(TestMover::Wagon, 10);
  // Mounted: 100 blocks of 3 men, each 0.3 of the front; dismounted: 300 men in 10 blocks of 5.
  ExpectEntries(Fill(), {{0, -1.0}, {0, 0.0}, {30, 150.0}, {50, 300.0}, {100, 2.0}, {0, -1.0}});
}

// Guns without crew fire only when the side holding their hex can serve them: 25 men a
// gun of one nation there. Siege titles capture no guns.
TEST_F(CountFireFrontageTest, CapturedGunsFireForTheirCaptors) {
  constexpr int kCaptors = 4;  // a nation of the other side
  struct Case {
    const char* what;
    int captors;
    int variant;
    Entry guns;
  };
  const Case cases[] = {
      {"served by 100 men", 100, kFirstEngineVariant, {40, 4.0}},
      {"99 men cannot serve 4 guns", 99, kFirstEngineVariant, {0, 0.0}},
      {"a siege title", 100, kSiegeEngineVariant, {0, 0.0}},
  };
  for (const Case& c : cases) {
    game->unitStacks[kX][kY].Clear();
    engineVariant = c.variant;
    Add(TestMover::Artillery, 4, kUncrewed).state &= ~kTravel;
    MapUnit captors = MakeUnit(TestMover::LineInfantry, c.captors);
    captors.item = &MakeItem(ItemKind::Unit, c.captors, kArmInfantry, 6, kCaptors);
    Place(kX, kY, captors);
    const FireTable table = Fill();
    EXPECT_EQ(table.percent[1], c.guns.percent) << c.what;
    EXPECT_NEAR(table.strength[1], c.guns.strength, kMenSlack) << c.what;
    EXPECT_GT(table.percent[2], 0) << c.what << ": the captors fire beside them";
  }
}

TEST_F(CountFireFrontageTest, AtTheFortyMetreScaleTheFrontIsFortyWithoutGaps) {
  game->scaleSwitch = 1;
  Add(TestMover::LineInfantry, 540);
  Add(TestMover::LineInfantry, 60);
  // 10 blocks of 3.6 take 36 of 40; the next unit's blocks of 6 men take 0.4 each, and
  // the margin on each block keeps the tenth out.
  ExpectEntries(Fill(), {{90, 540.0}, {10, 54.0}});
}

TEST_F(CountFireFrontageTest, AStackLongerThanTheTableFillsOnlyTheTable) {
  for (int i = 0; i < kFireTablePositions + 5; ++i) Add(TestMover::Leader, 1);
  const FireTable table = Fill();
  EXPECT_EQ(table.strength[kFireTablePositions], -1.0);
  EXPECT_EQ(table.strength[1], -1.0);
}

TEST_F(CountFireFrontageTest, TheVolleyEndsWithTheUnitThatPassesTwoThirdsOfTheFront) {
  Add(TestMover::Leader, 1);
  Add(TestMover::LineInfantry, 300);  // 50 of the front
  EXPECT_EQ(game->LastFiringUnitIndex(kX, kY - 1, kX, kY), 0) << "66 or less";
  EXPECT_EQ(game->FiringUnitCount(kX, kY - 1, kX, kY), 1);
  Add(TestMover::LineInfantry, 120);  // gap, then 20 more: 70
  Add(TestMover::LineInfantry, 60);   // gap, then 10 more: 80
  Add(TestMover::LineInfantry, 60);   // gap, then 4 of its blocks: 84
  Add(TestMover::Leader, 1);
  EXPECT_EQ(game->LastFiringUnitIndex(kX, kY - 1, kX, kY), 5);
  EXPECT_EQ(game->FiringUnitCount(kX, kY - 1, kX, kY), 4);
  EXPECT_EQ(game->LastFiringUnitIndex(kX, kY + 1, kX, kY), 0) << "nobody faces behind";
  EXPECT_EQ(game->FiringUnitCount(kX, kY + 1, kX, kY), 4);
}

TEST_F(CountFireFrontageTest, UnitsWithoutFireAreDroppedExceptBehindAStandingGate) {
  Add(TestMover::LineInfantry, 300);
  const MapUnit& limbered = Add(TestMover::Artillery, 4);
  EXPECT_FALSE(game->UnitHasFireValue(limbered, kX, kY));
  EXPECT_TRUE(game->UnitHasFireValue(game->unitStacks[kX][kY].At(1)->value, kX, kY));
  int positions[] = {2, 1};
  int count = 2;
  EXPECT_FALSE(game->DropUnitsWithoutFire(positions, count, kX, kY));
  EXPECT_EQ(count, 1);
  EXPECT_EQ(positions[0], 0);
  EXPECT_EQ(positions[1], 1);
  int gunOnly[] = {2};
  count = 1;
  EXPECT_TRUE(game->DropUnitsWithoutFire(gunOnly, count, kX, kY));

  game->gates[kX][kY] = FortStructure{DirectionSet(HexDirection::Up.Value()), DirectionSet(), 100};
  ASSERT_TRUE(game->IsGateStanding(kX, kY));
  EXPECT_TRUE(game->UnitHasFireValue(limbered, kX, kY));
  int again[] = {2};
  count = 1;
  EXPECT_FALSE(game->DropUnitsWithoutFire(again, count, kX, kY));
  EXPECT_EQ(count, 1);
  EXPECT_EQ(game->LastFiringUnitIndex(kX, kY - 1, kX, kY), 0);
}

}  // namespace
