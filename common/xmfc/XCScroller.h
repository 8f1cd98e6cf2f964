#pragma once

#include <array>
#include <memory>

#include <wx/cursor.h>
#include <wx/timer.h>
#include <wx/window.h>

#include "common/xmfc/ScrollAxis.h"
#include "common/xmfc/ScrollPlanning.h"

class Callbackk;
class wxScrollWinEvent;

// A child window with two scroll bars over a grid of equal cells (columns of a line
// width, rows of a line height). A one-cell scroll moves the picture and asks the
// derived view to draw only the strip that came into view; a jump on both axes, or the
// redraw-whole-view mode, redraws everything. In full-screen mode the bars are hidden and
// the view scrolls by itself while the mouse rests on an edge of the screen.
//
// The derived view keeps the picture in a back buffer: its paint handler copies from
// the buffer, ScrollContentX/Y move the buffer's picture and RedrawScrolledStripX/Y
// draw the uncovered strip into it.
class XCScroller : public wxWindow {
public:
  static constexpr int kCursorSlots = 9;
  static constexpr int kAutoScrollTimer = 1;
  static constexpr int kAutoScrollMilliseconds = 30;

  XCScroller(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& position = wxDefaultPosition,
             const wxSize& size = wxDefaultSize);
  ~XCScroller() override;

  // The picture moved by this many pixels (positive: the content moved right or down).
  virtual void ScrollContentX(int pixels);
  virtual void ScrollContentY(int pixels);
  // Draw the strip that a scroll of this many pixels uncovered.
  virtual void RedrawScrolledStripX(int pixels);
  virtual void RedrawScrolledStripY(int pixels);
  // Redraw the whole view for the current position.
  virtual void RedrawView();

  void SetHorizontalScale(int lineWidth, int range);
  void SetVerticalScale(int lineHeight, int range);
  // Set a position (held inside the range) and the scroll box; nothing is redrawn.
  void SetHorizontalPosition(int column);
  void SetVerticalPosition(int row);

  // Brings the view to the column and row, the cheapest way: a one-cell step scrolls by
  // a line, a jump on both axes redraws the whole view.
  void ScrollTo(int column, int row);
  void LineUp();
  void LineDown();
  void LineLeft();
  void LineRight();

  void SetFullScreen(bool on);
  void SetPause(bool paused);
  void SetCursorIndex(int index);
  void SetThumbTracking(bool on) { thumbTracking_ = on; }
  void SetRedrawWholeView(bool on) { redrawWholeView_ = on; }
  // Called after every change of position; null removes it.
  void SetScrollObserver(std::unique_ptr<Callbackk> observer);

  // Timer 1 takes one edge auto-scroll step; other timers are not the scroller's.
  void OnTimer(int timerId);

  int Column() const { return columns_.Position(); }
  int Row() const { return rows_.Position(); }
  const ScrollAxis& Columns() const { return columns_; }
  const ScrollAxis& Rows() const { return rows_; }
  bool IsFullScreen() const { return fullScreen_; }
  bool IsPaused() const { return paused_; }
  bool RedrawsWholeView() const { return redrawWholeView_; }
  int CursorIndex() const { return cursorIndex_; }

protected:
  // The derived view fills the cursor slots; a slot holding the selected index shows at once.
  void SetCursorSlot(int index, const wxCursor& cursor);
  const wxCursor& CursorSlot(int index) const { return cursors_.at(index); }

private:
  enum class Axis { Horizontal, Vertical };

  void OnScroll(wxScrollWinEvent& event);
  void OnSize(wxSizeEvent& event);
  void Request(Axis axis, ScrollRequest request, int thumbPosition = 0);
  void MoveAxis(Axis axis, int position);
  void Take(ScrollMove move);
  void ShowCursor();
  void UpdateScrollBar(Axis axis);
  void UpdateScrollBars();
  void NotifyObserver();
  ScrollAxis& AxisOf(Axis axis) { return axis == Axis::Horizontal ? columns_ : rows_; }

  ScrollAxis columns_;
  ScrollAxis rows_;
  bool fullScreen_ = false;
  bool paused_ = false;
  bool thumbTracking_ = true;
  bool redrawWholeView_ = false;
  std::array<wxCursor, kCursorSlots> cursors_;
  int cursorIndex_ = 0;
  std::unique_ptr<Callbackk> observer_;
  wxTimer autoScrollTimer_;
};
