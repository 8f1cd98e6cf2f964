/*
 * Replaces the whole selection at each call, storing position p at index p - 1.
 */
#include "kvb/src/view/units3d/SelectedUnitMarks.h"

void SelectedUnitMarks::Set(std::span<const int> positions) {
  Clear();
  for (const int position : positions) {
    if (position >= 1 && position <= kMarks) marks_[position - 1] = true;
  }
}
