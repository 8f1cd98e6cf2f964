#pragma once

#include "kvb/src/Ai/records/AiOrder.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"

// The organisation of the path takes an attack order on the destination as the first side's
// only order; it becomes the current order, and the scan of its area starts.
inline AiOrder& StartAttackOrder(Control& game, const char* organization, HexCoor destination) {
  AiOrder order;
  order.organization = game.orderOfBattle->FindByPath(organization);
  order.type = kAiAttack;
  order.destination = destination;
  game.orderLists.orders[0].Clear();
  game.orderLists.AddOrder(order, 0);
  game.RefreshSideOrders(0);
  game.currentOrder = game.orderLists.orders[0].Head();
  game.StartAreaScan();
  game.moveState.destinationHex = destination;
  return game.currentOrder->value;
}

// The hex of the first unit of the item on the map; (-1, -1) when it has none.
inline HexCoor HexOfItem(const Control& game, const char* path) {
  const Item* item = game.orderOfBattle->FindByPath(path);
  for (int x = 0; x < game.grid.Width(); ++x) {
    for (int y = 0; y < game.grid.Height(); ++y) {
      for (const MapUnit& unit : game.unitStacks.At(x, y)) {
        if (unit.item == item) return {x, y};
      }
    }
  }
  return kNoHex;
}
