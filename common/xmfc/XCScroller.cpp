/*
 * Moves a view over a grid of columns and rows and keeps its scroll bars in step. Scroll bar
 * events, line calls and the full-screen edge timer all end in Request, which asks the axis for a
 * new position and passes it to MoveAxis to scroll, notify and update the bar. ScrollTo uses the
 * same path except when both axes change; then it sets both positions itself and redraws once. The
 * two axes hold the positions, and the bars only mirror them.
 */
#include "common/xmfc/XCScroller.h"

#include <algorithm>

#include <wx/display.h>
#include <wx/event.h>
#include <wx/utils.h>

#include "common/addons/AutoScrollPause.h"
#include "common/addons/Callback.h"

namespace {

// The toolkit's scroll events are made at start-up, so they are looked up here rather
// than kept in a table built before them.
std::optional<ScrollRequest> RequestOf(wxEventType type) {
  // The toolkit uses the same up and down events for both bars, so these map to back and forward;
  // OnScroll takes the axis from the event's orientation.
  if (type == wxEVT_SCROLLWIN_LINEUP) return ScrollRequest::LineBack;
  if (type == wxEVT_SCROLLWIN_LINEDOWN) return ScrollRequest::LineForward;
  if (type == wxEVT_SCROLLWIN_PAGEUP) return ScrollRequest::PageBack;
  if (type == wxEVT_SCROLLWIN_PAGEDOWN) return ScrollRequest::PageForward;
  if (type == wxEVT_SCROLLWIN_THUMBRELEASE) return ScrollRequest::ThumbPosition;
  if (type == wxEVT_SCROLLWIN_THUMBTRACK) return ScrollRequest::ThumbTrack;
  if (type == wxEVT_SCROLLWIN_TOP) return ScrollRequest::First;
  if (type == wxEVT_SCROLLWIN_BOTTOM) return ScrollRequest::Last;
  return std::nullopt;
}

}  // namespace

XCScroller::XCScroller(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size)
    : wxWindow(parent, id, position, size, wxHSCROLL | wxVSCROLL | wxBORDER_SUNKEN),
      autoScrollTimer_(this, kAutoScrollTimer) {
  _pause_auto_scrollX = false;
  for (const auto& type : {wxEVT_SCROLLWIN_LINEUP, wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP,
                           wxEVT_SCROLLWIN_PAGEDOWN, wxEVT_SCROLLWIN_THUMBRELEASE, wxEVT_SCROLLWIN_THUMBTRACK,
                           wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM}) {
    Bind(type, &XCScroller::OnScroll, this);
  }
  Bind(wxEVT_SIZE, &XCScroller::OnSize, this);
  Bind(wxEVT_TIMER, [this](wxTimerEvent& event) { OnTimer(event.GetId()); });
  AlwaysShowScrollbars(true, true);
  UpdateScrollBars();
}

XCScroller::~XCScroller() = default;

// Drawing steps that do nothing by default. MoveAxis calls the content pair before it scrolls the
// window and the strip pair after it; RedrawView serves the full redraws.
void XCScroller::ScrollContentX(int) {}
void XCScroller::ScrollContentY(int) {}
void XCScroller::RedrawScrolledStripX(int) {}
void XCScroller::RedrawScrolledStripY(int) {}
void XCScroller::RedrawView() {}

void XCScroller::SetHorizontalScale(int lineWidth, int range) {
  // The client width is part of the scale, so OnSize has to apply the scale again whenever the
  // window changes size.
  columns_.SetScale(lineWidth, range, GetClientSize().x);
  UpdateScrollBar(Axis::Horizontal);
}

void XCScroller::SetVerticalScale(int lineHeight, int range) {
  rows_.SetScale(lineHeight, range, GetClientSize().y);
  UpdateScrollBar(Axis::Vertical);
}

void XCScroller::SetHorizontalPosition(int column) {
  // Changes only the position and the bar: unlike ScrollTo, it neither draws nor calls the
  // observer.
  columns_.SetPosition(column);
  UpdateScrollBar(Axis::Horizontal);
}

void XCScroller::SetVerticalPosition(int row) {
  rows_.SetPosition(row);
  UpdateScrollBar(Axis::Vertical);
}

void XCScroller::ScrollTo(int column, int row) {
  const ScrollToPlan plan = PlanScrollTo(columns_, rows_, column, row);
  switch (plan.move) {
    case ScrollMove::HorizontalThumb:
      Request(Axis::Horizontal, ScrollRequest::ThumbPosition, plan.column);
      // Paints at once instead of waiting for the event loop to get to the pending repaint.
      Update();
      break;
    case ScrollMove::VerticalThumb:
      Request(Axis::Vertical, ScrollRequest::ThumbPosition, plan.row);
      Update();
      break;
    case ScrollMove::BothAxes:
      // Both positions are set before anything is drawn, so the view is redrawn and the observer
      // called once; two requests would do each twice and show a halfway position.
      columns_.SetPosition(plan.column);
      rows_.SetPosition(plan.row);
      UpdateScrollBars();
      RedrawView();
      Refresh(false);
      Update();
      NotifyObserver();
      break;
    default:
      Take(plan.move);
      break;
  }
}

void XCScroller::LineUp() {
  Take(ScrollMove::LineUp);
}

void XCScroller::LineDown() {
  Take(ScrollMove::LineDown);
}

void XCScroller::LineLeft() {
  Take(ScrollMove::LineLeft);
}

void XCScroller::LineRight() {
  Take(ScrollMove::LineRight);
}

void XCScroller::Take(ScrollMove move) {
  switch (move) {
    case ScrollMove::LineLeft: Request(Axis::Horizontal, ScrollRequest::LineBack); break;
    case ScrollMove::LineRight: Request(Axis::Horizontal, ScrollRequest::LineForward); break;
    case ScrollMove::LineUp: Request(Axis::Vertical, ScrollRequest::LineBack); break;
    case ScrollMove::LineDown: Request(Axis::Vertical, ScrollRequest::LineForward); break;
    // The remaining moves need a target position, which only ScrollTo has.
    default: return;
  }
  // When whole views are redrawn, the repaint stays queued, so several quick steps can be painted
  // together.
  if (!redrawWholeView_) Update();
}

void XCScroller::SetFullScreen(bool on) {
  // Set before the bars are touched, because UpdateScrollBar does nothing while this is true; on
  // leaving full screen it must already be false for the bars to be filled again.
  fullScreen_ = on;
  if (on) {
    autoScrollTimer_.Start(kAutoScrollMilliseconds);
    // Bars shown only when needed, and emptied, are hidden.
    AlwaysShowScrollbars(false, false);
    SetScrollbar(wxHORIZONTAL, 0, 0, 0);
    SetScrollbar(wxVERTICAL, 0, 0, 0);
  } else {
    autoScrollTimer_.Stop();
    AlwaysShowScrollbars(true, true);
    UpdateScrollBars();
  }
}

void XCScroller::SetPause(bool paused) {
  _pause_auto_scrollX = paused;
  paused_ = paused;
}

void XCScroller::SetCursorIndex(int index) {
  // An index outside the slots is ignored and the present cursor stays.
  if (index == cursorIndex_ || index < 0 || index >= kCursorSlots) return;
  cursorIndex_ = index;
  ShowCursor();
}

void XCScroller::SetCursorSlot(int index, const wxCursor& cursor) {
  cursors_.at(index) = cursor;
  // A slot that is not in use is only stored; SetCursorIndex shows it later.
  if (index == cursorIndex_) ShowCursor();
}

void XCScroller::ShowCursor() {
  const wxCursor& cursor = cursors_[cursorIndex_];
  // An empty slot gives the window its default cursor back.
  SetCursor(cursor.IsOk() ? cursor : wxNullCursor);
}

void XCScroller::SetScrollObserver(std::unique_ptr<Callbackk> observer) {
  // Takes ownership of the observer and destroys the previous one; null ends the notifications.
  observer_ = std::move(observer);
}

void XCScroller::OnTimer(int timerId) {
  if (timerId != kAutoScrollTimer || !fullScreen_ || _pause_auto_scrollX) return;
  const wxPoint mouse = wxGetMousePosition();
  // The mouse position counts from the desktop's origin, the edge test from the display's. On a
  // second display starting at x 1920, a mouse at 1920 becomes 0 and scrolls left.
  const wxRect screen = wxDisplay(this).GetGeometry();
  const std::optional<ScrollMove> step =
      EdgeScrollStep(mouse.x - screen.x, mouse.y - screen.y, screen.width, screen.height);
  if (step) Take(*step);
}

void XCScroller::OnScroll(wxScrollWinEvent& event) {
  const std::optional<ScrollRequest> request = RequestOf(event.GetEventType());
  if (!request) return;
  Request(event.GetOrientation() == wxHORIZONTAL ? Axis::Horizontal : Axis::Vertical, *request, event.GetPosition());
}

void XCScroller::OnSize(wxSizeEvent& event) {
  const wxSize client = GetClientSize();
  // Line size and range are passed back unchanged; only the client size is new.
  columns_.SetScale(columns_.LineSize(), columns_.Range(), client.x);
  rows_.SetScale(rows_.LineSize(), rows_.Range(), client.y);
  UpdateScrollBars();
  // Lets the toolkit's own size handling run as well.
  event.Skip();
}

void XCScroller::Request(Axis axis, ScrollRequest request, int thumbPosition) {
  const std::optional<int> position = AxisOf(axis).Requested(request, thumbPosition, thumbTracking_);
  // No position means that the request asks for no move.
  if (position) MoveAxis(axis, *position);
}

void XCScroller::MoveAxis(Axis axis, int position) {
  const std::optional<int> shift = AxisOf(axis).MoveTo(position);
  // Without a shift there is no drawing and no call to the observer, so repeated requests for the
  // same place cost little.
  if (!shift) return;
  const bool horizontal = axis == Axis::Horizontal;
  if (redrawWholeView_) {
    RedrawView();
    Refresh(false);
  } else {
    horizontal ? ScrollContentX(*shift) : ScrollContentY(*shift);
    // The shift goes to the axis that moved and 0 to the other. The strip is redrawn after this
    // call, once the window's contents have moved.
    ScrollWindow(horizontal ? *shift : 0, horizontal ? 0 : *shift);
    horizontal ? RedrawScrolledStripX(*shift) : RedrawScrolledStripY(*shift);
  }
  NotifyObserver();
  UpdateScrollBar(axis);
}

void XCScroller::NotifyObserver() {
  if (observer_) observer_->Call();
}

// The bar's thumb is one page wide and its positions run from 0 to the range. In full
// screen the bars stay hidden.
void XCScroller::UpdateScrollBar(Axis axis) {
  if (fullScreen_) return;
  const ScrollAxis& scroll = AxisOf(axis);
  // A page of 0 would give the bar no thumb, so at least 1 is used.
  const int thumb = std::max(scroll.Page(), 1);
  // The toolkit's highest thumb position is its range less the thumb, so the thumb is added: range
  // 100 and page 20 give 120 in all, and the thumb stops at 100.
  SetScrollbar(axis == Axis::Horizontal ? wxHORIZONTAL : wxVERTICAL, scroll.Position(), thumb,
               scroll.Range() + thumb);
}

void XCScroller::UpdateScrollBars() {
  UpdateScrollBar(Axis::Horizontal);
  UpdateScrollBar(Axis::Vertical);
}
