/*
 * Holds the 3D unit sheets of one zoom at a time. Load forgets the zoom, so UseZoom must follow it
 * before Sheet can return anything.
 */
#include "kvb/src/view/window/units/UnitArtSet3D.h"

namespace {

// The order must match the Sheet3D values from Walls on, which index this array.
constexpr std::array<const char*, 5> kStructures{"Walls", "Walls2", "Gate", "Tower", "Tower2"};

std::string SheetName(Sheet3D sheet, int type, int zoom) {
  switch (sheet) {
    case Sheet3D::Figures: return FigureSheetName(type, zoom);
    case Sheet3D::Bases: return BaseSheetName(type, zoom);
    case Sheet3D::Symbols: return Symbols3DSheetName(zoom);
    default:
      return std::string("3D") + kStructures[static_cast<int>(sheet) - static_cast<int>(Sheet3D::Walls)] +
             (zoom == 4 ? "100" : "50");
  }
}

}  // namespace

void UnitArtSet3D::Load(bool withStructures) {
  withStructures_ = withStructures;
  zoom_ = 0;
  sheets_.clear();
  // Heights are read from the sheets named for zoom 4, whatever zoom is shown.
  for (int type = 0; type < kFigureTypeCount; ++type) {
    figureHeights_[type] = MapArtSet::SheetHeight("", FigureSheetName(type, 4));
  }
}

void UnitArtSet3D::UseZoom(int zoom) {
  // The same zoom again keeps the loaded sheets.
  if (zoom == zoom_) return;
  sheets_.clear();
  zoom_ = zoom;
}

SheetImage* UnitArtSet3D::Sheet(Sheet3D sheet, int type, int zoom) const {
  if (zoom != zoom_) return nullptr;
  if (sheet >= Sheet3D::Walls && !withStructures_) return nullptr;
  return MapArtSet::LoadOnce(sheets_, "", SheetName(sheet, type, zoom));
}
