/*
 * Turns the window's mouse events into map pixels for mouse_, which calls back through the host
 * methods here to read or change the view. Those methods move the current or target hex and run
 * the click slots that the frame fills. Roaming is the exception: motion is then handled here and
 * does not reach mouse_.
 */
#include "kvb/kvb/MapViewMouse.h"

#include "kvb/kvb/MapView.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/state/PhaseName.h"

MapViewMouse::MapViewMouse(MapView& view, Undo& marks) : view_(view), mouse_(view, marks, *this) {
  view.Bind(wxEVT_LEFT_DOWN, &MapViewMouse::OnLeftDown, this);
  view.Bind(wxEVT_LEFT_UP, &MapViewMouse::OnLeftUp, this);
  view.Bind(wxEVT_LEFT_DCLICK, &MapViewMouse::OnLeftDouble, this);
  view.Bind(wxEVT_RIGHT_DOWN, &MapViewMouse::OnRightDown, this);
  view.Bind(wxEVT_MOTION, &MapViewMouse::OnMotion, this);
}

MapPoint MapViewMouse::MapPixel(const wxMouseEvent& event) const {
  // With the view scrolled 400 pixels right, a click at window x 120 gives map x 520.
  return {event.GetX() + view_.ScrollOffsetX(), event.GetY() + view_.ScrollOffsetY()};
}

void MapViewMouse::OnLeftDown(wxMouseEvent& event) {
  // The handlers do not skip their events, which keeps the toolkit from setting the focus on a
  // click, so it is set here.
  view_.SetFocus();
  mouse_.LeftDown(MapPixel(event), event.ShiftDown());
}

void MapViewMouse::OnLeftUp(wxMouseEvent& event) { mouse_.LeftUp(MapPixel(event)); }
void MapViewMouse::OnLeftDouble(wxMouseEvent& event) { mouse_.LeftDoubleClick(MapPixel(event)); }
void MapViewMouse::OnRightDown(wxMouseEvent& event) {
  mouse_.RightDown(MapPixel(event), event.AltDown() || event.ShiftDown());
}

void MapViewMouse::OnMotion(wxMouseEvent& event) {
  if (view_.roaming) {
    const MapPoint pixel = MapPixel(event);
    const HexCoor hex = view_.PixelToHex(pixel.x, pixel.y);
    // Motion inside one hex stops here, so the slot runs once per hex entered. The hex is made
    // current first because the slot's receiver reads it from the view.
    if (hex == view_.currentHex) return;
    MakeCurrent(hex);
    CallHook(MapHook::HexClick);
    return;
  }
  mouse_.Move(MapPixel(event));
}

HexCoor MapViewMouse::CurrentHex() const { return view_.currentHex; }

// Going through the view's method also clears the selected units' marks and redraws; the target
// hex below is merely stored.
void MapViewMouse::MakeCurrent(HexCoor hex) { view_.SetCurrentHex(hex.x, hex.y); }

void MapViewMouse::SetTargetHex(HexCoor hex) { view_.secondHex = hex; }
// The slot answers 0 until the main window sets it; it must not be emptied, since calling an empty
// std::function throws.
int MapViewMouse::SelectedCount() const { return view_.selectedUnits(); }
bool MapViewMouse::IsMeleePhase() const { return view_.Game().turnState.phase == kMeleePhase; }
bool MapViewMouse::DragPathOn() const { return view_.dragPath; }
void MapViewMouse::ShowHexText(const char* text, HexCoor hex) { view_.ShowHexText(text, hex.x, hex.y, false); }
void MapViewMouse::RedrawHex(HexCoor hex) { view_.RedrawHex(hex.x, hex.y); }

void MapViewMouse::CallHook(MapHook hook) {
  Callbackk* callback = nullptr;
  switch (hook) {
    case MapHook::HexClick: callback = view_.currentHexChanged.get(); break;
    case MapHook::HexDoubleClick: callback = view_.doubleClick.get(); break;
    case MapHook::RightClick: callback = view_.rightClick.get(); break;
    case MapHook::AltRightClick: callback = view_.modifiedRightClick.get(); break;
    case MapHook::DragEnd: callback = view_.drop.get(); break;
  }
  // A slot not yet filled is null, and its click does nothing.
  if (callback) callback->Call();
}
