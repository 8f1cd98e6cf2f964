/*
 * Keeps which rows of the current hex's unit stack are selected. Rows become selected only through
 * Select, which holds the bound, so filling and toggling stop adding at 128. March partners are
 * skipped when rows are preselected or swept, but a direct Select still takes one.
 */
#include "kvb/src/view/hexinfo/UnitSelection.h"

#include <algorithm>

void UnitSelection::Fill(std::vector<Row> rows, const std::vector<int>& preselected) {
  rows_.clear();
  for (Row& row : rows) rows_.push_back({std::move(row), false});
  for (const int position : preselected) {
    if (position >= 0 && position < RowCount() && !rows_[position].row.marchPartner) Select(position, true);
  }
}

bool UnitSelection::IsSelected(int row) const { return row >= 0 && row < RowCount() && rows_[row].selected; }

// A row past the bound stays unselected, so that the panel never shows selected a unit that
// the commands would leave out.
void UnitSelection::Select(int row, bool selected) {
  if (row < 0 || row >= RowCount()) return;
  // Testing the row's own flag keeps a row that is already selected from counting as a new one at
  // the bound.
  if (selected && !rows_[row].selected && SelectedTotal() >= kMaxSelectedUnits) return;
  rows_[row].selected = selected;
}

void UnitSelection::ToggleAll() {
  const bool none = SelectedTotal() == 0;
  // The count has to be taken before this call, which empties the selection.
  DeselectAll();
  if (!none) return;
  for (int row = 0; row < RowCount(); ++row) {
    if (!rows_[row].row.marchPartner) Select(row, true);
  }
}

int UnitSelection::SelectedTotal() const {
  return static_cast<int>(std::count_if(rows_.begin(), rows_.end(), [](const Entry& e) { return e.selected; }));
}

void UnitSelection::DeselectAll() {
  for (Entry& e : rows_) e.selected = false;
}

std::vector<int> UnitSelection::SelectedRows() const {
  std::vector<int> selected;
  for (int row = 0; row < RowCount() && static_cast<int>(selected.size()) < kMaxSelectedUnits; ++row) {
    if (rows_[row].selected) selected.push_back(row);
  }
  return selected;
}
