#include "kvb/src/rules/TripFire.h"

TripFire::TripFire() = default;

TripFire::~TripFire() = default;
