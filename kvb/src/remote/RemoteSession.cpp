#include "kvb/src/remote/RemoteSession.h"
