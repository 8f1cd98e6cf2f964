#pragma once

#include <cstdint>
#include <cstdlib>
#include <vector>

// The hex distance between two hexes of a map given by their numbers (y * width + x), for
// path searches that ask for it at every node: axial coordinates are kept per hex, so
// that a distance needs neither a division nor a branch. Sides up to kMaxSide.
class HexDistanceTable {
public:
  static constexpr int kMaxSide = 16383;

  HexDistanceTable() = default;
  // Sides outside 0 to kMaxSide make an empty table.
  HexDistanceTable(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Both hexes must lie on the map.
  int Distance(std::uint32_t a, std::uint32_t b) const {
    const int dq = axial_[a].q - axial_[b].q;
    const int dr = axial_[a].r - axial_[b].r;
    return (std::abs(dq) + std::abs(dr) + std::abs(dq + dr)) / 2;
  }

private:
  // The column and the column-corrected row of a hex: the hex distance is half the sum of
  // |dq|, |dr| and |dq + dr|. 16 bits each, so that the table of a large map stays small
  // enough for the processor's caches.
  struct Axial {
    std::int16_t q;
    std::int16_t r;
  };

  int width_ = 0;
  int height_ = 0;
  std::vector<Axial> axial_;
};
