#include "kvb/src/Ai/AI.h"

AI::AI() = default;

AI::~AI() = default;
