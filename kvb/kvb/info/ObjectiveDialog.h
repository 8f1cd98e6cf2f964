#pragma once

#include "kvb/kvb/info/PlaceListDialog.h"
#include "kvb/src/Units/Units.h"

// The objectives the local player may see that somebody holds, with their holders and values.
class ObjectiveDialog : public PlaceListDialog {
public:
  ObjectiveDialog(wxWindow* parent, const Units& game, std::unique_ptr<Callbackk> onSelect)
      : PlaceListDialog(parent, {"ObjectiveDialog", "Objectives Dialog", "Objectives (Owner, location, value)", "KV_D_Obj"},
                        [&game] { return ObjectiveLines(game); }, std::move(onSelect)) {}
};
