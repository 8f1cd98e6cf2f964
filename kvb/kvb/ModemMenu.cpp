#include "kvb/kvb/ModemMenu.h"

ModemMenu::ModemMenu(bool campaign, int campaignSide) : OptionsMenu(campaign, campaignSide) {}

bool ModemMenu::HasLocalControl() { return OptionsMenu::HasLocalControl() && Mode() == ModemMode::None; }

void ModemMenu::EncryptionKeyReceived() {}
