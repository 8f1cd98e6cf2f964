#include "kvb/src/rules/Spotted.h"

Spotted::Spotted() = default;

Spotted::~Spotted() = default;
