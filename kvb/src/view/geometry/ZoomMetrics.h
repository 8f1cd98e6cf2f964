#pragma once

// The pixel sizes of one zoom level of the map view.
struct ZoomMetrics {
  int hexHeight;         // row pitch: distance between vertically adjacent hex centres
  int halfHexHeight;     // centre to the top or bottom edge
  int hexInset;          // half the length of a top or bottom edge
  int columnPitch;       // distance between adjacent column centres
  int halfColumnPitch;   // used by the pixel-to-hex bands and the fractional positions
  int elevationStep;     // pixels a hex is raised per elevation level (3D)
  int elevationShiftX;   // pixels per level an outline corner is pulled in when hidden (3D)
  int elevationShiftY;

  bool operator==(const ZoomMetrics&) const = default;
};

// The metrics of the zoom; an unknown zoom has the sizes of the 2D zoom-out and is flat.
const ZoomMetrics& MetricsOfZoom(int zoom);
