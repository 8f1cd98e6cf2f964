#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "tests/kvb/src/Ai/AiTestCosts.h"
#include "tests/kvb/src/rules/FireFixture.h"
#include "tests/support/GameBuilder.h"

// The tests of the computer moves' shared operations: a game on a map where every land
// step costs 1, the first side in its Movement phase at noon.
namespace sharedops {

inline constexpr HexCoor kPost{4, 6};

// The first side moves in the Movement phase of a map where every land step costs 1.
class SharedOpsTest : public ::testing::Test {
protected:
  SharedOpsTest() { builder.Parameters(LandCostsOne).Parameters(fire::LinesOfMen); }

  void Build() {
    game = builder.Build();
    game->turnState.side = 0;
    game->turnState.phase = kMovementPhase;
    AtHour(*game, 12);
  }
  MapUnit& UnitAt(HexCoor hex, int position) { return game->unitStacks[hex.x][hex.y].At(position)->value; }
  const Item* ItemAt(const char* path) const { return game->orderOfBattle->FindByPath(path); }

  GameBuilder builder;
  std::unique_ptr<Control> game;
};

}  // namespace sharedops
