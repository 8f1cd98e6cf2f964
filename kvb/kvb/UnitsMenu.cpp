#include "kvb/kvb/UnitsMenu.h"

UnitsMenu::UnitsMenu(bool campaign, int campaignSide) : PhaseMenu(campaign, campaignSide) {}
