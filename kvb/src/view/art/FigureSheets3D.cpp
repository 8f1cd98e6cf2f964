#include "kvb/src/view/art/FigureSheets3D.h"

#include <algorithm>

namespace {

struct FigureType {
  SpriteSize figure;         // zoom 4
  SpriteSize variantFigure;  // zoom 4, titles of 3D variant 1
  int perRow;
  SpriteSize base;  // zoom 4
};

constexpr std::array<FigureType, kFigureTypeCount> kTypes{{
    {{76, 66}, {110, 130}, 6, {76, 40}},
    {{100, 102}, {100, 100}, 12, {170, 90}},
    {{90, 80}, {90, 80}, 18, {96, 48}},
    {{160, 114}, {160, 114}, 6, {98, 48}},
    {{34, 50}, {34, 50}, 6, {96, 48}},
    {{100, 98}, {100, 98}, 12, {26, 14}},
    {{166, 170}, {166, 170}, 6, {140, 52}},
}};

const FigureType& TypeOf(int type) { return kTypes[std::clamp(type, 0, kFigureTypeCount - 1)]; }

SpriteSize AtZoom(SpriteSize size, int zoom) { return zoom == 4 ? size : SpriteSize{size.width / 2, size.height / 2}; }

char Letter(int type) { return static_cast<char>('a' + std::clamp(type, 0, kFigureTypeCount - 1)); }

const char* Scale(int zoom) { return zoom == 4 ? "100" : "50"; }

int HalfUp(int n) { return (n + 1) / 2; }

// The icon numbers the art holds rows for: 0 to 35 for foot and horse, guns up to 25 and
// ships up to 42, as the title's orders of battle use them.
constexpr int kIconRows = 36;
constexpr int kGunIconRows = 26;
constexpr int kShipIconRows = 43;

}  // namespace

SpriteSize FigureSize(int type, int zoom, int title3DVariant) {
  const FigureType& t = TypeOf(type);
  return AtZoom(title3DVariant == kSiegeFigureVariant ? t.variantFigure : t.figure, zoom);
}

int FiguresPerRow(int type) { return TypeOf(type).perRow; }

SpriteSize BaseSize(int type, int zoom) { return AtZoom(TypeOf(type).base, zoom); }

std::string FigureSheetName(int type, int zoom) { return std::string("3DUnits") + Scale(zoom) + Letter(type); }
std::string BaseSheetName(int type, int zoom) { return std::string("3DBases") + Scale(zoom) + Letter(type); }
std::string Symbols3DSheetName(int zoom) { return std::string("3DSymbols") + Scale(zoom); }

FigureRowOffsets MeasureFigureSheets(const std::array<int, kFigureTypeCount>& heights, int title3DVariant,
                                     int nations) {
  const auto rows = [&](int type) {
    const int height = FigureSize(type, 4, title3DVariant).height;
    return height > 0 ? heights[type] / height : 0;
  };
  return {rows(0) - 1, rows(1) - HalfUp(nations), rows(2) - nations, rows(4) - nations, rows(6) - nations};
}

// a: the guns by icon, then one row of uncrewed guns per weapon letter A to Z, Z last.
// b: two icons a row, then the routed cavalry two nations a row. c: one icon a row (line,
// column, block), then the routed formed infantry by nation. d: the wagons in row 0, and
// the limbered guns of the field battles by icon (icon 0 shares the wagons' row). e: the
// skirmishers by icon, then routed by nation. f: one nation a row. g: the ships by icon,
// then the boats by nation.
int FigureSheetRows(int type, int nations) {
  switch (type) {
    case 0: return kGunIconRows + kGunLetterRows;
    case 1: return HalfUp(kIconRows) + HalfUp(nations);
    case 2:
    case 4: return kIconRows + nations;
    case 3: return kGunIconRows;
    case 5: return nations;
    default: return kShipIconRows + nations;
  }
}

// Row 0 holds the plain bases; then per pair of nations four rows (plain, selected, marked,
// marked and selected); then the same again for the second tint.
int BaseSheetRows(int nations) { return 2 * (1 + 4 * HalfUp(nations)); }
