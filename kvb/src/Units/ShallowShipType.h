#pragma once

#include "kvb/src/Units/ShipType.h"

// A vessel for shallow water; otherwise a ship like any other.
class ShallowShipType : public ShipType {
public:
  using ShipType::ShipType;

  int Kind() const override { return kItemShallowShip; }
};
