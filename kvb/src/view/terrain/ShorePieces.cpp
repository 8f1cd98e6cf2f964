/*
 * Turns the land sides around a water hex into shore rectangles. It works through the top, left,
 * bottom and right in turn, choosing at each between a piece for two adjoining land sides and a
 * piece for one alone. An empty set gives no pieces, and land all round gives six.
 */
#include "kvb/src/view/terrain/ShorePieces.h"

std::vector<ShorePiece> ShorePieces(DirectionSet land) {
  const bool up = land.Contains(HexDirection::Up);
  const bool upRight = land.Contains(HexDirection::UpRight);
  const bool downRight = land.Contains(HexDirection::DownRight);
  const bool down = land.Contains(HexDirection::Down);
  const bool downLeft = land.Contains(HexDirection::DownLeft);
  const bool upLeft = land.Contains(HexDirection::UpLeft);
  std::vector<ShorePiece> pieces;

  // The top edge and its two corners.
  if (up) {
    pieces.push_back(upRight ? ShorePiece{16, 16, 88, 1, 8, -7} : ShorePiece{16, 11, 179, 46, 8, -11});
    pieces.push_back(upLeft ? ShorePiece{25, 13, 38, 1, -4, -9} : ShorePiece{16, 11, 164, 46, -8, -11});
  } else {
    // Land at Up-Right alone takes this piece and then the 16 x 14 one on the right side.
    if (upRight) pieces.push_back({20, 12, 14, 48, 10, -10});
    if (upLeft) pieces.push_back({20, 12, 110, 48, -8, -10});
  }

  // The left side.
  if (downLeft) {
    pieces.push_back(upLeft ? ShorePiece{18, 18, 0, 7, -9, 0} : ShorePiece{16, 10, 88, 43, -9, 3});
  } else if (upLeft) {
    pieces.push_back({16, 12, 195, 36, -10, -4});
  }

  // The bottom edge; the right side follows the Down-Right neighbour.
  bool rightSide = false;
  if (down) {
    pieces.push_back(downLeft ? ShorePiece{18, 12, 182, 20, -8, 8} : ShorePiece{10, 8, 54, 40, -4, 10});
    pieces.push_back(downRight ? ShorePiece{16, 14, 160, 18, 6, 8} : ShorePiece{12, 10, 80, 38, 4, 9});
    rightSide = downRight;
  } else {
    if (downLeft) pieces.push_back({12, 12, 114, 38, -9, 11});
    if (downRight) pieces.push_back({12, 12, 18, 36, 9, 8});
    rightSide = downRight;
  }

  // rightSide equals downRight after either branch; with Up-Right also land, the taller 16 x 20
  // piece is taken.
  if (rightSide) {
    pieces.push_back(upRight ? ShorePiece{16, 20, 128, 8, 9, 0} : ShorePiece{14, 12, 42, 45, 10, 2});
  } else if (upRight) {
    pieces.push_back({16, 14, 149, 37, 9, -4});
  }
  return pieces;
}
