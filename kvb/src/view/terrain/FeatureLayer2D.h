#pragma once

class MapState;
class SpriteCanvas;

// The two passes of the terrain features: low cover (marsh, rough) before the slopes,
// hexsides and roads; trees and buildings after them, over the roads.
enum class FeaturePass { First, Last };

// The feature of the hex in this pass. A forest, orchard or village crossed by roads
// takes, in both passes, a cell whose trees or houses leave those roads free.
void DrawFeatures2D(const MapState& state, int x, int y, FeaturePass pass, SpriteCanvas& canvas);
