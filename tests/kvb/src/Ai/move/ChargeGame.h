#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kvb/src/Ai/records/AiOrder.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/Units/state/UnitState.h"
#include "tests/kvb/src/Ai/AiTestCosts.h"
#include "tests/kvb/src/rules/FireFixture.h"
#include "tests/support/GameBuilder.h"

// The tests of the computer's cavalry charges: a horseman of Ferrowen below the militia of
// the Marcher League on a map where every land step costs 1.
namespace charge {

// The horseman stands at kCharger facing Up: its front holds the hexes of its column and
// those to the right of it, upward. The militia, 200 men, defend with 270.
inline constexpr HexCoor kCharger{4, 8};
inline constexpr HexCoor kFourAhead{4, 4};
inline constexpr HexCoor kTwoAhead{4, 6};
inline constexpr int kMilitiaMen = 200;
inline constexpr int kMilitiaDefence = 270;
// The second company's supply wagons.
inline constexpr const char* kFenwickWagons = "2.5";
inline const UnitSetup kMounted{.facing = HexDirection::Up, .state = kTravel};
inline const UnitSetup kMilitiaFacingCharger{.facing = HexDirection::Down, .strength = kMilitiaMen};

// The game with the charge layer's own steps in reach.
class ChargeProbe : public Control {
public:
  using AIMove::MayChargeFrom;
};

// Ferrowen's computer side moves at noon on a map where every land step costs 1.
class ChargeTest : public ::testing::Test {
protected:
  static void Arrange(GameBuilder& b) {
    b.OrderOfBattle(fire::OrderOfBattleWith(fire::Company::Second, "\tS 30 0 4 1 Fenwick Wagons\n"))
        .Parameters(LandCostsOne);
  }
  ChargeTest() { Arrange(builder); }

  static std::unique_ptr<ChargeProbe> Built(const GameBuilder& from) {
    std::unique_ptr<ChargeProbe> game = from.Build<ChargeProbe>();
    game->turnState.side = 0;
    game->turnState.phase = kMovementPhase;
    AtHour(*game, 12);
    game->PrepareComputerTurn();
    return game;
  }
  void Build() { game = Built(builder); }

  static MapUnit& UnitAt(ChargeProbe& g, HexCoor hex, int position = 1) {
    return g.unitStacks[hex.x][hex.y].At(position)->value;
  }
  // The horseman's target for the strength it charges with, the enemy spotted where it stands.
  static HexCoor Target(ChargeProbe& g, HexCoor enemy, int ownTotal, int orderType, LinkedList<HexCoor>& path) {
    g.spotted[0][enemy.x][enemy.y] = 1;
    AiOrder order;
    order.type = orderType;
    return g.ChargeTarget(kCharger.x, kCharger.y, ownTotal, UnitAt(g, kCharger), order, path);
  }

  // The first company's horse in the charger's hex choose their charge at the militia four
  // hexes ahead, and make it.
  static bool ChargeFromHex(ChargeProbe& g) {
    g.spotted[0][kFourAhead.x][kFourAhead.y] = 1;
    AiOrder order;
    order.organization = g.orderOfBattle->FindByPath(oob::kFirstCompany);
    g.scanHex = kCharger;
    LinkedList<HexCoor> moved;
    return g.ChargeSelection(order, moved);
  }

  GameBuilder builder;
  std::unique_ptr<ChargeProbe> game;
};

inline std::string Text(const Control& g) { return g.moveState.stepText.str(); }

}  // namespace charge
