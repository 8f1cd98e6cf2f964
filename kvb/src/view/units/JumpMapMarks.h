#pragma once

#include <optional>
#include <vector>

#include "kvb/src/view/RgbColour.h"
#include "kvb/src/view/geometry/MapPoint.h"

class Control;
class MapState;

// One mark of the reduced map: a box in the picture's pixels in a colour. A small picture
// has plain squares; a larger one outlined boxes, one per hex.
struct JumpMapMark {
  MapRect box;
  RgbColour colour;
  bool outlined = false;

  bool operator==(const JumpMapMark&) const = default;
};

// Where the forces stand on the reduced map: a mark in the nation's colour for every hex
// with units or with units seen from afar, yellow marks for the objectives the sides hold
// (over the units' marks), and, while the organisation overlay picks one out, the ellipse
// around the hexes of that organisation.
struct JumpMapMarks {
  static constexpr RgbColour kObjectiveColour{255, 255, 0};
  // Below this many pixels a column, marks are plain squares of this side.
  static constexpr int kPlainBelow = 5;
  static constexpr int kPlainSide = 6;

  std::vector<JumpMapMark> marks;
  std::optional<MapRect> organizationEllipse;
};

// The marks for the game's map shrunk to width x height pixels, as the view state shows it.
JumpMapMarks CollectJumpMapMarks(const Control& game, const MapState& view, int width, int height);
