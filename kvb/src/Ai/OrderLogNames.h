#pragma once

#include "kvb/src/Units/oob/ItemKind.h"

// The order log's name of an organisation's kind: "Army" to "Ship"; a ship in shallow
// water is a "Ship" too, and a kind outside the table is "?".
const char* ItemKindLogName(ItemKind kind);
