#pragma once

#include <optional>
#include <span>
#include <vector>

#include "common/addons/CharString.h"
#include "kvb/src/Units/map/HexCoor.h"

class Count;
struct MapUnit;

// One row of the target dialog: a unit of the target hex that can take the fire.
struct TargetRow {
  int position = 0;      // 1-based in the target hex's stack
  int targetNumber = 0;  // its number among the hex's non-leaders, as the fire resolution counts them
  CharString text;       // its name, or "Unknown" where fog of war hides it
};

// The candidate target units of one direct fire: the units of the target hex from the top
// of its stack down to the last one that can take the fire, leaders left out, and with hot
// oil in the firing selection the units inside a siege tower too.
class TargetChoices {
public:
  // The firing positions are 1-based in the firing hex's stack.
  TargetChoices(const Count& game, std::span<const int> firingPositions, HexCoor firingHex, HexCoor targetHex);

  const std::vector<TargetRow>& Rows() const { return rows_; }
  int RowCount() const { return static_cast<int>(rows_.size()); }
  // The unit a row lists; none for a row outside the list.
  const MapUnit* UnitAt(int row) const;
  // Uncrewed, or short of ammunition where its side's state may be shown.
  bool IsGreyed(int row) const;
  // The number of the row's unit that the fire resolution takes; none for a row outside
  // the list, which fires at nobody.
  std::optional<int> TargetNumber(int row) const;

private:
  const TargetRow* RowAt(int row) const;

  const Count& game_;
  HexCoor target_;
  std::vector<TargetRow> rows_;
};
