#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/addons/Logging.h"
#include "kvb/src/Ai/turn/ComputerMovePhase.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/ControlMode.h"
#include "kvb/src/Units/oob/UnitGroup.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/state/ReinforcementEntry.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/rules/path/PathSolver.h"
#include "tests/kvb/src/Units/DemoScenarioTest.h"
#include "tests/support/TempFolder.h"

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// One action of the computer's movement as the step loop sees it.
struct StepSeen {
  std::string text;
  std::vector<HexCoor> movedHexes;
  bool operator==(const StepSeen&) const = default;
};

std::vector<StepSeen> RunToEnd(ComputerMovePhase& phase) {
  std::vector<StepSeen> seen;
  phase.Run([&seen](const CharString& text, const LinkedList<HexCoor>& movedHexes) {
    seen.push_back({text.str(), {movedHexes.begin(), movedHexes.end()}});
  });
  return seen;
}

class ComputerMovePhaseTest : public DemoScenarioTest {
protected:
  // The next phase as the interface advances it.
  bool Advance(Control& target) {
    if (!target.StepPhase()) return false;
    CharString report;
    PhaseReportLists lists;
    target.NextPhase(report, lists);
    return true;
  }

  // Tarrow Ford at the Fenwick Company's Movement phase, the computer playing it, with
  // its scheduled arrivals waiting to be placed as two groups of one unit each.
  void OpenWithTwoArrivals() {
    ASSERT_TRUE(Open(*game, "TarrowFord.scn")) << game->readErrorText;
    game->turnState.side = 1;
    game->turnState.phase = kMovementPhase;
    game->controlMode[1] = kAutomaticControl;
    const UnitGroup& scheduled = game->reinforcements.Head()->value.group;
    ASSERT_GE(scheduled.units.Count(), 2);
    HexCoor hex = scheduled.hex;
    for (const MapUnit& unit : scheduled.units) {
      UnitGroup group;
      group.units.Append(unit);
      group.hex = hex;
      game->arrivedGroups[1].Append(group);
      hex.y += 1;
      if (game->arrivedGroups[1].Count() == 2) break;
    }
    game->reinforcements.Clear();
  }

  TripFireShow noShow;
};

// Where each unit on the map stands, which way it faces and whether it has spent movement.
std::map<const Item*, std::string> UnitMarks(const Control& game) {
  std::map<const Item*, std::string> marks;
  for (int x = 0; x < game.grid.Width(); ++x) {
    for (int y = 0; y < game.grid.Height(); ++y) {
      for (const MapUnit& unit : game.unitStacks.At(x, y)) {
        marks[unit.item] = std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(unit.facing.Bits()) +
                           (unit.movementUsed > 0 ? " spent" : "");
      }
    }
  }
  return marks;
}

// The side's attack orders whose organisations have fighting units on the map (not leaders
// or wagons), none of them on the destination yet, and of those the ones none of whose
// fighting units moved, turned or spent movement since the marks were taken. A defending
// organisation may rightly hold where it stands, and so may a gun already within its fire
// reach of the nearest enemy: the reach is the stand-off a gun keeps.
struct OrdersMoved {
  int ordered = 0;
  std::vector<std::string> leftStill;
};

OrdersMoved TallyOrdersMoved(const Control& game, int side, const std::map<const Item*, std::string>& before) {
  const std::map<const Item*, std::string> after = UnitMarks(game);
  OrdersMoved tally;
  for (const AiOrder& order : *game.orderLists.SideList(side)) {
    if (order.organization == nullptr || !IsAttackOrderType(order.type)) continue;
    bool fights = false;
    bool arrived = false;
    bool acted = false;
    for (int x = 0; x < game.grid.Width(); ++x) {
      for (int y = 0; y < game.grid.Height(); ++y) {
        for (const MapUnit& unit : game.unitStacks.At(x, y)) {
          if (!order.Covers(unit) || unit.IsLeader() || unit.IsSupply()) continue;
          if (unit.item->IsGun() && game.EnemyDistance(x, y) <= game.FireReach(unit, false)) continue;
          fights = true;
          arrived = arrived || HexCoor(x, y) == order.destination;
          const auto was = before.find(unit.item);
          acted = acted || was == before.end() || was->second != after.at(unit.item);
        }
      }
    }
    if (arrived) continue;
    tally.ordered += fights ? 1 : 0;
    if (fights && !acted) tally.leftStill.push_back(order.organization->Name().str());
  }
  return tally;
}

// Each demo scenario, the computer playing both sides from the start: every Movement phase
// of the first turn runs to its end well inside the cap and places every arrived group, and
// moves every organisation that has an attack order and fighting units on the map short of
// its destination. Between them the demos give such orders to some organisations.
TEST_F(ComputerMovePhaseTest, EachDemosFirstMovementPhasesMoveEveryOrganisationOrderedToAttack) {
  int ordered = 0;
  for (const char* name : {"TarrowFord.scn", "Greyfold.scn", "Veldmark.scn", "Callowmere.scn"}) {
    SCOPED_TRACE(name);
    game = std::make_unique<Control>();
    game->SetPathNodeBudget(kRepeatableNodesPerMs);
    ASSERT_TRUE(Open(*game, name)) << game->readErrorText;
    // As the A/I menu hands both sides over: the phasing side is planned for at once.
    for (int side = 0; side < 2; ++side) game->SetAutomatic(side, false);
    int movementPhases = 0;
    while (movementPhases < 2) {
      if (game->turnState.phase == kMovementPhase) {
        ++movementPhases;
        const int side = game->turnState.side;
        const std::map<const Item*, std::string> before = UnitMarks(*game);
        ComputerMovePhase run(*game, noShow);
        const std::vector<StepSeen> seen = RunToEnd(run);
        EXPECT_TRUE(run.IsOver());
        EXPECT_FALSE(run.ReachedCap());
        EXPECT_TRUE(game->arrivedGroups[side].IsEmpty());
        for (const StepSeen& step : seen) EXPECT_FALSE(step.movedHexes.empty()) << step.text;
        const OrdersMoved tally = TallyOrdersMoved(*game, side, before);
        EXPECT_THAT(tally.leftStill, ::testing::IsEmpty()) << "side " << side;
        ordered += tally.ordered;
        LinkedList<HexCoor> movedHexes;
        EXPECT_EQ(run.Step(movedHexes), "") << "a phase that is over stays over";
      }
      ASSERT_TRUE(Advance(*game));
    }
  }
  EXPECT_GT(ordered, 0);
}

TEST_F(ComputerMovePhaseTest, ThePlacementTextNamesTheHexAndTheGroupsFirstUnit) {
  OpenWithTwoArrivals();
  const UnitGroup& first = game->arrivedGroups[1].Head()->value;
  const HexCoor hex = first.hex;
  const std::string name = first.units.Head()->value.DisplayName().str();
  LinkedList<HexCoor> movedHexes;
  EXPECT_EQ(game->MoveAI(movedHexes).str(),
            "Placing reinforcements at (" + std::to_string(hex.x) + ", " + std::to_string(hex.y) + ")\n    " + name);
  EXPECT_EQ(movedHexes.Count() > 0 ? movedHexes.Head()->prev->value : HexCoor(), hex) << "the group's hex comes last";
  EXPECT_EQ(game->arrivedGroups[1].Count(), 1);
  const UnitStack& stack = game->unitStacks.At(hex.x, hex.y);
  EXPECT_TRUE(
      std::any_of(stack.begin(), stack.end(), [&name](const MapUnit& u) { return u.DisplayName().str() == name; }));
}

// After the empty text the next call starts again with the placement and the first order.
TEST_F(ComputerMovePhaseTest, AfterThePhaseIsOverTheStepStartsAgainFromPlacement) {
  OpenWithTwoArrivals();
  LinkedList<UnitGroup>& arrived = game->arrivedGroups[1];
  const UnitGroup later = arrived.Head()->next->value;
  arrived.Remove(arrived.Head()->next);
  AiOrder order;
  order.organization = later.units.Head()->value.Organization();
  ASSERT_EQ(ItemSide(order.organization), 1);
  game->orderLists.AddOrder(order, 1);
  game->currentOrder = game->orderLists.orders[1].Head();
  LinkedList<HexCoor> movedHexes;
  EXPECT_NE(game->MoveAI(movedHexes), "");
  EXPECT_EQ(game->currentOrder, game->orderLists.orders[1].Head()) << "the orders wait for the placements";
  EXPECT_EQ(game->MoveAI(movedHexes), "");
  EXPECT_TRUE(movedHexes.IsEmpty());
  EXPECT_TRUE(game->moveState.placeReinforcements);
  EXPECT_EQ(game->currentOrder, game->orderLists.orders[1].Head());
  arrived.Append(later);
  EXPECT_THAT(game->MoveAI(movedHexes).str(), StartsWith("Placing reinforcements"));
}

// A group whose hex the enemy holds waits; every call after the orders tries it again, and
// once the hex is free it is placed.
TEST_F(ComputerMovePhaseTest, AGroupThatCannotBePlacedIsTriedAgainOnEveryCall) {
  OpenWithTwoArrivals();
  game->arrivedGroups[1].Remove(game->arrivedGroups[1].Head()->next);
  const HexCoor hex = game->arrivedGroups[1].Head()->value.hex;
  UnitNode* enemy = game->unitStacks[4][7].Head();
  ASSERT_NE(enemy, nullptr);
  game->unitStacks[hex.x][hex.y].Append(enemy->value);
  LinkedList<HexCoor> movedHexes;
  for (int call = 0; call < 2; ++call) {
    EXPECT_EQ(game->MoveAI(movedHexes), "") << call;
    EXPECT_TRUE(game->moveState.placeReinforcements) << call;
    EXPECT_EQ(game->arrivedGroups[1].Count(), 1) << call;
  }
  game->unitStacks[hex.x][hex.y].Remove(game->unitStacks[hex.x][hex.y].Head()->prev);
  EXPECT_THAT(game->MoveAI(movedHexes).str(), StartsWith("Placing reinforcements"));
  EXPECT_TRUE(game->arrivedGroups[1].IsEmpty());
}

// A battle saved after the first placement and read back into another game goes on with
// the same actions as the game that was not saved, and both end as the same battle.
TEST_F(ComputerMovePhaseTest, AGameSavedInMidPhaseContinuesWithTheSameSteps) {
  OpenWithTwoArrivals();
  // As the computer's turn begins, and as a battle read with the computer phasing goes on.
  game->PrepareComputerTurn();
  game->SummarizeSide(1);
  ComputerMovePhase phase(*game, noShow);
  LinkedList<HexCoor> movedHexes;
  ASSERT_NE(phase.Step(movedHexes), "");
  game->moveState.targetHex = HexCoor(3, 4);
  game->moveState.screenHex = HexCoor(5, 6);
  game->moveState.sidestepHex = HexCoor(7, 8);
  game->moveState.sidestepState = 2;
  const std::string saved = Written(*game);

  Control restored;
  restored.SetPathNodeBudget(kRepeatableNodesPerMs);
  std::istringstream in(saved);
  CharString error;
  ASSERT_TRUE(restored.ReadBattle(in, error, false)) << error.str();
  EXPECT_EQ(restored.moveState.targetHex, HexCoor(3, 4));
  EXPECT_EQ(restored.moveState.screenHex, HexCoor(5, 6));
  EXPECT_EQ(restored.moveState.sidestepHex, HexCoor(7, 8));
  EXPECT_EQ(restored.moveState.sidestepState, 2);
  EXPECT_EQ(Written(restored), saved);

  ComputerMovePhase restoredPhase(restored, noShow);
  const std::vector<StepSeen> goingOn = RunToEnd(phase);
  const std::vector<StepSeen> readBack = RunToEnd(restoredPhase);
  EXPECT_FALSE(goingOn.empty());
  EXPECT_EQ(readBack, goingOn);
  EXPECT_EQ(Written(restored), Written(*game));
}

// However the moves behave, the phase ends at the cap, with a warning in the computer's log.
TEST_F(ComputerMovePhaseTest, ThePhaseEndsAtTheActionCapWithAWarning) {
  TempFolder logs;
  SetLogFolder(logs.Path().string());
  OpenWithTwoArrivals();
  ComputerMovePhase phase(*game, noShow, 1);
  LinkedList<HexCoor> movedHexes;
  EXPECT_NE(phase.Step(movedHexes), "");
  EXPECT_EQ(phase.Step(movedHexes), "");
  EXPECT_TRUE(phase.IsOver());
  EXPECT_TRUE(phase.ReachedCap());
  EXPECT_TRUE(movedHexes.IsEmpty());
  EXPECT_EQ(game->arrivedGroups[1].Count(), 1) << "the second group waits";
  std::ifstream in(LogFilePath(LogDestination::AiLog));
  std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  SetLogFolder("");
  EXPECT_THAT(log, HasSubstr("the movement phase ended after 1 actions, the most one phase may take"));
}

// The phase holds the game's trip-fire callback for its life and gives the earlier one back.
TEST_F(ComputerMovePhaseTest, ThePhaseHoldsTheTripFireCallbackForItsLife) {
  ASSERT_TRUE(Open(*game, "TarrowFord.scn"));
  {
    ComputerMovePhase phase(*game, noShow);
    EXPECT_NE(game->moveState.tripFireNotify, nullptr);
  }
  EXPECT_EQ(game->moveState.tripFireNotify, nullptr);
}

class MoveLineTest : public DemoScenarioTest {
protected:
  MoveLineTest() {
    EXPECT_TRUE(Open(*game, "TarrowFord.scn")) << game->readErrorText;
    game->moveState.targetHex = HexCoor(1, 2);
    game->moveState.screenHex = HexCoor(3, 4);
    game->moveState.sidestepHex = HexCoor(5, 6);
    game->moveState.sidestepState = 1;
    saved = Written(*game);
  }

  // The control section of a battle whose sides are both manual, with nothing queued.
  static constexpr std::string_view kManualControlSection = "0 0 0\n0 0 0\n0\n";

  // The battle with its movement line replaced and the control section after it; with no
  // line, the battle ends before it.
  std::string WithMoveLine(const std::string& line) const {
    const std::size_t controlAt = saved.size() - kManualControlSection.size();
    const std::size_t moveAt = saved.rfind('\n', controlAt - 2) + 1;
    return saved.substr(0, moveAt) + line + std::string(line.empty() ? "" : kManualControlSection);
  }

  bool Read(Control& target, const std::string& text, CharString& error) {
    std::istringstream in(text);
    return target.ReadBattle(in, error, false);
  }

  std::string saved;
};

TEST_F(MoveLineTest, TheMovementLineFollowsTheOrdersAndReadsBack) {
  EXPECT_THAT(saved, ::testing::EndsWith("\n1 2 3 4 5 6 1\n" + std::string(kManualControlSection)));
  Control restored;
  restored.moveState.destinationHex = HexCoor(9, 9);
  restored.moveState.lineArm = 2;
  restored.moveState.placeReinforcements = restored.moveState.chargeAllowed = false;
  restored.moveState.loneUnitOrder = true;
  CharString error;
  ASSERT_TRUE(Read(restored, saved, error)) << error.str();
  const AiMoveState& state = restored.moveState;
  EXPECT_EQ(state.targetHex, HexCoor(1, 2));
  EXPECT_EQ(state.screenHex, HexCoor(3, 4));
  EXPECT_EQ(state.sidestepHex, HexCoor(5, 6));
  EXPECT_EQ(state.sidestepState, 1);
  EXPECT_EQ(state.destinationHex, HexCoor()) << "taken again from the order at its next strategic move";
  EXPECT_EQ(state.lineArm, -1);
  EXPECT_TRUE(state.placeReinforcements && state.chargeAllowed);
  EXPECT_FALSE(state.loneUnitOrder);
}

// A battle of the version written carries the line: one that ends before it was cut short.
TEST_F(MoveLineTest, ABattleEndingBeforeTheLineIsRefused) {
  Control restored;
  ASSERT_TRUE(Open(restored, "Greyfold.scn"));
  restored.moveState.targetHex = HexCoor(8, 8);
  const std::string before = Written(restored);
  CharString error;
  EXPECT_FALSE(Read(restored, WithMoveLine(""), error));
  EXPECT_THAT(restored.readErrorText.str(), HasSubstr("the file ends before the computer's movement line"));
  EXPECT_EQ(Written(restored), before);
}

// A movement line that is cut short, runs on to another line, has a word left over, names a
// hex off the map or an alternation the moves do not know is refused with its line and
// reason, and the game keeps what it had.
TEST_F(MoveLineTest, ABadMovementLineIsRefusedAndChangesNothing) {
  const struct {
    const char* line;
    const char* reason;
  } cases[] = {
      {"1 2 3 4 5\n", "missing or not seven numbers"},
      {"1 2 3 x 5 6 0\n", "missing or not seven numbers"},
      {"1 2 3 4 5 6\n0\n", "missing or not seven numbers"},
      {"1 2 3 4 5 6 0 0\n", "missing or not seven numbers"},
      {"1 2 99 4 5 6 0\n", "names the hex 99,4, which is not on the map"},
      {"1 2 3 4 -1 6 0\n", "names the hex -1,6, which is not on the map"},
      {"1 2 3 4 5 6 3\n", "line-target state 3 is outside 0 to 2"},
      {"1 2 3 4 5 6 -1\n", "line-target state -1 is outside 0 to 2"},
  };
  const auto moveLine = std::count(saved.begin(), saved.end(), '\n') - 3;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Control other;
    ASSERT_TRUE(Open(other, "Greyfold.scn"));
    other.moveState.targetHex = HexCoor(2, 2);
    const std::string before = Written(other);
    CharString error;
    EXPECT_FALSE(Read(other, WithMoveLine(c.line), error));
    EXPECT_THAT(other.readErrorText.str(), StartsWith("line " + std::to_string(moveLine) + ": "));
    EXPECT_THAT(other.readErrorText.str(), HasSubstr(c.reason));
    EXPECT_EQ(Written(other), before);
    EXPECT_EQ(other.moveState.targetHex, HexCoor(2, 2));
  }
}

}  // namespace
