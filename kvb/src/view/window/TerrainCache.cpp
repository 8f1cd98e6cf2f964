#include "kvb/src/view/window/TerrainCache.h"

#include <algorithm>
#include <cstdlib>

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

// Calls visit(column, row) for each tile under the area, row by row.
template <typename Visit>
void ForEachTile(const MapRect& area, Visit visit) {
  if (area.Width() <= 0 || area.Height() <= 0) return;
  for (int row = TileIndex(area.top); row <= TileIndex(area.bottom - 1); ++row) {
    for (int column = TileIndex(area.left); column <= TileIndex(area.right - 1); ++column) visit(column, row);
  }
}

}  // namespace

bool TerrainCache::Copy(wxDC& dc, const MapRect& area, const TerrainLook& look) {
  UseLook(look);
  KeepTilesFor(area);
  if (!AllPainted(area)) return false;
  ForEachTile(area, [&](int column, int row) {
    Tile& tile = tiles_.at({column, row});
    uses_.splice(uses_.begin(), uses_, tile.use);
    const int left = column * kTileSize;
    const int top = row * kTileSize;
    const MapRect part = area.Intersected({left, top, left + kTileSize, top + kTileSize});
    tile.picture.CopyPart(dc, {left - kTileMargin, top - kTileMargin}, part);
  });
  return true;
}

void TerrainCache::Want(const MapRect& area, const TerrainLook& look) {
  UseLook(look);
  KeepTilesFor(area);
  waiting_.clear();
  // The wanted tiles already painted count as used, so that painting the others keeps them.
  ForEachTile(area, [this](int column, int row) {
    if (const auto found = tiles_.find({column, row}); found != tiles_.end()) {
      uses_.splice(uses_.begin(), uses_, found->second.use);
    } else {
      waiting_.emplace_back(column, row);
    }
  });
  // Twice the distance from the area's middle, in pixels, to the tile's.
  const auto distance = [&area](TileKey key) {
    return std::abs((2 * key.first + 1) * kTileSize - area.left - area.right) +
           std::abs((2 * key.second + 1) * kTileSize - area.top - area.bottom);
  };
  std::stable_sort(waiting_.begin(), waiting_.end(),
                   [&distance](TileKey a, TileKey b) { return distance(a) < distance(b); });
}

bool TerrainCache::PaintWaitingTile(const TerrainLook& look) {
  UseLook(look);
  while (!waiting_.empty()) {
    const TileKey key = waiting_.front();
    waiting_.pop_front();
    if (!tiles_.contains(key)) {
      AddTile(key);
      break;
    }
  }
  return !waiting_.empty();
}

void TerrainCache::Clear() {
  tiles_.clear();
  uses_.clear();
  waiting_.clear();
}

void TerrainCache::UseLook(const TerrainLook& look) {
  if (look == look_) return;
  Clear();
  look_ = look;
}

void TerrainCache::KeepTilesFor(const MapRect& area) {
  if (area.Width() <= 0 || area.Height() <= 0) return;
  keptTiles_ = std::max(keptTiles_, 2 * TilesSpanned(area.Width()) * TilesSpanned(area.Height()));
}

bool TerrainCache::AllPainted(const MapRect& area) const {
  bool painted = true;
  ForEachTile(area, [&](int column, int row) { painted = painted && tiles_.contains({column, row}); });
  return painted;
}

void TerrainCache::AddTile(TileKey key) {
  if (tiles_.size() >= keptTiles_) {
    tiles_.erase(uses_.back());
    uses_.pop_back();
  }
  uses_.push_front(key);
  const int left = key.first * kTileSize;
  const int top = key.second * kTileSize;
  const MapRect square{left, top, left + kTileSize, top + kTileSize};
  wxBitmap picture;
  {
    wxMemoryDC painted;
    PaintPicture(painted, picture, square);
  }
  tiles_.emplace(key, Tile{PreparedPicture(picture), uses_.begin()}).first->second.picture.Prepare();
}

// The picture is copied from the context it was painted in: surface to surface, with no
// conversion for a graphics context first.
void TerrainCache::PaintOnce(wxDC& dc, const MapRect& area) const {
  if (area.Width() <= 0 || area.Height() <= 0) return;
  wxBitmap picture;
  wxMemoryDC painted;
  PaintPicture(painted, picture, area);
  dc.Blit(area.left, area.top, area.Width(), area.Height(), &painted, area.left, area.top);
}

// Black under what the painter leaves out, as the view's back buffer starts. The context
// keeps the picture selected, its origin at the area's margins.
void TerrainCache::PaintPicture(wxMemoryDC& dc, wxBitmap& picture, const MapRect& area) const {
  const MapRect painted{area.left - kTileMargin, area.top - kTileMargin, area.right + kTileMargin,
                        area.bottom + kTileMargin};
  picture = wxBitmap(painted.Width(), painted.Height(), 24);
  dc.SelectObject(picture);
  dc.SetBackground(*wxBLACK_BRUSH);
  dc.Clear();
  dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
  dc.SetTextForeground(*wxBLACK);
  dc.SetTextBackground(*wxWHITE);
  ClipRegionStack clips;
  dc.SetDeviceOrigin(-painted.left, -painted.top);
  paint_(dc, clips, painted);
}
