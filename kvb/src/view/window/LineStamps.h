#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "kvb/src/view/RgbColour.h"
#include "kvb/src/view/geometry/MapPoint.h"

class wxImage;

// Lays straight lines over a picture in memory as the graphics renderer strokes them one by
// one, to the pixel. A line whose ends lie on whole pixels covers the same pixels by the
// same amounts wherever it lies: the renderer strokes each length, slope and pen width once
// on black (a stamp), and every line of that shape is blended from its stamp as the
// renderer blends a stroke. A grid needs a few stamps for thousands of lines. A stamp is
// never cut by the picture's edge: where the renderer's stroke would be, it comes out a
// level differently within a few pixels of that edge, which a picture painted past the
// part it keeps leaves out.
class LineStamps {
public:
  // Lays the line from one map pixel to another, in a pen of the colour and width, over the
  // opaque RGB picture whose top-left corner lies at origin; what falls outside the
  // picture is left out.
  void Blend(wxImage& picture, MapPoint origin, MapPoint from, MapPoint to, RgbColour colour, int penWidth);

private:
  static constexpr std::size_t kMaxStamps = 256;

  // What the line covers, by how much (0 to 255), in the smallest rectangle holding it;
  // corner is its top-left pixel relative to the line's start.
  struct Stamp {
    MapPoint corner;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
  };

  const Stamp& StampOf(MapPoint vector, int penWidth);
  static Stamp Stroked(MapPoint vector, int penWidth);

  std::map<std::tuple<int, int, int>, Stamp> stamps_;
};
