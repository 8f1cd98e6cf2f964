#include "kvb/src/rules/Melee.h"

Melee::Melee() = default;

Melee::~Melee() = default;
