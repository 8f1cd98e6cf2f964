#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kvb/src/Ai/Control.h"
#include "kvb/src/Units/map/HexsideFeature.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "tests/kvb/src/Ai/AiTestCosts.h"
#include "tests/kvb/src/rules/FireFixture.h"
#include "tests/support/GameBuilder.h"

// The tests of the path moves: a game on a map where every land step costs 1, the first
// side in its Movement phase at noon, whose enemy move distances a test may set.
namespace pathgame {

// The game with the enemy's move distances a test may set; unset, the game's own answer.
class PathProbe : public Control {
public:
  using Distances = std::function<int(int x, int y)>;
  int EnemyCavalryMoveDistance(int x, int y) const override {
    return cavalry ? cavalry(x, y) : Control::EnemyCavalryMoveDistance(x, y);
  }
  int EnemyFootMoveDistance(int x, int y) const override {
    return foot ? foot(x, y) : Control::EnemyFootMoveDistance(x, y);
  }
  int EnemyArtilleryMoveDistance(int x, int y) const override {
    return artillery ? artillery(x, y) : Control::EnemyArtilleryMoveDistance(x, y);
  }
  Distances cavalry;
  Distances foot;
  Distances artillery;
};

// Enemy militia at the top of column 4 and Ferrowen's units below it: the enemy distance
// of (4, y) is y - 1.
inline constexpr HexCoor kEnemy{4, 1};

inline std::vector<HexCoor> Hexes(const LinkedList<HexCoor>& path) {
  std::vector<HexCoor> hexes;
  for (const HexCoor hex : path) hexes.push_back(hex);
  return hexes;
}

// The first side moves at noon on a map where every land step costs 1. The cases' lambdas reach the game and the
// selection through the fixture, so they are public.
class PathMoveTest : public ::testing::Test {
public:
  PathMoveTest() { builder.Parameters(LandCostsOne).Parameters(fire::LinesOfMen); }

  void Build() { Build(builder); }
  void Build(const GameBuilder& from) {
    game = from.Build<PathProbe>();
    game->turnState.side = 0;
    game->turnState.phase = kMovementPhase;
    AtHour(*game, 12);
    game->PrepareComputerTurn();
  }
  MapUnit& UnitAt(HexCoor hex, int position = 1) { return game->unitStacks[hex.x][hex.y].At(position)->value; }
  std::string Text() const { return game->moveState.stepText.str(); }
  // The feature on the hexside of the hex in the direction, on both of its hexes.
  void Hexside(HexCoor hex, HexDirection side, HexsideFeature feature) {
    game->grid.Cell(hex.x, hex.y).SetFeature(side, feature);
    HexCoor other;
    if (game->grid.Neighbor(side, hex.x, hex.y, other))
      game->grid.Cell(other.x, other.y).SetFeature(side.Opposite(), feature);
  }
  void Road(HexCoor hex, HexDirection side) { Hexside(hex, side, HexsideFeature::Road); }

  GameBuilder builder;
  std::unique_ptr<PathProbe> game;
  LinkedList<HexCoor> path;
  int positions[4] = {1};
  int count = 1;
};

}  // namespace pathgame
