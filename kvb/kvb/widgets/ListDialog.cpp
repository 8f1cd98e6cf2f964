#include "kvb/kvb/widgets/ListDialog.h"

#include <string>
#include <vector>

#include <wx/listbox.h>

#include "kvb/kvb/widgets/ListDialogTemplate.h"

namespace {

const wxSize kClientSize(230, 190);

}  // namespace

ListDialog::ListDialog(wxWindow* parent, const Template& layout)
    : CSmartDialog(layout.name, parent, layout.placement, layout.placement, kRememberPosition | kRememberSize,
                   layout.caption, kListDialogStyle),
      list_(new wxListBox(this, kListId)) {
  const ListSection sections[] = {{list_, wxID_ANY, layout.heading}};
  std::vector<DialogButton> buttons = {{wxID_OK, "OK"}};
  if (layout.withCancel) buttons.push_back({wxID_CANCEL, "Cancel"});
  buttons.push_back({wxID_HELP, "Help"});
  LayOutListDialog(*this, kClientSize, sections, buttons);
  BindHelpButton(*this, layout.help);
}

bool ListDialog::Show(bool show) {
  if (show && !IsShown()) Fill();
  return CSmartDialog::Show(show);
}

int ListDialog::SelectedRow() const {
  const int row = list_->GetSelection();
  return row == wxNOT_FOUND ? -1 : row;
}

void ListDialog::OnInitDialog() {
  CSmartDialog::OnInitDialog();
  AddListLayout(*this, kListId);
}
