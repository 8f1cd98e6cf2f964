#include "kvb/src/rules/Supply.h"

Supply::Supply() = default;

Supply::~Supply() = default;
