#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "tests/kvb/src/Ai/AiTestCosts.h"
#include "tests/kvb/src/Ai/move/SharedOpsGame.h"
#include "tests/kvb/src/rules/FireFixture.h"
#include "tests/support/GameBuilder.h"

// The tests of the column moves and the column-of-march changes.
namespace columngame {

// The first side's foot over 300 men splits in two when it goes into column of march.
inline void MarchThresholds(PdtTable& table) { table.marchModifiers.infantryThreshold[oob::kFerrowen] = 300; }

// The column tests: the scenario uses columns of march; the first company's order covers
// the whole map.
class ColumnTest : public sharedops::SharedOpsTest {
protected:
  ColumnTest() { builder.Parameters(MarchThresholds); }
  ~ColumnTest() override { game.reset(); }

  // A fresh game of the units the arrangement places, for one case of a table.
  void BuildCase(const std::function<void(GameBuilder&)>& arrange) {
    game.reset();
    caseBuilder = std::make_unique<GameBuilder>();
    caseBuilder->Parameters(LandCostsOne).Parameters(fire::LinesOfMen).Parameters(MarchThresholds);
    arrange(*caseBuilder);
    game = caseBuilder->Build();
    game->turnState.side = 0;
    game->turnState.phase = kMovementPhase;
    AtHour(*game, 12);
  }

  AiOrder CompanyOrder() const {
    AiOrder order;
    order.organization = ItemAt(oob::kFirstCompany);
    order.type = kAiAttack;
    order.area = HexArea{0, game->grid.Width() - 1, 0, game->grid.Height() - 1};
    return order;
  }
  std::string Text() const { return game->moveState.stepText.str(); }

  std::unique_ptr<GameBuilder> caseBuilder;
};

}  // namespace columngame
