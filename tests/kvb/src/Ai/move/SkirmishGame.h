#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kvb/src/Ai/records/AiOrder.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "tests/kvb/src/Ai/AiTestCosts.h"
#include "tests/kvb/src/Ai/move/AiTestOrders.h"
#include "tests/kvb/src/rules/FireFixture.h"
#include "tests/support/GameBuilder.h"

// The skirmisher screen of the first company: its units stand in column 4 below the enemy
// militia at the top of the column, so that the enemy distance of (4, y) is y - 1.
namespace skirmish {

inline constexpr HexCoor kEnemy{4, 1};
inline constexpr HexCoor kBody{4, 7};    // where the company stands, 6 hexes from the enemy
inline constexpr HexCoor kScreen{4, 4};  // the company's goal, 3 hexes ahead of it
// A second light unit of the company, like the archers.
inline constexpr const char* kBowmen = "1.9";
inline constexpr const char* kBowmenLine = "\tU 200 2 V 1 0 3 0 2 8 1 0 Holt Bowmen\n";
// Each light unit sends a quarter of its men out: 50 men each.
inline constexpr int kDetachmentMen = 50;

inline std::string HexText(HexCoor hex) { return "(" + std::to_string(hex.x) + ", " + std::to_string(hex.y) + ")"; }

class SkirmishTest : public ::testing::Test {
protected:
  SkirmishTest() { Arrange(builder); }

  // The map, the company with a second light unit, the men per step and a quarter of a light
  // unit sent out as skirmishers.
  static void Arrange(GameBuilder& into) {
    into.Map(10, 12)
        .OrderOfBattle(fire::OrderOfBattleWith(fire::Company::First, kBowmenLine))
        .Parameters(LandCostsOne)
        .Parameters(fire::LinesOfMen)
        .Parameters([](PdtTable& table) { table.stacking.skirmisherFraction = 4; });
  }

  void Build() {
    game = builder.Build();
    Prepare();
  }

  // The first side moves at noon; a screen may form 7 hexes from the enemy.
  void Prepare() {
    game->turnState.side = 0;
    game->turnState.phase = kMovementPhase;
    AtHour(*game, 12);
    game->parameters.Set(kAiBaseRange, 6);
    game->parameters.Set(kAiDistanceLimit1, 10);
    game->parameters.Set(kAiDistanceLimit3, 10);
    game->PrepareComputerTurn();
  }

  // The company's order toward the destination, current, its area scanned from the start.
  AiOrder& OrderTheCompany(HexCoor destination) { return StartAttackOrder(*game, oob::kFirstCompany, destination); }

  MapUnit& UnitAt(HexCoor hex, int position = 1) { return game->unitStacks[hex.x][hex.y].At(position)->value; }
  std::string Text() const { return game->moveState.stepText.str(); }
  std::vector<std::string> Stack(HexCoor hex) const { return StackPaths(*game, hex); }

  GameBuilder builder;
  std::unique_ptr<Control> game;
  LinkedList<HexCoor> moved;
};

}  // namespace skirmish
