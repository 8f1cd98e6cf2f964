/*
 * Shows rows made by a supplied function and remembers the item of the row chosen last. Fill keeps
 * rows_ and the list box in the same order, so a list index finds its item in rows_.
 */
#include "kvb/kvb/reinf/ItemScheduleDialog.h"

#include <wx/listbox.h>

#include "common/xmfc/WxText.h"

ItemScheduleDialog::ItemScheduleDialog(wxWindow* parent, const Template& layout, Rows rows,
                                       std::unique_ptr<Callbackk> onSelect)
    : ListDialog(parent, layout), makeRows_(std::move(rows)), onSelect_(std::move(onSelect)) {
  Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnSelect(); }, kListId);
  Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnOK(); }, kListId);
}

void ItemScheduleDialog::Fill() {
  rows_ = makeRows_();
  // The new rows may no longer hold the old item, so the selection starts empty.
  selectedItem_ = nullptr;
  List().Clear();
  for (const ItemRow& row : rows_) List().Append(FromAnsi(row.text));
}

void ItemScheduleDialog::OnSelect() {
  const int row = SelectedRow();
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  // Set before the callback runs, so that SelectedItem already gives the new item there.
  selectedItem_ = rows_[static_cast<std::size_t>(row)].item;
  onSelect_->Call();
}
