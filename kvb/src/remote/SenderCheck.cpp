#include "kvb/src/remote/SenderCheck.h"
