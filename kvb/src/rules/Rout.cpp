#include "kvb/src/rules/Rout.h"

Rout::Rout() = default;

Rout::~Rout() = default;
