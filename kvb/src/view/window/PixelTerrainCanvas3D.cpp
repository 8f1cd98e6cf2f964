/*
 * Collects raised terrain in an in-memory picture as the terrain drawer calls it back. Sprites are
 * laid through the clip on top of the stack, and PaintInto copies the finished picture out. Each
 * PushHexClip needs its PopClip, or the sprites that follow stay clipped.
 */
#include "kvb/src/view/window/PixelTerrainCanvas3D.h"

#include <wx/region.h>

#include "kvb/src/view/MapPenOptions.h"
#include "kvb/src/view/MapState.h"
#include "kvb/src/view/geometry/HexClipBox3D.h"
#include "kvb/src/view/window/HexClipRegions3D.h"
#include "kvb/src/view/window/Terrain3DPainter.h"
#include "kvb/src/view/window/TerrainPainter.h"

PixelTerrainCanvas3D::PixelTerrainCanvas3D(const MapState& state, const MapSprites& sprites, LineStamps& stamps,
                                           HexClipRegions3D& hexClips, const MapRect& area)
    : state_(state), sprites_(sprites), stamps_(stamps), hexClips_(hexClips), area_(area), canvas_(sprites, area) {}

void PixelTerrainCanvas3D::Sprite(int family, int centreX, int centreY, int width, int height, int sourceX,
                                  int sourceY) {
  if (!Terrain3DPainter::CellTouches(state_.Zoom(), area_, centreX, centreY, width, height)) return;
  const SpriteCell cell{family, {centreX, centreY}, width, height, sourceX, sourceY};
  if (clips_.empty()) {
    canvas_.Draw(cell);
    return;
  }
  // A region's rectangles do not overlap, so a partly clear sprite pixel blends only once.
  for (const MapRect& part : clips_.back()) canvas_.Draw(cell, part);
}

void PixelTerrainCanvas3D::HexOutline(int x, int y) {
  TerrainPainter(state_, sprites_).DrawHexGridLines(canvas_, stamps_, x, y, MapPenOptions::GridColour(true));
}

void PixelTerrainCanvas3D::PushHexClip(int x, int y) {
  wxRegion region = hexClips_.Region(state_, TerrainClipBox3D(state_, x, y), x, y);
  if (!clips_.empty()) {
    wxRegion below;
    for (const MapRect& part : clips_.back()) below.Union(part.left, part.top, part.Width(), part.Height());
    region.Intersect(below);
  }
  // An empty region still pushes a list, one without parts, so sprites draw nothing until the pop.
  std::vector<MapRect>& parts = clips_.emplace_back();
  for (wxRegionIterator each(region); each; ++each) {
    const wxRect rect = each.GetRect();
    // GetRight and GetBottom name the last pixel inside, while MapRect ends one past it: left 10
    // and width 5 give 14, stored as 15.
    parts.push_back({rect.GetLeft(), rect.GetTop(), rect.GetRight() + 1, rect.GetBottom() + 1});
  }
}

void PixelTerrainCanvas3D::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
}
