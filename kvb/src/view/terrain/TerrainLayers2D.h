#pragma once

class MapState;
class SpriteCanvas;
struct HexRange;

// The flat terrain of a block of hexes, layer by layer: each layer runs over every hex of
// the block, column by column, before the next starts, so that a layer lies over the ones
// before it on the neighbouring hexes too. The layers: ground (with water, fords and
// shores), low features, slopes, hexside features and bridges, roads, then trees and
// buildings.
void DrawLayers2D(const MapState& state, const HexRange& range, SpriteCanvas& canvas);
