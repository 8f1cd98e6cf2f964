#pragma once

class SheetCanvas;
struct Cell;

// The unit art of the 3D zooms. Figures stand with their feet a little below the cell's
// middle, where the view puts the base, and face the direction of their column (0 Up ...
// 5 Up-Left, six cells a facing group); the rows after a sheet's icon rows hold its units by
// nation. `type` is the sheet's letter a to g as 0 to 6; `rows` the sheet's row count.
void PaintFigure3D(SheetCanvas& canvas, const Cell& cell, int type, int rows);
// Bases: an oval in the nation's colour (plain, selected, first and second tint rows).
void PaintBase3D(SheetCanvas& canvas, const Cell& cell, int rows);
// The cells of the 3D symbol sheet that the 3D unit layer draws: wrecks, the fallen,
// supply sources, flags, objectives, markers of units seen from afar, works and ladders.
// False for a cell it has no picture for.
bool PaintSymbol3D(SheetCanvas& canvas, const Cell& cell);
