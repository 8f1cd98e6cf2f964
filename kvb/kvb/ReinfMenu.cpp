#include "kvb/kvb/ReinfMenu.h"

ReinfMenu::ReinfMenu(bool campaign, int campaignSide) : AIMenu(campaign, campaignSide) {}
