#pragma once

#include <array>
#include <cstdint>
#include <deque>

#include "kvb/src/Ai/records/AiParameters.h"
#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/Units/map/HexTable.h"

class HexGrid;

// How near each hex is to the enemy, by kind of enemy: one signed byte per hex and kind.
// A seed hex holds the range; the flood gives every hex the range less its steps to the
// nearest seed of the kind, or 0 when no seed of the kind is near enough.
class ProximityGrids {
public:
  enum Kind : int {
    kAllEnemies = 0,
    kCavalry = 1,
    kFoot = 2,
    kArtillery = 3,
    kFormed = 4,
  };
  static constexpr int kKindCount = 5;
  // The largest range a signed byte holds.
  static constexpr int kMaxRange = kMaxProximityGridValue;

  // Sizes every grid for the map; the values are undefined until the next Clear.
  void Allocate(int width, int height);
  void Free();
  // Every value 0 and no seeds: the range to use until the next Clear, cut to kMaxRange.
  void Clear(int range);
  int Range() const { return range_; }

  // The hex is a seed of each kind named in the mask (bit 1 << kind).
  void Seed(HexCoor hex, unsigned kinds);
  // Spreads the seeds over the map, a step at a time.
  void Flood(const HexGrid& grid);

  // Exchanges every grid and the range with another set.
  void Swap(ProximityGrids& other) noexcept;

  // The value of a kind at a hex; 0 off the grids.
  int Value(Kind kind, int x, int y) const { return grids_[kind].At(x, y); }

private:
  // Raises the neighbour to the candidates; true when some value of it rose.
  bool Raise(HexCoor neighbor, const std::array<int, kKindCount>& candidates);

  std::array<HexTable<std::int8_t>, kKindCount> grids_;
  std::deque<HexCoor> queue_;
  int range_ = 0;
};
