/*
 * Defines the default constructor and destructor of MoveFire out of line.
 */
#include "kvb/src/rules/MoveFire.h"

MoveFire::MoveFire() = default;

MoveFire::~MoveFire() = default;
