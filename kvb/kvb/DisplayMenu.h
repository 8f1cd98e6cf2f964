#pragma once

#include "kvb/kvb/MeleeMenu.h"

// The layer of the View menu: what the map shows and how near.
class DisplayMenu : public MeleeMenu {
public:
  DisplayMenu(bool campaign, int campaignSide);

private:
  void OnJumpDialog();
};
