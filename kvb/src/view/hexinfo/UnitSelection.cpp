#include "kvb/src/view/hexinfo/UnitSelection.h"

#include <algorithm>

void UnitSelection::Fill(std::vector<Row> rows, const std::vector<int>& preselected) {
  rows_.clear();
  for (Row& row : rows) rows_.push_back({std::move(row), false});
  for (const int position : preselected) {
    if (position >= 0 && position < RowCount() && !rows_[position].row.marchPartner) rows_[position].selected = true;
  }
}

bool UnitSelection::IsSelected(int row) const { return row >= 0 && row < RowCount() && rows_[row].selected; }

void UnitSelection::Select(int row, bool selected) {
  if (row >= 0 && row < RowCount()) rows_[row].selected = selected;
}

void UnitSelection::ToggleAll() {
  const bool none = std::none_of(rows_.begin(), rows_.end(), [](const Entry& e) { return e.selected; });
  for (Entry& e : rows_) e.selected = none && !e.row.marchPartner;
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
