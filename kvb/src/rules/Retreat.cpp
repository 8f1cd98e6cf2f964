#include "kvb/src/rules/Retreat.h"

Retreat::Retreat() = default;

Retreat::~Retreat() = default;
