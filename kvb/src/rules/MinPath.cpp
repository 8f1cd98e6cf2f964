#include "kvb/src/rules/MinPath.h"

MinPath::MinPath() = default;

MinPath::~MinPath() = default;
