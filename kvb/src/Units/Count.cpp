/*
 * Defines the defaulted constructor and destructor of Count outside the class.
 */
#include "kvb/src/Units/Count.h"

Count::Count() = default;

Count::~Count() = default;
