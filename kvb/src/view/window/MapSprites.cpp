#include "kvb/src/view/window/MapSprites.h"

#include "kvb/src/view/MapState.h"
#include "kvb/src/view/art/SpritePlacement.h"
#include "kvb/src/view/window/MapArtSet.h"

void MapSprites::Draw(wxDC& dc, int family, int centreX, int centreY, int width, int height, int sourceX,
                      int sourceY) const {
  // Only the 2D families have a third ("200") member.
  const bool hasLargeSheet = family < kArt3DGround && art_.Slot(family + 2) != nullptr;
  const SpritePlacement placement =
      PlaceSprite(state_.Zoom(), hasLargeSheet, centreX, centreY, width, height, sourceX, sourceY);
  if (SheetImage* sheet = art_.Slot(family + placement.member)) sheet->Draw(dc, placement.destination, placement.source);
}
