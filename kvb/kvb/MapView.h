#pragma once

#include <memory>

#include "kvb/kvb/Callback.h"
#include "kvb/kvb/LinkedList.h"
#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/view/window/JumpMap.h"
#include "kvb/src/view/window/units/UnitPainter.h"

class Control;
class wxMouseEvent;

// The map view the frame shows: the map view's drawing layers with what the frame needs of
// the view's upper layers until they join it: the five click slots, the roaming and beep
// flags, and the redraw and highlight operations the frame calls.
class MapView : public JumpMap {
public:
  MapView(wxWindow* parent, Control& game);

  HexCoor CurrentHex() const { return currentHex; }
  // The last right-clicked hex, or the hex a left drag from the current hex ended on.
  HexCoor TargetHex() const { return target_; }

  void RedrawHexes(const LinkedList<HexCoor>& hexes);
  void RedrawHexAndNeighbours(int x, int y);
  // Brings the hex into the middle of the view.
  void ScrollToHex(int x, int y, int rule);
  // Scrolls to the hex at a map pixel (at the current zoom) and makes it the current hex;
  // a point beyond an edge counts as on it.
  void JumpToPoint(MapPoint point);

  // Highlights, overlays and selections are drawn by the upper layers.
  void ClearHexHighlight() {}
  void ClearOverlay() {}
  void ClearSelectedUnits() {}
  // The combat animations are drawn by the view's animation layer.
  void AnimateFiring(int /*x*/, int /*y*/) {}
  void AnimateImpact(int /*x*/, int /*y*/) {}
  void AnimateMelee(int /*x*/, int /*y*/) {}

  // The terrain, then the forces over it.
  void DrawArea(wxDC& dc, const MapRect& area) override;

  // The hex under a point of the window; (-1, -1) off the map.
  HexCoor HexAt(int px, int py) const;

  bool beep = true;
  bool roaming = false;
  bool smoothScroll = false;
  bool dragPath = false;

  // How the unit layers draw, kept here until those layers join the view.
  struct UnitDisplay {
    bool bases = true;
    bool leaderFlags = true;
    bool leadersOnTop = true;
    bool carnage = true;
    bool altOutline = false;
    bool altHighlight = false;
    bool divisionColours = false;
    int symbolStyle = 0;  // 2D unit symbols: 0 graphical, 1 NATO, 2 block
  };
  UnitDisplay unitDisplay;

  // Called by the view, owned by it.
  std::unique_ptr<Callbackk> currentHexChanged;
  std::unique_ptr<Callbackk> doubleClick;
  std::unique_ptr<Callbackk> rightClick;
  std::unique_ptr<Callbackk> modifiedRightClick;
  std::unique_ptr<Callbackk> drop;

private:
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnRightDown(wxMouseEvent& event);
  void OnLeftDouble(wxMouseEvent& event);
  void MakeCurrent(HexCoor hex);
  static void Fire(const std::unique_ptr<Callbackk>& callback);

  Control& game_;
  UnitPainter units_;
  HexCoor target_{-1, -1};
  HexCoor pressedHex_{-1, -1};  // the current hex the left button went down on; (-1, -1) when none
};
