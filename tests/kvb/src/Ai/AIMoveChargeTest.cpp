#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kvb/src/Ai/AiOrder.h"
#include "kvb/src/Ai/Control.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/Units/state/UnitState.h"
#include "kvb/src/Units/tables/EngineVariant.h"
#include "kvb/src/Units/tables/TitleTable.h"
#include "tests/kvb/src/Ai/AiTestCosts.h"
#include "tests/kvb/src/rules/FireFixture.h"
#include "tests/support/GameBuilder.h"

namespace charge {

// The horseman stands at kCharger facing Up: its front holds the hexes of its column and
// those to the right of it, upward. The militia, 200 men, defend with 270.
constexpr HexCoor kCharger{4, 8};
constexpr HexCoor kFourAhead{4, 4};
constexpr HexCoor kTwoAhead{4, 6};
constexpr int kMilitiaMen = 200;
constexpr int kMilitiaDefence = 270;
// The second company's supply wagons.
constexpr const char* kFenwickWagons = "2.5";
const UnitSetup kMounted{.facing = HexDirection::Up, .state = kTravel};
const UnitSetup kMilitiaFacingCharger{.facing = HexDirection::Down, .strength = kMilitiaMen};

// The game with the charge layer's own steps in reach.
class ChargeProbe : public Control {
public:
  using AIMove::MayChargeFrom;
};

// Ferrowen's computer side moves at noon on a map where every land step costs 1.
class ChargeTest : public ::testing::Test {
protected:
  static void Arrange(GameBuilder& b) {
    b.OrderOfBattle(fire::OrderOfBattleWith(fire::Company::Second, "\tS 30 0 4 1 Fenwick Wagons\n"))
        .Parameters(LandCostsOne);
  }
  ChargeTest() { Arrange(builder); }

  static std::unique_ptr<ChargeProbe> Built(const GameBuilder& from) {
    std::unique_ptr<ChargeProbe> game = from.Build<ChargeProbe>();
    game->turnState.side = 0;
    game->turnState.phase = kMovementPhase;
    AtHour(*game, 12);
    game->PrepareComputerTurn();
    return game;
  }
  void Build() { game = Built(builder); }

  static MapUnit& UnitAt(ChargeProbe& g, HexCoor hex, int position = 1) {
    return g.unitStacks[hex.x][hex.y].At(position)->value;
  }
  static std::vector<HexCoor> Hexes(const LinkedList<HexCoor>& list) { return {list.begin(), list.end()}; }
  // The horseman's target for the strength it charges with, the enemy spotted where it stands.
  static HexCoor Target(ChargeProbe& g, HexCoor enemy, int ownTotal, int orderType, LinkedList<HexCoor>& path) {
    g.spotted[0][enemy.x][enemy.y] = 1;
    AiOrder order;
    order.type = orderType;
    return g.ChargeTarget(kCharger.x, kCharger.y, ownTotal, UnitAt(g, kCharger), order, path);
  }

  GameBuilder builder;
  std::unique_ptr<ChargeProbe> game;
};

std::string Text(const Control& g) { return g.moveState.stepText.str(); }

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
    int positions[2] = {1};
    int count = 1;
    ASSERT_TRUE(g->CarryOutCharge(kCharger.x, kCharger.y, positions, count, target, path));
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
    if (c.refused != 0) EXPECT_EQ(Target(*g, c.enemy, c.refused, c.orderType, path), kNoHex);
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

struct HexCase {
  const char* what;
  std::function<void(GameBuilder&)> arrange;
  bool expected;
};

// Only combat units can turn to meet a charge: one in block, or one with the charger in its
// front, does.
TEST_F(ChargeTest, DefendersFaceAwayWhenNoneIsInBlockOrHasTheChargerInFront) {
  const auto militia = [](HexDirection facing, std::uint32_t state = 0) {
    return [=](GameBuilder& b) { b.Unit(oob::kMilitia, kFourAhead, {.facing = facing, .state = state}); };
  };
  const HexCase cases[] = {
      {"an empty hex", [](GameBuilder&) {}, true},
      {"militia facing away", militia(HexDirection::Up), true},
      {"militia facing the charger", militia(HexDirection::Down), false},
      {"militia facing away in block", militia(HexDirection::Up, kBlock), false},
      {"a leader facing the charger", [](GameBuilder& b) { b.Unit(oob::kMorrow, kFourAhead, kMilitiaFacingCharger); },
       true},
      {"militia facing away, crossbows facing the charger",
       [&](GameBuilder& b) {
         militia(HexDirection::Up)(b);
         b.Unit(oob::kCrossbows, kFourAhead, kMilitiaFacingCharger);
       },
       false},
  };
  for (const HexCase& c : cases) {
    SCOPED_TRACE(c.what);
    GameBuilder each;
    Arrange(each);
    c.arrange(each);
    EXPECT_EQ(Built(each)->DefendersFaceAway(kFourAhead.x, kFourAhead.y, kCharger.x, kCharger.y), c.expected);
  }
}

// A hex of the Marcher League two hexes ahead stands alone unless a neighbour of its own
// side has fighting strength.
TEST_F(ChargeTest, AHexIsUnsupportedWithoutAFightingNeighbourOfItsSide) {
  const auto at = [](const char* path, HexCoor hex) { return [=](GameBuilder& b) { b.Unit(path, hex); }; };
  const HexCase cases[] = {
      {"no neighbour", [](GameBuilder&) {}, true},
      {"militia beside", at(oob::kMilitia, HexCoor(4, 5)), false},
      {"Ferrowen spearmen beside", at(oob::kSpearmen, HexCoor(4, 5)), true},
      {"a leader alone beside", at(oob::kMorrow, HexCoor(4, 5)), true},
      {"militia two hexes off", at(oob::kMilitia, kFourAhead), true},
  };
  for (const HexCase& c : cases) {
    SCOPED_TRACE(c.what);
    GameBuilder each;
    Arrange(each);
    each.Unit(oob::kCrossbows, kTwoAhead);
    c.arrange(each);
    EXPECT_EQ(Built(each)->IsUnsupported(kTwoAhead.x, kTwoAhead.y, 1), c.expected);
  }
}

// The stack: horse, spearmen, archers, sappers and Sir Aldric Vane.
TEST_F(ChargeTest, ASelectionIsShakenWhenMoreThanAQuarterOfItsCombatUnitsAre) {
  builder.Unit(oob::kBorderHorse, kCharger, kMounted)
      .Unit(oob::kSpearmen, kCharger)
      .Unit(oob::kArchers, kCharger)
      .Unit(oob::kSappers, kCharger)
      .Unit(oob::kVane, kCharger);
  const struct {
    const char* what;
    std::vector<int> selection;
    std::vector<int> disordered;
    std::vector<int> routed;
    bool shaken;
  } cases[] = {
      {"1 of 4 disordered: a quarter exactly", {1, 2, 3, 4}, {1}, {}, false},
      {"2 of 4 disordered", {1, 2, 3, 4}, {1, 2}, {}, true},
      {"1 of 3 routed", {1, 2, 3}, {}, {2}, true},
      {"a disordered leader does not count", {1, 2, 3, 4, 5}, {1, 5}, {}, false},
      {"leaders alone", {5}, {5}, {}, false},
      {"nothing selected", {}, {}, {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Build();
    for (const int position : c.disordered) UnitAt(*game, kCharger, position).Set(kDisordered);
    for (const int position : c.routed) UnitAt(*game, kCharger, position).Set(kRouted);
    EXPECT_EQ(game->IsSelectionShaken(kCharger.x, kCharger.y, c.selection), c.shaken);
  }
}

// The marks around the hex two ahead within 3 hexes, the hex itself left out.
TEST_F(ChargeTest, ChargedHexesAreCountedAroundAHexNotOnIt) {
  Build();
  const struct {
    const char* what;
    HexCoor marked;
    HexCoor mark;
    int count;
  } cases[] = {
      {"none", kNoHex, kNoHex, 0},
      {"on the hex itself", kTwoAhead, HexCoor(4, 7), 0},
      {"beside it", HexCoor(4, 5), HexCoor(4, 6), 1},
      {"3 hexes off", HexCoor(4, 3), HexCoor(4, 4), 1},
      {"4 hexes off", HexCoor(4, 2), HexCoor(4, 3), 0},
      {"a mark with one coordinate", HexCoor(4, 5), HexCoor(4, -1), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    game->targetHexGrid.Clear();
    if (c.marked.IsSet()) game->targetHexGrid[c.marked.x][c.marked.y] = c.mark;
    EXPECT_EQ(game->CountChargedHexesAround(kTwoAhead.x, kTwoAhead.y, 3), c.count);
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
    int positions[1] = {1};
    int count = 1;
    LinkedList<HexCoor> path;
    ASSERT_TRUE(g->CarryOutCharge(kCharger.x, kCharger.y, positions, count, kFourAhead, path));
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
    int positions[1] = {1};
    int count = 1;
    LinkedList<HexCoor> path;
    path.Append(HexCoor(1, 1));
    EXPECT_FALSE(g->CarryOutCharge(kCharger.x, kCharger.y, positions, count, c.target, path));
    EXPECT_TRUE(path.IsEmpty());
    EXPECT_EQ(StackPaths(*g, kCharger), std::vector<std::string>{oob::kBorderHorse});
    EXPECT_EQ(UnitAt(*g, kCharger).Has(kCharging), c.declared);
  }
}

// The hexes the charge scan sends charges from, on a wide map whose far corner is the
// destination, 18 hexes away, beyond the side's second distance limit (10).
TEST_F(ChargeTest, ChargesGoFromMountedCavalryNearTheEnemyWithinReachOfTheGoal) {
  const HexCoor farGoal(22, 8);
  const struct {
    const char* what;
    std::function<void(GameBuilder&)> arrange;
    HexCoor destination;
    int orderType;
    bool charges;
    bool dismount = false;
  } cases[] = {
      {"mounted, the enemy 4 hexes off, no goal",
       [](GameBuilder& b) { b.Unit(oob::kBorderHorse, kCharger, kMounted).Unit(oob::kMilitia, kFourAhead); }, kNoHex,
       kAiDefend, true},
      {"dismounted", [](GameBuilder& b) { b.Unit(oob::kBorderHorse, kCharger).Unit(oob::kMilitia, kFourAhead); },
       kNoHex, kAiDefend, false, true},
      {"foot alone", [](GameBuilder& b) { b.Unit(oob::kSpearmen, kCharger).Unit(oob::kMilitia, kFourAhead); }, kNoHex,
       kAiDefend, false},
      {"the enemy 5 hexes off",
       [](GameBuilder& b) { b.Unit(oob::kBorderHorse, kCharger, kMounted).Unit(oob::kMilitia, HexCoor(4, 3)); }, kNoHex,
       kAiDefend, false},
      {"a defend order's goal beyond the limit",
       [](GameBuilder& b) { b.Unit(oob::kBorderHorse, kCharger, kMounted).Unit(oob::kMilitia, kFourAhead); }, farGoal,
       kAiDefend, false},
      {"an attack order's goal beyond the limit",
       [](GameBuilder& b) { b.Unit(oob::kBorderHorse, kCharger, kMounted).Unit(oob::kMilitia, kFourAhead); }, farGoal,
       kAiAttack, true},
      {"a defend order's goal near",
       [](GameBuilder& b) { b.Unit(oob::kBorderHorse, kCharger, kMounted).Unit(oob::kMilitia, kFourAhead); },
       HexCoor(8, 8), kAiDefend, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameBuilder each;
    Arrange(each);
    each.Map(24, 10);
    c.arrange(each);
    std::unique_ptr<ChargeProbe> g = Built(each);
    if (c.dismount) {
      UnitAt(*g, kCharger).Clear(kTravel);
      UnitAt(*g, kCharger).Clear(kColumnOfMarch);
    }
    ASSERT_GT(HexDistance(kCharger.x, kCharger.y, farGoal.x, farGoal.y), g->AiDistanceLimit2(0));
    AiOrder order;
    order.type = c.orderType;
    order.destination = c.destination;
    EXPECT_EQ(g->MayChargeFrom(order, kCharger), c.charges);
  }
}

// A scan of the order's area that finds no charge closes the charge pass for the order and
// leaves the scan at its start for the passes after it.
TEST_F(ChargeTest, AScanWithoutAChargeClosesThePassAndStartsTheScanAgain) {
  builder.Unit(oob::kBorderHorse, kCharger, kMounted)
      .Unit(oob::kSpearmen, HexCoor(6, 8))
      .Unit(oob::kMilitia, HexCoor(4, 0));
  Build();
  AiOrder order;
  order.organization = game->orderOfBattle->FindByPath(oob::kFirstCompany);
  order.type = kAiAttack;
  game->orderLists.AddOrder(order, 0);
  game->RefreshSideOrders(0);
  game->currentOrder = game->orderLists.orders[0].Head();
  game->StartAreaScan();
  const HexCoor first = game->scanHex;
  ASSERT_TRUE(first.IsSet());
  LinkedList<HexCoor> moved;
  EXPECT_FALSE(game->ScanForCharges(game->currentOrder->value, moved));
  EXPECT_FALSE(game->moveState.chargeAllowed);
  EXPECT_EQ(game->scanHex, first);
  EXPECT_TRUE(moved.IsEmpty());
}

}  // namespace charge
