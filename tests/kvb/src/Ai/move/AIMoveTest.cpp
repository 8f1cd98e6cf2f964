#include <gtest/gtest.h>

#include <sstream>

#include "common/addons/Callback.h"
#include "kvb/src/Ai/control/Control.h"
#include "tests/kvb/src/Units/DemoScenarioTest.h"

namespace {

class AIMoveTest : public DemoScenarioTest {
protected:
  CharString report;
  PhaseReportLists lists;
};

// A side without orders and without arrivals has nothing to move: the step answers the
// empty text and has touched no hex.
TEST_F(AIMoveTest, TheStepWithNoOrdersAnswersNothingDone) {
  ASSERT_TRUE(Open(*game, "TarrowFord.scn")) << game->readErrorText;
  ASSERT_TRUE(game->orderLists.orders[game->turnState.side].IsEmpty());
  LinkedList<HexCoor> movedHexes;
  movedHexes.Append(HexCoor(3, 3));

  EXPECT_EQ(game->MoveAI(movedHexes), "");
  EXPECT_TRUE(movedHexes.IsEmpty());
  EXPECT_EQ(game->moveState.stepText, "");
}

struct NoticeNothing : Callbackk {
  void Call() override {}
};

// Opening a scenario and every new phase start the movement state afresh; the step text
// and the interface's trip-fire callback stay. A scenario that does not open changes nothing.
TEST_F(AIMoveTest, OpeningAndEachPhaseResetTheMovementState) {
  NoticeNothing notice;
  AiMoveState& state = game->moveState;
  const auto wander = [&state, &notice] {
    state = {"Moving units", false, false, false, false, HexCoor(1, 2), HexCoor(3, 4), HexCoor(5, 6), 2,
             HexCoor(7, 8),  true,  3,     &notice, {HexPassMark{HexCoor(1, 1), 1, 1}}, 5, 7};
  };
  const auto expectFresh = [&state, &notice] {
    EXPECT_EQ(state.stepText, "Moving units");
    EXPECT_TRUE(state.placeReinforcements && state.skirmishMoveAllowed && state.chargeAllowed &&
                state.recomputeOrderArea);
    EXPECT_EQ(state.targetHex, HexCoor());
    EXPECT_EQ(state.screenHex, HexCoor());
    EXPECT_EQ(state.destinationHex, HexCoor());
    EXPECT_EQ(state.sidestepState, 0);
    EXPECT_EQ(state.sidestepHex, HexCoor());
    EXPECT_FALSE(state.loneUnitOrder);
    EXPECT_EQ(state.lineArm, -1);
    EXPECT_EQ(state.tripFireNotify, &notice);
    EXPECT_TRUE(state.hexPassMarks.empty());
    EXPECT_EQ(state.hexPassActions, 0);
    EXPECT_EQ(state.hexPassActionCap, kHexPassActionCap);
  };

  wander();
  std::istringstream cutShort(ScenarioText("TarrowFord.scn").substr(0, 200));
  ASSERT_FALSE(game->OpenScenario(cutShort, report, lists));
  EXPECT_EQ(state.targetHex, HexCoor(1, 2));
  EXPECT_EQ(state.lineArm, 3);
  ASSERT_TRUE(Open(*game, "TarrowFord.scn")) << game->readErrorText;
  expectFresh();
  wander();
  game->NextPhase(report, lists);
  expectFresh();
}

}  // namespace
