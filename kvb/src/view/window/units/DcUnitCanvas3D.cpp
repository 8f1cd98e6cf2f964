/*
 * Carries out the 3D unit layer's drawing requests. Unit cells come from the 3D sheets of the
 * view's zoom, and map art cells, patches and value boxes are passed on to the flat canvas. Clips,
 * terrain features and night shades go through the view, which keeps them in line with the map
 * picture.
 */
#include "kvb/src/view/window/units/DcUnitCanvas3D.h"

#include <wx/dc.h>

#include "kvb/src/view/art/MapArtSlots.h"
#include "kvb/src/view/window/MapDraw.h"
#include "kvb/src/view/window/Terrain3DPainter.h"
#include "kvb/src/view/window/units/UnitArtSet3D.h"

namespace {

// The night shade cells stand in the last row of the raised ground sheet.
constexpr int kShadeWidth = 150;
constexpr int kShadeHeight = 94;
constexpr int kShadeTop = 1504;

// Odd numbers go up by one, negative ones too: 7 gives 8, -3 gives -2, and 8 stays 8.
int RoundedUpToEven(int n) { return n + (n & 1); }

}  // namespace

void DcUnitCanvas3D::DrawCell(const Cell3D& cell) {
  SheetImage* sheet = art_.Sheet(cell.sheet, cell.type, view_.Zoom());
  if (sheet == nullptr) return;
  const MapRect& source = cell.source;
  // A cell that reaches past its sheet is left out whole, not cut. The right and bottom edges are
  // exclusive, so they may equal the sheet's size.
  if (source.left < 0 || source.top < 0 || source.right > sheet->Width() || source.bottom > sheet->Height()) return;
  sheet->Draw(dc_, cell.destination, source);
}

void DcUnitCanvas3D::DrawMapArtCell(int slot, const MapRect& destination, const MapRect& source) {
  flat_.DrawMapArtCell(slot, destination, source);
}

void DcUnitCanvas3D::FillPatch(const MapRect& patch, RgbColour colour) { flat_.FillPatch(patch, colour); }

void DcUnitCanvas3D::FramePatch(const MapRect& patch) {
  const wxDCPenChanger pen(dc_, wxPen(wxColour(255, 0, 0), 2));
  const wxDCBrushChanger brush(dc_, *wxTRANSPARENT_BRUSH);
  dc_.DrawRectangle(patch.left, patch.top, patch.Width(), patch.Height());
}

void DcUnitCanvas3D::DrawObjectiveBox(const MapRect& box, const std::string& text, bool bold) {
  flat_.DrawObjectiveBox(box, text, bold);
}

// Each push needs a matching PopClip, or the clip would go on limiting later drawing.
void DcUnitCanvas3D::PushHexClip(const MapRect& box, int x, int y) {
  view_.PushClipRegion(dc_, view_.HexClips().Region(view_, dc_, box, x, y));
}

void DcUnitCanvas3D::PopClip() { view_.PopClipRegion(dc_); }

void DcUnitCanvas3D::DrawTerrainFeature(int x, int y) {
  Terrain3DPainter(dc_, view_, view_.Sprites(), view_.ClipRegions(), view_.HexClips(), view_.Season())
      .PaintFeature(area_, x, y);
}

// The kind picks the cell along the row: kind 2 is read from 300 pixels in.
void DcUnitCanvas3D::DrawNightShade(int x, int y, int kind) {
  const int groundOffset = view_.Zoom() == kZoom3DOut ? 8 : 15;
  view_.DrawSprite(dc_, kArt3DGround, RoundedUpToEven(view_.HexX(x, y)), RoundedUpToEven(view_.HexY(x, y)) + groundOffset,
                   kShadeWidth, kShadeHeight, kShadeWidth * kind, kShadeTop);
}
