#include "kvb/src/rules/Column.h"

Column::Column() = default;

Column::~Column() = default;
