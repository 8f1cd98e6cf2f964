#include <gtest/gtest.h>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/Units/oob/ItemNames.h"
#include "tests/kvb/src/Units/DemoScenarioTest.h"
#include "tests/support/CaseNames.h"

namespace {

class DemoPlansTest : public DemoScenarioTest, public ::testing::WithParamInterface<const char*> {};

// The computer plays either side of every demo: the plan it makes at the start of the
// side's turn gives some organisation an order to attack or to defend an objective, where
// orders of No Order alone would leave the side standing still the whole game.
TEST_P(DemoPlansTest, EachSidesPlanGivesAnOrganisationSomethingToFightFor) {
  ASSERT_TRUE(Open(*game, GetParam())) << game->readErrorText;
  for (const int side : {0, 1}) {
    SCOPED_TRACE(SideName(side));
    game->turnState.side = side;
    game->turnState.phase = kMovementPhase;
    game->PlanSide();
    int withObjective = 0;
    for (const AiOrder& order : game->orderQueue) {
      withObjective += order.type != kAiNoOrder && game->grid.IsOnMap(order.destination.x, order.destination.y);
    }
    EXPECT_GT(withObjective, 0) << "prime orders: " << game->orderQueue.Count();
  }
}

INSTANTIATE_TEST_SUITE_P(Demos, DemoPlansTest,
                         ::testing::Values("TarrowFord.scn", "Veldmark.scn", "Greyfold.scn", "Callowmere.scn"),
                         CaseLabelName());

}  // namespace
