#include "kvb/src/Units/map/HexDistanceTable.h"

HexDistanceTable::HexDistanceTable(int width, int height) {
  if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide) return;
  width_ = width;
  height_ = height;
  axial_.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    // Odd columns stand half a hex higher: row y of column x lies (x + 1) / 2 rows up the slant.
    for (int x = 0; x < width; ++x) {
      axial_.push_back({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y - (x + 1) / 2)});
    }
  }
}
