#pragma once

#include "kvb/kvb/StatusMenu.h"

// The layer of the Turn menu: the end of a phase and the start of the next.
class PhaseMenu : public StatusMenu {
public:
  PhaseMenu(bool campaign, int campaignSide);
};
