#include "kvb/src/remote/PlayerRoster.h"
