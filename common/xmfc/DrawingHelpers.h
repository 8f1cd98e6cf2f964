#pragma once

#include <memory>
#include <string>

#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/pen.h>

class wxBitmap;

// Copies the rectangle's width and height from the source point into the rectangle.
// Without a source only the fills wxCLEAR (black) and wxSET (white) can be drawn; any
// other operation then fails. Returns whether the copy was made.
bool BlitRect(wxDC& destination, const wxRect& rect, wxDC* source, const wxPoint& sourcePoint,
              wxRasterOperationMode operation);

// What a font is made from, in the order the drawing code gives it.
struct FontRequest {
  std::string faceName;  // resolved through the system's font matching
  int height = 0;        // pixels; the sign is ignored; 0 takes the default size
  int width = 0;         // average character width in pixels; 0 lets the face decide
  int weight = 0;        // 1 to 1000 (400 normal, 700 bold); 0 is normal
  wxFontFamily family = wxFONTFAMILY_DEFAULT;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
};

// A new font made from the request; the caller owns it.
std::unique_ptr<wxFont> NewFont(const FontRequest& request);

// A new pen of that style, width and colour; the caller owns it.
std::unique_ptr<wxPen> NewPen(wxPenStyle style, int width, const wxColour& colour);

// The bitmap's width and height in pixels; 0 for a bitmap that holds no picture.
int BitmapWidth(const wxBitmap& bitmap);
int BitmapHeight(const wxBitmap& bitmap);
