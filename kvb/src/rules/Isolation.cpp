#include "kvb/src/rules/Isolation.h"

Isolation::Isolation() = default;

Isolation::~Isolation() = default;
