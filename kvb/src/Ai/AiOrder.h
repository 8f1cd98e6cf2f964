#pragma once

#include <array>
#include <cstdint>

#include "common/addons/LinkedList.h"
#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/Units/state/MapUnit.h"
#include "kvb/src/rules/HexArea.h"

class Item;

// What the computer opponent orders an organisation to do.
enum AiOrderType : int {
  kAiDefendExtreme = 0,
  kAiDefend = 1,
  kAiNoOrder = 2,
  kAiAttack = 3,
  kAiAttackExtreme = 4,
  kAiRetreat = 5,
};

// The octant 0 to 7 from one hex toward another: bit 0 east, bit 1 south, bit 2 mostly
// sideways; equal distances count as sideways, equal columns as west, equal rows as north.
int OctantTowards(HexCoor from, HexCoor to);

// The computer opponent's order for one organisation (or a detached unit's own item): its
// type, where to, the rectangle its units cover and who leads it from where.
struct AiOrder {
  // A blank order: no organisation, "No Order", no hexes.
  AiOrder() = default;
  AiOrder(const Item* organization, int type, HexCoor destination, const HexArea& area, const MapUnit& leader,
          HexCoor leaderHex, std::uint32_t flags, int reason);

  // The middle of the area, truncated; (-1, -1) for an empty area.
  HexCoor AreaCentre() const;

  const Item* organization = nullptr;  // not owned
  int type = kAiNoOrder;
  HexCoor destination;
  HexArea area;
  MapUnit leader;
  HexCoor leaderHex;
  int direction = 0;
  std::uint32_t flags = 0;
  std::uint32_t scriptValue = 0;
  HexCoor planHex1;
  HexCoor planHex2;
  int reason = 0;
};

// The computer opponent's orders, one list per side (0 Side A, 1 Side B).
struct AiOrderLists {
  std::array<LinkedList<AiOrder>, 2> orders;
};
