/*
 * Defines the phase layer's defaulted constructor and destructor out of line.
 */
#include "kvb/src/Units/Phase.h"

Phase::Phase() = default;

Phase::~Phase() = default;
