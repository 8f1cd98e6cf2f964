/*
 * Places a window by its current size, so the size must be final before the call.
 */
#include "kvb/kvb/ai/ScreenCorner.h"

#include <wx/display.h>
#include <wx/window.h>

namespace {
constexpr int kRightMargin = 20;
constexpr int kBottomMargin = 60;
}  // namespace

void PlaceAtScreenBottomRight(wxWindow& window) {
  const wxRect screen = wxDisplay(&window).GetGeometry();
  const wxSize size = window.GetSize();
  // A 400 by 300 window on a 1920 by 1080 screen at 0, 0 moves to 1500, 720.
  window.Move(screen.x + screen.width - size.x - kRightMargin, screen.y + screen.height - size.y - kBottomMargin);
}
