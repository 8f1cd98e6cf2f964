#include "kvb/kvb/PhaseMenu.h"

PhaseMenu::PhaseMenu(bool campaign, int campaignSide) : StatusMenu(campaign, campaignSide) {}
