/*
 * Builds a sheet's name from its kind, the size for the zoom and, for symbols, the style letter,
 * with zoom and style clamped to 0 to 2.
 */
#include "kvb/src/view/units/UnitSheetNames.h"

#include <algorithm>
#include <array>

#include "kvb/src/view/geometry/ZoomLevel.h"

namespace {

// In the enum's order from Walls on, as the index is the distance from Walls.
constexpr std::array<const char*, 5> kStructures{"Walls", "Walls2", "Gate", "Tower", "Tower2"};
constexpr std::array<const char*, 3> kSymbolScales{"25", "50", "100"};
constexpr std::array<const char*, 3> kStructureScales{"50", "100", "200"};

char StyleLetter(int style) { return static_cast<char>('a' + std::clamp(style, 0, 2)); }

}  // namespace

std::string UnitSheetName(UnitSheet sheet, int zoom, int style) {
  const int scale = std::clamp(zoom, 0, 2);
  const std::string symbols = std::string("2DSymbols") + kSymbolScales[scale];
  if (sheet >= UnitSheet::Walls) {
    return std::string("2D") + kStructures[static_cast<int>(sheet) - static_cast<int>(UnitSheet::Walls)] +
           kStructureScales[scale];
  }
  // Zoom 0 leaves here for leaders and pictures too, so below only the two closer sizes remain.
  if (scale == kZoom2DExtremeOut || sheet == UnitSheet::Symbols) return symbols + StyleLetter(style);
  const std::string size = scale == kZoom2DOut ? "50" : "100";
  switch (sheet) {
    case UnitSheet::Leaders: return "Leaders" + size;
    case UnitSheet::Anon: return "Anon" + size;
    case UnitSheet::Pictures: return "Units" + size;
    default: return symbols + 'c';
  }
}
