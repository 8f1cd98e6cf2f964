#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/map/HexCoor.h"
#include "tests/support/GameBuilder.h"

// The items of the order of battle the retreat and morale tests build with. Ferrowen
// (side 0) holds the first company, the Marcher League (side 1) the second. A rating of 7
// passes every six-sided morale check and a rating of 0 fails every one; the leader's 9
// rallies every unit of his company.
namespace morale {
inline constexpr const char* kVane = "1.1";     // leader, rating 9
inline constexpr const char* kSteady = "1.2";   // infantry, 540 men, rating 7
inline constexpr const char* kLevy = "1.3";     // infantry, 400 men, rating 0, 6 movement points
inline constexpr const char* kGuns = "1.4";     // artillery, 2 guns, rating 0
inline constexpr const char* kHorse = "1.5";    // cavalry, 300 men, rating 0, 14 movement points
inline constexpr const char* kGuard = "1.6";    // infantry, 100 men, rating 0, no movement points
inline constexpr const char* kVeteran = "1.7";  // infantry, 300 men, rating 5
inline constexpr const char* kTarrowWagons = "1.8";  // supply wagons
inline constexpr const char* kMorrow = "2.1";   // leader
inline constexpr const char* kMilitia = "2.2";  // infantry, 600 men
inline constexpr const char* kWagons = "2.3";   // supply wagons
}  // namespace morale

// Retreats and morale on a 20 x 14 map of Clear hexes at noon, in the first side's
// Movement phase, with the combat seeds' week fixed. Every mover class pays 1 a Clear
// hex and 3 a Field hex.
class MoraleTest : public ::testing::Test {
protected:
  MoraleTest();
  ~MoraleTest() override;

  void Build();
  // Puts a unit of the item on the built game's hex, on top of the stack's tail.
  MapUnit& Place(const char* path, HexCoor hex, UnitSetup setup = {});
  // Empties every hex of the built game.
  void ClearUnits();
  MapUnit& UnitAt(HexCoor hex, int position = 1);
  // The 1-based positions of every unit of the hex.
  std::vector<int> WholeStack(HexCoor hex) const;
  // Both sides have spotted every hex: fleeing units stay in the enemy's sight.
  void SpotEverything(int level = 3);
  // The nation of an order-of-battle item.
  int NationOf(const char* path) const;

  GameBuilder builder;
  std::unique_ptr<Control> game;
  LinkedList<HexCoor> changed;
};
