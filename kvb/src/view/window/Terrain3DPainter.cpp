/*
 * Paints the raised map on a context, either from a pre-painted picture or hex by hex. For the
 * latter Terrain3DDrawer decides what to draw and calls back Sprite, HexOutline and the clip
 * methods, here or on a PixelTerrainCanvas3D that composes in memory first. Contours go on last in
 * both whole-area paints, above the terrain.
 */
#include "kvb/src/view/window/Terrain3DPainter.h"

#include <wx/dc.h>

#include "kvb/src/view/MapPenOptions.h"
#include "kvb/src/view/MapState.h"
#include "kvb/src/view/art/SpritePlacement.h"
#include "kvb/src/view/geometry/HexClipBox3D.h"
#include "kvb/src/view/terrain3d/HexOrder3D.h"
#include "kvb/src/view/terrain3d/Terrain3DDrawer.h"
#include "kvb/src/view/window/ClipRegionStack.h"
#include "kvb/src/view/window/HexClipRegions3D.h"
#include "kvb/src/view/window/LineBatch.h"
#include "kvb/src/view/window/MapSprites.h"
#include "kvb/src/view/window/PaintedMapPicture.h"
#include "kvb/src/view/window/PixelTerrainCanvas3D.h"
#include "kvb/src/view/window/TerrainPainter.h"
#include "kvb/src/view/window/WxColour.h"

void Terrain3DPainter::Paint(const MapRect& area, const PaintedMapPicture& picture) {
  // Sprite culls against area_, so it must be set before the drawer calls back.
  area_ = area;
  const TerrainPainter flat(state_, sprites_);
  const HexRange range = state_.VisibleHexRange(area.left, area.top, area.Width(), area.Height());
  if (picture.IsLoaded()) {
    picture.Paint(dc_, area, state_.Zoom());
    if (state_.showOutlines) {
      // The lines of all hexes go into one batch and are stroked together with a single pen.
      LineBatch lines;
      for (const HexCoor hex : HexesBackToFront(range)) flat.AddHexGridLines(lines, hex.x, hex.y);
      StrokeGrid(lines);
    }
  } else {
    flat.FillMargins(dc_, area);
    Terrain3DDrawer(state_, season_, *this).DrawHexes(range);
  }
  PaintContours(range);
}

void Terrain3DPainter::PaintContours(const HexRange& range) {
  if (!state_.showContours || range.columns <= 0 || range.rows <= 0) return;
  TerrainPainter(state_, sprites_).PaintContours(dc_, range);
}

void Terrain3DPainter::PaintOnBlack(const MapRect& area, const PaintedMapPicture& picture, LineStamps& stamps) {
  // A pre-painted picture is already one copy, so composing in memory is left to hex-by-hex
  // drawing.
  if (picture.IsLoaded()) {
    Paint(area, picture);
    return;
  }
  const HexRange range = state_.VisibleHexRange(area.left, area.top, area.Width(), area.Height());
  PixelTerrainCanvas3D canvas(state_, sprites_, stamps, hexClips_, area);
  Terrain3DDrawer(state_, season_, canvas).DrawHexes(range);
  // The canvas covers the whole area, so contours drawn before this would be lost.
  canvas.PaintInto(dc_);
  PaintContours(range);
}

void Terrain3DPainter::PaintFeature(const MapRect& area, int x, int y) {
  area_ = area;
  Terrain3DDrawer(state_, season_, *this).DrawFeatures(x, y);
}

bool Terrain3DPainter::CellTouches(int zoom, const MapRect& area, int centreX, int centreY, int width, int height) {
  // The extra pixel makes up for the half lost to rounding down: a scaled width of 65 gives 65 / 2
  // + 1 = 33, so a cell centred at 100 touches an area whose left is 132 but not 133.
  const int halfWidth = ZoomScale(zoom, width) / 2 + 1;
  const int halfHeight = ZoomScale(zoom, height) / 2 + 1;
  return centreX + halfWidth > area.left && centreX - halfWidth < area.right && centreY + halfHeight > area.top &&
         centreY - halfHeight < area.bottom;
}

void Terrain3DPainter::Sprite(int family, int centreX, int centreY, int width, int height, int sourceX, int sourceY) {
  if (!CellTouches(state_.Zoom(), area_, centreX, centreY, width, height)) return;
  sprites_.Draw(dc_, family, centreX, centreY, width, height, sourceX, sourceY);
}

void Terrain3DPainter::HexOutline(int x, int y) {
  LineBatch lines;
  TerrainPainter(state_, sprites_).AddHexGridLines(lines, x, y);
  StrokeGrid(lines);
}

void Terrain3DPainter::StrokeGrid(LineBatch& lines) {
  dc_.SetPen(wxPen(ToWxColour(MapPenOptions::GridColour(true)), 1));
  lines.Stroke(dc_);
}

void Terrain3DPainter::PushHexClip(int x, int y) {
  clips_.Push(dc_, hexClips_.Region(state_, dc_, TerrainClipBox3D(state_, x, y), x, y));
}

void Terrain3DPainter::PopClip() { clips_.Pop(dc_); }
