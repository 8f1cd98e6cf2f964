#pragma once

#include <wx/bitmap.h>

#include "kvb/src/view/window/MapDraw.h"

class wxDC;
struct ReducedMap;

// The layer of the map view that paints the whole map shrunk into the jump dialog. The
// terrain is sampled once per size into a cached picture (one hex per 4 x 4 block, copied
// from the loaded "50" art, with roads and streams as lines); each paint copies it and
// draws the main view's visible area and the current hex over it.
class JumpMap : public MapDraw {
public:
  JumpMap(wxWindow* parent, const HexGrid* grid) : MapDraw(parent, grid) {}

  // The jump dialog's paint: the picture, the unit marks, the visible-area frame and the
  // current-hex mark, for a client area of width x height.
  void DrawReducedMap(wxDC& dc, int width, int height);
  // Copies the cached terrain picture, building it first when there is none of this size.
  virtual void DrawJumpMap(wxDC& dc, int width, int height);
  // Marks of the units over the terrain; the unit layers draw them.
  virtual void DrawJumpMapUnits(wxDC& /*dc*/, int /*width*/, int /*height*/) {}
  // A new scenario, map or season: the next paint builds the picture again.
  void ReleaseJumpMapBitmap() override { reducedMap_ = wxNullBitmap; }

  // The cached terrain picture; not valid before the first paint or after a release.
  const wxBitmap& ReducedMapPicture() const { return reducedMap_; }

private:
  void BuildReducedMap(int width, int height);
  void DrawReducedTerrain(wxDC& dc, const ReducedMap& reduced);
  void DrawReducedRoads(wxDC& dc, const ReducedMap& reduced) const;
  void DrawReducedStreams(wxDC& dc, const ReducedMap& reduced) const;
  void DrawVisibleFrame(wxDC& dc, int width, int height) const;
  void DrawCurrentHexMark(wxDC& dc, int width, int height) const;

  wxBitmap reducedMap_;
};
