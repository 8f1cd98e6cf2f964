#include "kvb/kvb/MeleeMenu.h"

MeleeMenu::MeleeMenu(bool campaign, int campaignSide) : UnitsMenu(campaign, campaignSide) {}
