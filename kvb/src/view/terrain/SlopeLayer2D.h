#pragma once

class MapState;
class SpriteCanvas;

// The slope edges of the hex: one cell for each side whose neighbour lies lower, from the
// water row when the hex is water. The layers draw them only while slopes are shown.
void DrawSlopes2D(const MapState& state, int x, int y, SpriteCanvas& canvas);
