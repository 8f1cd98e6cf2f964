#include "kvb/kvb/info/StrengthDialog.h"

#include <wx/listbox.h>

#include "common/addons/HelpManuals.h"
#include "kvb/kvb/widgets/ListDialogTemplate.h"
#include "kvb/src/Units/oob/ItemNames.h"

namespace {

constexpr float kPlacement = 0.5f;
// One tab stop of 16 dialog units: about four characters.
constexpr int kTabWidth = 4;
const wxSize kClientSize(220, 260);

std::string StrengthHeading(int side) { return std::string(SideName(side)) + " Strength"; }

}  // namespace

StrengthDialog::StrengthDialog(wxWindow* parent, const std::array<std::vector<std::string>, 2>& lines)
    : CSmartDialog("StrengthDialog", parent, kPlacement, kPlacement, kRememberPosition | kRememberSize,
                   "Strength Dialog", wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      lists_{new wxListBox(this, kSideAList), new wxListBox(this, kSideBList)} {
  const ListSection sections[] = {{lists_[0], kSideALabel, StrengthHeading(0)},
                                  {lists_[1], kSideBLabel, StrengthHeading(1)}};
  const DialogButton buttons[] = {{wxID_OK, "OK"}, {wxID_HELP, "Help"}};
  LayOutListDialog(*this, kClientSize, sections, buttons);
  for (std::size_t side = 0; side < 2; ++side) FillTabbedList(*lists_[side], lines[side], kTabWidth);
  Bind(wxEVT_BUTTON, [](wxCommandEvent&) { OpenHelpPdf("user.pdf", "KV_D_Strength"); }, wxID_HELP);
}

void StrengthDialog::OnInitDialog() {
  CSmartDialog::OnInitDialog();
  AddTwoListLayout(*this, kSideAList, kSideALabel, kSideBList, kSideBLabel);
}
