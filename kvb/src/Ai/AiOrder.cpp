/*
 * Sets an order's direction once, at construction, from its area's middle to its destination;
 * later changes to either do not update it.
 */
#include "kvb/src/Ai/AiOrder.h"

#include <cstdlib>

int OctantTowards(HexCoor from, HexCoor to) {
  const int dx = to.x - from.x;
  const int dy = to.y - from.y;
  // From (2, 3) to (5, 1), dx 3 and dy -2 give 1 | 0 | 4 = 5.
  return (dx > 0 ? 1 : 0) | (dy > 0 ? 2 : 0) | (std::abs(dy) > std::abs(dx) ? 0 : 4);
}

AiOrder::AiOrder(const Item* organization, int type, HexCoor destination, const HexArea& area, const MapUnit& leader,
                 HexCoor leaderHex, std::uint32_t flags, int reason)
    : organization(organization), type(type), destination(destination), area(area), leader(leader),
      leaderHex(leaderHex), flags(flags), reason(reason) {
  direction = OctantTowards(AreaCentre(), destination);
}

// Integer division: columns 2 to 5 give 3.
HexCoor AiOrder::AreaCentre() const { return {(area.minX + area.maxX) / 2, (area.minY + area.maxY) / 2}; }
