#pragma once

class wxBitmap;
class wxDC;

// Paints the whole bitmap with its top-left corner at (x, y). On a context drawing through
// cairo the bitmap's own surface is the source; the toolkit's DrawBitmap would first copy
// the bitmap into a new one, which for the view's window-sized buffers costs as much as
// the paint.
void PaintWholeBitmap(wxDC& dc, const wxBitmap& bitmap, int x, int y);
