#pragma once

#include "kvb/kvb/ModemMenu.h"

// The layer of the A/I menu: who controls each side and the computer opponent's steps.
class AIMenu : public ModemMenu {
public:
  AIMenu(bool campaign, int campaignSide);
};
