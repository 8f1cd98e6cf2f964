/*
 * Defines the defaulted constructor and destructor out of line.
 */
#include "kvb/src/Units/Date.h"

Date::Date() = default;

Date::~Date() = default;
