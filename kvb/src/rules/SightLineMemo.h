#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/Units/tables/PdtTable.h"

// The results of the sight lines a spotting rebuild drew, kept for the next rebuild while
// nothing a line depends on has changed. A line's result depends on the map, the height
// values, the visibility and the state of the hexes it passes (units, skirmishers, ships,
// standing structures, terrain and level), and it passes only hexes within one of the box
// its two ends span. So a rebuild forgets every line when the map's size, the heights or
// the visibility differ, and otherwise the lines whose box holds a hex whose state changed.
// Between rebuilds without moves, most lines are found here instead of traced again.
class SightLineMemo {
public:
  // What the rebuild is about to draw lines over: the state word of every hex, column by
  // column, and the values every line depends on.
  void Refresh(std::vector<std::uint32_t> hexStates, int width, int height, const HeightValues& heights,
               int visibility);
  std::optional<bool> Find(HexCoor from, HexCoor to) const;
  void Remember(HexCoor from, HexCoor to, bool visible);
  void Clear();

  // More changed hexes than this forget every line: finding the lines near each costs more.
  static constexpr std::size_t kMaxChangedHexes = 64;
  // The memo never holds more lines than this.
  static constexpr std::size_t kMaxLines = 1 << 20;

private:
  static std::uint64_t Key(HexCoor from, HexCoor to);
  // Forgets the lines that may pass one of the hexes.
  void ForgetLinesNear(const std::vector<HexCoor>& hexes);

  std::unordered_map<std::uint64_t, bool> lines_;
  std::vector<std::uint32_t> hexStates_;
  int width_ = 0;
  int height_ = 0;
  HeightValues heights_;
  int visibility_ = -1;
};
