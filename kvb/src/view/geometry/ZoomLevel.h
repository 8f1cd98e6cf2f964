#pragma once

// The five scales of the map view: three flat (2D) and two raised (3D) ones. Stored as a
// plain int in the view state so that a value read from the settings passes through
// unchanged; an unknown value draws like the 2D zoom-out.
enum ZoomLevel : int {
  kZoom2DExtremeOut = 0,
  kZoom2DOut = 1,
  kZoom2DNormal = 2,
  kZoom3DOut = 3,
  kZoom3DNormal = 4,
};

inline constexpr int kZoomLevelCount = 5;

inline bool Is3DZoom(int zoom) { return zoom == kZoom3DOut || zoom == kZoom3DNormal; }
