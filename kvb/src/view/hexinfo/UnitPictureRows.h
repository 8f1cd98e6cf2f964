#pragma once

#include <array>

#include "kvb/src/view/hexinfo/InfoArtLayout.h"

// What the panel's "Units" pictures show, row by row: ten pictures a row, alike but for
// their colours. An order of battle names a unit's picture by its index (row x 10 + column).
enum class UnitPicture { Foot, Archers, Horse, Guns, Wagons, Ships };

struct UnitPictureRow {
  UnitPicture kind;
  int firstRow;
};

inline constexpr std::array<UnitPictureRow, 6> kUnitPictureRows{{
    {UnitPicture::Foot, 0},
    {UnitPicture::Archers, 3},
    {UnitPicture::Horse, 4},
    {UnitPicture::Guns, 6},
    {UnitPicture::Wagons, 8},
    {UnitPicture::Ships, 9},
}};

// The kind of picture a row of the sheet holds.
constexpr UnitPicture UnitPictureOfRow(int row) {
  UnitPicture kind = UnitPicture::Foot;
  for (const UnitPictureRow& entry : kUnitPictureRows) {
    if (row >= entry.firstRow) kind = entry.kind;
  }
  return kind;
}

// The first picture of a kind, the one orders of battle take by default.
constexpr int FirstUnitPicture(UnitPicture kind) {
  for (const UnitPictureRow& entry : kUnitPictureRows) {
    if (entry.kind == kind) return entry.firstRow * info_art::kPicturesPerRow;
  }
  return 0;
}
