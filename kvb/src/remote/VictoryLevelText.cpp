#include "kvb/src/remote/VictoryLevelText.h"
