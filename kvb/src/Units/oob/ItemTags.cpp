/*
 * Turns item kinds into file tags, and tags back into new items, through one shared table. Its
 * order has to follow the ItemKind values, because a tag's position is cast straight to the kind.
 */
#include "kvb/src/Units/oob/ItemTags.h"

#include <array>

#include "kvb/src/Units/oob/CompoundItem.h"
#include "kvb/src/Units/oob/Leader.h"
#include "kvb/src/Units/oob/ShallowShipType.h"
#include "kvb/src/Units/oob/SupplyType.h"
#include "kvb/src/Units/oob/UnitItem.h"

namespace {

// Indexed by item kind.
constexpr std::array<const char*, 10> kTags{"A", "W", "C", "D", "B", "L", "U", "S", "G", "H"};

std::unique_ptr<Item> CreateItemOfKind(ItemKind kind, int nation, CompoundItem* parent) {
  switch (kind) {
    case ItemKind::Leader: return std::make_unique<Leader>(nation, parent);
    case ItemKind::Unit: return std::make_unique<UnitItem>(nation, parent);
    case ItemKind::Supply: return std::make_unique<SupplyType>(nation, parent);
    case ItemKind::Ship: return std::make_unique<ShipType>(nation, parent);
    case ItemKind::ShallowShip: return std::make_unique<ShallowShipType>(nation, parent);
    // The organisation levels share one class, so the kind is passed on to tell them apart.
    default: return std::make_unique<CompoundItem>(nation, parent, kind);
  }
}

}  // namespace

const char* ItemTag(ItemKind kind) {
  // A kind beyond the table throws std::out_of_range.
  return kTags.at(static_cast<std::size_t>(kind));
}

std::unique_ptr<Item> CreateItemByTag(int nation, const CharString& tag, CompoundItem* parent) {
  for (std::size_t kind = 0; kind < kTags.size(); ++kind) {
    // "U" matches at index 6, which becomes the kind.
    if (tag == kTags[kind]) return CreateItemOfKind(static_cast<ItemKind>(kind), nation, parent);
  }
  return nullptr;
}
