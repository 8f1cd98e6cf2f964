#pragma once

#include <string>
#include <vector>

// The largest number of units a command acts on at once: the panel and every caller that
// copies the selected rows use this one bound.
inline constexpr int kMaxSelectedUnits = 128;

// The units of the current hex the player has selected: one row per unit in stack order
// (row r is the unit at 0-based stack position r). The unit commands act on the selected rows.
class UnitSelection {
public:
  struct Row {
    std::string name;
    bool marchPartner = false;  // the second half of a column of march, never selected by a sweep
  };

  // New rows, the given 0-based positions selected except march partners.
  void Fill(std::vector<Row> rows, const std::vector<int>& preselected);
  void Clear() { rows_.clear(); }

  int RowCount() const { return static_cast<int>(rows_.size()); }
  const Row& RowAt(int row) const { return rows_.at(row).row; }
  bool IsSelected(int row) const;
  // Changes one row; a row that does not exist is ignored, and so is a row selected beyond
  // kMaxSelectedUnits.
  void Select(int row, bool selected);
  void Toggle(int row) { Select(row, !IsSelected(row)); }
  // Nothing selected: every row but the march partners, up to kMaxSelectedUnits; else none.
  void ToggleAll();
  void DeselectAll();

  // The selected rows in order, at most kMaxSelectedUnits of them.
  std::vector<int> SelectedRows() const;
  int SelectedCount() const { return static_cast<int>(SelectedRows().size()); }

private:
  int SelectedTotal() const;

  struct Entry {
    Row row;
    bool selected = false;
  };
  std::vector<Entry> rows_;
};
