#include "kvb/src/remote/PlayerActions.h"
