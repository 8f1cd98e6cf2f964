#include "kvb/src/remote/ActionDispatcher.h"
