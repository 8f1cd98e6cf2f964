#include "kvb/kvb/reinf/ArrivedDialog.h"

#include <wx/listbox.h>

#include "common/xmfc/WxText.h"
#include "kvb/kvb/reinf/ScheduleRows.h"

namespace {

constexpr float kArrivedPlacement = 0.5f;

}  // namespace

ArrivedDialog::ArrivedDialog(wxWindow* parent, Forces& game, std::unique_ptr<Callbackk> onPlace)
    : ListDialog(parent, {"ArrivedDialog", "Arrived Dialog", "", "KV_D_Arrived", kArrivedPlacement, true}),
      game_(game),
      onPlace_(std::move(onPlace)) {
  Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { selectedRow_ = SelectedRow(); }, kListId);
  Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnDoubleClick(); }, kListId);
}

// A row selected before the list changed would name another group now.
void ArrivedDialog::FillList() {
  List().Clear();
  rowPositions_.Clear();
  selectedRow_ = -1;
  int position = 0;
  for (const std::string& row : ArrivedRows(game_)) {
    List().Append(FromAnsi(row));
    rowPositions_.Append(++position);
  }
}

int ArrivedDialog::SelectedGroup() const {
  const LinkedList<int>::Node* position = selectedRow_ < 0 ? nullptr : rowPositions_.At(selectedRow_ + 1);
  return position ? position->value : 0;
}

// The list closes as by OK once its last group is placed; it closes itself, since a close
// asked for from outside could outlive this showing and end the next one.
void ArrivedDialog::OnDoubleClick() {
  selectedRow_ = SelectedRow();
  onPlace_->Call();
  FillList();
  if (List().IsEmpty()) OnOK();
}
