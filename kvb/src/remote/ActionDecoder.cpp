#include "kvb/src/remote/ActionDecoder.h"
