/*
 * Draws the hex map and turns mouse input into a current hex, a target hex and callbacks. Painting
 * and hit testing share one geometry: HexAt undoes the offsets that DrawHex and RedrawHex apply,
 * so a change to the steps or the half-row shift must hold in all three. The redraw methods only
 * invalidate the window; OnPaint then draws from the game's grid. ResetView has to run after the
 * grid's size changes, since the scroll ranges come from it.
 */
#include "kvb/kvb/MapViewStandIn.h"

#include <algorithm>
#include <array>

#include <wx/dcbuffer.h>

#include "kvb/src/Ai/Control.h"

namespace {

// Flat-topped hexes: columns 27 pixels apart, rows 32 apart, odd columns half a row higher.
constexpr int kColumnStep = 27;
constexpr int kRowStep = 32;
constexpr int kHalfRow = kRowStep / 2;
// Nine pixels more than the column step, because the slanted sides of neighbouring columns
// interlock.
constexpr int kHexWidth = 36;

const std::array<wxColour, 12> kTerrainColours = {
    wxColour(60, 60, 60),    wxColour(196, 208, 140), wxColour(80, 130, 200), wxColour(50, 120, 60),
    wxColour(120, 170, 80),  wxColour(110, 140, 120), wxColour(150, 100, 80), wxColour(170, 90, 70),
    wxColour(190, 140, 110), wxColour(150, 140, 110), wxColour(220, 200, 110), wxColour(140, 180, 220)};
const std::array<wxColour, 2> kSideColours = {wxColour(30, 60, 160), wxColour(170, 30, 30)};

}  // namespace

MapViewStandIn::MapViewStandIn(wxWindow* parent, Control& game) : XCScroller(parent), game_(game) {
  // The wxAutoBufferedPaintDC in OnPaint requires this background style.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetRedrawWholeView(true);
  Bind(wxEVT_PAINT, [this](wxPaintEvent&) { OnPaint(); });
  Bind(wxEVT_LEFT_DOWN, &MapViewStandIn::OnLeftDown, this);
  Bind(wxEVT_MOTION, &MapViewStandIn::OnMotion, this);
  Bind(wxEVT_RIGHT_DOWN, &MapViewStandIn::OnRightDown, this);
  Bind(wxEVT_LEFT_DCLICK, &MapViewStandIn::OnLeftDouble, this);
}

void MapViewStandIn::ResetView() {
  SetHorizontalScale(kColumnStep, game_.grid.Width());
  SetVerticalScale(kRowStep, game_.grid.Height());
  current_ = {0, 0};
  target_ = {-1, -1};
  RedrawView();
}

void MapViewStandIn::SetCurrentHex(int x, int y) {
  const HexCoor old = current_;
  current_ = {x, y};
  RedrawHex(old.x, old.y);
  RedrawHex(x, y);
}

HexCoor MapViewStandIn::HexAt(int px, int py) const {
  const int x = Column() + px / kColumnStep;
  // The half row that raises odd columns is added back before dividing. Unscrolled, the point (30,
  // 20) lies in column 1 and gives (20 + 16) / 32 = row 1; without the shift it would give row 0.
  const int y = Row() + (py + ((x % 2) ? kHalfRow : 0)) / kRowStep;
  if (!game_.grid.IsOnMap(x, y)) return {-1, -1};
  return {x, y};
}

void MapViewStandIn::RedrawView() { Refresh(false); }

void MapViewStandIn::RedrawHex(int x, int y) {
  const int px = (x - Column()) * kColumnStep;
  const int py = (y - Row()) * kRowStep - ((x % 2) ? kHalfRow : 0);
  // The margin of one pixel covers the current hex's outline, whose pen is 3 wide and spills over
  // the edge.
  RefreshRect(wxRect(px - 1, py - 1, kHexWidth + 2, kRowStep + 2), false);
}

void MapViewStandIn::RedrawHexes(const LinkedList<HexCoor>& hexes) {
  for (auto* node = hexes.Head(); node; node = node->next) RedrawHex(node->value.x, node->value.y);
}

void MapViewStandIn::RedrawHexAndNeighbours(int x, int y) {
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) RedrawHex(x + dx, y + dy);
  }
}

void MapViewStandIn::ScrollToHex(int x, int y, int /*rule*/) {
  const wxSize size = GetClientSize();
  ScrollTo(std::max(0, x - size.x / kColumnStep / 2), std::max(0, y - size.y / kRowStep / 2));
}

void MapViewStandIn::OnPaint() {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(*wxBLACK_BRUSH);
  dc.Clear();
  const wxSize size = GetClientSize();
  const int lastColumn = std::min(game_.grid.Width(), Column() + size.x / kColumnStep + 2);
  // The extra rows cover what the division drops: a height of 120 holds 3 whole rows, yet in odd
  // columns row 4 already starts at 4 * 32 - 16 = 112.
  const int lastRow = std::min(game_.grid.Height(), Row() + size.y / kRowStep + 2);
  for (int x = Column(); x < lastColumn; ++x) {
    for (int y = Row(); y < lastRow; ++y) DrawHex(dc, x, y);
  }
}

void MapViewStandIn::DrawHex(wxDC& dc, int x, int y) const {
  const int left = (x - Column()) * kColumnStep;
  const int top = (y - Row()) * kRowStep - ((x % 2) ? kHalfRow : 0);
  const wxPoint corners[] = {{left + 9, top},       {left + 27, top},           {left + 36, top + kHalfRow},
                             {left + 27, top + 32}, {left + 9, top + kRowStep}, {left, top + kHalfRow}};
  const auto terrain = static_cast<std::size_t>(game_.grid.Terrain(x, y));
  // A terrain code past the end of the table takes the last colour.
  dc.SetBrush(wxBrush(kTerrainColours.at(std::min<std::size_t>(terrain, kTerrainColours.size() - 1))));
  const bool isCurrent = current_.x == x && current_.y == y;
  dc.SetPen(isCurrent ? wxPen(*wxWHITE, 3) : wxPen(wxColour(90, 90, 70)));
  dc.DrawPolygon(6, corners);
  const int side = game_.HexSide(x, y, 0);
  if (side == 0 || side == 1) {
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(wxBrush(kSideColours.at(side)));
    dc.DrawRectangle(left + 10, top + 8, 16, 16);
  }
}

void MapViewStandIn::MakeCurrent(HexCoor hex) {
  // Stopping at an unchanged hex keeps roaming from firing the callback on every mouse movement
  // within it.
  if (hex.x < 0 || (hex.x == current_.x && hex.y == current_.y)) return;
  // The hex is stored before the callback runs, so that CurrentHex already answers with the new
  // one.
  SetCurrentHex(hex.x, hex.y);
  Fire(currentHexChanged);
}

void MapViewStandIn::OnLeftDown(wxMouseEvent& event) {
  SetFocus();
  if (!event.ShiftDown()) MakeCurrent(HexAt(event.GetX(), event.GetY()));
}

void MapViewStandIn::OnMotion(wxMouseEvent& event) {
  if (roaming) MakeCurrent(HexAt(event.GetX(), event.GetY()));
}

void MapViewStandIn::OnRightDown(wxMouseEvent& event) {
  const HexCoor hex = HexAt(event.GetX(), event.GetY());
  if (hex.x < 0) return;
  // Set before firing, so the callback can read TargetHex; the current hex stays as it was.
  target_ = hex;
  Fire(event.AltDown() || event.ShiftDown() ? modifiedRightClick : rightClick);
}

void MapViewStandIn::OnLeftDouble(wxMouseEvent&) { Fire(doubleClick); }

void MapViewStandIn::Fire(const std::unique_ptr<Callbackk>& callback) {
  if (callback) callback->Call();
}
