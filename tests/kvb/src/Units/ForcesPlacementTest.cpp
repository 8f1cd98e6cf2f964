/*
 * Checks how units enter and leave the map: the formation and level they take when placed, removal
 * by position, withdrawal by item, and the strength tallies and turn phase that follow from the
 * state. A test describes units to the builder, calls Build, changes the game through one method
 * and then reads the stack, the lists or the tallies. Stack positions count from 1 throughout.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "kvb/src/Units/Forces.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/state/TurnState.h"
#include "kvb/src/Units/oob/UnitGroup.h"
#include "kvb/src/Units/state/WithdrawnUnit.h"
#include "tests/support/GameBuilder.h"

namespace {

using ::testing::ElementsAre;

constexpr HexCoor kHex(3, 3);

// Units and an order of battle must be given to the builder before Build; until then the game is
// null and ItemOf and Placed cannot be used.
class ForcesPlacementTest : public ::testing::Test {
protected:
  void Build() { game = builder.Build(); }
  Item* ItemOf(const std::string& path) { return game->orderOfBattle->FindByPath(path); }
  const MapUnit& Placed(int position) { return game->unitStacks[kHex.x][kHex.y].At(position)->value; }

  GameBuilder builder;
  std::unique_ptr<Control> game;
};

TEST_F(ForcesPlacementTest, PlacedUnitsTakeTheFormationTheyMustStandIn) {
  // The paths 1.1 to 1.4 name the four unit lines in order. Apart from the name, the two infantry
  // lines differ in their last number alone, and that decides whether the unit may form line.
  builder.OrderOfBattle(
      "3\n"
      "Ferrowen B First Company\n"
      "\tBegin\n"
      "\tU 200 2 S 1 0 3 0 2 8 1 0 Holt Skirmishers\n"
      "\tU 300 2 L 7 0 31 0 3 14 2 0 Border Horse\n"
      "\tU 540 3 I 9 0 1 0 3 6 2 2 Tarrow Pikes\n"
      "\tU 540 3 I 9 0 1 0 3 6 2 0 Tarrow Spearmen\n"
      "\tEnd\n");
  Build();
  // The state is emptied, so a formation flag found after placing was set by PlaceUnit and not by
  // the unit's constructor.
  const auto bare = [&](const char* path, std::uint32_t state2 = 0) {
    MapUnit unit(ItemOf(path));
    unit.state = 0;
    unit.state2 = state2;
    return unit;
  };
  game->PlaceUnit(bare("1.1", kColumnOfMarch), kHex.x, kHex.y);
  // The same cavalry item is placed twice, first in column of march and then without it, because
  // the column keeps the travel flag from being set.
  game->PlaceUnit(bare("1.2", kColumnOfMarch), kHex.x, kHex.y);
  game->PlaceUnit(bare("1.2"), kHex.x, kHex.y);
  game->PlaceUnit(bare("1.3"), kHex.x, kHex.y);
  game->PlaceUnit(bare("1.4"), kHex.x, kHex.y);
  ASSERT_EQ(game->unitStacks[kHex.x][kHex.y].Count(), 5);
  EXPECT_TRUE(Placed(1).Has(kSkirmish) && Placed(1).Has(kTravel)) << "a skirmisher, whatever its formation";
  EXPECT_FALSE(Placed(2).Has(kTravel)) << "cavalry in column of march";
  EXPECT_TRUE(Placed(3).Has(kTravel)) << "cavalry";
  EXPECT_TRUE(Placed(4).Has(kTravel)) << "infantry that may not form line";
  EXPECT_FALSE(Placed(5).Has(kTravel));
  EXPECT_NE(Placed(4).place, Placed(5).place) << "each unit gets a free place in the hex";
}

TEST_F(ForcesPlacementTest, APlacedUnitGoesOnTheWallOfAStandingFort) {
  Build();
  game->wallsA[kHex.x][kHex.y] = FortStructure{DirectionSet(HexDirection::Up.Value()), DirectionSet(), 300};
  game->PlaceUnit(MapUnit(ItemOf(oob::kSpearmen)), kHex.x, kHex.y);
  EXPECT_TRUE(Placed(1).Has(kOnWall));
}

TEST_F(ForcesPlacementTest, RemovedPositionsNameTheStackAsItStoodBefore) {
  builder.Unit(oob::kSpearmen, kHex).Unit(oob::kArchers, kHex).Unit(oob::kBorderHorse, kHex).Unit(oob::kWagons, kHex);
  Build();
  // If positions were counted anew after each removal, taking out 1 would make the wagons the
  // third unit, and they would go instead of the horse.
  const std::vector<int> positions = {1, 3};
  game->RemoveSelection(kHex.x, kHex.y, positions.data(), 2);
  EXPECT_THAT(StackPaths(*game, kHex), ElementsAre(oob::kArchers, oob::kWagons));
}

TEST_F(ForcesPlacementTest, TheSideOfASelectionLargerThanTheListBoxHoldsIsStillFound) {
  // The 200 units get a strength of 1 each; what matters is their number.
  for (int i = 0; i < 200; ++i) builder.Unit(oob::kSpearmen, kHex, {.strength = 1});
  Build();
  std::vector<int> positions(200);
  std::iota(positions.begin(), positions.end(), 1);
  EXPECT_EQ(game->SelectionSide(kHex.x, kHex.y, positions.data(), 200), 0);
  // One position without a unit makes the whole selection sideless, although the other 199 are
  // valid. An empty selection also gives -1.
  positions.back() = 201;  // names no unit
  EXPECT_EQ(game->SelectionSide(kHex.x, kHex.y, positions.data(), 200), -1);
  EXPECT_EQ(game->SelectionSide(kHex.x, kHex.y, positions.data(), 0), -1);
}

TEST_F(ForcesPlacementTest, WithdrawingTakesTheItemsUnitsOffAndRecordsOnlyTheItemsOwn) {
  const HexCoor other(6, 2);
  builder.Unit(oob::kSpearmen, kHex).Unit(oob::kArchers, kHex).Unit(oob::kMilitia, kHex);
  builder.Unit(oob::kSpearmen, other, {.state = kIsolated});
  Build();
  LinkedList<HexCoor> changed;
  LinkedList<WithdrawnUnit> withdrawn;
  // Takes the spearmen from the shared hex. The isolated ones elsewhere belong to the same item
  // and must be passed over.
  EXPECT_TRUE(game->WithdrawItem(ItemOf(oob::kSpearmen), changed, withdrawn));
  EXPECT_THAT(StackPaths(*game, kHex), ElementsAre(oob::kArchers, oob::kMilitia));
  EXPECT_THAT(StackPaths(*game, other), ElementsAre(oob::kSpearmen)) << "an isolated unit stays";
  ASSERT_EQ(withdrawn.Count(), 1);
  EXPECT_EQ(withdrawn.Head()->value.value, 3);
  EXPECT_EQ(withdrawn.Head()->value.hex, kHex);

  withdrawn.Clear();
  changed.Clear();
  // The company includes the archers, who leave without a record; the militia belongs to another
  // organisation and stays. The changed list names the one hex that lost a unit, not the hex of
  // the isolated spearmen.
  EXPECT_TRUE(game->WithdrawItem(ItemOf(oob::kFirstCompany), changed, withdrawn));
  EXPECT_THAT(StackPaths(*game, kHex), ElementsAre(oob::kMilitia));
  EXPECT_EQ(withdrawn.Count(), 0) << "units below the item leave without a record";
  ASSERT_EQ(changed.Count(), 1);
  EXPECT_EQ(changed.Head()->value, kHex);
  // Nothing that may leave is left, so the repeated call returns false.
  EXPECT_FALSE(game->WithdrawItem(ItemOf(oob::kFirstCompany), changed, withdrawn));
}

TEST_F(ForcesPlacementTest, TalliesSumTheCombatUnitsOfEachOrganisation) {
  builder.Unit(oob::kSpearmen, kHex, {.state = kDisordered}).Unit(oob::kArchers, kHex).Unit(oob::kVane, kHex);
  builder.Unit(oob::kMilitia, HexCoor(6, 6), {.strength = 100, .state = kRouted});
  Build();
  game->RebuildStrengthTallies();
  ASSERT_EQ(game->tallies.Count(), 2);
  const OrganizationTally& first = game->tallies.At(1)->value;
  EXPECT_EQ(first.organization, ItemOf(oob::kFirstCompany));
  // 540 spearmen and 200 archers give 740; only the disordered spearmen count as disrupted. Routed
  // troops, like the militia below, count as disrupted too.
  EXPECT_EQ(first.totalStrength, 540 + 200) << "leaders are not counted";
  EXPECT_EQ(first.disruptedStrength, 540);
  EXPECT_EQ(game->tallies.At(2)->value.totalStrength, 100);
  EXPECT_EQ(game->tallies.At(2)->value.disruptedStrength, 100);
}

TEST_F(ForcesPlacementTest, RuleFlagsWithoutPhasesPutTheTurnInTheMovementPhase) {
  Build();
  game->turnState.phase = 2;
  game->SetRuleFlags({OptionalRule::ManualDefensiveFire});
  EXPECT_EQ(game->turnState.phase, 2);
  // The first call keeps phase 2 because manual defensive fire needs phases. Without that rule the
  // phase must drop to 0, or the turn would stand in a phase that the rules no longer have.
  game->SetRuleFlags({});
  EXPECT_EQ(game->turnState.phase, 0);
  EXPECT_EQ(game->ruleFlags, OptionalRules());
}

}  // namespace
