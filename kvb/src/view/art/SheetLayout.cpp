/*
 * Builds one list of sheet descriptions on the first request and hands out that same list
 * afterwards. Terrain sheets come from two family tables; each family expands into one entry per
 * scale, and the entries share the "100" cell size and differ in name and scalePercent. Counter,
 * figure, effect and structure sheets are added one by one with their real cell size and a scale
 * of 100. A reader of the list can therefore use Width and Height on either sort without knowing
 * which it has.
 */
#include "kvb/src/view/art/SheetLayout.h"

#include <utility>

#include "kvb/src/view/art/FigureSheets3D.h"

namespace {

// The table rows are filled by position, so inserting or moving a field here shifts the values in
// both tables. Cell sizes are on the "100" scale.
struct Family {
  const char* name;
  SheetKind kind;
  const char* style;
  int cellWidth;
  int cellHeight;
  int columns;
  int rows;
  bool seasonal;
};

// Terrain families. 2D families have "100", "50" and "200" sheets, 3D ones "100" and "50".
// Rows and columns hold every cell the terrain layers address.
constexpr Family k2DFamilies[] = {
    {"2DGround", SheetKind::Ground, "normal", 38, 32, 6, 14, true},
    {"2DGroundd", SheetKind::Ground, "alternative", 38, 32, 6, 28, true},
    {"2DFeatures", SheetKind::Features, "2D", 36, 30, 12, 17, true},
    {"2DMain", SheetKind::RoadSet, "pike", 36, 30, 6, 11, false},
    {"2DRoads", SheetKind::RoadSet, "road", 36, 30, 6, 11, false},
    {"2DRails", SheetKind::RoadSet, "rail", 36, 30, 6, 11, false},
    {"2DPaths", SheetKind::RoadSet, "path", 36, 30, 6, 11, false},
    {"2DFords", SheetKind::RoadSet, "ford", 36, 30, 6, 11, false},
    {"2DHexSides", SheetKind::Hexsides, "2D", 42, 36, 7, 12, false},
    {"2DHexEdges", SheetKind::ShoreEdges, "2D", 212, 60, 1, 1, true},
    {"2DBridge", SheetKind::Bridge, "2D", 32, 32, 3, 2, false},
};

// Road sets need 63 cells, one per side set, so six columns take 11 rows and leave three cells
// over. Odd cell sizes are fine for the "50" sheets because SheetLayout halves whole lengths: six
// cells of 123 give 738 and then 369, not six times 61.
constexpr Family k3DFamilies[] = {
    {"3DGround", SheetKind::Ground, "raised", 150, 94, 6, 17, true},
    {"3DWater", SheetKind::Water, "3D", 150, 93, 6, 2, true},
    {"3DFeatures", SheetKind::Features, "3D", 150, 140, 12, 6, true},
    {"3DTrees", SheetKind::Trees, "3D", 150, 94, 12, 6, true},
    {"3DMain", SheetKind::RoadSet, "pike", 123, 64, 6, 11, false},
    {"3DRoads", SheetKind::RoadSet, "road", 123, 64, 6, 11, false},
    {"3DRails", SheetKind::RoadSet, "rail", 123, 64, 6, 11, false},
    {"3DStreams", SheetKind::Watercourse, "stream", 60, 30, 3, 9, false},
    {"3DCreeks", SheetKind::Watercourse, "creek", 60, 30, 3, 9, false},
    {"3DPaths", SheetKind::RoadSet, "path", 123, 64, 6, 11, false},
    {"3DHexEdges", SheetKind::ShoreEdges, "3D", 450, 132, 1, 1, true},
    {"3DBlocked", SheetKind::RaisedHexside, "3D", 81, 39, 6, 7, false},
    {"3DBridge", SheetKind::Bridge, "3D", 136, 78, 3, 2, false},
    {"3DFords", SheetKind::Fords, "3D", 60, 33, 6, 1, false},
    {"3DBridgeS", SheetKind::Bridge, "span", 71, 46, 3, 1, false},
    {"3DSlopes", SheetKind::SlopeSides, "plain", 120, 120, 6, 8, false},
    {"3DSlopesRoads", SheetKind::SlopeSides, "roads", 120, 120, 3, 12, false},
};

// Unit, symbol, effect and structure sheets, each at its own size.
struct FixedSheet {
  // Held as a string because most names are joined from parts at run time, while a Family can
  // point at its literals.
  std::string name;
  SheetKind kind;
  std::string style;
  int cellWidth;
  int cellHeight;
  int columns;
  int rows;
};

// Keeps the cell size unscaled and passes the scale along, so rounding happens once, in
// SheetLayout::Scale. Multiplying the cell here as well would scale the sheet twice.
SheetLayout Sheet(const Family& family, const char* suffix, int scalePercent) {
  return {std::string(family.name) + suffix, family.kind, family.style, family.cellWidth, family.cellHeight,
          family.columns, family.rows, scalePercent, family.seasonal};
}

// The fixed 100 means the given cell size is already in real pixels: "Units50" has cells of 32 and
// must not be halved again. These sheets are also never seasonal.
void AddFixed(std::vector<SheetLayout>& sheets, const FixedSheet& sheet) {
  sheets.push_back({sheet.name, sheet.kind, sheet.style, sheet.cellWidth, sheet.cellHeight, sheet.columns, sheet.rows,
                    100, false});
}

// Counter sheets: twelve square cells a row; 54 rows hold every counter icon number. The
// unit pictures lie ten to a row.
constexpr int kCounterRows = 54;
// With ten to a row a unit sheet has 540 cells, against 648 for the twelve-column counter sheets
// of the same 54 rows.
constexpr int kUnitPicturesPerRow = 10;
constexpr int k3DSymbolRows = 40;

void AddUnitSheets(std::vector<SheetLayout>& sheets) {
  for (const auto& [kind, perRow] :
       {std::pair{"Units", kUnitPicturesPerRow}, std::pair{"Leaders", 12}, std::pair{"Anon", 12}}) {
    AddFixed(sheets, {std::string(kind) + "100", SheetKind::Symbols, kind, 64, 64, perRow, kCounterRows});
    AddFixed(sheets, {std::string(kind) + "50", SheetKind::Symbols, kind, 32, 32, perRow, kCounterRows});
  }
  // The "25" and "50" sheets both have cells of 32, in step with SymbolCellSize, which gives 32
  // for zooms 0 and 1 and 64 for zoom 2.
  for (const char letter : {'a', 'b', 'c'}) {
    const std::string style(1, letter);
    AddFixed(sheets, {"2DSymbols25" + style, SheetKind::Symbols, style, 32, 32, 12, kCounterRows});
    AddFixed(sheets, {"2DSymbols50" + style, SheetKind::Symbols, style, 32, 32, 12, kCounterRows});
    AddFixed(sheets, {"2DSymbols100" + style, SheetKind::Symbols, style, 64, 64, 12, kCounterRows});
  }
  AddFixed(sheets, {"3DSymbols100", SheetKind::Symbols, "3D", 64, 64, 12, k3DSymbolRows});
  AddFixed(sheets, {"3DSymbols50", SheetKind::Symbols, "3D", 32, 32, 12, k3DSymbolRows});

  // The figures and bases of the 3D zooms at this title's layout.
  for (int type = 0; type < kFigureTypeCount; ++type) {
    // Type 0 becomes "a", type 1 "b" and so on, which yields letters for up to 26 types.
    const std::string letter(1, static_cast<char>('a' + type));
    // Each zoom asks for its own sizes instead of halving those of zoom 4, so these sheets also go
    // in at scale 100.
    for (const int zoom : {4, 3}) {
      const SpriteSize figure = FigureSize(type, zoom, kArtTitle3DVariant);
      const SpriteSize base = BaseSize(type, zoom);
      AddFixed(sheets, {FigureSheetName(type, zoom), SheetKind::Figures, letter, figure.width, figure.height,
                        FiguresPerRow(type), FigureSheetRows(type, kArtNations)});
      AddFixed(sheets, {BaseSheetName(type, zoom), SheetKind::Bases, letter, base.width, base.height, kBasesPerRow,
                        BaseSheetRows(kArtNations)});
    }
  }
  AddFixed(sheets, {"3DExplosion100", SheetKind::Effect, "explosion", 64, 64, 12, 7});
  AddFixed(sheets, {"3DExplosion50", SheetKind::Effect, "explosion", 32, 32, 12, 7});
  AddFixed(sheets, {"3DFiring100", SheetKind::Effect, "firing", 64, 64, 12, 18});
  AddFixed(sheets, {"3DFiring50", SheetKind::Effect, "firing", 32, 32, 12, 18});

  // Structures: six side columns, a whole and a damaged row; 2D sheets at their own size.
  for (const char* structure : {"Walls", "Walls2", "Gate", "Tower", "Tower2"}) {
    const std::string name(structure);
    // The cell sizes are those BridgeWidth and BridgeHeight return for zooms 0 to 4: 16, 32 and 64
    // square in 2D, then 68 by 39 and 136 by 78 in 3D. Change them together if structures are to
    // keep the size of bridges.
    AddFixed(sheets, {"2D" + name + "50", SheetKind::Structure, name, 16, 16, 6, 2});
    AddFixed(sheets, {"2D" + name + "100", SheetKind::Structure, name, 32, 32, 6, 2});
    AddFixed(sheets, {"2D" + name + "200", SheetKind::Structure, name, 64, 64, 6, 2});
    AddFixed(sheets, {"3D" + name + "100", SheetKind::Structure, name, 136, 78, 6, 2});
    AddFixed(sheets, {"3D" + name + "50", SheetKind::Structure, name, 68, 39, 6, 2});
  }
}

// The 11 flat families give 33 entries and the 17 raised ones 34, so the unit sheets start at
// index 67. Raised families get no "200" entry.
std::vector<SheetLayout> BuildLayouts() {
  std::vector<SheetLayout> sheets;
  for (const Family& family : k2DFamilies) {
    sheets.push_back(Sheet(family, "100", 100));
    sheets.push_back(Sheet(family, "50", 50));
    sheets.push_back(Sheet(family, "200", 200));
  }
  for (const Family& family : k3DFamilies) {
    sheets.push_back(Sheet(family, "100", 100));
    sheets.push_back(Sheet(family, "50", 50));
  }
  AddUnitSheets(sheets);
  return sheets;
}

}  // namespace

// The local static is built once, even when several threads make the first call, and lives until
// the program ends, so callers may keep the reference.
const std::vector<SheetLayout>& MapSheetLayouts() {
  static const std::vector<SheetLayout> kSheets = BuildLayouts();
  return kSheets;
}
