#pragma once

#include <array>

#include "kvb/src/view/units3d/FigureCells3D.h"

// The figure art as the art generator draws it for this title: every row block where the
// generated sheets put it.
inline FigureArt GeneratedFigureArt() {
  std::array<int, kFigureTypeCount> heights{};
  for (int type = 0; type < kFigureTypeCount; ++type) {
    heights[type] = FigureSheetRows(type, kArtNations) * FigureSize(type, 4, kArtTitle3DVariant).height;
  }
  return {kArtTitle3DVariant, true, kArtNations, MeasureFigureSheets(heights, kArtTitle3DVariant, kArtNations)};
}
