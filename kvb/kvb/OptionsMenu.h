#pragma once

#include "kvb/kvb/ApplWindow.h"

// The layer of the Settings menu: each item changes one of the player's options.
class OptionsMenu : public ApplWindow {
public:
  OptionsMenu(bool campaign, int campaignSide);
};
