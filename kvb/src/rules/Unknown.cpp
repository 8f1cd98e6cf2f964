#include "kvb/src/rules/Unknown.h"

Unknown::Unknown() = default;

Unknown::~Unknown() = default;

bool Unknown::IsOpponentAutomaticWithFow(int /*side*/) const { return false; }
