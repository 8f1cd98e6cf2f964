/*
 * Paints the panel for one hex and turns mouse input into scrolling, selection and diagram
 * changes. Redraw paints into the back buffer, and OnPaint just copies that buffer to the window.
 * Painting also records the geometry: strip_ holds the unit boxes and end_ runs along the panel as
 * the terrain box, the boxes and the arrows are placed. The mouse handlers test clicks against
 * that record, so state that moves things must be followed by a Redraw before the next click is
 * judged. Selection changes go on to the listener.
 */
#include "kvb/kvb/HexInfo.h"

#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/settings.h>

#include "common/addons/Callback.h"
#include "kvb/kvb/MapView.h"
#include "kvb/kvb/hexinfo/UnitBoxPainter.h"
#include "kvb/kvb/widgets/IconList.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/view/hexinfo/HexFacts.h"
#include "kvb/src/view/hexinfo/HexsideDiagram.h"
#include "kvb/src/view/hexinfo/InfoArtLayout.h"
#include "kvb/src/view/window/WxColour.h"

namespace {

bool IsLeader(const MapUnit& unit) { return unit.item != nullptr && unit.item->Kind() == ItemKind::Leader; }

// The organisation the map highlights holds the unit.
bool IsOrganisationHighlighted(const MapView& view, const MapUnit& unit) {
  const Item* item = view.overlay.HighlightedItem();
  if (view.overlay.Mode() != kOverlayOrganisation || item == nullptr || unit.item == nullptr) return false;
  // A highlighted item covers itself and everything below it; the second item matches just the
  // unit itself.
  return item == unit.item || item->IsAncestorOf(unit.item) || view.overlay.SecondItem() == unit.item;
}

}  // namespace

HexInfo::HexInfo(wxWindow* parent, Control& game, MapView& view)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN | wxFULL_REPAINT_ON_RESIZE),
      game_(game),
      view_(view) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  const wxSize screen = wxGetDisplaySize();
  // The screen-sized buffer spares a new bitmap at each resize; the floor of 1 keeps the size
  // valid for a bitmap.
  backBitmap_.Create(std::max(screen.x, 1), std::max(screen.y, 1), 24);
  back_.Dc().SelectObject(backBitmap_);
  art_.Load();
  IconList::SetSymbolSheet(art_.Find(kPanelSymbolSheet));
  Bind(wxEVT_PAINT, &HexInfo::OnPaint, this);
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    // Skipping lets wx go on with its own size handling.
    event.Skip();
    Redraw();
  });
  Bind(wxEVT_LEFT_DOWN, &HexInfo::OnLeftDown, this);
  // wx reports the second press of a quick pair as a double click, so without this binding fast
  // clicking would lose every other press.
  Bind(wxEVT_LEFT_DCLICK, &HexInfo::OnLeftDown, this);
  Bind(wxEVT_LEFT_UP, &HexInfo::OnLeftUp, this);
  Bind(wxEVT_RIGHT_DOWN, &HexInfo::OnRightDown, this);
  Bind(wxEVT_RIGHT_DCLICK, &HexInfo::OnRightDown, this);
  Bind(wxEVT_RIGHT_UP, &HexInfo::OnRightUp, this);
  // After a lost capture the button's release may never arrive here, so the pressed arrows and the
  // held diagram are undone now. A latched diagram stays, as it does not depend on a button.
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
    backPressed_ = forwardPressed_ = false;
    if (boxMode_ == BoxMode::kDiagramHeld) boxMode_ = BoxMode::kFacts;
    Redraw();
  });
}

// The icon lists stop drawing from the panel's symbol sheet before it goes.
HexInfo::~HexInfo() {
  // The comparison leaves a sheet alone that something else has set since.
  if (IconList::SymbolSheet() == art_.Find(kPanelSymbolSheet)) IconList::SetSymbolSheet(nullptr);
  back_.SelectInitialBitmap();
}

// ---- The selection ----

void HexInfo::SetHex(int x, int y) { SetHexSelect(x, y, {}); }

void HexInfo::SetHexSelect(int x, int y, const std::vector<int>& positions) {
  hex_ = HexCoor(x, y);
  // The scroll position belonged to the previous hex's stack.
  firstShown_ = 0;
  // The listener is called from in here, before the redraw: it sees the new hex and selection, but
  // UnitBoxRect still answers for the last painting.
  FillSelection(positions);
  Redraw();
}

// A hex without units tells the listener too, so that what follows the selection (the map's
// highlights, the command count) never keeps the last hex's units.
void HexInfo::FillSelection(const std::vector<int>& positions) {
  std::vector<UnitSelection::Row> rows;
  // The map check comes first, so off-map coordinates never reach the stack lookups.
  if (game_.grid.IsOnMap(hex_.x, hex_.y) && game_.HasUnits(hex_.x, hex_.y)) {
    for (const MapUnit& unit : game_.unitStacks.At(hex_.x, hex_.y)) {
      // A unit without an item still gets a row, with an empty name, because a row's index must
      // equal the unit's 0-based stack position.
      rows.push_back({unit.item ? unit.item->Name().c_str() : "", unit.Has(kMarchChild)});
    }
  }
  selection_.Fill(std::move(rows), positions);
  TellListener();
}

void HexInfo::TellListener() {
  if (listener_) listener_->Call();
}

void HexInfo::SelectionChanged() {
  Redraw();
  TellListener();
}

void HexInfo::ToggleSelectAll() {
  selection_.ToggleAll();
  SelectionChanged();
}

void HexInfo::DeselectAll() {
  selection_.DeselectAll();
  SelectionChanged();
}

void HexInfo::SelectUnit(int position) {
  selection_.Select(position, true);
  SelectionChanged();
}

// ---- Painting ----

void HexInfo::Redraw() {
  if (!backBitmap_.IsOk()) return;
  PaintPanel(back_.Dc());
  // No erasing is asked for, since the copy covers the whole client area; Update then paints at
  // once instead of waiting for the event loop.
  Refresh(false);
  Update();
}

void HexInfo::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  const wxSize size = GetClientSize();
  dc.Blit(0, 0, size.x, size.y, &back_.Dc(), 0, 0);
}

void HexInfo::PaintPanel(wxDC& dc) {
  const wxSize client = GetClientSize();
  dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
  dc.SetTextForeground(ToWxColour(panel_colour::kShadow));
  dc.SetTextBackground(ToWxColour(panel_colour::kLight));
  dc.SetBrush(wxBrush(ToWxColour(panel_colour::kShadow)));
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.DrawRectangle(0, 0, client.x, client.y);
  // The background tiles down the side or along the top.
  const char* tile = IsHorizontal() ? "BlankboxH" : "BlankboxV";
  // A tile of length 0 would never advance, so the loop below also requires a positive step.
  const int step = IsHorizontal() ? art_.Width(tile) : art_.Height(tile);
  const int reach = IsHorizontal() ? client.x : client.y;
  for (int at = 0; step > 0 && at < reach; at += step) {
    art_.Draw(dc, tile, IsHorizontal() ? at : 0, IsHorizontal() ? 0 : at);
  }
  // Both are cleared before anything is placed, so that a hex without units leaves no old boxes or
  // arrows to be clicked.
  end_ = wxPoint(0, 0);
  strip_ = StackStrip{};
  // Must precede the stack: it moves end_ past the terrain box, where the first unit box starts.
  PaintHexBox(dc);
  if (!game_.grid.IsOnMap(hex_.x, hex_.y)) return;
  if (game_.HasUnits(hex_.x, hex_.y)) {
    PaintStack(dc);
  } else if (game_.IsSpottedFar(hex_.x, hex_.y)) {
    UnitBoxPainter(art_, texts_).PaintUnknownStack(dc, game_, hex_, end_.x, end_.y);
    (IsHorizontal() ? end_.x : end_.y) += IsHorizontal() ? info_art::kUnitCellWidth : info_art::kBoxHeight;
  }
}

void HexInfo::PaintHexBox(wxDC& dc) {
  wxRect facts;
  if (IsHorizontal()) {
    art_.Draw(dc, "TerrainH", 0, 0);
    facts = wxRect(0, 0, art_.Width("TerrainH"), art_.Height("TerrainH"));
    end_.x += art_.Width("TerrainH");
  } else {
    art_.Draw(dc, "TerrainV", 0, 0);
    // In the vertical layout the facts are centred across the background tile's width.
    facts = wxRect((art_.Width("BlankboxV") - art_.Width("TerrainH")) / 2, 0, art_.Width("TerrainH"),
                   art_.Height("TerrainV"));
    end_.y += art_.Height("TerrainV");
  }
  if (!game_.grid.IsOnMap(hex_.x, hex_.y)) return;
  if (boxMode_ == BoxMode::kFacts) {
    texts_.Paint(dc, HexFactTexts(game_, hex_, !IsHorizontal()), facts.x, facts.y);
    return;
  }
  const int cx = facts.width / 2;
  const int cy = facts.height / 2;
  wxPoint corners[6];
  // The corners are window coordinates, while the texts below take the centre relative to the box,
  // whose origin is passed to Paint separately.
  const auto points = HexsideDiagramCorners(facts.x + cx, facts.y + cy);
  for (int i = 0; i < 6; ++i) corners[i] = wxPoint(points[i][0], points[i][1]);
  dc.SetPen(wxPen(ToWxColour(panel_colour::kShadow), 2));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.DrawPolygon(6, corners);
  texts_.Paint(dc, HexsideDiagramTexts(game_, hex_, !IsHorizontal(), cx, cy), facts.x, facts.y);
}

// One length per unit in stack order, measured along the strip; leaders differ from other units in
// the horizontal layout only.
std::vector<int> HexInfo::BoxLengths() const {
  std::vector<int> lengths;
  for (const MapUnit& unit : game_.unitStacks.At(hex_.x, hex_.y)) {
    if (!IsHorizontal()) {
      lengths.push_back(info_art::kBoxHeight);
    } else {
      lengths.push_back(IsLeader(unit) ? info_art::kLeaderCellWidth : info_art::kUnitCellWidth);
    }
  }
  return lengths;
}

void HexInfo::PaintStack(wxDC& dc) {
  const wxSize client = GetClientSize();
  StackStripInput input;
  input.start = IsHorizontal() ? end_.x : end_.y;
  input.clientLength = IsHorizontal() ? client.x : client.y;
  input.boxLengths = BoxLengths();
  input.firstShown = firstShown_;
  input.arrowLength = IsHorizontal() ? art_.Width("ShiftLeftU") : art_.Height("ShiftUpU");
  strip_ = LayOutStackStrip(input);
  // Takes over the first unit the layout settled on, so that the arrows' states and the next
  // scroll step start from what is really shown.
  firstShown_ = strip_.firstShown;
  const bool details = boxMode_ != BoxMode::kFacts;
  const UnitBoxPainter painter(art_, texts_);
  const UnitStack& stack = game_.unitStacks.At(hex_.x, hex_.y);
  for (const StripBox& box : strip_.boxes) {
    // Strip positions count from 0 but the stack's At counts from 1: the box at position 0 asks
    // for At(1).
    const UnitNode* node = stack.At(box.position + 1);
    const int x = IsHorizontal() ? box.offset : 0;
    const int y = IsHorizontal() ? 0 : box.offset;
    const bool leader = IsLeader(node->value);
    UnitBoxView view{game_, hex_, *node};
    view.cellWidth = leader ? info_art::kLeaderCellWidth : info_art::kUnitCellWidth;
    view.stripWidth = art_.Width("Unitname");
    view.stripHeight = art_.Height("Unitname");
    view.altLabels = view_.alternativeLabels;
    view.organisationHighlighted = IsOrganisationHighlighted(view_, node->value);
    const bool selected = selection_.IsSelected(box.position);
    if (leader) {
      painter.PaintLeader(dc, view, x, y, selected, details, !IsHorizontal());
    } else {
      painter.PaintUnit(dc, view, x, y, selected, details);
    }
  }
  (IsHorizontal() ? end_.x : end_.y) = strip_.end;
  // Comes after end_ has moved to the strip's end, because the arrows are drawn there.
  if (strip_.arrowsShown) PaintArrows(dc);
}

// The back arrow at the cursor and the forward arrow beside it (vertical layout) or under
// it (horizontal layout); each is up, pressed or disabled.
void HexInfo::PaintArrows(wxDC& dc) {
  // The letter completes the picture's name, and disabled wins over pressed: with firstShown_ at 0
  // the vertical back arrow is "ShiftUpX" even while held.
  const auto state = [](bool enabled, bool pressed) { return !enabled ? "X" : pressed ? "D" : "U"; };
  const std::string back = std::string(IsHorizontal() ? "ShiftLeft" : "ShiftUp") + state(firstShown_ != 0, backPressed_);
  const std::string forward =
      std::string(IsHorizontal() ? "ShiftRight" : "ShiftDown") + state(strip_.moreUnits, forwardPressed_);
  art_.Draw(dc, back, end_.x, end_.y);
  if (IsHorizontal()) {
    art_.Draw(dc, forward, end_.x, end_.y + art_.Height("ShiftLeftU"));
    end_.x += art_.Width(forward);
  } else {
    art_.Draw(dc, forward, end_.x + art_.Width("ShiftUpU"), end_.y);
    end_.y += art_.Height(forward);
  }
}

std::optional<wxRect> HexInfo::UnitBoxRect(int position) const {
  // Units scrolled out of view have no box in the strip, so they get no rectangle.
  for (const StripBox& box : strip_.boxes) {
    if (box.position != position) continue;
    if (IsHorizontal()) return wxRect(box.offset, 0, box.length, info_art::kBoxHeight);
    return wxRect(0, box.offset, info_art::kUnitCellWidth, box.length);
  }
  return std::nullopt;
}

// ---- The mouse ----

std::optional<wxRect> HexInfo::BackArrowRect() const {
  if (!strip_.arrowsShown) return std::nullopt;
  if (IsHorizontal()) {
    return wxRect(end_.x - art_.Width("ShiftRightU"), 0, art_.Width("ShiftLeftU"), art_.Height("ShiftLeftU"));
  }
  // PaintArrows has already moved end_ past the arrows, so their length is taken off again: with
  // end_.y at 400 and arrows 20 high, the rectangle starts at 380.
  return wxRect(0, end_.y - art_.Height("ShiftDownU"), art_.Width("ShiftUpU"), art_.Height("ShiftUpU"));
}

std::optional<wxRect> HexInfo::ForwardArrowRect() const {
  if (!strip_.arrowsShown) return std::nullopt;
  if (IsHorizontal()) {
    const int w = art_.Width("ShiftRightU");
    const int h = art_.Height("ShiftRightU");
    // Same place along the strip as the back arrow, but one arrow further across it.
    return wxRect(end_.x - w, h, w, h);
  }
  const int w = art_.Width("ShiftDownU");
  const int h = art_.Height("ShiftDownU");
  return wxRect(w, end_.y - h, w, h);
}

bool HexInfo::IsOnArrow(wxPoint point, bool back) const {
  const std::optional<wxRect> rect = back ? BackArrowRect() : ForwardArrowRect();
  const bool enabled = back ? firstShown_ != 0 : strip_.moreUnits;
  // A disabled arrow never counts as hit, which also keeps OnLeftUp from scrolling past either
  // end.
  return enabled && rect && rect->Contains(point);
}

std::optional<int> HexInfo::UnitUnder(wxPoint point, bool shift) const {
  if (!game_.grid.IsOnMap(hex_.x, hex_.y) || !game_.HasUnits(hex_.x, hex_.y)) return std::nullopt;
  const bool arrowsEnabled = firstShown_ != 0 || strip_.moreUnits;
  const int along = IsHorizontal() ? point.x : point.y;
  const int start = IsHorizontal() ? art_.Width("TerrainH") : art_.Height("TerrainV");
  // The arrows' space at the end of the strip is cut off the clickable length while at least one
  // of them is enabled.
  const int arrow = !arrowsEnabled ? 0 : IsHorizontal() ? art_.Width("ShiftRightU") : art_.Height("ShiftDownU");
  const int end = IsHorizontal() ? end_.x : end_.y;
  if (along <= start || along > end - arrow) return std::nullopt;
  const std::optional<int> position = StackPositionAt(strip_, along);
  // The boxes follow the stack as last painted, while the rows date from the last FillSelection,
  // so a box may have no row if the stack has changed.
  if (!position || *position >= selection_.RowCount()) return std::nullopt;
  // A march partner's box reacts only with Shift held.
  if (selection_.RowAt(*position).marchPartner && !shift) return std::nullopt;
  return position;
}

void HexInfo::OnLeftDown(wxMouseEvent& event) {
  const wxPoint point = event.GetPosition();
  for (const bool back : {true, false}) {
    if (!IsOnArrow(point, back)) continue;
    (back ? backPressed_ : forwardPressed_) = true;
    // With the mouse captured, a release outside the window still reaches OnLeftUp.
    if (!HasCapture()) CaptureMouse();
    Redraw();
    return;
  }
  if (const std::optional<int> position = UnitUnder(point, event.ShiftDown())) {
    selection_.Toggle(*position);
    SelectionChanged();
  }
}

void HexInfo::ReleaseCapture() {
  // wx asserts when a window releases a capture it does not hold.
  if (HasCapture()) wxWindow::ReleaseMouse();
}

void HexInfo::OnLeftUp(wxMouseEvent& event) {
  ReleaseCapture();
  const wxPoint point = event.GetPosition();
  if (backPressed_) {
    backPressed_ = false;
    // Scrolls on release, and only if the pointer is still on the arrow, so dragging off cancels
    // the press. The test uses the rectangles of the last painting and therefore precedes Redraw.
    if (IsOnArrow(point, true)) --firstShown_;
    Redraw();
  }
  if (forwardPressed_) {
    forwardPressed_ = false;
    if (IsOnArrow(point, false)) ++firstShown_;
    Redraw();
  }
}

void HexInfo::OnRightDown(wxMouseEvent& event) {
  if (event.ShiftDown()) {
    // Shift latches the diagram or takes the latch off. A plain press turns even a latched diagram
    // into a held one, so its release brings the facts back.
    boxMode_ = boxMode_ == BoxMode::kDiagramLatched ? BoxMode::kFacts : BoxMode::kDiagramLatched;
  } else {
    boxMode_ = BoxMode::kDiagramHeld;
    if (!HasCapture()) CaptureMouse();
  }
  Redraw();
}

void HexInfo::OnRightUp(wxMouseEvent&) {
  // The release after a Shift press ends here and leaves the latch as it was set.
  if (boxMode_ != BoxMode::kDiagramHeld) return;
  ReleaseCapture();
  boxMode_ = BoxMode::kFacts;
  Redraw();
}
