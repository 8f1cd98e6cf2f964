#pragma once

// One piece of the shore of a water hex: a rectangle of the shore sheet of width x height
// from (sourceX, sourceY), drawn centred at the hex centre moved by (offsetX, offsetY). All
// values are on the "100" scale; the offsets are scaled for the zoom. The flat and the
// raised shores cut their pieces alike, each from its own sheet.
struct ShorePiece {
  int width = 0;
  int height = 0;
  int sourceX = 0;
  int sourceY = 0;
  int offsetX = 0;
  int offsetY = 0;

  bool operator==(const ShorePiece&) const = default;
};
