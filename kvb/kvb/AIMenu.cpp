#include "kvb/kvb/AIMenu.h"

AIMenu::AIMenu(bool campaign, int campaignSide) : ModemMenu(campaign, campaignSide) {}
