#pragma once

#include <cstddef>
#include <string>

#include "common/addons/CharString.h"

class Item;

// How files name order-of-battle items: by their path of 1-based child positions from
// the top of the tree, such as "1.3.2"; "0" names no item. The order of battle answers it.
class ItemLookup {
public:
  virtual ~ItemLookup() = default;
  // The item's path; "0" when the item is not in the tree.
  virtual CharString ItemPath(const Item* item) const = 0;
  // The item a path addresses; null when there is none.
  virtual Item* FindByPath(const std::string& path) const = 0;
};

// The path that names no item.
inline constexpr const char* kNoItemPath = "0";
// Item paths are short; a longer word read where a path belongs is not one.
inline constexpr std::size_t kMaxItemPathLength = 255;

// The path a record writes for an item: "0" for no item and for an empty path.
inline CharString ItemPathText(const ItemLookup& items, const Item* item) {
  const CharString path = items.ItemPath(item);
  return path.Length() > 0 ? path : CharString(kNoItemPath);
}
