/*
 * Renumbers a selection after a deletion: with row 3 deleted, 1, 3, 5 become 1, 4.
 */
#include "kvb/kvb/widgets/RowSelection.h"

std::vector<int> SelectionAfterDelete(const std::vector<int>& selected, int deletedRow) {
  std::vector<int> after;
  for (int row : selected) {
    if (row < deletedRow) after.push_back(row);
    if (row > deletedRow) after.push_back(row - 1);
  }
  return after;
}
