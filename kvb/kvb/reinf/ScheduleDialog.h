#pragma once

#include <memory>
#include <vector>

#include "common/addons/Callback.h"
#include "kvb/kvb/reinf/ScheduleRows.h"
#include "kvb/kvb/widgets/ListDialog.h"
#include "kvb/src/Units/map/HexCoor.h"

class Forces;

// The scheduled reinforcements. Choosing a row runs the selection callback, which points
// the map at the group's hex; a double click lists the group's units.
class ScheduleDialog : public ListDialog {
public:
  ScheduleDialog(wxWindow* parent, const Forces& game, std::unique_ptr<Callbackk> onSelect);

  // The selected row's hex; (-1, -1) when no row is selected.
  HexCoor SelectedHex() const;
  void OnShowUnits();

protected:
  void Fill() override;

private:
  const Forces& game_;
  std::unique_ptr<Callbackk> onSelect_;
  std::vector<ReinforcementRow> rows_;
};
