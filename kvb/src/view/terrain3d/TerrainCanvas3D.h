#pragma once

// What the 3D terrain drawing asks of a drawing surface. Positions are map pixels at the
// view's zoom; sprite cells are given on the "100" scale of their family, as for the 2D
// layers. The window draws on a device context; tests record the calls.
class TerrainCanvas3D {
public:
  virtual ~TerrainCanvas3D() = default;

  // One cell of a 3D family's sheet centred on (centreX, centreY).
  virtual void Sprite(int family, int centreX, int centreY, int width, int height, int sourceX, int sourceY) = 0;
  // The grid outline of a raised hex with the 3D grid pen.
  virtual void HexOutline(int x, int y) = 0;
  // Clips what follows to the box of a raised hex, less the higher hexes in front of it.
  virtual void PushHexClip(int x, int y) = 0;
  virtual void PopClip() = 0;
};
