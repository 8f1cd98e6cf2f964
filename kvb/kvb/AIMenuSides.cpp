#include "kvb/kvb/AIMenu.h"

void AIMenu::BindSideCommands() {}
