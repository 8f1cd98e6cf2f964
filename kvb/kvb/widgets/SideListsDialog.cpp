/*
 * Builds a dialog with one list for each side, whose headings join the side's name to a fixed
 * suffix. The constructor makes both lists and has the shared template place them and create the
 * headings. NameSides later rewrites the headings from the names then in force; the rows are left
 * to the users of List.
 */
#include "kvb/kvb/widgets/SideListsDialog.h"

#include <wx/listbox.h>
#include <wx/stattext.h>

#include "common/xmfc/WxText.h"
#include "kvb/kvb/widgets/ListDialogTemplate.h"
#include "kvb/src/Units/oob/ItemNames.h"

namespace {

const wxSize kSideListsClientSize(210, 240);

}  // namespace

SideListsDialog::SideListsDialog(wxWindow* parent, const Template& layout)
    : CSmartDialog(layout.name, parent, layout.placement, layout.placement, kRememberPosition | kRememberSize,
                   layout.caption, kListDialogStyle),
      headingSuffix_(layout.headingSuffix),
      lists_{new wxListBox(this, kSideAList), new wxListBox(this, kSideBList)} {
  const ListSection sections[] = {{lists_[0], kSideAHeading, SideName(0) + headingSuffix_},
                                  {lists_[1], kSideBHeading, SideName(1) + headingSuffix_}};
  const DialogButton buttons[] = {{wxID_OK, "OK"}, {wxID_HELP, "Help"}};
  LayOutListDialog(*this, kSideListsClientSize, sections, buttons);
  BindHelpButton(*this, layout.help);
}

void SideListsDialog::NameSides() {
  for (int side = 0; side < 2; ++side) {
    // The template hands back no pointer to the headings it creates, so each is found by its id.
    if (auto* heading = dynamic_cast<wxStaticText*>(FindWindow(side == 0 ? kSideAHeading : kSideBHeading))) {
      heading->SetLabel(FromAnsi(SideName(side) + headingSuffix_));
    }
  }
}

void SideListsDialog::OnInitDialog() {
  CSmartDialog::OnInitDialog();
  AddTwoListLayout(*this, kSideAList, kSideAHeading, kSideBList, kSideBHeading);
}
