/*
 * Finds the sheet and the rectangles for a terrain cell at the view's zoom and draws it, with Draw
 * relying on Place for the choice.
 */
#include "kvb/src/view/window/MapSprites.h"

#include "kvb/src/view/MapState.h"
#include "kvb/src/view/window/MapArtSet.h"

void MapSprites::Draw(wxDC& dc, int family, int centreX, int centreY, int width, int height, int sourceX,
                      int sourceY) const {
  const Placed placed = Place(family, centreX, centreY, width, height, sourceX, sourceY);
  if (placed.sheet != nullptr) placed.sheet->Draw(dc, placed.placement.destination, placed.placement.source);
}

MapSprites::Placed MapSprites::Place(int family, int centreX, int centreY, int width, int height, int sourceX,
                                     int sourceY) const {
  // Only the 2D families have a third ("200") member.
  const bool hasLargeSheet = family < kArt3DGround && art_.Slot(family + 2) != nullptr;
  const SpritePlacement placement =
      PlaceSprite(state_.Zoom(), hasLargeSheet, centreX, centreY, width, height, sourceX, sourceY);
  // The chosen member counts from the family's first slot: a family at slot 6 with member 1 takes
  // slot 7.
  return {art_.Slot(family + placement.member), placement};
}
