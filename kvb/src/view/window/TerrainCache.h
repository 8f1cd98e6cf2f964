#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <utility>

#include <wx/bitmap.h>

#include "kvb/src/view/geometry/MapPoint.h"
#include "kvb/src/view/window/PreparedPicture.h"

class ClipRegionStack;
class HexGrid;
class wxDC;
class wxMemoryDC;

// Everything the terrain picture of a map depends on besides the map's contents: the map,
// the zoom, the season and its art, and the switches and pens of the terrain layers.
struct TerrainLook {
  const HexGrid* map = nullptr;
  const void* paintedMap = nullptr;  // the map's pre-painted picture, if any
  int zoom = 0;
  int season = 0;     // the raised terrain's
  int artSeason = 0;  // the flat terrain's: the season the art was loaded for
  std::string seasonFolder;
  bool slopes = false;
  bool outlines = false;
  bool contours = false;
  int contourColour = 0;
  int contourWidth = 0;
  bool lightGrid = false;

  bool operator==(const TerrainLook&) const = default;
};

// The painted terrain of the map in square tiles of map pixels, painted once and then
// copied. A redraw copies the tiles under its area when they are all painted; otherwise the
// area is painted once, which takes a fraction of painting every tile it touches, and the
// tiles the view wants next are painted one at a time when the program is idle.
// A look unlike the one the tiles were painted for drops them all. It keeps kMinKeptTiles
// tiles, or twice the most the largest area copied or wanted so far may reach if that is
// more, so that a large window finds all its tiles again; the tiles used longest ago go
// first.
class TerrainCache {
public:
  static constexpr int kTileSize = 512;
  // Each tile is painted this far past its edges and only its own square is copied: the
  // edge of a picture or a clip cuts the anti-aliased lines that cross it, and would show
  // at every tile's edge. An area painted in place is painted as far past its edges.
  static constexpr int kTileMargin = 8;
  static constexpr std::size_t kMinKeptTiles = 40;

  // Paints the terrain of a map rectangle on a context whose origin is set and that holds
  // just that rectangle, black and with no clip; the clip stack, empty, takes the painter's
  // nested clips.
  using TerrainPaint = std::function<void(wxDC& dc, ClipRegionStack& clips, const MapRect& area)>;

  explicit TerrainCache(TerrainPaint paint) : paint_(std::move(paint)) {}

  // Copies the terrain of the area onto the context (map pixels, as the context's origin
  // places them) and returns true when every tile under it is painted; otherwise copies
  // nothing and returns false.
  bool Copy(wxDC& dc, const MapRect& area, const TerrainLook& look);
  // Paints the terrain of the area as a tile of its own, copies it and lets it go.
  void PaintOnce(wxDC& dc, const MapRect& area) const;
  // The tiles under the area that are not painted wait to be painted, the ones nearest the
  // area's middle first, in place of those wanted before.
  void Want(const MapRect& area, const TerrainLook& look);
  // Paints the next waiting tile; returns whether more wait.
  bool PaintWaitingTile(const TerrainLook& look);
  // The map's contents changed: every tile is painted again.
  void Clear();
  std::size_t TileCount() const { return tiles_.size(); }

private:
  using TileKey = std::pair<int, int>;  // column, row of the tile
  struct Tile {
    PreparedPicture picture;
    std::list<TileKey>::iterator use;
  };

  void UseLook(const TerrainLook& look);
  void KeepTilesFor(const MapRect& area);
  bool AllPainted(const MapRect& area) const;
  void AddTile(TileKey key);
  // Paints the area and its margins into a new picture selected into the context.
  void PaintPicture(wxMemoryDC& dc, wxBitmap& picture, const MapRect& area) const;

  TerrainPaint paint_;
  TerrainLook look_;
  std::map<TileKey, Tile> tiles_;
  std::list<TileKey> uses_;  // the most recently used first
  std::deque<TileKey> waiting_;
  std::size_t keptTiles_ = kMinKeptTiles;
};
