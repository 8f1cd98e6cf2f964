#pragma once

#include <array>
#include <span>

// The units of the current hex that the hex panel has selected, for their bases in the 3D
// zooms. Positions are 1-based stack positions, as every selection of the engine counts
// them; the first eight units of a stack can be marked.
class SelectedUnitMarks {
public:
  static constexpr int kMarks = 8;

  void Clear() { marks_.fill(false); }
  // Clears the marks, then marks each position from 1 to 8; others are ignored.
  void Set(std::span<const int> positions);
  bool IsMarked(int position) const { return position >= 1 && position <= kMarks && marks_[position - 1]; }

private:
  std::array<bool, kMarks> marks_{};
};
