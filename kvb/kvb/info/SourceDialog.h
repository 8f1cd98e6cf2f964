#pragma once

#include "kvb/kvb/info/PlaceListDialog.h"
#include "kvb/src/Units/Forces.h"

// The supply sources on the map, with the side each serves.
class SourceDialog : public PlaceListDialog {
public:
  SourceDialog(wxWindow* parent, const Forces& game, std::unique_ptr<Callbackk> onSelect)
      : PlaceListDialog(parent, {"SourceDialog", "Supply Source Dialog", "Supply Source", "FM_Supply_Sources"},
                        [&game] { return SupplySourceLines(game); }, std::move(onSelect)) {}
};
