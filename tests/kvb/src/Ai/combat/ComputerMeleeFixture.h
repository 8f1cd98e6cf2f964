#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "kvb/src/Ai/records/AiOrder.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/Units/state/UnitState.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "tests/kvb/src/rules/FireFixture.h"
#include "tests/kvb/src/rules/MeleeGame.h"
#include "tests/support/GameBuilder.h"

namespace computer_melee {

// The game with the melee layer's tests in reach.
class MeleeProbe : public Control {
public:
  using AIMelee::FortSideFacesTarget;
  using AIMelee::RefusalScore;
};

// A charging horseman that has not yet spent its whole allowance.
inline const UnitSetup kChargingHorse{.facing = HexDirection::Up, .state = kTravel | kCharging};

// Ferrowen's computer side in the melee phase, its orders built from the units placed.
class ComputerMeleeTest : public ::testing::Test {
protected:
  void Build() {
    std::unique_ptr<MeleeProbe> probe = melee.builder.Build<MeleeProbe>();
    game = probe.get();
    melee.game = std::move(probe);
    game->turnState.side = 0;
    game->turnState.phase = kMeleePhase;
    // The general generator gives the refusal rolls.
    ReseedRandom(12345, Draw::General);
  }
  void Order(const char* path, int type) {
    AiOrder order;
    order.organization = game->orderOfBattle->FindByPath(path);
    order.type = type;
    game->orderLists.AddOrder(order, ItemSide(order.organization));
  }
  // The orders' areas from the map, the sweep from the first order, and the first choice.
  CharString Choose() {
    game->RefreshSideOrders(0);
    game->RefreshSideOrders(1);
    game->currentOrder = game->orderLists.orders[0].Head();
    game->StartAreaScan();
    return game->ChooseMelee(target);
  }
  // The first fire of the offensive fire phase from the first order's area; "" for none.
  CharString ChooseFire() {
    game->turnState.phase = kOffensiveFirePhase;
    AtHour(*game, 12);
    (*game->softDamage)[fire::kLongbow][0][1] = 1.5;
    game->RefreshSideOrders(0);
    game->RefreshSideOrders(1);
    game->currentOrder = game->orderLists.orders[0].Head();
    game->StartAreaScan();
    HexCoor firing;
    int position = 0;
    return game->ChooseFire(firing, target, position, false);
  }
  bool Committed(HexCoor hex) const { return TopUnit(*game, hex).Has(kCommittedToAttack); }

  MeleeGame melee;
  MeleeProbe* game = nullptr;
  HexCoor target;
};

}  // namespace computer_melee
