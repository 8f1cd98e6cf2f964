/*
 * Checks who takes over when leaders are lost, and how eliminating units books losses and records
 * withdrawn leaders. A test puts units on the builder, calls Build, withdraws leaders, runs the
 * replacement and then compares the report text with the stacks and the withdrawn records. Units
 * have to be on the builder before Build, because the game is made from it there. A withdrawn
 * record's flag links the steps: it is false while the post is open and true once somebody has
 * filled it.
 */
#include "kvb/src/rules/Replace.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/state/WithdrawnUnit.h"
#include "tests/support/GameBuilder.h"

namespace {

// A division of two brigades for Ferrowen, a company for the League. The second
// brigade's commander leads the stronger escort.
constexpr const char* kDivisionOrderOfBattle =
    "3\n"
    "Ferrowen D Tarrow Division\n"
    "\tBegin\n"
    "\tL 20 3 12 8 Lord Tarrow\n"
    "\tB First Brigade\n"
    "\t\tBegin\n"
    "\t\tL 30 3 12 8 Sir Aldric Vane\n"
    "\t\tL 20 2 12 8 Major Holt\n"
    "\t\tU 540 3 I 9 0 1 0 3 6 2 1 Tarrow Spearmen\n"
    "\t\tEnd\n"
    "\tB Second Brigade\n"
    "\t\tBegin\n"
    "\t\tL 40 3 12 8 Sir Bren Ashe\n"
    "\t\tU 200 2 V 1 0 3 0 2 8 1 0 Holt Archers\n"
    "\t\tEnd\n"
    "\tEnd\n"
    "Marcher_League B Fenwick Company\n"
    "\tBegin\n"
    "\tL 20 2 13 8 Captain Hale Morrow\n"
    "\tU 600 2 T 9 0 9 0 3 6 2 0 Fenwick Militia\n"
    "\tEnd\n";

// Each number in a path is a one-based position among its parent's entries, and leaders count as
// entries: 1.2.3 is the division's second entry, First Brigade, and in it the third, after Vane
// and Holt. Adding or moving a line in the order of battle shifts these paths.
constexpr const char* kDivision = "1";
constexpr const char* kTarrow = "1.1";
constexpr const char* kFirstBrigade = "1.2";
constexpr const char* kVane = "1.2.1";
constexpr const char* kHolt = "1.2.2";
constexpr const char* kSpearmen = "1.2.3";
constexpr const char* kSecondBrigade = "1.3";
constexpr const char* kAshe = "1.3.1";
constexpr const char* kArchers = "1.3.2";
constexpr const char* kMorrow = "2.1";
constexpr const char* kMilitia = "2.2";

class ReplaceTest : public ::testing::Test {
protected:
  ReplaceTest() { builder.OrderOfBattle(kDivisionOrderOfBattle); }

  std::unique_ptr<Control> Build() {
    auto game = builder.Build();
    game->turnState.side = 0;
    return game;
  }

  Item* ItemAt(const Control& game, const char* path) { return game.orderOfBattle->FindByPath(path); }

  // The leader of the path, lost at the hex.
  void Lose(Control& game, const char* path, HexCoor hex) {
    // The unit is made afresh from the item, so a leader can be lost without ever having been
    // placed on the map.
    game.WithdrawUnit(MapUnit(ItemAt(game, path)), hex.x, hex.y, 1);
  }

  // The hex must hold at least one unit, since the head node is dereferenced unchecked.
  MapUnit& Top(Control& game, HexCoor hex) { return game.unitStacks[hex.x][hex.y].Head()->value; }

  // With the default of -1 and side 0 phasing, the League's open post is left alone; it takes an
  // explicit 1 to fill it. Hexes pile up in the shared changed list over repeated calls.
  CharString ReplaceSide(Control& game, int side = -1) {
    CharString report;
    game.ReplaceLeaders(report, changed, side);
    return report;
  }

  GameBuilder builder;
  LinkedList<HexCoor> changed;
};

TEST_F(ReplaceTest, ABrigadeLeaderTakesOverHisBrigade) {
  builder.Unit(kHolt, {3, 3}).Unit(kSpearmen, {3, 3});
  const auto game = Build();
  Lose(*game, kVane, {2, 2});
  EXPECT_EQ(ReplaceSide(*game).str(),
            "***** Leaders that have been replaced *****\n"
            "Sir Aldric Vane with Major Holt at (3, 3)\n");
  const MapUnit& holt = Top(*game, {3, 3});
  // For Holt, the second leader listed, this flag goes with commanding his own brigade. Vane,
  // listed first, commands the same brigade without it.
  EXPECT_TRUE(holt.Has(kCommandsAbove));
  EXPECT_TRUE(holt.IsCommander());
  EXPECT_EQ(holt.Organization(), ItemAt(*game, kFirstBrigade)) << "he commands the brigade, not the division";
  EXPECT_TRUE(game->withdrawnUnits.Head()->value.flag);
  EXPECT_EQ(ReplaceSide(*game).str(), "") << "a post is filled once";
  EXPECT_EQ(game->unitStacks[3][3].Count(), 2) << "nobody new";
}

TEST_F(ReplaceTest, WithoutALeaderAReplacementJoinsTheNearestUnitOfTheBrigade) {
  // The same item stands on the map three times. Vane is lost at (2, 2), so (3, 3) is nearer than
  // (8, 8), and the two units there differ only in facing, to show which one the newcomer copies.
  builder.Unit(kSpearmen, {8, 8})
      .Unit(kSpearmen, {3, 3}, {.facing = HexDirection::UpLeft})
      .Unit(kSpearmen, {3, 3}, {.facing = HexDirection::Down});
  const auto game = Build();
  Lose(*game, kVane, {2, 2});
  EXPECT_EQ(ReplaceSide(*game).str(),
            "***** Leaders that have been replaced *****\n"
            "Sir Aldric Vane with Reserve Leader at (3, 3)\n");
  const MapUnit& reserve = Top(*game, {3, 3});
  // The newcomer reuses the lost leader's item; the flag checked next tells him from Vane himself.
  EXPECT_EQ(reserve.item, ItemAt(*game, kVane));
  EXPECT_TRUE(reserve.Has(kReplacementLeader));
  EXPECT_TRUE(reserve.Has(kTravel));
  EXPECT_EQ(reserve.FacingDirection(), HexDirection::Down) << "faces as the hex's last unit";
  EXPECT_EQ(reserve.Organization(), ItemAt(*game, kFirstBrigade));
}

TEST_F(ReplaceTest, ADivisionTakesItsStrongestBrigadeCommanderWhoseBrigadeIsFilledInTurn) {
  // Strength outranks distance: Ashe has 40 against Vane's 30 and is chosen, although Vane at (1,
  // 1) is closer to the loss at (2, 2) than Ashe at (6, 6).
  builder.Unit(kVane, {1, 1}).Unit(kSpearmen, {1, 1}).Unit(kAshe, {6, 6}, {.state = kDetached}).Unit(kArchers, {6, 7});
  const auto game = Build();
  Lose(*game, kTarrow, {2, 2});
  EXPECT_EQ(ReplaceSide(*game).str(),
            "***** Leaders that have been replaced *****\n"
            "Lord Tarrow with Sir Bren Ashe at (6, 6)\n"
            "Sir Bren Ashe with Reserve Leader at (6, 6)\n")
      << "Ashe himself is the brigade's nearest member to his own hex";
  const MapUnit& reserve = Top(*game, {6, 6});
  // The reserve leader joined at the head of the stack, so Ashe is now second.
  const MapUnit& ashe = game->unitStacks[6][6].Head()->next->value;
  EXPECT_EQ(ashe.Organization(), ItemAt(*game, kDivision));
  EXPECT_FALSE(ashe.Has(kDetached));
  EXPECT_EQ(reserve.Organization(), ItemAt(*game, kSecondBrigade));
  EXPECT_FALSE(Top(*game, {1, 1}).Has(kCommandsAbove));
  std::vector<HexCoor> hexes;
  for (const auto* node = changed.Head(); node; node = node->next) hexes.push_back(node->value);
  // One entry is added per replacement, and a hex that sees two is listed twice.
  EXPECT_EQ(hexes, (std::vector<HexCoor>{{6, 6}, {6, 6}}));
}

TEST_F(ReplaceTest, BetweenEqualBrigadeCommandersTheNearerIsPromoted) {
  std::string equal = kDivisionOrderOfBattle;
  // Ashe drops to 30 and ties with Vane, leaving distance from (2, 2) to decide.
  equal.replace(equal.find("L 40"), 4, "L 30");
  builder.OrderOfBattle(equal).Unit(kVane, {1, 1}).Unit(kSpearmen, {1, 1}).Unit(kAshe, {6, 6});
  const auto game = Build();
  Lose(*game, kTarrow, {2, 2});
  EXPECT_EQ(ReplaceSide(*game).str(),
            "***** Leaders that have been replaced *****\n"
            "Lord Tarrow with Sir Aldric Vane at (1, 1)\n"
            "Sir Aldric Vane with Reserve Leader at (1, 1)\n");
}

TEST_F(ReplaceTest, PostsStayOpenWithoutUnitsOrOnlyInGates) {
  builder.Unit(kSpearmen, {4, 4}).Unit(kMilitia, {7, 7});
  const auto game = Build();
  game->gates[4][4].sides = DirectionSet(HexDirection::Up.Value());
  game->gates[4][4].value = 100;
  Lose(*game, kVane, {2, 2});
  Lose(*game, kAshe, {5, 5});
  Lose(*game, kMorrow, {7, 6});
  EXPECT_EQ(ReplaceSide(*game).str(), "") << "units only in a gate; a brigade with no units; the other side";
  // Posts that could not be filled keep their flag false, so a later call can still fill them, as
  // the League's does below.
  for (const auto* node = game->withdrawnUnits.Head(); node; node = node->next) EXPECT_FALSE(node->value.flag);
  EXPECT_EQ(ReplaceSide(*game, 1).str(),
            "***** Leaders that have been replaced *****\n"
            "Captain Hale Morrow with Reserve Leader at (7, 7)\n")
      << "a company is replaced from its own units";
}

// A scheduled withdrawal takes away the brigade's second leader: the brigade's own
// commander stays with it instead of being lifted to the division above.
TEST_F(ReplaceTest, APromotionLandsOnTheLostLeadersOrganisation) {
  builder.Unit(kVane, {3, 3}).Unit(kSpearmen, {3, 3}).Unit(kSpearmen, {5, 5});
  const auto game = Build();
  // This call works on a list handed in by the caller, not on the game's own withdrawnUnits.
  LinkedList<WithdrawnUnit> withdrawn;
  withdrawn.Append(WithdrawnUnit(MapUnit(ItemAt(*game, kHolt)), HexCoor(4, 4), 0, false));
  withdrawn.Append(WithdrawnUnit(Top(*game, {5, 5}), HexCoor(5, 5), 0, false));
  CharString report;
  game->ReplaceWithdrawnLeaders(report, changed, withdrawn);
  EXPECT_EQ(report.str(),
            "***** Leaders that have been replaced *****\n"
            "Major Holt with Sir Aldric Vane at (3, 3)\n");
  const MapUnit& vane = Top(*game, {3, 3});
  EXPECT_FALSE(vane.Has(kCommandsAbove));
  EXPECT_EQ(vane.Organization(), ItemAt(*game, kFirstBrigade));
  EXPECT_FALSE(withdrawn.Head()->next->value.flag) << "a withdrawn combat unit leaves no post";
  // The spearmen are still here alone: the call neither removed them nor added a leader beside
  // them.
  EXPECT_EQ(game->unitStacks[5][5].Count(), 1);
}

TEST_F(ReplaceTest, EliminationsBookLossesAndWithdrawLeaders) {
  builder.Unit(kVane, {2, 2}).Unit(kSpearmen, {2, 2}).Unit(kArchers, {2, 2}).Unit(kHolt, {2, 2});
  const auto game = Build();
  // Positions count from 1 in the order the units were placed, so 2 and 4 pick the spearmen and
  // Holt. Only the spearmen enter eliminatedUnits.
  const int positions[] = {2, 4};
  game->EliminateUnits(2, 2, positions, 2);
  EXPECT_EQ(StackPaths(*game, {2, 2}), (std::vector<std::string>{kVane, kArchers}));
  EXPECT_EQ(game->eliminatedUnits.Count(), 1);
  EXPECT_EQ(game->lossCounts.At(LossKind::Infantry, 0), 540) << "the spearmen's whole strength";
  EXPECT_TRUE(game->withdrawnUnits.IsEmpty()) << "a selected leader just leaves";

  // Clearing the whole hex treats a leader differently from selecting him: Vane gets a withdrawn
  // record, where Holt got none.
  game->EliminateHex(2, 2);
  EXPECT_TRUE(game->unitStacks[2][2].IsEmpty());
  EXPECT_EQ(game->eliminatedUnits.Count(), 2);
  // The archers were eliminated after the spearmen yet stand at index 0, so the latest loss comes
  // first.
  EXPECT_EQ(game->eliminatedUnits.At(0)->value.item, ItemAt(*game, kArchers));
  int lost = 0;
  // Summing side 0 over all kinds gives 740 whichever kind the archers are booked under.
  for (const auto& kind : game->lossCounts.bySide) lost += kind[0];
  EXPECT_EQ(lost, 540 + 200) << "and the archers' whole strength";
  ASSERT_EQ(game->withdrawnUnits.Count(), 1);
  const WithdrawnUnit& record = game->withdrawnUnits.Head()->value;
  EXPECT_EQ(record.unit.item, ItemAt(*game, kVane));
  EXPECT_EQ(record.hex, HexCoor(2, 2));
  EXPECT_EQ(record.value, 0);
  EXPECT_FALSE(record.flag);
}

}  // namespace
