#include "kvb/src/view/window/units/UnitArtSet3D.h"

#include <vector>

#include "kvb/src/view/window/MapArtSet.h"

namespace {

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
  UseZoom(4);
  for (int type = 0; type < kFigureTypeCount; ++type) {
    const SheetImage* sheet = Sheet(Sheet3D::Figures, type, 4);
    figureHeights_[type] = sheet != nullptr ? sheet->Height() : 0;
  }
}

void UnitArtSet3D::UseZoom(int zoom) {
  if (zoom == zoom_) return;
  sheets_.clear();
  zoom_ = zoom;
  std::vector<std::string> names{Symbols3DSheetName(zoom)};
  for (int type = 0; type < kFigureTypeCount; ++type) names.push_back(FigureSheetName(type, zoom));
  for (int type = 0; type < kFigureTypeCount; ++type) names.push_back(BaseSheetName(type, zoom));
  if (withStructures_) {
    for (Sheet3D sheet : {Sheet3D::Walls, Sheet3D::Walls2, Sheet3D::Gate, Sheet3D::Tower, Sheet3D::Tower2}) {
      names.push_back(SheetName(sheet, 0, zoom));
    }
  }
  for (const std::string& name : names) {
    if (auto sheet = MapArtSet::LoadSheet("", name)) sheets_[name] = std::move(sheet);
  }
}

SheetImage* UnitArtSet3D::Sheet(Sheet3D sheet, int type, int zoom) const {
  if (zoom != zoom_) return nullptr;
  const auto found = sheets_.find(SheetName(sheet, type, zoom));
  return found != sheets_.end() ? found->second.get() : nullptr;
}
