#pragma once

#include <vector>

#include "kvb/src/view/geometry/MapPoint.h"

class Control;
class Geometry;
class Item;
struct AiOrder;

// One order arrow to draw: from the leader's hex (or the middle of the organisation's
// area) to the destination, between hex centres, in the pen of the organisation's side.
struct OrderArrowPlan {
  MapPoint from;
  MapPoint to;
  int side = 0;
  int width = 0;

  bool operator==(const OrderArrowPlan&) const = default;
};

// Which of the computer opponent's orders the map shows and where their arrows go, read
// from the game at drawing time. The shown order alone when it names an organisation;
// otherwise every order of both sides, side A first, except those of a side the computer
// plays with fog of war, orders without a destination and "No Order".
class OrderArrows {
public:
  OrderArrows(const Control& game, const Geometry& geometry, const Item* overlayItem);

  std::vector<OrderArrowPlan> Arrows(const AiOrder& shownOrder) const;
  // With an organisation picked out by the unit overlay, only the orders of its direct
  // subordinates, or its own order when it is a brigade.
  bool IsOrderShown(const AiOrder& order) const;

private:
  void AddSideArrows(int side, std::vector<OrderArrowPlan>& arrows) const;
  void AddArrow(const AiOrder& order, std::vector<OrderArrowPlan>& arrows) const;
  // Three hexes wide for a division or above, two for a brigade, one otherwise; twice as
  // wide in the raised zooms.
  int ArrowWidth(const Item& organization) const;

  const Control& game_;
  const Geometry& geometry_;
  const Item* overlayItem_;
};
