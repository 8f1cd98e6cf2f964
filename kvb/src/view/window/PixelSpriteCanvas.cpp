/*
 * Composes sprite cells and lines in an in-memory RGB image, then puts the result on a context in
 * one step. The constructor fixes the map rectangle and starts the picture black. Draw and
 * DrawLine take map pixels and change the picture in call order, so what comes later lies on top,
 * and PaintInto follows once the layers are down.
 */
#include "kvb/src/view/window/PixelSpriteCanvas.h"

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/graphics.h>

#include "kvb/src/view/window/BitmapPaint.h"
#include "kvb/src/view/window/LineStamps.h"
#include "kvb/src/view/window/MapSprites.h"
#include "kvb/src/view/window/SheetImage.h"

PixelSpriteCanvas::PixelSpriteCanvas(const MapSprites& sprites, const MapRect& area)
    : sprites_(sprites), origin_{area.left, area.top}, picture_(area.Width(), area.Height(), true) {}

void PixelSpriteCanvas::Draw(const SpriteCell& cell) {
  Draw(cell, {origin_.x, origin_.y, origin_.x + picture_.GetWidth(), origin_.y + picture_.GetHeight()});
}

void PixelSpriteCanvas::Draw(const SpriteCell& cell, const MapRect& within) {
  const MapSprites::Placed placed =
      sprites_.Place(cell.family, cell.centre.x, cell.centre.y, cell.width, cell.height, cell.sourceX, cell.sourceY);
  if (placed.sheet == nullptr) return;
  const MapRect& destination = placed.placement.destination;
  const MapRect laid = destination.Intersected(within);
  if (laid.Width() <= 0 || laid.Height() <= 0) return;
  const MapRect& source = placed.placement.source;
  // The source shifts by as much as the clip cuts off, one sheet pixel for one map pixel: a
  // destination from 100 clipped to 110, with its source at 64, reads from 74.
  const int left = source.left + laid.left - destination.left;
  const int top = source.top + laid.top - destination.top;
  placed.sheet->Pixels().BlendOver(picture_, {left, top, left + laid.Width(), top + laid.Height()},
                                   {laid.left - origin_.x, laid.top - origin_.y});
}

void PixelSpriteCanvas::DrawLine(LineStamps& stamps, MapPoint from, MapPoint to, RgbColour colour, int penWidth) {
  stamps.Blend(picture_, origin_, from, to, colour, penWidth);
}

// A graphics context gets the picture as a renderer bitmap made straight from its pixels.
void PixelSpriteCanvas::PaintInto(wxDC& dc) const {
  if (wxGraphicsContext* graphics = dc.GetGraphicsContext()) {
    graphics->DrawBitmap(graphics->CreateBitmapFromImage(picture_), origin_.x, origin_.y, picture_.GetWidth(),
                         picture_.GetHeight());
    return;
  }
  PaintWholeBitmap(dc, wxBitmap(picture_, 24), origin_.x, origin_.y);
}
