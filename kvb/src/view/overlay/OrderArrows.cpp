/*
 * Turns the computer opponent's orders into arrow plans. Arrows takes either the one shown order
 * or walks the order lists side by side, and both ways end in AddArrow, which drops what cannot be
 * drawn and works out ends, side and width. Nothing is kept between calls, but the game and
 * geometry are held by reference and must outlive the object.
 */
#include "kvb/src/view/overlay/OrderArrows.h"

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/CompoundItem.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/view/geometry/Geometry.h"

OrderArrows::OrderArrows(const Control& game, const Geometry& geometry, const Item* overlayItem)
    : game_(game), geometry_(geometry), overlayItem_(overlayItem) {}

std::vector<OrderArrowPlan> OrderArrows::Arrows(const AiOrder& shownOrder) const {
  std::vector<OrderArrowPlan> arrows;
  // This order skips the fog and IsOrderShown tests; only AddArrow's own checks can still drop it.
  if (shownOrder.organization != nullptr) {
    AddArrow(shownOrder, arrows);
    return arrows;
  }
  for (int side = 0; side < static_cast<int>(game_.orderLists.orders.size()); ++side) AddSideArrows(side, arrows);
  return arrows;
}

void OrderArrows::AddSideArrows(int side, std::vector<OrderArrowPlan>& arrows) const {
  if (game_.IsAutomaticWithFow(side)) return;
  for (const AiOrder& order : game_.orderLists.orders[side]) {
    if (IsOrderShown(order)) AddArrow(order, arrows);
  }
}

bool OrderArrows::IsOrderShown(const AiOrder& order) const {
  if (order.type == kAiNoOrder || !order.destination.IsSet()) return false;
  // Without an overlay item an order lacking an organisation passes here, and AddArrow drops it.
  if (overlayItem_ == nullptr) return true;
  if (order.organization == nullptr) return false;
  return overlayItem_ == static_cast<const Item*>(order.organization->Parent()) ||
         (overlayItem_ == order.organization && overlayItem_->Kind() == ItemKind::Level4);
}

void OrderArrows::AddArrow(const AiOrder& order, std::vector<OrderArrowPlan>& arrows) const {
  const HexCoor from = order.leaderHex.IsSet() ? order.leaderHex : order.AreaCentre();
  const HexCoor to = order.destination;
  // Orders come from battle files too: hexes off the map draw nothing.
  if (order.organization == nullptr || !game_.grid.IsOnMap(from.x, from.y) || !game_.grid.IsOnMap(to.x, to.y)) return;
  const int side = Nations().NationSide(order.organization->Nation());
  // The pen is chosen by side, so a nation on neither side gets no arrow.
  if (side != 0 && side != 1) return;
  arrows.push_back({{geometry_.HexX(from.x, from.y), geometry_.HexY(from.x, from.y)},
                    {geometry_.HexX(to.x, to.y), geometry_.HexY(to.x, to.y)},
                    side,
                    ArrowWidth(*order.organization)});
}

int OrderArrows::ArrowWidth(const Item& organization) const {
  const ItemKind kind = organization.Kind();
  // Lower kinds are higher organisations. With a hex height of 40, a Level4 arrow is 80 wide flat
  // and 160 raised.
  const int hexes = kind <= ItemKind::Level3 ? 3 : kind == ItemKind::Level4 ? 2 : 1;
  return geometry_.HexHeight() * hexes * (geometry_.Is3D() ? 2 : 1);
}
