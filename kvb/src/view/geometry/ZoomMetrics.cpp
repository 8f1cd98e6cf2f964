#include "kvb/src/view/geometry/ZoomMetrics.h"

#include <array>

namespace {

// Zoom 0 rounds its halves up (8 and 7), so it is not exactly half of zoom 1.
constexpr std::array<ZoomMetrics, 5> kMetrics{{
    {15, 8, 4, 13, 7, 0, 0, 0},
    {30, 15, 8, 26, 13, 0, 0, 0},
    {60, 30, 16, 52, 26, 0, 0, 0},
    {32, 16, 18, 55, 27, 4, 3, 3},
    {64, 32, 37, 111, 55, 8, 7, 5},
}};

constexpr ZoomMetrics kUnknownZoom{30, 15, 8, 26, 13, 0, 0, 0};

}  // namespace

const ZoomMetrics& MetricsOfZoom(int zoom) {
  if (zoom < 0 || zoom >= static_cast<int>(kMetrics.size())) return kUnknownZoom;
  return kMetrics[zoom];
}
