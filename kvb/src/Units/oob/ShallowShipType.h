#pragma once

#include "kvb/src/Units/oob/ShipType.h"

// A vessel for shallow water; otherwise a ship like any other.
class ShallowShipType : public ShipType {
public:
  using ShipType::ShipType;

  ItemKind Kind() const override { return ItemKind::ShallowShip; }
};
