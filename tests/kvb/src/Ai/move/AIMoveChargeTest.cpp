#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kvb/src/Ai/records/AiOrder.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/state/UnitState.h"
#include "kvb/src/Units/tables/EngineVariant.h"
#include "kvb/src/Units/tables/TitleTable.h"
#include "tests/kvb/src/Ai/move/ChargeGame.h"
#include "tests/support/GameBuilder.h"

namespace charge {

// Four hexes ahead, under no order, with no charge near the target, a charge needs more than
// (1.7 + 4 x 0.25) = 2.7 times the enemy, 729 against the militia; in the siege variant, this
// title's, (1.4 + 4 x 0.25) = 2.4 times, 648. The horseman's strength counts three times in a
// charge: 244 (732) and 217 (651) go in, 243 (exactly 729) and 216 (exactly 648) do not.
TEST_F(ChargeTest, AChargeGoesInJustAboveTheOddsItNeedsAndNotAtThem) {
  const struct {
    int variant;
    int ownTotal;
    bool taken;
  } cases[] = {{kFirstEngineVariant, 244, true},
               {kFirstEngineVariant, 243, false},
               {kSiegeEngineVariant, 217, true},
               {kSiegeEngineVariant, 216, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "variant " << c.variant << ", strength " << c.ownTotal);
    GameBuilder each;  // puts the title's variant back when it goes
    engineVariant = c.variant;
    Arrange(each);
    each.Unit(oob::kBorderHorse, kCharger, kMounted)
        .Unit(oob::kVane, kCharger)
        .Unit(oob::kMilitia, kFourAhead, kMilitiaFacingCharger);
    std::unique_ptr<ChargeProbe> g = Built(each);
    ASSERT_EQ(g->DefendingStrength(kFourAhead.x, kFourAhead.y), kMilitiaDefence);
    LinkedList<HexCoor> path;
    const HexCoor target = Target(*g, kFourAhead, c.ownTotal, kAiNoOrder, path);
    if (!c.taken) {
      EXPECT_EQ(target, kNoHex);
      EXPECT_TRUE(path.IsEmpty());
      EXPECT_EQ(StackPaths(*g, kCharger), (std::vector<std::string>{oob::kBorderHorse, oob::kVane}));
      EXPECT_FALSE(UnitAt(*g, kCharger).Has(kCharging));
      EXPECT_EQ(Text(*g), "");
      continue;
    }
    ASSERT_EQ(target, kFourAhead);
    EXPECT_EQ(Hexes(path), (std::vector<HexCoor>{kCharger, {4, 7}, kTwoAhead, {4, 5}, kFourAhead}));
    Selection chargers{1};
    ASSERT_TRUE(g->CarryOutCharge(kCharger.x, kCharger.y, chargers, target, path));
    const HexCoor contact(4, 5);
    EXPECT_EQ(StackPaths(*g, contact), (std::vector<std::string>{oob::kBorderHorse, oob::kVane}))
        << "the company's leader rides with the charge";
    EXPECT_TRUE(UnitAt(*g, contact).Has(kCharging));
    EXPECT_EQ(Text(*g), "Moving units at (4, 8)\n    Border Horse,\n    Sir Aldric Vane,\n to hex at (4, 5) ");
    EXPECT_EQ(Hexes(path), (std::vector<HexCoor>{kCharger, {4, 7}, kTwoAhead, contact})) << "the hexes passed";
    EXPECT_EQ(g->AiTargetHex(kFourAhead.x, kFourAhead.y), contact) << "the target is marked charged";
  }
}

struct OddsCase {
  const char* what;
  std::function<void(GameBuilder&)> arrange;
  std::function<void(ChargeProbe&)> prepare;
  HexCoor enemy;
  int orderType;
  int taken;    // the least strength that charges
  int refused;  // the most that does not; 0: none
  int variant = kSiegeEngineVariant;
};

// Each row moves the odds from the 2.4 of this title above; the horseman charges with the
// first strength and not with the second. The militia stand facing the horseman unless a
// row says otherwise.
TEST_F(ChargeTest, TheOddsAChargeNeedsFollowTheOrderTheTargetAndTheCharger) {
  const auto ahead = [](GameBuilder& b) { b.Unit(oob::kMilitia, kFourAhead, kMilitiaFacingCharger); };
  const auto twoAhead = [](GameBuilder& b) { b.Unit(oob::kMilitia, kTwoAhead, kMilitiaFacingCharger); };
  const auto nothing = [](ChargeProbe&) {};
  const auto markNear = [](ChargeProbe& g) { g.targetHexGrid[4][3] = HexCoor(4, 2); };
  const OddsCase cases[] = {
      {"no order, 4 hexes: 2.4 x 270", ahead, nothing, kFourAhead, kAiNoOrder, 217, 216},
      {"attack order, 4 hexes: 1.1 + 4 x 0.15 = 1.7", ahead, nothing, kFourAhead, kAiAttack, 154, 153},
      {"militia facing away count half: 2.4 x 135",
       [](GameBuilder& b) { b.Unit(oob::kMilitia, kFourAhead, {.facing = HexDirection::Up, .strength = kMilitiaMen}); },
       nothing, kFourAhead, kAiNoOrder, 109, 108},
      {"an earlier charge near the target: no distance step, 1.4", ahead, markNear, kFourAhead, kAiNoOrder, 127, 126},
      {"an isolated horseman: 2.4 - 0.3", ahead, [](ChargeProbe& g) { UnitAt(g, kCharger).Set(kIsolated); }, kFourAhead,
       kAiNoOrder, 190, 189},
      {"an engaged unit beside the horseman: 2.4 - 0.3",
       [&](GameBuilder& b) {
         ahead(b);
         b.Unit(oob::kSpearmen, kCharger, {.state = kLossMark});
       },
       nothing, kFourAhead, kAiNoOrder, 190, 189},
      {"stakes against the horseman: its strength counts once", ahead,
       [](ChargeProbe& g) { g.archerStakes[4][4].Add(HexDirection::Down); }, kFourAhead, kAiNoOrder, 649, 648},
      {"2 hexes, supported: 1.4 + 2 x 0.25",
       [&](GameBuilder& b) {
         twoAhead(b);
         b.Unit(oob::kCrossbows, HexCoor(3, 6));
       },
       nothing, kTwoAhead, kAiNoOrder, 172, 171},
      // 1.7 - 0.1 in doubles falls just short of 1.6, which would let 3 x 144 = 432 through.
      {"first variant, 2 hexes, unsupported, a charge near: 1.7 - 0.1 = 1.6 exactly", twoAhead, markNear, kTwoAhead,
       kAiNoOrder, 145, 144, kFirstEngineVariant},
      {"attack order, 2 hexes of skirmishers alone: any strength",
       [](GameBuilder& b) { b.Unit(oob::kMilitia, kTwoAhead, {.strength = kMilitiaMen, .state = kSkirmish}); }, nothing,
       kTwoAhead, kAiAttack, 1, 0},
  };
  for (const OddsCase& c : cases) {
    SCOPED_TRACE(c.what);
    GameBuilder each;
    engineVariant = c.variant;
    Arrange(each);
    each.Unit(oob::kBorderHorse, kCharger, kMounted);
    c.arrange(each);
    std::unique_ptr<ChargeProbe> g = Built(each);
    c.prepare(*g);
    LinkedList<HexCoor> path;
    EXPECT_EQ(Target(*g, c.enemy, c.taken, c.orderType, path), c.enemy);
    if (c.refused != 0) {
      EXPECT_EQ(Target(*g, c.enemy, c.refused, c.orderType, path), kNoHex);
    }
  }
}

struct ChoiceCase {
  const char* what;
  std::function<void(GameBuilder&)> arrange;
  std::function<void(ChargeProbe&)> prepare;
  HexCoor chosen;
};

// Strong enough for any target, the horseman takes the spotted enemy hex in its front at 2
// to 4 hexes with the shortest charge path; of equal paths, the one met first by column.
TEST_F(ChargeTest, TheTargetIsTheNearestEnemyInFrontThatIsFitToCharge) {
  const HexCoor nearRight(6, 6);  // 3 hexes, as (4, 5)
  const auto militiaAt = [](HexCoor hex, UnitSetup setup = kMilitiaFacingCharger) {
    return [hex, setup](GameBuilder& b) { b.Unit(oob::kMilitia, hex, setup); };
  };
  const auto nothing = [](ChargeProbe&) {};
  const ChoiceCase cases[] = {
      {"of 2 and 4 hexes, the nearer",
       [](GameBuilder& b) { b.Unit(oob::kMilitia, kFourAhead).Unit(oob::kCrossbows, kTwoAhead); }, nothing, kTwoAhead},
      {"of two at 3 hexes, the smaller column",
       [&](GameBuilder& b) { b.Unit(oob::kCrossbows, nearRight).Unit(oob::kMilitia, HexCoor(4, 5)); }, nothing,
       HexCoor(4, 5)},
      {"beside the horseman: never", militiaAt(HexCoor(4, 7)), nothing, kNoHex},
      {"left of its front", militiaAt(HexCoor(3, 6)), nothing, kNoHex},
      {"beyond the charge range", militiaAt(HexCoor(4, 3)), nothing, kNoHex},
      {"already charged", militiaAt(kFourAhead), [](ChargeProbe& g) { g.targetHexGrid[4][4] = HexCoor(4, 5); }, kNoHex},
      {"not spotted", militiaAt(kFourAhead), [](ChargeProbe& g) { g.spotted[0][4][4] = 2; }, kNoHex},
      {"in block", militiaAt(kFourAhead, {.facing = HexDirection::Down, .state = kBlock}), nothing, kNoHex},
      {"of the horseman's own side", [](GameBuilder& b) { b.Unit(oob::kSpearmen, kFourAhead); }, nothing, kNoHex},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.what);
    GameBuilder each;
    Arrange(each);
    each.Unit(oob::kBorderHorse, kCharger, kMounted);
    c.arrange(each);
    std::unique_ptr<ChargeProbe> g = Built(each);
    for (int x = 0; x < g->grid.Width(); ++x) {
      for (int y = 0; y < g->grid.Height(); ++y) g->spotted[0][x][y] = 1;
    }
    c.prepare(*g);
    AiOrder order;
    LinkedList<HexCoor> path;
    EXPECT_EQ(g->ChargeTarget(kCharger.x, kCharger.y, 100000, UnitAt(*g, kCharger), order, path), c.chosen);
    if (c.chosen.IsSet()) {
      EXPECT_EQ(path.Head()->value, kCharger);
      EXPECT_EQ(path.Head()->prev->value, c.chosen);
      EXPECT_EQ(path.Count(), HexDistance(kCharger.x, kCharger.y, c.chosen.x, c.chosen.y) + 1);
    }
  }
}

struct DeclareCase {
  const char* what;
  std::function<void(GameBuilder&)> arrange;
  std::function<void(ChargeProbe&)> prepare;
  bool declared;
  HexCoor reached;
};

// The charge goes in declared unless its target is not worth a charge, or the rules refuse
// to declare it; either way the horseman rides on, and marks the target from beside it.
TEST_F(ChargeTest, AChargeIsDeclaredOnlyAgainstATargetWorthIt) {
  const auto target = [](const char* path, UnitSetup setup) {
    return [=](GameBuilder& b) { b.Unit(oob::kBorderHorse, kCharger, kMounted).Unit(path, kFourAhead, setup); };
  };
  const auto nothing = [](ChargeProbe&) {};
  const HexCoor contact(4, 5);
  const DeclareCase cases[] = {
      {"militia", target(oob::kMilitia, kMilitiaFacingCharger), nothing, true, contact},
      {"supply wagons alone, ridden over", target(kFenwickWagons, {}), nothing, false, kFourAhead},
      {"mounted crossbows facing the charger",
       target(oob::kCrossbows, {.facing = HexDirection::Down, .state = kTravel}), nothing, false, contact},
      {"mounted crossbows facing away", target(oob::kCrossbows, {.facing = HexDirection::Up, .state = kTravel}),
       nothing, true, contact},
      {"a horseman that has moved, whom the rules refuse", target(oob::kMilitia, kMilitiaFacingCharger),
       [](ChargeProbe& g) { UnitAt(g, kCharger).movementUsed = 1; }, false, contact},
  };
  for (const DeclareCase& c : cases) {
    SCOPED_TRACE(c.what);
    GameBuilder each;
    Arrange(each);
    c.arrange(each);
    std::unique_ptr<ChargeProbe> g = Built(each);
    c.prepare(*g);
    Selection chargers{1};
    LinkedList<HexCoor> path;
    ASSERT_TRUE(g->CarryOutCharge(kCharger.x, kCharger.y, chargers, kFourAhead, path));
    ASSERT_EQ(StackPaths(*g, c.reached), std::vector<std::string>{oob::kBorderHorse});
    EXPECT_EQ(UnitAt(*g, c.reached).Has(kCharging), c.declared);
    EXPECT_EQ(g->AiTargetHex(kFourAhead.x, kFourAhead.y), c.reached == contact ? contact : kNoHex);
    EXPECT_EQ(Text(*g), "Moving units at (4, 8)\n    Border Horse,\n to hex at (" + std::to_string(c.reached.x) + ", " +
                            std::to_string(c.reached.y) + ") ");
  }
}

// A charge without a way, or one that cannot leave its hex, answers false with an empty
// path; a declaration already made stands.
TEST_F(ChargeTest, AChargeThatCannotLeaveItsHexAnswersFalseWithAnEmptyPath) {
  const struct {
    const char* what;
    HexCoor target;
    bool declared;
  } cases[] = {
      {"a target off the map", HexCoor(4, -3), false},
      {"its own hex", kCharger, false},
      {"an enemy beside it", HexCoor(4, 7), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameBuilder each;
    Arrange(each);
    each.Unit(oob::kBorderHorse, kCharger, kMounted).Unit(oob::kMilitia, HexCoor(4, 7), kMilitiaFacingCharger);
    std::unique_ptr<ChargeProbe> g = Built(each);
    Selection chargers{1};
    LinkedList<HexCoor> path;
    path.Append(HexCoor(1, 1));
    EXPECT_FALSE(g->CarryOutCharge(kCharger.x, kCharger.y, chargers, c.target, path));
    EXPECT_TRUE(path.IsEmpty());
    EXPECT_EQ(StackPaths(*g, kCharger), std::vector<std::string>{oob::kBorderHorse});
    EXPECT_EQ(UnitAt(*g, kCharger).Has(kCharging), c.declared);
  }
}

// Horsemen facing the way the first charger faces charge with it; the others stay behind,
// and their strength does not count toward the odds.
TEST_F(ChargeTest, OnlyHorsemenFacingTheFirstChargersWayChargeWithIt) {
  constexpr const char* kMarshHorse = "1.9";
  GameBuilder each;
  each.OrderOfBattle(fire::OrderOfBattleWith(fire::Company::First, "\tU 300 2 L 7 0 31 0 3 14 2 0 Marsh Horse\n"))
      .Parameters(LandCostsOne)
      .Unit(oob::kBorderHorse, kCharger, kMounted)
      .Unit(kMarshHorse, kCharger, {.facing = HexDirection::Down, .state = kTravel})
      .Unit(oob::kMilitia, kFourAhead, kMilitiaFacingCharger);
  std::unique_ptr<ChargeProbe> g = Built(each);
  EXPECT_EQ(g->ChargeStrength(kCharger.x, kCharger.y, HexDirection::Up), 300);
  EXPECT_EQ(g->ChargeStrength(kCharger.x, kCharger.y, HexDirection::Down), 300);
  ASSERT_TRUE(ChargeFromHex(*g));
  EXPECT_EQ(StackPaths(*g, kCharger), std::vector<std::string>{kMarshHorse});
  EXPECT_EQ(StackPaths(*g, HexCoor(4, 5)), std::vector<std::string>{oob::kBorderHorse});
}

// A charge chosen in its hex takes the company's leader standing there along, however few
// horsemen were chosen: the selection makes room for every leader that joins.
TEST_F(ChargeTest, AChargeChosenInItsHexTakesTheLeaderThereAlong) {
  builder.Unit(oob::kBorderHorse, kCharger, kMounted)
      .Unit(oob::kVane, kCharger)
      .Unit(oob::kMilitia, kFourAhead, kMilitiaFacingCharger);
  Build();
  ASSERT_TRUE(ChargeFromHex(*game));
  EXPECT_TRUE(StackPaths(*game, kCharger).empty());
  EXPECT_EQ(StackPaths(*game, HexCoor(4, 5)), (std::vector<std::string>{oob::kBorderHorse, oob::kVane}));
}

}  // namespace charge
