#pragma once

#include <optional>
#include <string>

#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/view/RgbColour.h"
#include "kvb/src/view/geometry/MapPoint.h"

// Where and how the map's text layers write: place labels, the elevation and coordinate
// numbers and the hex text box. Fonts are named by their index among the view's six
// ("Times New Roman" 10 and 12, then 14, 18, 24 and 30 bold).
inline constexpr int kMapFontCount = 6;

// The font of the number overlays at a zoom: 10 in zoom 0, 12 in zoom 1, 14 bold in zooms 2
// and 3, 18 bold in zoom 4.
int NumberFontIndex(int zoom);
// Numbers are outlined for legibility: dark text on a light outline over snow and frozen
// ground, light text on a dark outline otherwise.
bool NumbersDarkOnLight(int season);

// The font of a place label of the size index, or nothing when the label is not drawn
// (size 0 in zoom 0). A size outside 0 to 4 counts as the nearest size.
std::optional<int> LabelFontIndex(int zoom, int sizeIndex);

// Whether a label's anchor (fractional column and row) lies on a map of columns x rows
// hexes, or within one hex of its edge. A map file may give any number, even one no pixel
// position can hold; such labels are not drawn.
bool LabelAnchorNearMap(double column, double row, int columns, int rows);

enum class LabelAlignment { Left, Centre, Right };
// Alignment 0 (text right of the anchor), 1 (centred on it), 2 (text left of it); others
// count as 0.
LabelAlignment LabelAlignmentOf(int alignment);
// The text written: a "+" marks the anchor on the side the text does not cover.
std::string LabelText(LabelAlignment alignment, const std::string& name);
// The label's box for a text of the size measured, anchored at (x, y) on the baseline.
MapRect LabelBox(LabelAlignment alignment, int x, int y, int textWidth, int textHeight);
// The label colour of an index: 0 black, 1 blue, 2 dark green; nothing for another index.
using LabelColour = RgbColour;
std::optional<LabelColour> LabelColourOf(int index);

// The compass stands by the top-left of the view when labels are turned on.
HexCoor LabelsCompassHex(int horizontalPosition, int verticalPosition);

// The columns redrawn on each side of a hex text of `length` characters at a zoom, so the
// box is cleared when the text changes; at least 1.
int HexTextColumns(int length, int zoom);
// The colour of a hex text by its last character: "B" red, "D" yellow, others white.
LabelColour HexTextColour(const std::string& text);
