#include "kvb/src/remote/GameActions.h"
