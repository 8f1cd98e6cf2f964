/*
 * Starts the layer with both current-fire hexes at (-1, -1), off the map.
 */
#include "kvb/src/rules/Target.h"

Target::Target() : currentFiringHex(-1, -1), currentTargetHex(-1, -1) {}

Target::~Target() = default;
