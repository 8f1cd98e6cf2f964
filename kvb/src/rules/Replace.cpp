#include "kvb/src/rules/Replace.h"

Replace::Replace() = default;

Replace::~Replace() = default;
