/*
 * Runs a dialog around one list box whose rows come from the derived class. The constructor makes
 * the list, has the shared template place the heading and buttons around it, and binds Help. At
 * each opening Show fills the rows first and measures them once the window is up.
 */
#include "kvb/kvb/widgets/ListDialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include <wx/display.h>
#include <wx/listbox.h>

#include "kvb/kvb/widgets/ListDialogTemplate.h"

namespace {

const wxSize kListClientSize(230, 190);

}  // namespace

ListDialog::ListDialog(wxWindow* parent, const Template& layout)
    : CSmartDialog(layout.name, parent, layout.placement, layout.placement, kRememberPosition | kRememberSize,
                   layout.caption, kListDialogStyle),
      list_(new wxListBox(this, kListId)) {
  const ListSection sections[] = {{list_, wxID_ANY, layout.heading}};
  std::vector<DialogButton> buttons = {{wxID_OK, "OK"}};
  if (layout.withCancel) buttons.push_back({wxID_CANCEL, "Cancel"});
  buttons.push_back({wxID_HELP, "Help"});
  LayOutListDialog(*this, kListClientSize, sections, buttons);
  BindHelpButton(*this, layout.help);
}

bool ListDialog::Show(bool show) {
  // Taken before the base call changes the shown state; Show(true) on an open dialog neither
  // refills nor widens it.
  const bool opening = show && !IsShown();
  if (opening) Fill();
  const bool changed = CSmartDialog::Show(show);
  if (opening) WidenToLongestLine();
  return changed;
}

void ListDialog::WidenToLongestLine() {
  const int missing = ListWidthFor(*list_) - list_->GetClientSize().x;
  if (missing <= 0) return;
  const wxRect screen = wxDisplay(this).GetClientArea();
  wxRect rect = GetScreenRect();
  // A list 300 pixels wide whose lines need 360 adds 60 to the window, but never beyond the
  // screen's width.
  rect.width = std::min(rect.width + missing, screen.width);
  SetSize(rect);
  KeepOnMonitor(this, rect);
}

int ListDialog::SelectedRow() const {
  const int row = list_->GetSelection();
  return row == wxNOT_FOUND ? -1 : row;
}

void ListDialog::OnInitDialog() {
  CSmartDialog::OnInitDialog();
  AddListLayout(*this, kListId);
}
