#pragma once

#include "kvb/kvb/ReinfMenu.h"

// The layer of the Info menu: reports on the state of the battle.
class StatusMenu : public ReinfMenu {
public:
  StatusMenu(bool campaign, int campaignSide);
};
