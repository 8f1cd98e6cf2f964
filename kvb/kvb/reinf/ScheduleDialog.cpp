/*
 * Lists the scheduled reinforcements and leads from a chosen row back to its entry. Fill builds
 * rows_ and the list box in the same order; SelectedHex and OnShowUnits then use the selected
 * index on rows_ and follow the row's entry pointer into the game's own list.
 */
#include "kvb/kvb/reinf/ScheduleDialog.h"

#include <wx/listbox.h>

#include "common/xmfc/WxText.h"
#include "kvb/kvb/reinf/UnitListDialog.h"
#include "kvb/src/Units/state/ReinforcementEntry.h"

namespace {

constexpr float kSchedulePlacement = 0.5f;

}  // namespace

ScheduleDialog::ScheduleDialog(wxWindow* parent, const Forces& game, std::unique_ptr<Callbackk> onSelect)
    : ListDialog(parent, {"ScheduleDialog", "Scheduled Dialog", "", "KV_D_Scheduled", kSchedulePlacement, false}),
      game_(game),
      onSelect_(std::move(onSelect)) {
  // The callback gets no argument; the dialog's SelectedHex tells which hex was chosen.
  Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { onSelect_->Call(); }, kListId);
  Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnShowUnits(); }, kListId);
}

void ScheduleDialog::Fill() {
  // The rows point at entries inside the game, so they hold only while those entries stay in its
  // list.
  rows_ = ScheduledRows(game_);
  List().Clear();
  for (const ReinforcementRow& row : rows_) List().Append(FromAnsi(row.text));
}

HexCoor ScheduleDialog::SelectedHex() const {
  const int row = SelectedRow();
  if (row < 0 || row >= static_cast<int>(rows_.size())) return {};
  return rows_[static_cast<std::size_t>(row)].entry->group.hex;
}

void ScheduleDialog::OnShowUnits() {
  const int row = SelectedRow();
  // Without a selected row there is no entry to follow, so no unit list opens.
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  UnitListDialog units("UnitListDialog", this, rows_[static_cast<std::size_t>(row)].entry->group.units);
  units.ShowModal();
}
