#include "kvb/src/rules/Sight.h"

Sight::Sight() = default;

Sight::~Sight() = default;
