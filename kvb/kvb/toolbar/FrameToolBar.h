#pragma once

#include "kvb/kvb/toolbar/ToolBarSets.h"
#include "kvb/kvb/toolbar/ToolBarWrap.h"

class XCDrawnToolBar;
class wxWindow;

// The main frame's toolbar: a bar window across the top of the client area holding the
// buttons painted from the generated strip of its type and category. The bar is built
// whole for a type and category and broken into rows for the client width.
class FrameToolBar {
public:
  // Builds the bar as a child of the frame; a missing or unreadable strip leaves an empty
  // bar and a line in the error log.
  FrameToolBar(wxWindow& frame, int type, int category);
  // The bar window goes once the event that replaced it is over: a button of this bar may
  // have asked for the new one.
  ~FrameToolBar();
  FrameToolBar(const FrameToolBar&) = delete;
  FrameToolBar& operator=(const FrameToolBar&) = delete;

  const ToolBarShape& Shape() const { return shape_; }
  // Null for the blank bar and for a bar whose strip could not be read.
  XCDrawnToolBar* Buttons() const { return buttons_; }
  wxWindow& Window() const { return *bar_; }

  // Breaks the rows for the client width and sizes the bar to them across that width.
  void Wrap(int cx, const ToolBarPlacement& placement);
  // The bar's bottom edge in the frame's client area.
  int Bottom() const;
  // The button with the old id keeps its place and picture and sends the new id.
  void ReplaceButtonId(int oldId, int newId);

private:
  ToolBarShape shape_;
  wxWindow* bar_;
  XCDrawnToolBar* buttons_ = nullptr;
};
