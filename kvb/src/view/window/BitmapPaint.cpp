/*
 * Copies a bitmap through cairo where a GTK 3 context has a graphics context, and through
 * DrawBitmap everywhere else.
 */
#include "kvb/src/view/window/BitmapPaint.h"

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/graphics.h>

void PaintWholeBitmap(wxDC& dc, const wxBitmap& bitmap, int x, int y) {
#ifdef __WXGTK3__
  if (wxGraphicsContext* graphics = dc.GetGraphicsContext()) {
    bitmap.Draw(static_cast<cairo_t*>(graphics->GetNativeContext()), x, y, false);
    return;
  }
#endif
  dc.DrawBitmap(bitmap, x, y);
}
