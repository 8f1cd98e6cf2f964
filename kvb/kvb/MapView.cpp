#include "kvb/kvb/MapView.h"

#include "kvb/src/Ai/Control.h"

MapView::MapView(wxWindow* parent, Control& game) : JumpMap(parent, &game.grid), game_(game), units_(game, *this) {
  Bind(wxEVT_LEFT_DOWN, &MapView::OnLeftDown, this);
  Bind(wxEVT_LEFT_UP, &MapView::OnLeftUp, this);
  Bind(wxEVT_MOTION, &MapView::OnMotion, this);
  Bind(wxEVT_RIGHT_DOWN, &MapView::OnRightDown, this);
  Bind(wxEVT_LEFT_DCLICK, &MapView::OnLeftDouble, this);
}

void MapView::DrawArea(wxDC& dc, const MapRect& area) {
  JumpMap::DrawArea(dc, area);
  UnitLayerSwitches switches;
  switches.divisionColours = unitDisplay.divisionColours;
  switches.leadersOnTop = unitDisplay.leadersOnTop;
  switches.alternativeHighlight = unitDisplay.altHighlight;
  switches.style = unitDisplay.symbolStyle;
  units_.Paint(dc, area, switches, UnitOverlay{.mode = overlayMode});
}

HexCoor MapView::HexAt(int px, int py) const {
  const int mapX = px + ScrollOffsetX();
  const int mapY = py + ScrollOffsetY();
  if (mapX < 0 || mapY < 0 || mapX >= MapPixelWidth() || mapY >= MapPixelHeight()) return {-1, -1};
  const HexCoor hex = PixelToHex(mapX, mapY);
  return game_.grid.IsOnMap(hex.x, hex.y) ? hex : HexCoor(-1, -1);
}

void MapView::RedrawHexes(const LinkedList<HexCoor>& hexes) {
  for (auto* node = hexes.Head(); node; node = node->next) RedrawHex(node->value.x, node->value.y);
}

void MapView::RedrawHexAndNeighbours(int x, int y) {
  RedrawHex(x, y);
  for (HexDirection direction = HexDirection::Up; direction.IsValid(); direction.Next()) {
    HexCoor neighbour;
    if (game_.grid.Neighbor(direction, x, y, neighbour)) RedrawHex(neighbour.x, neighbour.y);
  }
}

void MapView::ScrollToHex(int x, int y, int /*rule*/) {
  const ScrollPosition centred = CentredScrollPosition(x, y);
  ScrollTo(centred.column, centred.row);
}

void MapView::JumpToPoint(MapPoint point) {
  // A point beyond an edge lands on the edge's hexes.
  const HexCoor hex = PixelToHex(point.x, point.y);
  if (!game_.grid.IsOnMap(hex.x, hex.y)) return;
  ScrollToHex(hex.x, hex.y, 0);
  SetCurrentHex(hex.x, hex.y);
}

void MapView::MakeCurrent(HexCoor hex) {
  if (hex.x < 0 || hex == currentHex) return;
  SetCurrentHex(hex.x, hex.y);
  Fire(currentHexChanged);
}

void MapView::OnLeftDown(wxMouseEvent& event) {
  SetFocus();
  pressedHex_ = {-1, -1};
  if (event.ShiftDown()) return;
  const HexCoor hex = HexAt(event.GetX(), event.GetY());
  MakeCurrent(hex);
  if (hex.x >= 0) pressedHex_ = hex;
}

// A press on the current hex released on another hex drops there.
void MapView::OnLeftUp(wxMouseEvent& event) {
  const HexCoor pressed = pressedHex_;
  pressedHex_ = {-1, -1};
  const HexCoor hex = HexAt(event.GetX(), event.GetY());
  if (pressed.x < 0 || pressed != currentHex || hex.x < 0 || hex == currentHex) return;
  target_ = hex;
  Fire(drop);
}

void MapView::OnMotion(wxMouseEvent& event) {
  if (roaming) MakeCurrent(HexAt(event.GetX(), event.GetY()));
}

void MapView::OnRightDown(wxMouseEvent& event) {
  const HexCoor hex = HexAt(event.GetX(), event.GetY());
  if (hex.x < 0) return;
  target_ = hex;
  Fire(event.AltDown() || event.ShiftDown() ? modifiedRightClick : rightClick);
}

void MapView::OnLeftDouble(wxMouseEvent&) { Fire(doubleClick); }

void MapView::Fire(const std::unique_ptr<Callbackk>& callback) {
  if (callback) callback->Call();
}
