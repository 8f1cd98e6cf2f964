/*
 * Shows a list of units with an OK button below it. The constructor creates the list with its own
 * copy of the units, lays out the controls and adds the rows; OnInitDialog then registers how they
 * follow a change of the dialog's size.
 */
#include "kvb/kvb/reinf/UnitListDialog.h"

#include "kvb/kvb/reinf/CounterList.h"
#include "kvb/kvb/widgets/ListDialogTemplate.h"
#include "kvb/kvb/widgets/WholeRowsFit.h"

namespace {

constexpr float kUnitListPlacement = 0.5f;
const wxSize kUnitListClientSize(180, 200);

}  // namespace

UnitListDialog::UnitListDialog(const std::string& templateName, wxWindow* parent, const LinkedList<MapUnit>& units)
    : CSmartDialog(templateName, parent, kUnitListPlacement, kUnitListPlacement, kRememberPosition | kRememberSize, "Unit List Dialog",
                   kListDialogStyle),
      list_(new CounterList(this, kListId, units)) {
  const ListSection sections[] = {{list_, wxID_ANY, ""}};
  const DialogButton buttons[] = {{wxID_OK, "OK"}};
  LayOutListDialog(*this, kUnitListClientSize, sections, buttons);
  FitToWholeRows(*this, *list_);
  // Goes through the list's own copy in order, so the row added as r is the unit that UnitAt(r)
  // returns.
  for (const MapUnit& unit : list_->Units()) list_->AddRow(unit.DisplayName().c_str());
}

void UnitListDialog::OnInitDialog() {
  CSmartDialog::OnInitDialog();
  // The list takes up the extra width and height, while OK keeps its size and stays at the bottom
  // edge.
  const LayoutEntry entries[] = {{kListId, kAnchorTop | kAnchorLeft, kGrowsHorizontally | kGrowsVertically},
                                 {wxID_OK, kAnchorBottom, 0}};
  AddLayoutControls(entries, 0);
}
