/*
 * Turns mouse events in map pixels into hexes, hooks, a range readout or a drag path. A Shift
 * press can start the readout, which then takes over Move and LeftUp until the release ends it. A
 * press on the current hex can start a path instead; Move lengthens or cuts it, and a release on
 * another hex calls the DragEnd hook. The path's hexes sit in dragPath_ and their drawn steps in
 * marks_, so the two have to change together.
 */
#include "kvb/src/view/input/MapMouse.h"

#include "kvb/src/Units/Undo.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/view/geometry/Geometry.h"

MapMouse::MapMouse(const Geometry& geometry, Undo& marks, MapMouseHost& host)
    : geometry_(geometry), marks_(marks), host_(host) {}

HexCoor MapMouse::HexAt(MapPoint pixel) const { return geometry_.PixelToHex(pixel.x, pixel.y); }

std::string MapMouse::RangeText(HexCoor from, HexCoor to) {
  return "Range: " + std::to_string(HexDistance(from.x, from.y, to.x, to.y));
}

void MapMouse::ShowRange(HexCoor hex) {
  rangeTextHex_ = hex;
  host_.ShowHexText(RangeText(host_.CurrentHex(), hex).c_str(), hex);
}

bool MapMouse::CanDragPath() const { return !host_.IsMeleePhase() && host_.DragPathOn() && host_.SelectedCount() != 0; }

void MapMouse::StartPath() {
  pathEnd_ = host_.CurrentHex();
  dragPath_.Clear();
  dragPath_.Append(pathEnd_);
}

// With "drag_path" on and units selected, Shift does not read a range: the press selects.
void MapMouse::LeftDown(MapPoint pixel, bool shift) {
  const HexCoor hex = HexAt(pixel);
  if (shift && !(host_.DragPathOn() && host_.SelectedCount() != 0)) {
    ShowRange(hex);
    return;
  }
  buttonDown_ = true;
  if (hex == host_.CurrentHex()) {
    if (CanDragPath()) StartPath();
    return;
  }
  host_.MakeCurrent(hex);
  host_.CallHook(MapHook::HexClick);
}

void MapMouse::LeftDoubleClick(MapPoint pixel) {
  const HexCoor hex = HexAt(pixel);
  buttonDown_ = true;
  host_.CallHook(MapHook::HexDoubleClick);
  // The selection and the current hex are read after the hook, so the path follows whatever state
  // the hook left.
  if (CanDragPath() && hex == host_.CurrentHex()) StartPath();
}

void MapMouse::RightDown(MapPoint pixel, bool altOrShift) {
  host_.SetTargetHex(HexAt(pixel));
  host_.CallHook(altOrShift ? MapHook::AltRightClick : MapHook::RightClick);
}

void MapMouse::Move(MapPoint pixel) {
  const HexCoor hex = HexAt(pixel);
  if (rangeTextHex_.x >= 0) {
    ShowRange(hex);
    return;
  }
  if (!host_.DragPathOn() || !buttonDown_ || dragPath_.IsEmpty()) return;
  if (hex != pathEnd_ && IsSteadyOverHex(hex, pixel)) ExtendPath(hex);
}

// The end of a range readout clears the move marks, as a cancelled path does.
void MapMouse::LeftUp(MapPoint pixel) {
  if (rangeTextHex_.x >= 0) {
    ClearMoveMarks();
    // The box is removed at the hex it was last shown on, so this has to come before rangeTextHex_
    // is reset.
    host_.ShowHexText("", rangeTextHex_);
    rangeTextHex_ = {-1, -1};
    return;
  }
  const HexCoor target = HexAt(pixel);
  host_.SetTargetHex(target);
  const bool wasDown = buttonDown_;
  buttonDown_ = false;
  const bool dragging = host_.DragPathOn() && !dragPath_.IsEmpty();
  if (dragging && target == host_.CurrentHex()) {
    ClearMoveMarks();
    dragPath_.Clear();
  }
  if (target != host_.CurrentHex() && wasDown) {
    if (dragging) ClearMoveMarks();
    // The path is emptied only after the hook, so DragPath() still holds the steps while the hook
    // runs. The old marks go before it, so marks the hook sets are kept.
    host_.CallHook(MapHook::DragEnd);
    dragPath_.Clear();
  }
}

bool MapMouse::IsSteadyOverHex(HexCoor hex, MapPoint pixel) const {
  const int dx = geometry_.HexHeight() / 5;
  const int dy = geometry_.ColumnPitch() / 5;
  for (int i = -1; i <= 1; ++i) {
    for (int j = -1; j <= 1; ++j) {
      if (HexAt({pixel.x + i * dx, pixel.y + j * dy}) != hex) return false;
    }
  }
  return true;
}

// The path grows only by a neighbour of its end; back onto one of its hexes it is cut
// there; back onto the current hex it starts again.
void MapMouse::ExtendPath(HexCoor hex) {
  if (hex == host_.CurrentHex()) {
    ClearMoveMarks();
    StartPath();
    return;
  }
  CutPathAt(hex);
  // pathEnd_ still has its value from before the cut, so a hex that was just cut off is appended
  // again when it neighbours that end.
  if (HexDistance(hex.x, hex.y, pathEnd_.x, pathEnd_.y) == 1) {
    dragPath_.Append(hex);
    MarkPath();
  }
  if (!dragPath_.IsEmpty()) pathEnd_ = dragPath_.At(0)->value;
}

void MapMouse::CutPathAt(HexCoor hex) {
  auto* node = dragPath_.Head();
  while (node && node->value != hex) node = node->next;
  while (node) {
    auto* next = node->next;
    marks_.ClearMark(node->value.x, node->value.y);
    host_.RedrawHex(node->value);
    dragPath_.Remove(node);
    node = next;
  }
}

void MapMouse::MarkPath() {
  for (auto* node = dragPath_.Head(); node; node = node->next) {
    // A mark runs from one hex to the next, so a path of three hexes carries two marks and its
    // last hex is only redrawn.
    if (node->next) marks_.MarkMove(node->value.x, node->value.y, node->next->value.x, node->next->value.y);
    host_.RedrawHex(node->value);
  }
}

void MapMouse::ClearMoveMarks() {
  LinkedList<HexCoor> marked;
  marks_.CollectMarkedHexes(marked);
  for (const HexCoor& hex : marked) {
    marks_.ClearMark(hex.x, hex.y);
    host_.RedrawHex(hex);
  }
}
