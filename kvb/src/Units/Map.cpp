/*
 * Defines the map layer's defaulted constructor and destructor out of line.
 */
#include "kvb/src/Units/Map.h"

Map::Map() = default;

Map::~Map() = default;
