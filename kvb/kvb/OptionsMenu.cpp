#include "kvb/kvb/OptionsMenu.h"

OptionsMenu::OptionsMenu(bool campaign, int campaignSide) : ApplWindow(campaign, campaignSide) {}
