#include "kvb/src/rules/Target.h"

Target::Target() = default;

Target::~Target() = default;
