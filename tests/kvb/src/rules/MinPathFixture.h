#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/addons/RandomSC.h"
#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/Units/map/HexDirection.h"
#include "kvb/src/Units/map/TerrainType.h"
#include "tests/kvb/src/rules/MoveFixture.h"
#include "tests/support/GameBuilder.h"

// A game whose distance to the nearest formed enemy is set by the test (far by default).
class PathQueryGame : public SeeingGame {
public:
  int EnemyFormedDistance(int /*x*/, int /*y*/) const override { return enemyFormedDistance; }

  int enemyFormedDistance = 99;
};

// Path queries on a 12 x 10 map of Clear hexes (unless a test adds terrain) with a cost
// table that tells the mover classes apart:
//
//   row        Clear  Forest  Marsh  Pike  Path
//   line         2      4       9     -     -
//   column       3      3       6     1     1
//   cavalry      1      4       5     2     1
//   artillery    5      6       0     4     2
//   wagons       3      0       0     5     2
//
// Water and Blocked hexes cannot be entered; every other terrain costs 3. The clock
// stands at noon and the walks draw their ties from a seeded source.
class MinPathTest : public ::testing::Test {
protected:
  MinPathTest();

  void Build();
  HexCoor Next(HexCoor hex, HexDirection direction) const;
  MapUnit& UnitAt(HexCoor hex, int position = 1);
  // A road of the feature along the hexes, in order.
  void Road(const std::vector<HexCoor>& hexes, int feature);
  // Blocked hexes all round the hex.
  void Enclose(HexCoor hex);
  GameBuilder builder;
  std::unique_ptr<PathQueryGame> game;
};
