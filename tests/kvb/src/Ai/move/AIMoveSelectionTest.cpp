#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Ai/move/StepLogText.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/Units/state/UnitState.h"
#include "kvb/src/Units/tables/OptionalRules.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "tests/kvb/src/Ai/AiTestCosts.h"
#include "tests/kvb/src/Ai/move/TripFireGame.h"
#include "tests/kvb/src/rules/FireFixture.h"
#include "tests/support/GameBuilder.h"

namespace {

constexpr HexCoor kStart{4, 6};
constexpr HexCoor kAhead{4, 5};  // Up from the start
// The second company's bowmen, who carry the longbow, and a levy without morale.
using tripfire::kBowmen;
using tripfire::TripFireRecorder;
constexpr const char* kLevy = "2.6";
constexpr const char* kLevyLine = "\tU 600 0 T 9 0 9 0 3 6 2 0 Fenwick Levy\n";

// A map where every land step costs 1, Max Stacking 1,200 (skirmishers up to 150 men may
// be pushed), every rank sharing the front; the second company has bowmen and a levy.
void Arrange(GameBuilder& builder) {
  builder.OrderOfBattle(fire::OrderOfBattleWith(fire::Company::Second, std::string(tripfire::kBowmenLine) + kLevyLine))
      .Parameters(LandCostsOne)
      .Parameters(fire::LinesOfMen)
      .Parameters([](PdtTable& table) { table.stacking.maxStacking = 1200; });
}

// The first side moves at noon of turn 2; the longbow harms out to 3 hexes.
class MoveSelectionTest : public ::testing::Test {
protected:
  MoveSelectionTest() { Arrange(builder); }

  void Build() { game = Built(builder); }

  std::unique_ptr<Control> Built(const GameBuilder& from) {
    std::unique_ptr<Control> built = from.Build();
    built->turnState.side = 0;
    built->turnState.phase = kMovementPhase;
    built->turnState.turn = 2;
    AtHour(*built, 12);
    tripfire::Arm(*built, recorder);
    return built;
  }

  bool Step(Control& g, HexCoor from, HexCoor to, std::vector<int> positions) {
    Selection selection(positions);
    return g.MoveStep(from.x, from.y, to.x, to.y, selection);
  }

  static MapUnit& UnitAt(Control& g, HexCoor hex, int position = 1) {
    return g.unitStacks[hex.x][hex.y].At(position)->value;
  }

  // Where the unit of the item stands; (-1, -1) when nowhere.
  static HexCoor HexOf(const Control& g, const char* path) {
    for (int x = 0; x < g.grid.Width(); ++x) {
      for (int y = 0; y < g.grid.Height(); ++y) {
        for (const std::string& there : StackPaths(g, HexCoor(x, y))) {
          if (there == path) return HexCoor(x, y);
        }
      }
    }
    return HexCoor();
  }

  fire::FixedWeek week;
  GameBuilder builder;
  std::unique_ptr<Control> game;
  TripFireRecorder recorder;
};

struct StepCase {
  const char* what;
  std::function<void(GameBuilder&)> arrange;
  std::function<void(Control&)> prepare;
  HexCoor to;
  bool moves;
};

// A move that pushes nobody is the performer's to check and make; whatever the performer
// refuses stays where it was.
TEST_F(MoveSelectionTest, AStepIsMadeExactlyWhenTheRulesAllowIt) {
  const auto nothing = [](auto&) {};
  const StepCase cases[] = {
      {"an open hex ahead", nothing, nothing, kAhead, true},
      {"a hex of its own side", [](GameBuilder& b) { b.Unit(oob::kArchers, kAhead); }, nothing, kAhead, true},
      {"water ahead", [](GameBuilder& b) { b.Terrain(kAhead, TerrainType::Water); }, nothing, kAhead, false},
      {"no movement left", nothing, [](Control& g) { UnitAt(g, kStart).movementUsed = 99; }, kAhead, false},
      {"an enemy hex", [](GameBuilder& b) { b.Unit(oob::kMilitia, kAhead); }, nothing, kAhead, false},
      {"two hexes away", nothing, nothing, HexCoor(4, 3), false},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.what);
    GameBuilder each;
    Arrange(each);
    each.Unit(oob::kSpearmen, kStart);
    c.arrange(each);
    std::unique_ptr<Control> g = Built(each);
    c.prepare(*g);
    EXPECT_EQ(Step(*g, kStart, c.to, {1}), c.moves);
    const HexCoor now = HexOf(*g, oob::kSpearmen);
    EXPECT_EQ(now, c.moves ? c.to : kStart);
    EXPECT_FALSE(UnitAt(*g, now).Has(kMoving));
    EXPECT_EQ(recorder.calls, 0) << "only a push-back sets up a fire here";
  }
}

// Skirmishers too weak to stand are pushed out first; they may then fire from where they
// went at the hex entered, and the interface is told at once.
TEST_F(MoveSelectionTest, AStepIntoWeakSkirmishersPushesThemOutAndLetsThemFire) {
  builder.Unit(oob::kSpearmen, kStart).Unit(kBowmen, kAhead, {.strength = 150, .state = kSkirmish});
  Build();
  game->ruleFlags.Set(OptionalRule::PushSkirmishers);
  ASSERT_TRUE(Step(*game, kStart, kAhead, {1}));
  EXPECT_EQ(StackPaths(*game, kAhead), std::vector<std::string>{oob::kSpearmen});
  const HexCoor pushedTo = HexOf(*game, kBowmen);
  EXPECT_NE(pushedTo, kAhead);
  EXPECT_NE(pushedTo, HexCoor());
  EXPECT_FALSE(UnitAt(*game, kAhead).Has(kMoving)) << "the moving mark comes off after the step";
  ASSERT_EQ(recorder.calls, 1);
  EXPECT_EQ(recorder.firerAtCall, pushedTo) << "the pushed skirmishers fire at the hex entered";
  EXPECT_EQ(game->targetHex, kAhead);
}

// Under "Movement Threat Disorder" a push move first passes the threat check of the movers;
// a failed check stops it before anything is pushed. The levy's rolls differ from week to
// week, so some weeks it passes and some it fails; an unmoved twin game tells which.
TEST_F(MoveSelectionTest, APushMoveThatFailsItsThreatCheckPushesNobody) {
  int failed = 0;
  int passed = 0;
  for (int each = 1; each <= 12; ++each) {
    FixWeekOfYear(each);
    SCOPED_TRACE(each);
    GameBuilder arranged;
    Arrange(arranged);
    arranged.Unit(kLevy, kStart, {.facing = HexDirection::Down})
        .Unit(oob::kArchers, HexCoor(4, 7), {.strength = 150, .state = kSkirmish})
        .Unit(oob::kMangonel, HexCoor(4, 9));
    std::unique_ptr<Control> twin = Built(arranged);
    std::unique_ptr<Control> g = Built(arranged);
    for (Control* both : {twin.get(), g.get()}) {
      both->turnState.side = 1;
      both->ruleFlags.Set(OptionalRule::PushSkirmishers);
      both->ruleFlags.Set(OptionalRule::MovementThreatDisorder);
    }
    CharString report;
    const std::vector<int> levy = {1};
    const bool passes = twin->MoveThreatCheck(kStart.x, kStart.y, levy, report);
    (passes ? passed : failed)++;
    EXPECT_EQ(Step(*g, kStart, HexCoor(4, 7), {1}), passes);
    EXPECT_EQ(HexOf(*g, oob::kArchers) == HexCoor(4, 7), !passes) << "pushed only after a passed check";
    EXPECT_EQ(HexOf(*g, kLevy), passes ? HexCoor(4, 7) : kStart);
  }
  EXPECT_GT(failed, 0);
  EXPECT_GT(passed, 0);
}

// A withdrawal that need not take its first step leaves the hexes it was given alone.
TEST_F(MoveSelectionTest, AWithdrawalThatCannotStepAnswersNothing) {
  builder.Unit(oob::kSpearmen, kStart).Unit(oob::kMilitia, HexCoor(4, 2));
  Build();
  game->PrepareComputerTurn();
  for (const int limit : {0, 1}) {
    SCOPED_TRACE(limit);
    LinkedList<HexCoor> moved;
    moved.Append(HexCoor(1, 1));
    Selection spearmen{1};
    EXPECT_EQ(game->WithdrawStack(kStart.x, kStart.y, spearmen, limit, true, moved), "");
    ASSERT_EQ(moved.Count(), 1);
    EXPECT_EQ(moved.Head()->value, HexCoor(1, 1));
    EXPECT_EQ(spearmen.Count(), 1);
    EXPECT_EQ(HexOf(*game, oob::kSpearmen), kStart);
  }
}

// The step texts: the verb or "Moving ...", the hex, a line for each selected unit while
// the moving side is not played with fog of war, and the whole text replaced where the
// side may not see the hex.
class StepTextTest : public MoveSelectionTest {
protected:
  StepTextTest() {
    builder.Unit(oob::kSpearmen, kStart).Unit(oob::kVane, kStart).Unit(oob::kArchers, kStart);
    Build();
  }
  // The moving side plays with fog of war; the enemy has spotted the hex or not.
  void Fog(bool spotted) {
    game->SetAutomaticWithFow(0, true);
    game->spotted[1][kStart.x][kStart.y] = spotted ? 1 : 0;
    game->spotted[1][kAhead.x][kAhead.y] = spotted ? 1 : 0;
  }
  const std::string Text() const { return game->moveState.stepText.str(); }
};

TEST_F(StepTextTest, AnActionInPlaceNamesItsVerbHexAndUnitsThenTheReport) {
  const CharString report("Tarrow Spearmen failed threat check and became disordered\n");
  const std::vector<int> spearmenAndArchers = {1, 3, 7};  // 7 names no unit: no line
  game->DescribeOpenOrder(kStart.x, kStart.y, spearmenAndArchers, report);
  EXPECT_EQ(Text(),
            "Changing into open order at (4, 6)\n    Tarrow Spearmen, \n    Holt Archers, \n"
            "Tarrow Spearmen failed threat check and became disordered\n ");
  const std::vector<int> vane = {2};
  const struct {
    std::function<void()> describe;
    const char* text;
  } verbs[] = {
      {[&] { game->DescribeStackPlace(kStart.x, kStart.y, vane, {}, true); }, "Unit moves to front at (4, 6)\n"},
      {[&] { game->DescribeStackPlace(kStart.x, kStart.y, vane, {}, false); }, "Unit moves to back at (4, 6)\n"},
      {[&] { game->DescribeMining(kStart.x, kStart.y, vane, {}, true); }, "Start mining at (4, 6)\n"},
      {[&] { game->DescribeMining(kStart.x, kStart.y, vane, {}, false); }, "Stop mining at (4, 6)\n"},
      {[&] { game->DescribeUnlimber(kStart.x, kStart.y, vane, {}); }, "Unlimbering artillery at (4, 6)\n"},
  };
  for (const auto& v : verbs) {
    v.describe();
    EXPECT_EQ(Text(), std::string(v.text) + "    Sir Aldric Vane, \n ");
  }
}

TEST_F(StepTextTest, UnderFogOfWarNoUnitIsNamedAndAHiddenHexHidesTheWhole) {
  const std::vector<int> all = {1, 2, 3};
  const struct {
    bool spotted;
    const char* inPlace;
    const char* move;
  } cases[] = {
      {true, "Changing into open order at (4, 6)\n", "Moving units at (4, 6)\nto hex at (4, 5) "},
      {false, kHiddenMoveText, "Moving units at unknown location\nto hex at unknown location "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.spotted ? "spotted" : "hidden");
    Fog(c.spotted);
    game->DescribeOpenOrder(kStart.x, kStart.y, all, CharString("threat report\n"));
    EXPECT_EQ(Text(), c.inPlace);
    game->DescribeMove(kStart.x, kStart.y, all);
    game->DescribeDestination(kAhead.x, kAhead.y, false);
    EXPECT_EQ(Text(), c.move);
  }
}

TEST_F(StepTextTest, AMoveNamesItsUnitsAndWhereItEnded) {
  const std::vector<int> spearmenAndVane = {1, 2};
  game->DescribeMove(kStart.x, kStart.y, spearmenAndVane);
  game->DescribeDestination(kAhead.x, kAhead.y, false);
  EXPECT_EQ(Text(), "Moving units at (4, 6)\n    Tarrow Spearmen,\n    Sir Aldric Vane,\n to hex at (4, 5) ");
  const std::vector<int> vane = {2};
  game->DescribeMove(kStart.x, kStart.y, vane);
  game->DescribeDestination(kAhead.x, kAhead.y, true);
  EXPECT_EQ(Text(), "Moving leader at (4, 6)\n    Sir Aldric Vane,\n Eliminated at (4, 5) ");
}

// Opportunity fire after an action in place: the interface resolves it through its
// callback; a selection it wipes out ends the text with "Eliminated" and the hex.
TEST_F(MoveSelectionTest, AnActionWipedOutByOpportunityFireEndsItsTextEliminated) {
  builder.Unit(oob::kSpearmen, kStart, {.state = kCommittedToAttack}).Unit(kBowmen, kAhead, {.facing = HexDirection::Down});
  Build();
  game->spotted[1][kStart.x][kStart.y] = 1;
  recorder.onCall = [this] { game->unitStacks[kStart.x][kStart.y].Clear(); };  // the fire wipes the stack out
  Selection spearmen{1};
  game->DescribeFormationChange(kStart.x, kStart.y, spearmen, {});
  game->TripFireAfterAction(kStart.x, kStart.y, spearmen);
  ASSERT_EQ(recorder.calls, 1);
  EXPECT_EQ(recorder.firerAtCall, kAhead);
  EXPECT_TRUE(spearmen.IsEmpty());
  EXPECT_EQ(game->moveState.stepText.str(),
            "Changing formation of units at (4, 6)\n    Tarrow Spearmen, \n \nEliminated at (4, 6)");

  // Without a fire nothing changes.
  recorder.onCall = nullptr;
  game->unitStacks[kAhead.x][kAhead.y].Clear();
  const CharString before = game->moveState.stepText;
  game->TripFireAfterAction(kStart.x, kStart.y, spearmen);
  EXPECT_EQ(recorder.calls, 1);
  EXPECT_EQ(game->moveState.stepText, before);
}

}  // namespace
