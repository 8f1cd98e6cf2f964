#pragma once

#include <memory>

#include "common/xmfc/XCScroller.h"
#include "kvb/kvb/Callback.h"
#include "kvb/kvb/LinkedList.h"
#include "kvb/src/Units/map/HexCoor.h"

class Control;
class wxDC;
class wxMouseEvent;

// A plain map view that stands in for the real one until it joins the program: it draws
// each hex in its terrain's colour with a mark for the side whose units hold it, keeps the
// current hex, follows the pointer while roaming and reports clicks through the same
// callback slots and operations the frame uses.
class MapViewStandIn : public XCScroller {
public:
  MapViewStandIn(wxWindow* parent, Control& game);

  // The view's state for a newly loaded game: scroll ranges, current hex.
  void ResetView();
  void SetCurrentHex(int x, int y);
  HexCoor CurrentHex() const { return current_; }
  HexCoor TargetHex() const { return target_; }

  void RedrawView() override;
  void RedrawHex(int x, int y);
  void RedrawHexes(const LinkedList<HexCoor>& hexes);
  void RedrawHexAndNeighbours(int x, int y);
  // Brings the hex into view (rule 1: into the middle).
  void ScrollToHex(int x, int y, int rule);

  // Operations of the real view that have nothing to show here.
  void ClearHexHighlight() {}
  void ClearOverlay() {}
  void ClearSelectedUnits() {}
  void ShowHexText(const char* /*text*/, int /*x*/, int /*y*/, bool /*clear*/) {}

  bool beep = true;
  bool roaming = false;
  int zoomLevel = 1;

  // Called by the view, owned by it.
  std::unique_ptr<Callbackk> currentHexChanged;
  std::unique_ptr<Callbackk> doubleClick;
  std::unique_ptr<Callbackk> rightClick;
  std::unique_ptr<Callbackk> modifiedRightClick;
  std::unique_ptr<Callbackk> drop;

  // The hex under a point of the window; (-1, -1) off the map.
  HexCoor HexAt(int px, int py) const;

private:
  void OnPaint();
  void OnLeftDown(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnRightDown(wxMouseEvent& event);
  void OnLeftDouble(wxMouseEvent& event);
  void MakeCurrent(HexCoor hex);
  void DrawHex(wxDC& dc, int x, int y) const;
  static void Fire(const std::unique_ptr<Callbackk>& callback);

  Control& game_;
  HexCoor current_{0, 0};
  HexCoor target_{-1, -1};
};
