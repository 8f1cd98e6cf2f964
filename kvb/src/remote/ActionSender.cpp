#include "kvb/src/remote/ActionSender.h"
