#pragma once

#include <string>

#include "kvb/src/view/hexinfo/UnitPictureRows.h"

// The kind of panel picture for a combat unit of the type letter: foot, archers, horse or
// guns; foot for a letter of no type.
UnitPicture CombatUnitPicture(const std::string& letter);

// Gives an order-of-battle line of a combat unit, supply wagon or ship whose picture is 0 the
// first panel picture of its kind: foot, archers (light foot), horse, guns, wagons or ships.
// Every other line, and one that names another picture, comes back unchanged.
std::string WithKindPicture(const std::string& line);
