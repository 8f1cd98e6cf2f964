#pragma once

#include <functional>
#include <memory>
#include <span>

#include "common/addons/Callback.h"
#include "common/addons/LinkedList.h"
#include "kvb/kvb/MapViewMouse.h"
#include "kvb/src/Ai/records/AiOrder.h"
#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/view/MapPenOptions.h"
#include "kvb/src/view/overlay/HexHighlightState.h"
#include "kvb/src/view/window/JumpMap.h"
#include "kvb/src/view/window/animation/CombatAnimator.h"
#include "kvb/src/view/window/overlay/OverlayPainter.h"
#include "kvb/src/view/window/units/UnitPainter.h"

class Control;
class Item;

// The scroll rule of MapView::ScrollToHex that brings the hex into the middle of the page.
inline constexpr int kCentreScroll = 1;

// The map view the frame shows: the map view's drawing layers with the mouse, the
// navigation and the unit overlay, and what the frame needs of the view's upper layers
// until they join it: the five click slots, the roaming and beep flags, and the redraw and
// highlight operations the frame calls.
class MapView : public JumpMap {
public:
  // The view draws the game without changing it; only the mouse's dragged path marks moves.
  MapView(wxWindow* parent, Control& game);

  const Control& Game() const { return game_; }
  HexCoor CurrentHex() const { return currentHex; }
  // The last right-clicked hex, or the hex a left press was released on.
  HexCoor TargetHex() const { return secondHex; }

  void RedrawHexes(const LinkedList<HexCoor>& hexes);
  void RedrawHexAndNeighbours(int x, int y);
  // Brings the hex into view: into the middle with a rule other than 0 (kCentreScroll),
  // else only as far as the middle half of the page; with "smooth" one column, then one
  // row, at a time.
  void ScrollToHex(int x, int y, int rule);
  // Keeps the hex now in the middle of the page there, or the current hex.
  void SetZoom(int zoom, bool keepViewCentre);
  // Centres the view on the hex of a map pixel (the jump dialog's pick) and makes it current.
  void JumpToPoint(MapPoint point);
  // Takes the open scenario's map name, so that its pre-painted picture is found, and its
  // season, from the game's ground, weather and date, so that the map's art follows it.
  void ResetView() override;
  // The same art without the reset of the view: what the first drawing of a game just read
  // needs.
  void TakeGameArt();
  int Season() const override { return season_; }
  // Before another game replaces the open one, the view lets go of everything that points
  // into it: the highlighted organisation, a command range's unit, the order shown and the
  // combat effects still to play, and the pictures of its map's terrain. A redraw in between
  // then draws nothing of the old game.
  void ForgetGame();

  // The unit overlay (see UnitOverlayState); each change redraws what it needs to.
  void ToggleOverlay(int mode);
  void HighlightUnit(const Item* item, const Item* second);
  void ClearOverlay() { overlay.Clear(); }
  void ShowFireTargets(int range, HexCoor firingHex, HexDirection facing);
  void ClearFireTargets();
  void ShowCommandedUnits(const LinkedList<Item*>& local, const LinkedList<Item*>& others);
  // After a phase change.
  void RefreshOverlay();

  // The hex highlights of the View menu (see HexHighlightState); each change redraws the
  // whole view when the map changes. Toggling answers whether the caller must now send the
  // data of the kind switched on (an empty set when it refuses).
  bool ToggleHexHighlight(int kind);
  void ClearHexHighlight() { highlight_.Clear(); }
  void ShowCommandRange(const MapUnit& unit, int x, int y);
  void ShowFireRange(const LinkedList<HexCoor>& hexes);
  void ShowReachableHexes(const LinkedList<AreaRecord>& hexes);
  const HexHighlightState& HexHighlights() const { return highlight_; }

  // The computer opponent's order shown alone (a blank order shows them all while "AI
  // Orders" is on); its organisation is picked out by the unit overlay.
  void ShowAIOrder(const AiOrder& order);
  // The mark of the melee being defined; no redraw.
  void ShowMeleeMark(bool shown) { meleeMarkShown_ = shown; }
  // Redraws the map between two hexes, where a fire line runs; nothing for hexes unset,
  // equal, or a first hex off the map.
  void RedrawLine(int x1, int y1, int x2, int y2);
  // The line of the game's last fire, before a new fire record replaces it and after.
  void RedrawFireLine();
  // The whole view, in the flat zooms only.
  void Redraw2D();
  // Moving the current hex clears the selected units' marks; with "Visible Hexes" on, the
  // lit hexes follow the current hex: the whole view is redrawn.
  void SetCurrentHex(int x, int y) override;

  // The units of the current hex the panel selected (1-based stack positions, the first
  // eight count) stand on marked bases in the 3D zooms.
  void SetSelectedUnits(std::span<const int> positions);
  void ClearSelectedUnits() { selectedMarks_.Clear(); }
  // The combat effects play over the map one after another.
  CombatAnimator& Animations() { return animator_; }

  // The terrain, the night shade, the forces, the marks of fire, melee and moves, the order
  // arrows and the highlight shade, in this order.
  void DrawArea(wxDC& dc, const MapRect& area) override;
  // Where the forces stand, over the reduced map.
  void DrawJumpMapUnits(wxDC& dc, int width, int height) override;

  MapViewMouse& Mouse() { return mouse_; }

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
    // The options "altoutline" and "highlight" change the pens of every map view, and the
    // counter tints with the latter: these two are the process-wide pen choices.
    bool& altOutline = MapPenOptions::lightGrid;
    bool& altHighlight = MapPenOptions::goldCurrentHex;
    bool divisionColours = false;
    int symbolStyle = 0;  // 2D unit symbols: 0 graphical, 1 NATO, 2 block
    bool unitsShown = true;
    bool supplySources = true;
    bool aiOrderShown = false;
  };
  UnitDisplay unitDisplay;

  // Called by the view, owned by it.
  std::unique_ptr<Callbackk> currentHexChanged;
  std::unique_ptr<Callbackk> doubleClick;
  std::unique_ptr<Callbackk> rightClick;
  std::unique_ptr<Callbackk> modifiedRightClick;
  std::unique_ptr<Callbackk> drop;
  // The units selected in the hex panel; set by the main window.
  std::function<int()> selectedUnits = [] { return 0; };

private:
  void RedrawWhen(bool needed);
  // Any line-of-sight check may move the game's blocking hex, a drawing of the map too:
  // when idle, the mark is drawn again where it was and where it is now.
  void FollowSightBlock();
  UnitLayer3DSwitches UnitSwitches() const;

  const Control& game_;
  UnitPainter units_;
  SelectedUnitMarks selectedMarks_;
  OverlayPainter overlays_;
  MapViewMouse mouse_;
  CombatAnimator animator_;
  HexHighlightState highlight_;
  AiOrder shownOrder_;
  bool meleeMarkShown_ = true;
  HexCoor sightBlockShown_;  // where the map shows the sight-block mark
  int season_ = 0;  // taken from the game read last
};
