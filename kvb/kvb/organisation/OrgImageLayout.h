#pragma once

#include "kvb/src/Units/tables/NationLimits.h"

// The image sheet of the organisation trees, "Org/Sides.png" in the game home: one row of
// square cells, first one per item kind (organisation levels 0 to 4, then leader, unit,
// supply, ship and shallow-water ship), then one per nation of the title. White pixels are
// transparent. The art generator paints it at this layout.
namespace org_images {
inline constexpr const char* kFolder = "Org";
inline constexpr const char* kSidesSheet = "Sides";
inline constexpr int kCellWidth = 18;
inline constexpr int kCellHeight = 18;
inline constexpr int kKindCells = 10;
inline constexpr int kFirstNationCell = kKindCells;
inline constexpr int kCellCount = kKindCells + kMaxNations;
inline constexpr unsigned char kMaskRed = 255;
inline constexpr unsigned char kMaskGreen = 255;
inline constexpr unsigned char kMaskBlue = 255;
}  // namespace org_images
