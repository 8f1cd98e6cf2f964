#include "kvb/src/Ai/AIMelee.h"

AIMelee::AIMelee() = default;

AIMelee::~AIMelee() = default;
