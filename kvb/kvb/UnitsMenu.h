#pragma once

#include "kvb/kvb/PhaseMenu.h"

// The layer of the Command menu: orders to the units selected in the current hex.
class UnitsMenu : public PhaseMenu {
public:
  UnitsMenu(bool campaign, int campaignSide);
};
