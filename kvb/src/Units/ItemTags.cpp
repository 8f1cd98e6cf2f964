/*
 * Translates between an item's kind number and its one-letter tag, and builds the matching object.
 * One table serves both directions: its index is the kind, so "L" at index 5 yields a leader. Its
 * order must follow the ItemKind numbering.
 */
#include "kvb/src/Units/ItemTags.h"

#include <array>

#include "kvb/src/Units/CompoundItem.h"
#include "kvb/src/Units/Leader.h"
#include "kvb/src/Units/ShallowShipType.h"
#include "kvb/src/Units/SupplyType.h"
#include "kvb/src/Units/UnitItem.h"

namespace {

// Indexed by item kind.
constexpr std::array<const char*, 10> kTags{"A", "W", "C", "D", "B", "L", "U", "S", "G", "H"};

std::unique_ptr<Item> CreateItemOfKind(int kind, int nation, CompoundItem* parent) {
  switch (kind) {
    case kItemLeader: return std::make_unique<Leader>(nation, parent);
    case kItemUnit: return std::make_unique<UnitItem>(nation, parent);
    case kItemSupply: return std::make_unique<SupplyType>(nation, parent);
    case kItemShip: return std::make_unique<ShipType>(nation, parent);
    case kItemShallowShip: return std::make_unique<ShallowShipType>(nation, parent);
    // Kinds 0 to 4 share one class, which learns its level from the kind.
    default: return std::make_unique<CompoundItem>(nation, parent, kind);
  }
}

}  // namespace

// A kind outside 0 to 9 makes at() throw std::out_of_range.
const char* ItemTag(int kind) {
  return kTags.at(kind);
}

std::unique_ptr<Item> CreateItemByTag(int nation, const CharString& tag, CompoundItem* parent) {
  for (int kind = 0; kind < static_cast<int>(kTags.size()); ++kind) {
    if (tag == kTags[kind]) return CreateItemOfKind(kind, nation, parent);
  }
  return nullptr;
}
