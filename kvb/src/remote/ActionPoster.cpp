#include "kvb/src/remote/ActionPoster.h"
