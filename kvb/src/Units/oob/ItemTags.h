#pragma once

#include <memory>

#include "common/addons/CharString.h"
#include "kvb/src/Units/oob/ItemKind.h"

class CompoundItem;
class Item;

// The tag that starts an item's line in an order-of-battle file: "A", "W", "C",
// "D", "B" for organisations of levels 0 to 4, "L" leader, "U" unit, "S" supply,
// "G" ship, "H" shallow-water ship.
const char* ItemTag(ItemKind kind);

// A new item of a tag's class, of the nation and under the parent (null at the
// top); null for any other token.
std::unique_ptr<Item> CreateItemByTag(int nation, const CharString& tag, CompoundItem* parent);
