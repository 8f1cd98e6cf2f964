#include "kvb/src/remote/ReplayPacing.h"
