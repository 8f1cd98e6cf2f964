#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "common/addons/Callback.h"
#include "kvb/kvb/reinf/ScheduleRows.h"
#include "kvb/kvb/widgets/ListDialog.h"

class Item;

// A schedule of organisations (releases or withdrawals). Choosing a row makes its item the
// selected one and runs the selection callback, which highlights it on the map and points
// the map at it; a double click ends the dialog with OK.
class ItemScheduleDialog : public ListDialog {
public:
  using Rows = std::function<std::vector<ItemRow>()>;

  ItemScheduleDialog(wxWindow* parent, const Template& layout, Rows rows, std::unique_ptr<Callbackk> onSelect);

  // The item of the row chosen last; null before any.
  const Item* SelectedItem() const { return selectedItem_; }

protected:
  void Fill() override;

private:
  void OnSelect();

  Rows makeRows_;
  std::unique_ptr<Callbackk> onSelect_;
  std::vector<ItemRow> rows_;
  const Item* selectedItem_ = nullptr;
};
