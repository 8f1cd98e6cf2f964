/*
 * Computes the jump dialog's size from the map's columns and rows, and maps a click in it back to
 * a map pixel.
 */
#include "kvb/kvb/JumpDialogSize.h"

namespace {

constexpr int kFullWidth = 800;
constexpr int kFullHeight = 600;

}  // namespace

JumpDialogSize JumpDialogSizeFor(int columns, int rows) {
  if (columns <= 0 || rows <= 0) return {kFullWidth, kFullHeight};
  JumpDialogSize size{kFullWidth, rows * 96000 / (columns * 100)};
  // A map of 40 x 30 first gives 800 x 720, is refitted to 666 x 600 here, and then halved to 333
  // x 300.
  if (size.height > kFullHeight) size = {columns * 60000 / (rows * 120), kFullHeight};
  if (columns < 64 && rows < 48) {
    size = {size.width / 2, size.height / 2};
  } else if (rows < 72 && columns < 96) {
    size = {3 * size.width / 4, 3 * size.height / 4};
  }
  return size;
}

MapPoint JumpTarget(int x, int y, int clientWidth, int clientHeight, int mapWidth, int mapHeight) {
  if (clientWidth <= 0 || clientHeight <= 0) return {0, 0};
  return {static_cast<int>(static_cast<long long>(x) * mapWidth / clientWidth),
          static_cast<int>(static_cast<long long>(y) * mapHeight / clientHeight)};
}
