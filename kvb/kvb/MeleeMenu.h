#pragma once

#include "kvb/kvb/UnitsMenu.h"

// The layer of the Melee menu: melees defined, predicted and resolved.
class MeleeMenu : public UnitsMenu {
public:
  MeleeMenu(bool campaign, int campaignSide);
};
