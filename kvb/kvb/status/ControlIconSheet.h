#pragma once

#include <wx/bitmap.h>
#include <wx/gdicmn.h>

// The sheet of the status bar's control icons: 32 x 32 pixel cells, twelve to a row, icon
// i at column i mod 12 and row i div 12. It holds the four control icons at 138 (local
// control), 139 (local, last minute of the turn timer), 140 (remote control) and 141
// (remote, last minute); the rest of it is transparent.
class ControlIconSheet {
public:
  static constexpr int kCellSize = 32;
  static constexpr int kCellsPerRow = 12;

  ControlIconSheet();

  // The icon's cell, transparent around the picture.
  wxBitmap Icon(int index) const;

  static wxRect Cell(int index);

private:
  wxBitmap sheet_;
};
