/*
 * Checks the orders units carry out on the spot and their ways on and off the map: breastworks,
 * stakes, ladders, mining, bridge repair, seating, stacking, exit and arrival. Many orders come as
 * a pair, a pre-check that reports whether it would stop work and which sides are open, and a
 * performer that changes the battle. Refusals come back as text, with an empty string meaning
 * success, or as false with the reason in ruleMessage. Tests build a small scene, then adjust the
 * live game to reach one refusal after another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/map/HexsideFeature.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/oob/UnitGroup.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/rules/Move.h"
#include "tests/kvb/src/rules/MoveFixture.h"
#include "tests/support/CaseNames.h"

namespace {

using movemap::kSource;

// When every selected unit is already building, the order means stop. The pre-check says so
// through its flag, and the performer then needs no side, hence HexDirection::None.
TEST_F(MoveTest, BreastworksStartedByAllAreStoppedByThePreCheckAndThePerformer) {
  for (int i = 0; i < 3; ++i) builder.Unit(oob::kSpearmen, kSource, State(kBreastworks));
  Build();
  const std::vector<int> all{1, 2, 3};
  bool stop = false;
  DirectionSet offered;
  EXPECT_EQ(game->CanStartBreastworks(kSource.x, kSource.y, all, stop, offered).str(), "");
  EXPECT_TRUE(stop);
  ASSERT_EQ(game->TryBreastworks(kSource.x, kSource.y, all, HexDirection::None).str(), "");
  for (int position : all) EXPECT_FALSE(UnitAt(kSource, position).Has(kBreastworks)) << position;
}

// The first unit is idle, the second already building and the third faces the other way, so
// pairing the first with each of the others brings out one refusal at a time.
TEST_F(MoveTest, BreastworksOfferTheFacingSidesStillOpen) {
  builder.Unit(oob::kSpearmen, kSource).Unit(oob::kSpearmen, kSource, State(kBreastworks))
      .Unit(oob::kSpearmen, kSource, UnitSetup{HexDirection::Down});
  Build();
  // Starts as true so that the later expectation of false proves the pre-check writes it.
  bool stop = true;
  DirectionSet offered;
  EXPECT_EQ(game->CanStartBreastworks(kSource.x, kSource.y, std::vector<int>{1, 2}, stop, offered).str(),
            "To build breastworks all units must be in the same mode");
  EXPECT_EQ(game->CanStartBreastworks(kSource.x, kSource.y, std::vector<int>{1, 3}, stop, offered).str(),
            "Units conducting building operations must all be facing the same way");
  // A direction's value is a single bit, so it can seed a DirectionSet. With Up already built,
  // only UpRight of the unit's facing sides is left to offer.
  game->breastworks[kSource.x][kSource.y] = DirectionSet(HexDirection::Up.Value());
  EXPECT_EQ(game->CanStartBreastworks(kSource.x, kSource.y, kFirst, stop, offered).str(), "");
  EXPECT_FALSE(stop);
  EXPECT_EQ(offered.Bits(), HexDirection::UpRight.Value());
  ASSERT_EQ(game->TryBreastworks(kSource.x, kSource.y, kFirst, HexDirection::UpRight).str(), "");
  EXPECT_TRUE(UnitAt(kSource, 1).Has(kBreastworks));
  EXPECT_EQ(UnitAt(kSource, 1).miningDirection, HexDirection::UpRight);
}

// The exclusion covers the whole hex, not one side: stakes on Up forbid breastworks altogether,
// and breastworks on Down forbid stakes. Each table is cleared before the next step so that only
// one obstacle stands at a time.
TEST_F(MoveTest, StakesAndBreastworksExcludeEachOther) {
  builder.Unit(oob::kArchers, kSource, State(0, kHasStakes));
  Build();
  game->archerStakes[kSource.x][kSource.y] = DirectionSet(HexDirection::Up.Value());
  EXPECT_FALSE(game->CanBreastworks(kSource.x, kSource.y, kFirst));
  EXPECT_EQ(game->ruleMessage.str(), "Cannot make breastworks in hex with stakes");
  game->archerStakes[kSource.x][kSource.y] = DirectionSet();
  game->breastworks[kSource.x][kSource.y] = DirectionSet(HexDirection::Down.Value());
  EXPECT_EQ(game->TryArcherStakes(kSource.x, kSource.y, kFirst).str(), "Cannot use archer stakes in hex with breastworks");
  game->breastworks[kSource.x][kSource.y] = DirectionSet();
  EXPECT_EQ(game->TryArcherStakes(kSource.x, kSource.y, kFirst).str(), "");
  EXPECT_TRUE(UnitAt(kSource, 1).Has(kStakesPlaced));
}

// A ladder carrier in column below the wall at (8, 4), facing it.
class LadderTest : public MoveTest {
protected:
  // Must be called before the game is used, since it also builds it. Column goes in the first
  // state word and the ladder in the second.
  void Place(int strength) {
    builder.Unit(oob::kSpearmen, kBelowWall, UnitSetup{HexDirection::Up, strength, kTravel, kHasLadder});
    Build();
  }

  static constexpr HexCoor kBelowWall{8, 5};
};

TEST_F(LadderTest, TwentyFourMenCannotCarryALadderUpTwentyFiveCan) {
  Place(24);
  // Stops the test if the wall is not where the scene expects it, as the refusal below could then
  // have another cause.
  ASSERT_EQ(Next(kBelowWall, HexDirection::Up), movemap::kWall);
  EXPECT_FALSE(game->CanUseLadders(kBelowWall.x, kBelowWall.y, kFirst));
  EXPECT_EQ(game->ruleMessage.str(), "Unit strength is too low to use ladders");
  // The strength is changed on the placed unit, so the limit is crossed with everything else
  // unchanged: 24 is refused and 25 accepted.
  UnitAt(kBelowWall, 1).strength = 25;
  EXPECT_TRUE(game->CanUseLadders(kBelowWall.x, kBelowWall.y, kFirst)) << game->ruleMessage.str();
}

TEST_F(LadderTest, ThePreCheckStopsWhereALadderStandsAndOffersTheWallSide) {
  Place(0);
  bool stop = false;
  DirectionSet offered;
  EXPECT_EQ(game->CanDeployLadders(kBelowWall.x, kBelowWall.y, kFirst, stop, offered).str(), "");
  EXPECT_FALSE(stop);
  EXPECT_EQ(offered.Bits(), HexDirection::Up.Value());
  // A deployed ladder is recorded on the hex its carriers stand in, as the side toward the wall,
  // and not on the wall hex.
  game->ladders[kBelowWall.x][kBelowWall.y] = DirectionSet(HexDirection::Up.Value());
  EXPECT_EQ(game->CanDeployLadders(kBelowWall.x, kBelowWall.y, kFirst, stop, offered).str(),
            "Hex already contains a deployed ladder");
  EXPECT_TRUE(stop);
}

// Three answers from one pre-check. An empty selection gets the same-mode refusal, sappers already
// mining get no refusal but a stop, and idle sappers with no fort in front are turned away.
TEST_F(MoveTest, TheMiningPreCheckWantsOneModeAndTheFortInFront) {
  const HexCoor belowWall(8, 5);  // the wall is its Up neighbour
  builder.Unit(oob::kSappers, belowWall, State(0, kMining)).Unit(oob::kSappers, kSource);
  Build();
  bool stop = false;
  DirectionSet offered;
  EXPECT_EQ(game->CanStartMining(kSource.x, kSource.y, {}, stop, offered).str(),
            "To change sapper all units must be in the same mode");
  EXPECT_EQ(game->CanStartMining(belowWall.x, belowWall.y, kFirst, stop, offered).str(), "");
  EXPECT_TRUE(stop) << "units already mining are stopped";
  EXPECT_EQ(game->CanStartMining(kSource.x, kSource.y, kFirst, stop, offered).str(),
            "There are no fort walls are to conduct mining operations against");
}

// Sappers, then spearmen, west of the damaged bridge and facing it; a repair task costs 50
// fatigue at night under the night rule and gives it back when it ends.
class RepairTest : public MoveTest {
protected:
  // Units join the stack in the order they are added, so position 1 is the sappers and position 2
  // the spearmen. Toggle relies on this.
  void SetUp() override {
    builder.Unit(oob::kSappers, kApproach, UnitSetup{kTowardBridge})
        .Unit(oob::kSpearmen, kApproach, UnitSetup{kTowardBridge});
    Build();
  }
  CharString Toggle(int position = 1) {
    return game->TryToggleRepair(kApproach.x, kApproach.y, std::vector<int>{position});
  }

  static constexpr HexCoor kApproach = movemap::kBridgeApproach;
  // The facing is worked out from the two hexes, so it follows the bridge if the shared map
  // changes. It is set at construction, before SetUp uses it.
  const HexDirection kTowardBridge{kApproach.x, kApproach.y, movemap::kBridge.x, movemap::kBridge.y};
};

// Faults are piled up so that the message shows which test comes first. Sappers both disordered
// and moved are told about the disorder, and the movement is reported only once that is cleared.
TEST_F(RepairTest, RefusalsComeInOrder) {
  EXPECT_EQ(Toggle(2).str(), "Only sapper units can repair bridges");
  MapUnit& sappers = UnitAt(kApproach, 1);
  sappers.Set(kDisordered);
  sappers.movementUsed = 1;
  EXPECT_EQ(Toggle().str(), "Disrupted and routed units cannot repair bridges");
  sappers.Clear(kDisordered);
  EXPECT_EQ(Toggle().str(), "Units that have moved cannot repair in same turn");
  sappers.movementUsed = 0;
  // At 200 the bridge no longer counts as damaged. It stays so for the last case, which shows that
  // the phase is tested before the bridge.
  game->bridges[movemap::kBridge.x][movemap::kBridge.y].value = 200;
  EXPECT_EQ(Toggle().str(), "Repairing can only occur when facing hex containing damaged bridge");
  game->turnState.phase = 2;
  EXPECT_EQ(Toggle().str(), "Can only toggle repairing in Movement Phase");
}

TEST_F(RepairTest, RepairTogglesAndCostsFatigueOnlyAtNightUnderTheRule) {
  struct Case {
    int hour;
    bool rule;
    int fatigue;
  };
  // A high ceiling leaves room for the 50 points, so the charge is seen in full.
  game->GetPdtTable()->fatigue.maxFatigue = 1000;
  MapUnit& sappers = UnitAt(kApproach, 1);
  // The same sappers serve all three cases. Each pass must therefore end with the repair stopped
  // and fatigue back at 0, or the next would start from the wrong state.
  for (const Case c : {Case{12, true, 0}, Case{1, false, 0}, Case{1, true, 50}}) {
    game->turnState.date.hour = c.hour;
    game->ruleFlags = c.rule ? OptionalRules{OptionalRule::NightMovementFatigue} : OptionalRules();
    ASSERT_EQ(Toggle().str(), "");
    EXPECT_TRUE(sappers.Has(kRepairing));
    EXPECT_EQ(sappers.fatigue, c.fatigue) << c.hour << c.rule;
    ASSERT_EQ(Toggle().str(), "") << "a unit at work may always stop";
    EXPECT_FALSE(sappers.Has(kRepairing));
    EXPECT_EQ(sappers.fatigue, 0) << c.hour << c.rule;
  }
}

// Starting or stopping mining is charged once, whichever way the toggle goes.
TEST_F(MoveTest, ChangingToOrFromSapperIsChargedOnce) {
  const HexCoor belowWall(8, 5);  // the wall is its Up neighbour
  builder.Unit(oob::kSappers, belowWall);
  Build();
  MapUnit& unit = UnitAt(belowWall, 1);
  // Read before the first toggle and required to be above zero, since a cost of nothing would let
  // the checks below pass without any charge.
  const int cost = game->ModeChangeCost(unit);
  ASSERT_GT(cost, 0);
  CharString report;
  ASSERT_EQ(game->TrySapper(belowWall.x, belowWall.y, kFirst, report, HexDirection::Up).str(), "");
  EXPECT_TRUE(unit.Has(kMining));
  EXPECT_EQ(unit.movementUsed, cost);
  // Cleared so that the second toggle is measured alone; a double charge would show as twice the
  // cost.
  unit.movementUsed = 0;
  ASSERT_EQ(game->TrySapper(belowWall.x, belowWall.y, kFirst, report, HexDirection::Up).str(), "");
  EXPECT_FALSE(unit.Has(kMining));
  EXPECT_EQ(unit.movementUsed, cost);
}

// Re-seating has no phase test and no cost; only the owner may do it.
TEST_F(MoveTest, ReSeatingTakesPlacesFromTheFacingOrTheOppositeSide) {
  builder.Unit(oob::kSpearmen, kSource).Unit(oob::kMilitia, movemap::kDown);
  Build();
  // Phase 2 is the phase in which bridge repair is refused, so success here shows that re-seating
  // ignores it.
  game->turnState.phase = 2;
  EXPECT_EQ(game->TryChangePositionHome(kSource.x, kSource.y, {}).str(),
            "No units have been selected to change position");
  EXPECT_EQ(game->TryChangePositionEnd(movemap::kDown.x, movemap::kDown.y, kFirst).str(),
            "Cannot change position of units from other side");
  // End seats the unit on the side opposite its facing and Home on the facing side. For a unit
  // facing Up these are Down and Up.
  ASSERT_EQ(game->TryChangePositionEnd(kSource.x, kSource.y, kFirst).str(), "");
  EXPECT_EQ(UnitAt(kSource, 1).place, DirectionSet(HexDirection::Down.Value()));
  ASSERT_EQ(game->TryChangePositionHome(kSource.x, kSource.y, kFirst).str(), "");
  EXPECT_EQ(UnitAt(kSource, 1).place, DirectionSet(HexDirection::Up.Value()));
  EXPECT_EQ(UnitAt(kSource, 1).movementUsed, 0);
}

// The edge rows need only the hex. The others block the hex above and may put features on the side
// between the two.
struct ExitCase {
  const char* name;
  HexCoor hex;
  bool blockedNeighbour;  // the hex's Up neighbour is Blocked
  std::vector<HexsideFeature> sides;  // features on the side toward it
  bool exit;
};

void PrintTo(const ExitCase& row, std::ostream* out) { *out << row.name; }

class ExitHexTest : public MoveTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitHexTest, UnitsLeaveFromTheEdgeOrTowardABlockedHex) {
  const ExitCase& row = GetParam();
  // For a hex in the top row this lies off the map, so it may be used only when the row asks for a
  // blocked neighbour.
  const HexCoor up(row.hex.x, row.hex.y - 1);
  if (row.blockedNeighbour) builder.Terrain(up, TerrainType::Blocked);
  Build();
  for (const HexsideFeature feature : row.sides) {
    game->grid.Cell(row.hex.x, row.hex.y).SetFeature(HexDirection::Up, feature);
    // A hexside belongs to two hexes, so the feature is copied to the neighbour's matching side to
    // keep both in agreement.
    game->grid.MirrorHexside(row.hex.x, row.hex.y, HexDirection::Up);
  }
  EXPECT_EQ(game->IsExitHex(row.hex.x, row.hex.y), row.exit);
}

// A blocked neighbour makes an exit only if the side toward it can be crossed. A creek closes that
// side, and a road or rail over the creek opens it again.
INSTANTIATE_TEST_SUITE_P(
    Hexes, ExitHexTest,
    ::testing::Values(ExitCase{"Interior", {4, 4}, false, {}, false},
                      ExitCase{"TopEdge", {4, 0}, false, {}, true},
                      ExitCase{"LeftEdge", {0, 4}, false, {}, true},
                      ExitCase{"NextToBlocked", {4, 4}, true, {}, true},
                      ExitCase{"BlockedBehindACreek", {4, 4}, true, {HexsideFeature::Creek}, false},
                      ExitCase{"CreekCrossedByRoad", {4, 4}, true, {HexsideFeature::Creek, HexsideFeature::Road}, true},
                      ExitCase{"CreekCrossedByRail", {4, 4}, true, {HexsideFeature::Creek, HexsideFeature::Rail}, true}),
    CaseLabelName());

// The second stack stands in the leftmost column, which is an exit. Removing its only unit must
// leave the stack empty.
TEST_F(MoveTest, UnitsLeaveTheMapOnlyFromAnExitHex) {
  builder.Unit(oob::kSpearmen, kSource).Unit(oob::kSpearmen, {0, 4});
  Build();
  EXPECT_EQ(game->TryRemoveUnits(kSource.x, kSource.y, kFirst).str(), "Units are not on a valid exit hex");
  EXPECT_EQ(game->TryRemoveUnits(0, 4, kFirst).str(), "");
  EXPECT_TRUE(game->unitStacks[0][4].IsEmpty());
}

// Re-stacking costs a third of the allowance, which must be left.
TEST_F(MoveTest, ReStackingCostsAThirdOfTheAllowance) {
  builder.Unit(oob::kSpearmen, kSource).Unit(oob::kArchers, kSource);
  Build();
  MapUnit& archers = UnitAt(kSource, 2);
  const int allowance = game->GetPdtTable()->MovementAllowance(archers, false);
  ASSERT_EQ(allowance, 8);
  // A third of 8 is 2 in whole points. With 7 used only 1 is left and the order is refused; with 6
  // used exactly 2 are left, and paying them brings the total to 8.
  archers.movementUsed = 7;
  EXPECT_EQ(game->TryUnitsToTop(kSource.x, kSource.y, std::vector<int>{2}).str(),
            "Cannot change stacking order - not enough movement left");
  EXPECT_EQ(game->CanChangeStackingOrder(kSource.x, kSource.y, std::vector<int>{2}).str(),
            "Cannot change stacking order - not enough movement left");
  archers.movementUsed = 6;
  EXPECT_EQ(game->CanChangeStackingOrder(kSource.x, kSource.y, std::vector<int>{2}).str(), "");
  EXPECT_EQ(archers.movementUsed, 6) << "the check alone charges nothing";
  ASSERT_EQ(game->TryUnitsToTop(kSource.x, kSource.y, std::vector<int>{2}).str(), "");
  EXPECT_EQ(StackPaths(*game, kSource), (std::vector<std::string>{oob::kArchers, oob::kSpearmen}));
  EXPECT_EQ(UnitAt(kSource, 1).movementUsed, 8);
  // The archers now head the stack, so position 1 is already at the top and the order is refused.
  EXPECT_EQ(game->TryUnitsToTop(kSource.x, kSource.y, kFirst).str(), "Unit is already at the requested position");
}

// The arriving spearmen displace the militia on their hex, which is eliminated and counted as 600
// infantry lost. The militia next door survives but is routed.
TEST_F(MoveTest, EnemiesOnAnArrivalHexAreCountedAsLosses) {
  builder.Unit(oob::kMilitia, kSource).Unit(oob::kMilitia, movemap::kUp);
  Build();
  UnitGroup group;
  group.hex = kSource;
  group.value = 3;
  group.units.Append(MapUnit(game->orderOfBattle->FindByPath(oob::kSpearmen)));
  LinkedList<HexCoor> changed;
  const int militiaSide = 1;
  // The loss is compared with the count before placing, so any losses already recorded do not
  // matter.
  const int lostBefore = game->lossCounts.At(LossKind::Infantry, militiaSide);
  ASSERT_EQ(game->TryPlaceUnit(group, changed).str(), "");
  EXPECT_EQ(game->lossCounts.At(LossKind::Infantry, militiaSide), lostBefore + 600);
  EXPECT_EQ(game->eliminatedUnits.Count(), 1);
  EXPECT_EQ(StackPaths(*game, kSource), std::vector<std::string>{oob::kSpearmen});
  EXPECT_TRUE(UnitAt(movemap::kUp, 1).Has(kRouted));
  // The list names the hex whose units were routed, not the arrival hex itself.
  ASSERT_EQ(changed.Count(), 1);
  EXPECT_EQ(changed.Head()->value, movemap::kUp);
}

// Arrivals on a road march in column of march when no enemy-held hex is within 19 hexes.
TEST(ArrivalMarchTest, ArrivalsMarchOnInColumnOfMarchFarFromTheEnemy) {
  const HexCoor arrival(1, 1);
  // Arrival and enemy share row 1, so the distance is the column less 1. Column 21 is 20 hexes
  // away and allows the march; column 20 is 19 away and prevents it.
  for (const int enemyColumn : {21, 20}) {
    GameBuilder builder;
    builder.Map(30, 4)
        .Parameters([](PdtTable& table) { table.marchModifiers.infantryThreshold.fill(300); })
        .Unit(oob::kMilitia, {enemyColumn, 1});
    std::unique_ptr<SeeingGame> game = builder.Build<SeeingGame>();
    ASSERT_EQ(HexDistance(arrival.x, arrival.y, enemyColumn, 1), enemyColumn - 1);
    // The road must be in place before the group arrives, because the column is decided while the
    // unit is being placed.
    game->grid.Cell(arrival.x, arrival.y).SetFeature(HexDirection::Up, HexsideFeature::Road);
    UnitGroup group;
    group.hex = arrival;
    group.units.Append(MapUnit(game->orderOfBattle->FindByPath(oob::kSpearmen)));
    LinkedList<HexCoor> changed;
    ASSERT_EQ(game->TryPlaceUnit(group, changed).str(), "");
    const MapUnit& placed = game->unitStacks[arrival.x][arrival.y].Head()->value;
    EXPECT_EQ(placed.Has(kColumnOfMarch), enemyColumn == 21) << "enemy " << enemyColumn - 1 << " hexes away";
  }
}

}  // namespace
