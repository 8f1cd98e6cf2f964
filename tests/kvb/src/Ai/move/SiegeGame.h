#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "tests/kvb/src/Ai/AiTestCosts.h"
#include "tests/support/GameBuilder.h"

// A small fort for the computer's siege moves, on a map where every land step costs 1:
// six fort hexes round a yard, Ferrowen (side 0) moving at noon.
//
//            (6,4) gate
//   (5,5) tower     (7,5) wall
//            (6,5) yard
//   (5,6) breach    (7,6) tower
//            (6,6) wall
//
// Every structure opens toward the yard; the upper left tower opens onto the breach too.
// The wall below left, (5,6), has fallen: the breach. Outside, (5,7) below the breach has
// the breach Up of it and the standing wall (6,6) Up-Right of it; (4,5) has the upper left
// tower Up-Right of it and the breach Down-Right of it.
namespace siege {

inline constexpr HexCoor kYard{6, 5};
inline constexpr HexCoor kGate{6, 4};
inline constexpr HexCoor kUpperLeftTower{5, 5};
inline constexpr HexCoor kUpperRightWall{7, 5};
inline constexpr HexCoor kBreach{5, 6};
inline constexpr HexCoor kTower{7, 6};
inline constexpr HexCoor kLowerWall{6, 6};
// Outside, next to the breach.
inline constexpr HexCoor kTowerFoot{4, 5};
inline constexpr HexCoor kBelowBreachLeft{4, 6};
inline constexpr HexCoor kBelowBreach{5, 7};

inline constexpr int kFullGate = 250;
inline constexpr int kFullWall = 300;
inline constexpr int kFullTower = 400;

// A structure whose sides face outward, open toward the yard.
inline FortStructure SiegeStructure(HexDirection outward, int value) {
  return FortStructure{DirectionSet(outward.Value()), DirectionSet(outward.Opposite().Value()), value};
}

// The fort is raised after the units are placed; HeldBy makes it a nation's fort (the
// holder of the yard's objective). A test that builds several games starts each with
// NewGame.
class SiegeTest : public ::testing::Test {
protected:
  SiegeTest() { NewGame(); }

  void NewGame() {
    game.reset();
    builder.reset();
    builder = std::make_unique<GameBuilder>();
    builder->Parameters(LandCostsOne).Parameters([](PdtTable& table) {
      table.stacking.maxStacking = 2000;
      table.stacking.maxFortStacking = 2000;
    });
  }

  void Build() {
    game = builder->Build();
    game->turnState.side = 0;
    game->turnState.phase = kMovementPhase;
    AtHour(*game, 12);
    RaiseFort();
  }

  void RaiseFort() {
    Control& g = *game;
    g.gates[kGate.x][kGate.y] = SiegeStructure(HexDirection::Up, kFullGate);
    g.wallsA[kUpperRightWall.x][kUpperRightWall.y] = SiegeStructure(HexDirection::UpRight, kFullWall);
    g.towersA[kTower.x][kTower.y] = SiegeStructure(HexDirection::DownRight, kFullTower);
    g.wallsB[kLowerWall.x][kLowerWall.y] = SiegeStructure(HexDirection::Down, kFullWall);
    g.wallsA[kBreach.x][kBreach.y] = SiegeStructure(HexDirection::DownLeft, 0);
    FortStructure upperLeft = SiegeStructure(HexDirection::UpLeft, kFullTower);
    upperLeft.interiorAccess.Add(HexDirection::Down);
    g.towersB[kUpperLeftTower.x][kUpperLeftTower.y] = upperLeft;
    g.BuildForts();
  }

  // The yard's objective makes the fort the nation's.
  void HeldBy(int nation) {
    game->objectives[kYard.x][kYard.y].holder = nation;
    game->objectives[kYard.x][kYard.y].value = {10, 10};
    game->BuildForts();
  }

  void OpenGate() { game->gates[kGate.x][kGate.y].value = 0; }
  void BreachTower() { game->towersA[kTower.x][kTower.y].value = 0; }
  void LadderAt(HexCoor foot, HexDirection toward) { game->SetLadder(foot.x, foot.y, DirectionSet(toward.Value())); }

  MapUnit& UnitAt(HexCoor hex, int position = 1) { return game->unitStacks[hex.x][hex.y].At(position)->value; }
  UnitNode* NodeAt(HexCoor hex, int position = 1) { return game->unitStacks[hex.x][hex.y].At(position); }

  std::unique_ptr<GameBuilder> builder;  // it lives while its game is used
  std::unique_ptr<Control> game;
};

}  // namespace siege
