#pragma once

#include "kvb/kvb/info/PlaceListDialog.h"
#include "kvb/src/Units/Map.h"

// The named places of the map that its labels list.
class LocationDialog : public PlaceListDialog {
public:
  LocationDialog(wxWindow* parent, const Map& game, std::unique_ptr<Callbackk> onSelect)
      : PlaceListDialog(parent, {"LocationDialog", "Location Dialog", "Locations (Label, coordinates)", "KV_D_Location"},
                        [&game] { return LocationLines(game.grid); }, std::move(onSelect)) {}
};
