#pragma once

#include "kvb/kvb/AIMenu.h"

// The layer of the Units menu: the scheduled, arrived, released and withdrawn units.
class ReinfMenu : public AIMenu {
public:
  ReinfMenu(bool campaign, int campaignSide);
};
