/*
 * Turns zoom, season, alignment and measured text size into font indices, boxes and colours for
 * the map's text. The functions share no state. LabelText and LabelBox must be given the same
 * alignment, or the box would not cover the text with its mark.
 */
#include "kvb/src/view/text/MapTextLayout.h"

#include <algorithm>

#include "kvb/src/view/geometry/ZoomLevel.h"

int NumberFontIndex(int zoom) {
  switch (zoom) {
    case kZoom2DExtremeOut: return 0;
    case kZoom2DOut: return 1;
    case kZoom3DNormal: return 3;
    default: return 2;
  }
}

bool NumbersDarkOnLight(int season) { return season == 1 || season == 2; }

// In the extreme-out zoom the fonts lie two places lower: size 3 gives font 2 there and font 4
// elsewhere. The clamp keeps the result within 0 to 5.
std::optional<int> LabelFontIndex(int zoom, int sizeIndex) {
  const int size = std::clamp(sizeIndex, 0, 4);
  if (zoom == kZoom2DExtremeOut) {
    if (size == 0) return std::nullopt;
    return size - 1;
  }
  return size + 1;
}

LabelAlignment LabelAlignmentOf(int alignment) {
  if (alignment == 1) return LabelAlignment::Centre;
  if (alignment == 2) return LabelAlignment::Right;
  return LabelAlignment::Left;
}

std::string LabelText(LabelAlignment alignment, const std::string& name) {
  switch (alignment) {
    case LabelAlignment::Left: return "+ " + name;
    case LabelAlignment::Right: return name + " +";
    case LabelAlignment::Centre: break;
  }
  return name;
}

// A centred text of 40 x 10 at (100, 50) gives left 95 - 20 = 75, top 40, right 125 and bottom 55:
// five pixels spare on each side and half the text height below the baseline.
MapRect LabelBox(LabelAlignment alignment, int x, int y, int textWidth, int textHeight) {
  int left = x - 5;
  if (alignment == LabelAlignment::Centre) left -= textWidth / 2;
  if (alignment == LabelAlignment::Right) left -= textWidth;
  const int top = y - textHeight;
  return {left, top, left + textWidth + 10, top + textHeight * 3 / 2};
}

std::optional<LabelColour> LabelColourOf(int index) {
  switch (index) {
    case 0: return LabelColour{0, 0, 0};
    case 1: return LabelColour{0, 0, 255};
    case 2: return LabelColour{0, 102, 0};
    default: return std::nullopt;
  }
}

HexCoor LabelsCompassHex(int horizontalPosition, int verticalPosition) {
  const int column = horizontalPosition + 1;
  const int row = verticalPosition + (column % 2 != 0 ? 1 : 0);
  // An even column at vertical position 0 would give row 0, which is moved to 1.
  return {column, row == 0 ? 1 : row};
}

int HexTextColumns(int length, int zoom) {
  int columns = 0;
  if (zoom == kZoom2DExtremeOut) {
    columns = length / 2;
    // Rounds up to an even count: 7 characters give 3, then 4.
    if (columns % 2 != 0) ++columns;
  } else {
    const int perColumn = zoom == kZoom2DOut ? 6 : zoom == kZoom3DNormal ? 24 : 12;
    columns = length / perColumn;
    if (columns % perColumn != 0) ++columns;
  }
  return std::max(columns, 1);
}

LabelColour HexTextColour(const std::string& text) {
  // back() is undefined on an empty string, so empty text takes a zero and comes out white.
  const char last = text.empty() ? '\0' : text.back();
  if (last == 'B') return {255, 0, 0};
  if (last == 'D') return {255, 255, 0};
  return {255, 255, 255};
}
