#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/Units/map/HexDirection.h"
#include "tests/support/GameBuilder.h"

// A game whose layers above the movement rules answer as a test sets them: the distance
// from a hex to the nearest visible enemy (none unless set), the hex pushed skirmishers
// retreat into, the side's control mode and whether the opponent is a computer under fog.
class SeeingGame : public Control {
public:
  int NearestVisibleUnitDistance(int x, int y, int side, int range) const override;
  HexCoor ChooseRetreatHex(int x, int y, const int* positions, int count, bool organizationFlag, bool wallFlag,
                           bool parentFlag) override;
  int ControlMode(int /*side*/) const override { return controlMode; }
  bool IsOpponentAutomaticWithFow(int /*side*/) const override { return opponentAutomaticWithFow; }

  std::map<std::pair<int, int>, int> visibleEnemyDistance;  // by hex; 0 (none) elsewhere
  HexCoor retreatHex;
  int controlMode = kManualControl;
  bool opponentAutomaticWithFow = false;
};

// The hexes of the test map's features.
namespace movemap {
inline constexpr HexCoor kBridge{6, 2};
inline constexpr HexCoor kBridgeApproach{5, 2};  // the road runs east over the bridge
inline constexpr HexCoor kFord{6, 4};
inline constexpr HexCoor kAboveFord{6, 3};
inline constexpr HexCoor kWater{6, 6};
inline constexpr HexCoor kAboveWater{6, 5};
inline constexpr HexCoor kCreekNorth{2, 7};
inline constexpr HexCoor kCreekSouth{2, 8};
inline constexpr HexCoor kGate{9, 4};
inline constexpr HexCoor kGateApproach{9, 5};  // the gate's entrance
inline constexpr HexCoor kWall{8, 4};
// Open ground away from the features: a source hex and its Up and Down neighbours.
inline constexpr HexCoor kSource{3, 3};
inline constexpr HexCoor kUp{3, 2};
inline constexpr HexCoor kDown{3, 4};
}  // namespace movemap

// The positions that select the first unit of a hex.
inline const std::vector<int> kFirst{1};

// A unit facing Up with state bits added to its item's starting formation.
inline UnitSetup State(std::uint32_t state, std::uint32_t state2 = 0) {
  return UnitSetup{HexDirection::Up, 0, state, state2};
}

// Moves on a 12 x 10 map of Clear hexes with water, a bridge, a ford, a creek crossed by a
// road, a road and a small fort, every mover class paying the same costs:
//
//   water column x = 6: (6, 2) bridged from the west, (6, 4) a ford, (6, 6) open water;
//   a road from (4, 2) east to (5, 2) and over the bridge;
//   a creek between (2, 7) and its Down neighbour (2, 8), crossed by a road;
//   a fort gate at (9, 4) entered from (9, 5), with a wall at (8, 4).
// The clock stands at noon.
class MoveTest : public ::testing::Test {
protected:
  MoveTest();

  // Builds the game from the builder; the map features are then added.
  void Build();
  HexCoor Next(HexCoor hex, HexDirection direction) const;
  // The try operation of a move; the report and the ladder report stay in the fixture.
  CharString TryStep(HexCoor from, HexCoor to, std::vector<int> positions);
  MapUnit& UnitAt(HexCoor hex, int position);
  std::string BattleText() const;
  // The nation of an order-of-battle item.
  int NationOf(const char* path) const;

  GameBuilder builder;
  std::unique_ptr<SeeingGame> game;
  CharString report;
  CharString ladderReport;
  int lastCount = 0;
};
