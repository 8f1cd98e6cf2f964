#pragma once

#include "kvb/src/Units/map/DirectionSet.h"

// Repairs raise a bridge's value up to this.
inline constexpr int kFullBridgeValue = 200;

// A bridge over one hexside of a hex. A unit crosses when its weight is not above the
// value; 0 means the bridge no longer stands.
struct HexBridge {
  DirectionSet sides{HexDirection::None.Value()};  // the bridged hexside; None: no bridge
  int value = 0;

  bool operator==(const HexBridge&) const = default;
};
