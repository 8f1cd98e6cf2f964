/*
 * Defines the constructor and destructor out of line, both defaulted.
 */
#include "kvb/src/Scenario/Scenario.h"

Scenario::Scenario() = default;

Scenario::~Scenario() = default;
