#pragma once

#include <string>

#include "common/addons/LinkedList.h"
#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/view/geometry/MapPoint.h"

class Geometry;
class Undo;

// The five hooks through which the map hands a click to the command layers.
enum class MapHook { HexClick, HexDoubleClick, RightClick, AltRightClick, DragEnd };

// What the mouse layer asks of the view and the game while it handles an event.
class MapMouseHost {
public:
  virtual ~MapMouseHost() = default;
  virtual HexCoor CurrentHex() const = 0;
  // The view's current-hex slot: moves the blinking hex.
  virtual void MakeCurrent(HexCoor hex) = 0;
  virtual void SetTargetHex(HexCoor hex) = 0;
  // Units selected in the hex panel.
  virtual int SelectedCount() const = 0;
  virtual bool IsMeleePhase() const = 0;
  // The option "drag_path".
  virtual bool DragPathOn() const = 0;
  // Shows the text in a box at the hex without a full redraw; an empty text removes it.
  virtual void ShowHexText(const char* text, HexCoor hex) = 0;
  virtual void RedrawHex(HexCoor hex) = 0;
  // Calls the hook when the main window has set it.
  virtual void CallHook(MapHook hook) = 0;
};

// The map's mouse: turns presses, releases and moves, in map pixels, into hexes and hooks.
// A Shift press shows the range from the current hex until the release; a press on the
// current hex with units selected drags a move path whose steps show as move marks.
// Ending a range readout or cancelling a path clears every move mark on the map, but
// nothing of what the player can take back.
class MapMouse {
public:
  MapMouse(const Geometry& geometry, Undo& marks, MapMouseHost& host);

  void LeftDown(MapPoint pixel, bool shift);
  void LeftUp(MapPoint pixel);
  void LeftDoubleClick(MapPoint pixel);
  void RightDown(MapPoint pixel, bool altOrShift);
  void Move(MapPoint pixel);

  // The hex the range readout stands on; (-1, -1) while none is shown.
  HexCoor RangeTextHex() const { return rangeTextHex_; }
  bool IsButtonDown() const { return buttonDown_; }
  const LinkedList<HexCoor>& DragPath() const { return dragPath_; }
  HexCoor PathEnd() const { return pathEnd_; }

  // True when the nine points around the pixel, a fifth of a hex apart, all lie in the
  // hex: the path does not flicker along hex borders.
  bool IsSteadyOverHex(HexCoor hex, MapPoint pixel) const;

  // "Range: n" for the distance between two hexes.
  static std::string RangeText(HexCoor from, HexCoor to);

private:
  HexCoor HexAt(MapPoint pixel) const;
  void ShowRange(HexCoor hex);
  bool CanDragPath() const;
  void StartPath();
  void ExtendPath(HexCoor hex);
  void CutPathAt(HexCoor hex);
  void MarkPath();
  // Clears the move marks of every marked hex and redraws those hexes; the saved moves
  // stay and can still be taken back.
  void ClearMoveMarks();

  const Geometry& geometry_;
  Undo& marks_;
  MapMouseHost& host_;
  HexCoor rangeTextHex_{-1, -1};
  HexCoor pathEnd_{-1, -1};
  bool buttonDown_ = false;
  LinkedList<HexCoor> dragPath_;
};
