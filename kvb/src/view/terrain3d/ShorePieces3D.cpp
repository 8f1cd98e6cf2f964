/*
 * Picks the pieces around the rim of a water hex by whether adjoining sides are land too; no land
 * gives an empty list, and the caller draws in list order, so later pieces lie over earlier ones.
 */
#include "kvb/src/view/terrain3d/ShorePieces3D.h"

std::vector<ShorePiece> ShorePieces3D(DirectionSet land) {
  using D = HexDirection;
  const bool up = land.Contains(D::Up);
  const bool upRight = land.Contains(D::UpRight);
  const bool downRight = land.Contains(D::DownRight);
  const bool down = land.Contains(D::Down);
  const bool downLeft = land.Contains(D::DownLeft);
  const bool upLeft = land.Contains(D::UpLeft);
  std::vector<ShorePiece> pieces;
  const auto add = [&pieces](const ShorePiece& piece) { pieces.push_back(piece); };
  // The Up side is laid in two halves, each joined to its slanted neighbour or ended on its own:
  // Up with UpRight gives the joined right half at 37, 0 and the ended left half at -36, -46.
  if (up) {
    add(upRight ? ShorePiece{75, 66, 150, 0, 37, 0} : ShorePiece{75, 66, 375, 66, 36, -46});
    add(upLeft ? ShorePiece{75, 66, 75, 0, -37, 0} : ShorePiece{75, 66, 300, 66, -36, -46});
  } else {
    if (upRight) add({75, 33, 0, 99, 34, -16});
    if (upLeft) add({75, 33, 225, 99, -34, -16});
  }
  if (downLeft) add(upLeft ? ShorePiece{75, 66, 0, 0, -57, 0} : ShorePiece{37, 66, 187, 66, -54, -13});
  if (down) {
    add(downLeft ? ShorePiece{75, 66, 375, 0, -27, 0} : ShorePiece{75, 66, 75, 66, -37, 16});
    add(downRight ? ShorePiece{75, 66, 300, 0, 27, 0} : ShorePiece{75, 66, 150, 66, 37, 16});
  } else {
    if (downLeft) add({75, 33, 225, 66, -34, 16});
    if (downRight) add({75, 33, 0, 66, 34, 16});
  }
  // The right rim closes a shore that reaches the lower right.
  if (downRight) add(upRight ? ShorePiece{75, 66, 225, 0, 57, 0} : ShorePiece{37, 66, 75, 66, 54, -13});
  return pieces;
}
