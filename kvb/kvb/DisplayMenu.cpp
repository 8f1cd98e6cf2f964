#include "kvb/kvb/DisplayMenu.h"

DisplayMenu::DisplayMenu(bool campaign, int campaignSide) : MeleeMenu(campaign, campaignSide) {}
