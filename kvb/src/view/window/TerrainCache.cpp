#include "kvb/src/view/window/TerrainCache.h"

#include <algorithm>

#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/region.h>

#include "kvb/src/view/window/ClipRegionStack.h"

namespace {

// The tile holding the map pixel, rounding toward minus infinity.
int TileIndex(int pixel) {
  return pixel >= 0 ? pixel / TerrainCache::kTileSize : -((-pixel - 1) / TerrainCache::kTileSize) - 1;
}

// The most tiles a span of so many pixels reaches, wherever it starts.
std::size_t TilesSpanned(int pixels) { return static_cast<std::size_t>(pixels / TerrainCache::kTileSize + 2); }

}  // namespace

void TerrainCache::Copy(wxDC& dc, const MapRect& area, const TerrainLook& look) {
  if (area.Width() <= 0 || area.Height() <= 0) return;
  if (!(look == look_)) {
    Clear();
    look_ = look;
  }
  keptTiles_ = std::max(keptTiles_, 2 * TilesSpanned(area.Width()) * TilesSpanned(area.Height()));
  for (int row = TileIndex(area.top); row <= TileIndex(area.bottom - 1); ++row) {
    for (int column = TileIndex(area.left); column <= TileIndex(area.right - 1); ++column) {
      const int left = column * kTileSize;
      const int top = row * kTileSize;
      const MapRect part{std::max(area.left, left), std::max(area.top, top), std::min(area.right, left + kTileSize),
                         std::min(area.bottom, top + kTileSize)};
      TileAt({column, row}).picture.CopyPart(dc, {left - kTileMargin, top - kTileMargin}, part);
    }
  }
}

void TerrainCache::Clear() {
  tiles_.clear();
  uses_.clear();
}

TerrainCache::Tile& TerrainCache::TileAt(TileKey key) {
  if (const auto found = tiles_.find(key); found != tiles_.end()) {
    uses_.splice(uses_.begin(), uses_, found->second.use);
    return found->second;
  }
  if (tiles_.size() >= keptTiles_) {
    tiles_.erase(uses_.back());
    uses_.pop_back();
  }
  uses_.push_front(key);
  return tiles_.emplace(key, Tile{PreparedPicture(PaintTile(key)), uses_.begin()}).first->second;
}

// Black under what the painter leaves out, as the view's back buffer starts. The picture
// holds the tile and its margins.
wxBitmap TerrainCache::PaintTile(TileKey key) const {
  const int side = kTileSize + 2 * kTileMargin;
  wxBitmap picture(side, side, 24);
  wxMemoryDC dc(picture);
  dc.SetBackground(*wxBLACK_BRUSH);
  dc.Clear();
  dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
  dc.SetTextForeground(*wxBLACK);
  dc.SetTextBackground(*wxWHITE);
  ClipRegionStack clips;
  const int left = key.first * kTileSize - kTileMargin;
  const int top = key.second * kTileSize - kTileMargin;
  dc.SetDeviceOrigin(-left, -top);
  paint_(dc, clips, {left, top, left + side, top + side});
  dc.SelectObject(wxNullBitmap);
  return picture;
}
