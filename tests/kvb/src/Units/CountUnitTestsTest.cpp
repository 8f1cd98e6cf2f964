/*
 * Checks the rule queries of Count and of the game, one topic to a test: weights, ranks, ranges,
 * formations, bridges, terrain, daylight, morale, zones of control, sieges and skirmishers. A test
 * writes its situation straight into the game's tables or into a unit, asks a query, then changes
 * one thing and asks again. Later expectations therefore often rest on state left by earlier
 * lines, so the order within a test matters. The fixture is built afresh for each test, so nothing
 * set in the game carries over. Hex coordinates refer to the sample map, and editing that map can
 * break the expectations.
 */
#include <array>

#include "kvb/src/Units/Count.h"
#include "kvb/src/Units/state/FortStructure.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/LoadRecord.h"
#include "kvb/src/Units/tables/TitleTable.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/oob/WeaponRecord.h"
#include "tests/kvb/src/Units/CountTestSupport.h"

namespace {

using CountUnitTest = CountTest;

// An item whose rarer roles the test chooses.
class RoleItem : public FakeItem {
public:
  using FakeItem::FakeItem;
  bool IsLight() const override { return light; }
  bool IsEngineer() const override { return engineer; }

  // Both roles are off until a test sets them, so a fresh RoleItem answers no to both queries.
  bool light = false;
  bool engineer = false;
};

TEST_F(CountUnitTest, WeightsAndCountersByKindAndArm) {
  // The two values differ from each other and from the single counter of infantry, so a result
  // shows which setting was read.
  Table().stacking.cavalryCounters = 3;
  Table().stacking.gunCounters = 4;
  struct Case {
    TestMover mover;
    int bridgeWeight;
    int counters;
  };
  // Weight and counters are independent: a wagon weighs 150 like artillery but takes one counter,
  // and a leader weighs 50 but takes none.
  const Case cases[] = {{TestMover::LineInfantry, 50, 1}, {TestMover::Cavalry, 100, 3},
                        {TestMover::Artillery, 150, 4},   {TestMover::Wagon, 150, 1},
                        {TestMover::Leader, 50, 0}};
  for (const Case& c : cases) {
    const MapUnit unit = MakeUnit(c.mover);
    EXPECT_EQ(Count::BridgeWeight(unit), c.bridgeWeight) << static_cast<int>(c.mover);
    EXPECT_EQ(game->CounterPoints(unit), c.counters) << static_cast<int>(c.mover);
  }
  MapUnit organisation;
  // An organisation item is no marching unit, yet its weight is 1 and not 0 from both functions.
  organisation.item = &MakeItem(ItemKind::Level2, 0, kNoArm, 0);
  EXPECT_EQ(Count::BridgeWeight(organisation), 1);
  EXPECT_EQ(Count::BridgeWeightAtLeastOne(organisation), 1);
}

TEST_F(CountUnitTest, RanksAgainstTheLineValues) {
  // The first three values are the strength limits for two, three and four ranks. The cases below
  // stand on a limit or one man above it.
  Table().extendedLine = {400, 600, 800, 10};
  MapUnit twoRank = MakeUnit(TestMover::LineInfantry, 400);
  // The cast holds because MakeItem creates nothing but FakeItem objects.
  static_cast<FakeItem*>(twoRank.item)->twoRankLine = true;
  EXPECT_FALSE(game->UsesAlternateRanks(twoRank));
  EXPECT_TRUE(game->TwoRankWithinLine(twoRank));
  // The two-rank limit is inclusive: 400 men still fit the line, and the 401st makes the unit use
  // alternate ranks and a shortened line.
  twoRank.strength = 401;
  EXPECT_TRUE(game->UsesAlternateRanks(twoRank));
  EXPECT_TRUE(game->IsShortenedLine(twoRank));
  MapUnit fourRank = MakeUnit(TestMover::LineInfantry, 800);
  static_cast<FakeItem*>(fourRank.item)->fourRankLine = true;
  // Four ranks work the other way round from two: the alternate ranks are in use up to and
  // including 800 men and are dropped at 801, where the unit exceeds the line.
  EXPECT_TRUE(game->UsesAlternateRanks(fourRank));
  EXPECT_FALSE(game->FourRankExceedsLine(fourRank));
  fourRank.strength = 801;
  EXPECT_FALSE(game->UsesAlternateRanks(fourRank));
  EXPECT_TRUE(game->FourRankExceedsLine(fourRank));
  MapUnit threeRank = MakeUnit(TestMover::LineInfantry, 601);
  EXPECT_TRUE(game->ThreeRankExceedsLine(threeRank));
  MapUnit guns = MakeUnit(TestMover::Artillery, 10);
  EXPECT_FALSE(game->IsShortenedLine(guns));
}

TEST_F(CountUnitTest, RangesInHexesRoundUpByScale) {
  LoadRecord load;
  // A zero range stays at 0 hexes, while a part of a hex counts as a whole one. At the first scale
  // 100 gives 1 and 150 gives 2, so a hex spans at least 100 and less than 150 units of range.
  load.minRange = 0.0;
  load.effRange = 100.0;
  load.maxRange = 150.0;
  EXPECT_EQ(game->MinRangeHexes(&load), 0);
  EXPECT_EQ(game->EffRangeHexes(&load), 1);
  EXPECT_EQ(game->MaxRangeHexes(&load), 2);
  EXPECT_EQ(game->MaxRangeHexes(nullptr), 0);
  // The second scale has smaller hexes: 150 now gives 4 and 100 gives 3, which puts a hex at 37.5
  // or more and below 50. The switch stays on for the rest of the test, so the musket's first load
  // also reaches 4 hexes at the end.
  game->scaleSwitch = 1;
  EXPECT_EQ(game->MaxRangeHexes(&load), 4);
  EXPECT_EQ(game->EffRangeHexes(&load), 3);

  WeaponRecord musket;
  LoadRecord ball = load;
  musket.loads = {&ball, nullptr, nullptr};
  MapUnit unit = MakeUnit(TestMover::LineInfantry);
  // A unit without a weapon has no load, and the ranged tests must cope with that and not only
  // with a load of short range.
  EXPECT_EQ(Count::CurrentLoad(unit), nullptr);
  EXPECT_FALSE(game->HasRangedLoad(unit));
  EXPECT_TRUE(game->HasNoRangedLoad(unit));
  static_cast<FakeItem*>(unit.item)->weapon = &musket;
  unit.load = 2;  // an empty slot falls back to the first load
  EXPECT_EQ(Count::CurrentLoad(unit), &ball);
  EXPECT_TRUE(game->HasRangedLoad(unit));
  EXPECT_EQ(game->FirstLoadMaxRangeHexes(&musket), 4);
}

TEST_F(CountUnitTest, FormationTests) {
  MapUnit line = MakeUnit(TestMover::LineInfantry);
  MapUnit column = MakeUnit(TestMover::ColumnInfantry);
  MapUnit cavalry = MakeUnit(TestMover::Cavalry);
  EXPECT_TRUE(Count::IsFormedUnit(line, true));
  EXPECT_FALSE(Count::IsFormedUnit(column, true));
  // The second argument decides about blocks: with true a line in block no longer counts as
  // formed, with false it still does.
  line.state |= kBlock;
  EXPECT_FALSE(Count::IsFormedUnit(line, true));
  EXPECT_TRUE(Count::IsFormedUnit(line, false));
  EXPECT_TRUE(IsMountedCavalry(cavalry));
  EXPECT_TRUE(Count::IsInfantryInColumn(column));
  // The travel flag stays set here, so it is the added skirmish flag alone that ends the column.
  column.state |= kSkirmish;
  EXPECT_FALSE(Count::IsInfantryInColumn(column));
  cavalry.state |= kCharging;
  // The excess is movement used beyond the allowance: 15 used against the cavalry's 12 leaves 3.
  // Once the charged flag is set as well, the result is 0 although the movement used is unchanged.
  cavalry.movementUsed = 15;
  EXPECT_EQ(Count::ChargeExcess(cavalry), 3);
  cavalry.state |= kCharged;
  EXPECT_EQ(Count::ChargeExcess(cavalry), 0);
}

TEST_F(CountUnitTest, BridgesToRepairAreFoundInFrontFirst) {
  MapUnit sapper = MakeUnit(TestMover::LineInfantry);
  sapper.facing = DirectionSet(kUp.Value());
  // (-1, -1) is the answer when no bridge needs work.
  EXPECT_EQ(game->FindBridgeToRepair(sapper, 4, 4), HexCoor(-1, -1));
  game->bridges[5][4] = HexBridge{DirectionSet(kDownLeft.Value()), 50};  // up-right of (4, 4)
  EXPECT_EQ(game->FindBridgeToRepair(sapper, 4, 4), HexCoor(5, 4));
  // This bridge lies straight ahead of a unit facing up, so it is preferred to the one up-right,
  // although that one is in far worse condition at 50. A bridge counts as repairable up to 199. At
  // 200 it is complete, and the search moves on to the next side.
  game->bridges[4][3] = HexBridge{DirectionSet(kDown.Value()), 199};
  EXPECT_EQ(game->FindBridgeToRepair(sapper, 4, 4), HexCoor(4, 3));
  game->bridges[4][3].value = 200;
  EXPECT_EQ(game->FindBridgeToRepair(sapper, 4, 4), HexCoor(5, 4));
}

TEST_F(CountUnitTest, TerrainAndCrossingTests) {
  EXPECT_TRUE(game->IsOpenTerrain(0, 3));    // Clear
  EXPECT_TRUE(game->IsOpenTerrain(7, 1));    // Field
  EXPECT_FALSE(game->IsOpenTerrain(0, 2));   // Forest
  EXPECT_FALSE(game->IsOpenTerrain(3, 14));  // Water
  game->groundState = kFrozenGround;
  EXPECT_TRUE(game->IsOpenTerrain(3, 14));
  // The ground must thaw again here, because the water and creek checks below hold on unfrozen
  // ground only.
  game->groundState = kUnfrozenGround;

  EXPECT_TRUE(game->HexsideHasRoad(4, 3, 4, 4));
  EXPECT_FALSE(game->HexsideHasRoad(4, 3, 4, 5)) << "not adjacent";
  EXPECT_TRUE(game->HexHasRoad(4, 4));
  EXPECT_FALSE(game->HexHasRoad(0, 3));
  EXPECT_TRUE(game->IsWaterCrossingByPath(9, 9, 9, 10));
  EXPECT_FALSE(game->IsWaterCrossingByPath(9, 10, 9, 11)) << "no path on that side";

  EXPECT_TRUE(game->IsHexsideImpassable(3, 10, kUp));  // Creek
  EXPECT_FALSE(game->IsCreekRoadCrossing(3, 10, kUp));
  // Adding a path to the creek side turns the same hexside from impassable into a road crossing.
  // It must not count as a stream crossing, since the two features are told apart.
  game->grid.Cell(3, 10).Features(HexsideFeature::Path).Add(kUp);
  EXPECT_FALSE(game->IsHexsideImpassable(3, 10, kUp));
  EXPECT_TRUE(game->IsCreekRoadCrossing(3, 10, kUp));
  EXPECT_FALSE(game->IsStreamRoadCrossing(3, 10, kUp));
  game->groundState = kFrozenGround;
  EXPECT_FALSE(game->IsCreekRoadCrossing(3, 10, kUp)) << "frozen: no crossing to speak of";
  EXPECT_TRUE(game->IsHexsideImpassable(0, 0, kDown)) << "High, frozen or not";
}

TEST_F(CountUnitTest, BridgesCarryUpToTheirValueAcrossTheirSide) {
  // (3, 14) is Water, up-right of the Clear (2, 14); (1, 14), up-left of it, is Clear.
  game->bridges[2][14] = HexBridge{DirectionSet(kUpRight.Value()), 100};
  EXPECT_FALSE(game->BridgeCarries(2, 14, 3, 14, 50)) << "the source's bridge does not lead into water";
  game->bridges[3][14] = HexBridge{DirectionSet(kDownLeft.Value()), 100};
  // The limit is inclusive: a bridge of value 100 carries a weight of 100 and refuses 101. For the
  // step into water it is the bridge in the water hex, leading back to the source, that counts.
  EXPECT_TRUE(game->BridgeCarries(2, 14, 3, 14, 100));
  EXPECT_FALSE(game->BridgeCarries(2, 14, 3, 14, 101));
  EXPECT_TRUE(game->BridgeCarries(3, 14, 2, 14, 1)) << "the source's bridge, opposite the step, onto dry land";
  EXPECT_FALSE(game->BridgeCarries(2, 14, 4, 14, 1)) << "not adjacent";
  // This replaces the earlier bridge with one that leads up-left. Its value of 60 lies between the
  // infantry's weight of 50 and the cavalry's 100, so only the infantry gets across.
  game->bridges[2][14] = HexBridge{DirectionSet(HexDirection::UpLeft.Value()), 60};
  EXPECT_TRUE(game->BridgeCarriesUnit(2, 14, 1, 14, MakeUnit(TestMover::LineInfantry)));
  EXPECT_FALSE(game->BridgeCarriesUnit(2, 14, 1, 14, MakeUnit(TestMover::Cavalry)));
}

TEST_F(CountUnitTest, TimeOfDay) {
  // Daylight runs from 6:00 up to but not including 18:00. Dawn is the first twilight hours of
  // that span and dusk the last, so with one hour dawn is 6:00 to 6:59 and dusk starts at 17:00.
  // Full daylight is what remains between them, and with no twilight hours it fills the whole day.
  Table().time.dawnHour = 6;
  Table().time.duskHour = 18;
  struct Case {
    int twilight;
    int hour;
    int minute;
    bool dawn, daylight, full, dusk, night;
  };
  const Case cases[] = {
      {1, 5, 59, false, false, false, false, true},  {1, 6, 0, true, true, false, false, false},
      {1, 6, 59, true, true, false, false, false},   {1, 7, 0, false, true, true, false, false},
      {1, 16, 59, false, true, true, false, false},  {1, 17, 0, false, true, false, true, false},
      {1, 18, 0, false, false, false, false, true},  {0, 6, 0, false, true, true, false, false},
      {0, 17, 30, false, true, true, false, false},  {2, 7, 30, true, true, false, false, false},
  };
  for (const Case& c : cases) {
    Table().time.twilightHours = c.twilight;
    game->turnState.date.hour = c.hour;
    game->turnState.date.minute = c.minute;
    const auto when = ::testing::Message() << c.hour << ":" << c.minute << " twilight " << c.twilight;
    EXPECT_EQ(game->IsDawn(), c.dawn) << when;
    EXPECT_EQ(game->IsDaylight(), c.daylight) << when;
    EXPECT_EQ(game->IsFullDaylight(), c.full) << when;
    EXPECT_EQ(game->IsDusk(), c.dusk) << when;
    EXPECT_EQ(game->IsNight(), c.night) << when;
  }
}

TEST_F(CountUnitTest, FailPercentOfMoraleAgainstThreat) {
  // The cases fit a morale point weighing 25 against the threat: 4 points make 100 against 100, so
  // half fail, and 3 points make 75 against 25, so 25 percent fail.
  EXPECT_EQ(Count::FailPercent(4, 100), 50);
  EXPECT_EQ(Count::FailPercent(0, 10), 100);
  // With neither morale nor threat such a share would be zero divided by zero, so the expected
  // answer of 0 needs its own handling.
  EXPECT_EQ(Count::FailPercent(0, 0), 0);
  EXPECT_EQ(Count::FailPercent(3, 25), 25);
  EXPECT_EQ(Count::FailPercent(6, 0), 0);
  EXPECT_EQ(Count::FailPercent(1, 50), 67) << "100 - trunc(33.3)";
}

TEST_F(CountUnitTest, ZonesOfControlReachThroughTheFrontOrEverySideInBlock) {
  MapUnit line = MakeUnit(TestMover::LineInfantry);
  line.facing = DirectionSet(kUp.Value());
  // Facing up, the front covers two sides, up and the next one clockwise.
  EXPECT_TRUE(Count::ExertsZocToward(line, kUp));
  EXPECT_TRUE(Count::ExertsZocToward(line, kUpRight));
  EXPECT_FALSE(Count::ExertsZocToward(line, HexDirection::UpLeft));
  EXPECT_FALSE(Count::ExertsZocToward(line, kDown));
  line.state |= kBlock;
  // Next makes the direction invalid after the last side, which ends the loop. The facing is still
  // up, so it is the block alone that opens the remaining sides.
  for (HexDirection d = kUp; d.IsValid(); d.Next()) EXPECT_TRUE(Count::ExertsZocToward(line, d));
  MapUnit limbered = MakeUnit(TestMover::Artillery);
  MapUnit leader = MakeUnit(TestMover::Leader);
  MapUnit skirmishers = MakeUnit(TestMover::LineInfantry);
  skirmishers.state |= kSkirmish;
  for (HexDirection d = kUp; d.IsValid(); d.Next()) {
    EXPECT_FALSE(Count::ExertsZocToward(limbered, d));
    EXPECT_FALSE(Count::ExertsZocToward(leader, d));
    EXPECT_FALSE(Count::ExertsZocToward(skirmishers, d));
  }
}

}  // namespace

namespace {

// The computer's siege steps from (3, 3) into the fort hex down-right of it, (4, 3).
TEST_F(CountUnitTest, SiegeStepsEnterAStandingFortByTowerGateOrLadder) {
  constexpr int kFromX = 3, kFromY = 3, kToX = 4, kToY = 3;
  const auto enters = [&] { return game->CanEnterStandingFort(kFromX, kFromY, kToX, kToY); };
  EXPECT_FALSE(enters()) << "no fort";
  // The wall stands as long as its value is above 0, and it needs some means of entry from the hex
  // outside.
  game->wallsA[kToX][kToY] = FortStructure{DirectionSet(kUp.Value()), DirectionSet(), 100};
  EXPECT_FALSE(enters()) << "nothing to climb with";

  // The ladder is recorded in the hex it is climbed from, with the direction of the wall it leans
  // on.
  game->ladders[kFromX][kFromY] = DirectionSet(HexDirection::DownRight.Value());
  EXPECT_TRUE(enters()) << "a ladder against the wall";
  // Turning the ladder away also makes sure that the tower below gets the credit for the entry.
  game->ladders[kFromX][kFromY] = DirectionSet(HexDirection::Down.Value());
  EXPECT_FALSE(enters()) << "a ladder against another hex";

  WeaponRecord tower;
  tower.type = 'P';
  MapUnit siegeTower = MakeUnit(TestMover::Artillery, 1);
  static_cast<FakeItem*>(siegeTower.item)->weapon = &tower;
  Place(kFromX, kFromY, siegeTower);
  // A selection lists positions in the stack, counted from 1. The tower is alone in its hex, so it
  // is found but not occupied.
  const std::array<int, 1> towerSelected{1};
  EXPECT_TRUE(game->SelectionHasSiegeTower(kFromX, kFromY, towerSelected));
  EXPECT_FALSE(game->SelectionHasOccupiedSiegeTower(kFromX, kFromY, towerSelected));
  EXPECT_TRUE(enters()) << "a siege tower rolled up from outside";
  game->wallsA[kFromX][kFromY] = FortStructure{DirectionSet(kUp.Value()), DirectionSet(), 100};
  EXPECT_FALSE(enters()) << "not from a standing wall";

  game->wallsA[kToX][kToY].value = 0;
  EXPECT_FALSE(enters()) << "a breached wall is no standing fort";
}

// A step into a fort hex whose structures are all down enters a breached fort, from outside
// the fort's hexes only; a standing wall or a closed gate is an intact structure.
TEST_F(CountUnitTest, ABreachedFortIsEnteredFromOutsideItsHexes) {
  constexpr int kFromX = 3, kFromY = 3, kToX = 4, kToY = 3;
  const auto enters = [&] { return game->CanEnterBreachedFort(kFromX, kFromY, kToX, kToY); };
  EXPECT_FALSE(enters()) << "no fort";
  game->wallsA[kToX][kToY] = FortStructure{DirectionSet(kUp.Value()), DirectionSet(), 100};
  EXPECT_TRUE(game->HasIntactStructure(kToX, kToY));
  EXPECT_FALSE(enters()) << "the wall stands";
  // Value 0 keeps the structure in the table but marks it as down, which is different from a hex
  // that never had a fort.
  game->wallsA[kToX][kToY].value = 0;
  EXPECT_FALSE(game->HasIntactStructure(kToX, kToY));
  EXPECT_TRUE(enters()) << "through the breach";
  // The gate makes the source hex part of the fort, so the breach next to it no longer counts as
  // an entry from outside.
  game->gates[kFromX][kFromY] = FortStructure{DirectionSet(kUp.Value()), DirectionSet(), 100};
  EXPECT_TRUE(game->HasIntactStructure(kFromX, kFromY)) << "a closed gate";
  EXPECT_FALSE(enters()) << "already in the fort";
  game->gates[kFromX][kFromY].value = 0;
  EXPECT_FALSE(game->HasIntactStructure(kFromX, kFromY)) << "an open gate";
}

}  // namespace

namespace {

// A skirmisher of a line item keeps within three hexes of the first hex, column by
// column, that holds a formed part of its item; light troops range freely.
TEST_F(CountUnitTest, SkirmishersOfLineItemsKeepNearTheirParent) {
  // Skirmishers and formed parts share this one item, and the shared pointer is what makes one the
  // parent of the other.
  RoleItem item(ItemKind::Unit, 600, kArmInfantry, 6);
  MapUnit skirmishers;
  skirmishers.item = &item;
  skirmishers.strength = 100;
  skirmishers.state = kSkirmish | kTravel;
  Place(4, 4, skirmishers);
  // Without a formed part on the map the distance is 0, so the skirmishers pass the limit and are
  // not stranded.
  EXPECT_EQ(game->DistanceToParent(skirmishers, 4, 4), 0) << "the parent is off the map";
  EXPECT_TRUE(game->SkirmisherNearParent(skirmishers, 4, 4));
  EXPECT_TRUE(game->PassesPositionLimits(skirmishers, 4, 4));

  MapUnit formed = skirmishers;
  formed.state = 0;
  formed.strength = 500;
  // Four hexes away is one too many. The formed part placed next at (4, 7) comes earlier in the
  // column and brings the distance down to 3, just within the limit.
  Place(4, 8, formed);
  EXPECT_EQ(game->DistanceToParent(skirmishers, 4, 4), 4);
  EXPECT_FALSE(game->SkirmisherNearParent(skirmishers, 4, 4));
  EXPECT_FALSE(game->PassesPositionLimits(skirmishers, 4, 4));
  Place(4, 7, formed);
  EXPECT_EQ(game->DistanceToParent(skirmishers, 4, 4), 3) << "the first hex down the column";
  EXPECT_TRUE(game->SkirmisherNearParent(skirmishers, 4, 4));
  // The next check proves something only if column 0 lies beyond the limit of three hexes, so this
  // is confirmed first.
  ASSERT_GE(HexDistance(4, 4, 0, 4), 4);
  Place(0, 4, formed);
  EXPECT_FALSE(game->SkirmisherNearParent(skirmishers, 4, 4)) << "an earlier column comes first, not the nearest hex";

  item.light = true;
  EXPECT_TRUE(game->SkirmisherNearParent(skirmishers, 4, 4));
  EXPECT_TRUE(game->PassesPositionLimits(skirmishers, 4, 4));
  skirmishers.state = 0;
  EXPECT_TRUE(game->SkirmisherNearParent(skirmishers, 4, 4)) << "out of skirmish order";
}

TEST_F(CountUnitTest, MountedCavalryKeepsOutOfObstructedTerrain) {
  const MapUnit mounted = MakeUnit(TestMover::Cavalry);
  // The mounted and dismounted units differ in the travel flag alone, so the forest is closed to
  // the mounted state and not to the cavalry arm.
  EXPECT_FALSE(game->PassesPositionLimits(mounted, 0, 2));  // Forest
  EXPECT_TRUE(game->PassesPositionLimits(mounted, 0, 3));   // Clear
  EXPECT_TRUE(game->PassesPositionLimits(MakeUnit(TestMover::DismountedCavalry), 0, 2));
  EXPECT_TRUE(game->PassesPositionLimits(MakeUnit(TestMover::LineInfantry), 0, 2));
}

// Ladders and engineers belong to engine variant 1; siege weapons and towers to its
// siege titles alone, whatever the units carry.
TEST_F(CountUnitTest, SiegeLadderAndEngineerTestsHoldOnlyInTheirTitles) {
  constexpr int kX = 10;
  constexpr int kY = 4;
  WeaponRecord pick;
  pick.type = 'N';
  WeaponRecord oil;
  oil.type = 'V';
  WeaponRecord tower;
  tower.type = 'P';
  RoleItem engineers(ItemKind::Unit, 100, kArmInfantry, 6);
  engineers.engineer = true;
  // These three take stack positions 1 to 3 in this order, followed by the ladder carrier at 4 and
  // the engineer at 5. The selections and At calls below depend on it.
  for (const WeaponRecord* weapon : {&pick, &oil, &tower}) {
    MapUnit unit = MakeUnit(TestMover::LineInfantry, 100);
    static_cast<FakeItem*>(unit.item)->weapon = weapon;
    Place(kX, kY, unit);
  }
  // The flag is set through the returned reference, on the unit in the stack.
  Place(kX, kY, MakeUnit(TestMover::LineInfantry, 100)).state2 |= kHasLadder;
  MapUnit engineerUnit = MakeUnit(TestMover::LineInfantry, 100);
  engineerUnit.item = &engineers;
  Place(kX, kY, engineerUnit);
  const std::array<int, 5> all{1, 2, 3, 4, 5};
  const MapUnit& pickUnit = game->unitStacks[kX][kY].At(1)->value;
  const MapUnit& oilUnit = game->unitStacks[kX][kY].At(2)->value;

  struct Case {
    const char* what;
    int variant;
    int title;
    bool laddersAndEngineers;
    bool siegeWeapons;
  };
  // The second case changes only the title and the third only the engine variant, so each
  // condition is shown to matter by itself. The units stay the same throughout.
  const Case cases[] = {
      {"a siege title", 1, 9, true, true},
      {"engine variant 1 without sieges", kSiegeEngineVariant, 5, true, false},
      {"another engine variant", kFirstEngineVariant, 9, false, false},
  };
  for (const Case& c : cases) {
    engineVariant = c.variant;
    gameId = c.title;
    EXPECT_EQ(game->HexHasLadderCarrier(kX, kY), c.laddersAndEngineers) << c.what;
    EXPECT_EQ(game->HexHasEngineer(kX, kY), c.laddersAndEngineers) << c.what;
    EXPECT_EQ(game->SelectionHasLadderCarrier(kX, kY, all), c.laddersAndEngineers) << c.what;
    EXPECT_EQ(game->SelectionHasEngineer(kX, kY, all), c.laddersAndEngineers) << c.what;
    EXPECT_EQ(Count::IsWeaponTypeN(pickUnit), c.siegeWeapons) << c.what;
    EXPECT_EQ(Count::IsHotOilWeapon(oilUnit), c.siegeWeapons) << c.what;
    EXPECT_EQ(game->HexHasWeaponTypeN(kX, kY), c.siegeWeapons) << c.what;
    EXPECT_EQ(game->SelectionHasWeaponTypeN(kX, kY, all), c.siegeWeapons) << c.what;
    EXPECT_EQ(game->SelectionHasHotOil(kX, kY, all), c.siegeWeapons) << c.what;
    EXPECT_EQ(game->SelectionHasSiegeTower(kX, kY, all), c.siegeWeapons) << c.what;
  }
  // The last case left a variant in which these queries answer no anyway, so the siege title is
  // restored to let the two refusals below mean something.
  engineVariant = kSiegeEngineVariant;
  gameId = 9;
  EXPECT_FALSE(Count::IsHotOilWeapon(pickUnit)) << "each letter its own test";
  EXPECT_FALSE(game->SelectionHasLadderCarrier(kX, kY, std::array<int, 1>{1})) << "only the selected units";
}

TEST_F(CountUnitTest, OpenGroundAheadAndCrossingsOfAHex) {
  // A front side that falls off the map does not spoil open ground, as long as the hex ahead is
  // clear.
  EXPECT_TRUE(game->OpenGroundAhead(0, 3, kDown)) << "Clear ahead, the map's edge clockwise of it";
  EXPECT_FALSE(game->OpenGroundAhead(1, 1, kUp)) << "Forest on both front sides";

  EXPECT_TRUE(game->HexHasCrossing(9, 9)) << "the path ford";
  EXPECT_FALSE(game->HexHasCrossing(2, 14));
  // The bridge lies in the neighbouring water hex and leads back here, and that is enough to give
  // (2, 14) a crossing.
  game->bridges[3][14] = HexBridge{DirectionSet(kDownLeft.Value()), 1};
  EXPECT_TRUE(game->HexHasCrossing(2, 14)) << "a bridge that bears the lightest weight";
  EXPECT_FALSE(game->HexHasCrossing(3, 10)) << "a creek without a road";
  // A road opens the creek side just as the path did in the terrain test.
  game->grid.Cell(3, 10).Features(HexsideFeature::Road).Add(kUp);
  EXPECT_TRUE(game->HexHasCrossing(3, 10));
  game->groundState = kFrozenGround;
  EXPECT_FALSE(game->HexHasCrossing(3, 10)) << "frozen, the creek is no crossing";
}

}  // namespace
