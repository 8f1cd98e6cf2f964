#include "kvb/kvb/info/StrengthDialog.h"

#include "kvb/kvb/widgets/ListDialogTemplate.h"

namespace {

// One tab stop of 16 dialog units: about four characters.
constexpr int kStrengthTabWidth = 4;

}  // namespace

StrengthDialog::StrengthDialog(wxWindow* parent, const std::array<std::vector<std::string>, 2>& lines)
    : SideListsDialog(parent, {"StrengthDialog", "Strength Dialog", " Strength", "KV_D_Strength", 0.5f}) {
  for (int side = 0; side < 2; ++side) FillTabbedList(List(side), lines[static_cast<std::size_t>(side)], kStrengthTabWidth);
}
