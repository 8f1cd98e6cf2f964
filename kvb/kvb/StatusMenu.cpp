#include "kvb/kvb/StatusMenu.h"

StatusMenu::StatusMenu(bool campaign, int campaignSide) : ReinfMenu(campaign, campaignSide) {}
