#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "tests/kvb/src/Ai/AiTestCosts.h"
#include "tests/support/GameBuilder.h"

// The tests of the tactical actions of one unit: the builder's companies on a map where
// every land step costs 1, Ferrowen (side 0) moving at noon with the base range 2.
namespace tactical {

inline constexpr int kBaseRange = 2;

class TacticalTest : public ::testing::Test {
protected:
  using Action = bool (AIMove::*)(UnitNode* unit, LinkedList<HexCoor>& movedHexes);

  TacticalTest() { builder.Parameters(LandCostsOne); }

  void Build() { Start(builder); }
  // A game of another builder, ready as Build leaves it; keep the builder while it is used.
  void Start(const GameBuilder& from) {
    game = from.Build();
    game->turnState.side = 0;
    game->turnState.phase = kMovementPhase;
    AtHour(*game, 12);
    game->parameters.Set(kAiBaseRange, kBaseRange);
    game->PrepareComputerTurn();
  }

  // The action of the unit at the position of the hex, the hex being scanned.
  bool Act(Action action, HexCoor hex, int position = 1) {
    moved.Clear();
    game->scanHex = hex;
    return (*game.*action)(NodeAt(hex, position), moved);
  }
  std::vector<HexCoor> Moved() const { return {moved.begin(), moved.end()}; }
  std::string Text() const { return game->moveState.stepText.str(); }
  MapUnit& UnitAt(HexCoor hex, int position = 1) { return game->unitStacks[hex.x][hex.y].At(position)->value; }
  UnitNode* NodeAt(HexCoor hex, int position = 1) { return game->unitStacks[hex.x][hex.y].At(position); }
  HexCoor Neighbour(HexCoor hex, HexDirection direction) const {
    HexCoor n;
    EXPECT_TRUE(game->grid.Neighbor(direction, hex.x, hex.y, n));
    return n;
  }

  GameBuilder builder;
  std::unique_ptr<Control> game;
  LinkedList<HexCoor> moved;
};

}  // namespace tactical
