/*
 * Gives this layer a default constructor and destructor, with no steps of its own.
 */
#include "kvb/src/Ai/AIFire.h"

AIFire::AIFire() = default;

AIFire::~AIFire() = default;
