#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "tests/support/GameBuilder.h"

// A unit a test case puts in a hex.
struct Placed {
  const char* path;
  UnitSetup setup = {};
};

// Games built on the game builder for the tests of the stack changes; Fresh() starts the
// next case of a table from a new builder.
class ChangesFixture : public ::testing::Test {
public:
  static constexpr HexCoor kHex{3, 3};
  static constexpr HexCoor kBelow{3, 4};  // the neighbour Down of kHex

protected:
  void Build() { game = builder->Build(); }
  void Fresh() {
    game.reset();
    builder.reset();  // the old builder's title scope ends before the new one's begins
    builder = std::make_unique<GameBuilder>();
  }

  // Adds the units to the builder's units of the hex.
  void Place(const std::vector<Placed>& units, HexCoor hex = kHex) {
    for (const Placed& placed : units) builder->Unit(placed.path, hex, placed.setup);
  }
  UnitStack& Stack(HexCoor hex = kHex) { return game->unitStacks[hex.x][hex.y]; }
  MapUnit& UnitAt(int position, HexCoor hex = kHex) { return Stack(hex).At(position)->value; }
  std::vector<int> Strengths(HexCoor hex = kHex) {
    std::vector<int> strengths;
    for (const MapUnit& unit : Stack(hex)) strengths.push_back(unit.strength);
    return strengths;
  }
  // The nation of an item of the order of battle.
  int NationOf(const char* path) const { return game->orderOfBattle->FindByPath(path)->Nation(); }
  void MarchLimits(int infantry, int cavalry, int nation = 0) {
    builder->Parameters([=](PdtTable& table) {
      table.marchModifiers.infantryThreshold[nation] = infantry;
      table.marchModifiers.cavalryThreshold[nation] = cavalry;
    });
  }

  std::unique_ptr<GameBuilder> builder = std::make_unique<GameBuilder>();
  std::unique_ptr<Control> game;
};

// The fixture's hex, for the helpers of its tests.
inline constexpr HexCoor kHex = ChangesFixture::kHex;
