#include "kvb/kvb/AIMenu.h"

void AIMenu::BindOrderCommands() {}
void AIMenu::CreateOrderWindow() {}
void AIMenu::DestroyOrderWindow() {}
void AIMenu::HideOrderWindow() {}
bool AIMenu::OfferOrdersForDecision() { return false; }
