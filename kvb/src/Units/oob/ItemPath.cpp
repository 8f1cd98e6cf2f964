/*
 * Translates between items and dotted paths of 1-based positions. FollowPath and FindPathInList
 * each handle one list and call the item's own method for the level below, so the recursion
 * alternates between list and item.
 */
#include "kvb/src/Units/oob/ItemPath.h"

#include <cctype>
#include <istream>
#include <string>

#include "kvb/src/Units/oob/Item.h"

Item* FollowPath(const LinkedList<Item*>& items, std::istream& path) {
  // Digits only: no sign and no blanks, which the number reader would let through.
  if (!std::isdigit(path.peek())) return nullptr;
  int position = 0;
  // A number too large for int fails the extraction, and 0 is below the first position; both find
  // nothing.
  if (!(path >> position) || position < 1) return nullptr;
  const auto* node = items.At(position);
  if (!node) return nullptr;
  // For "3.2" the third item receives the remaining "2". "3x" gives null, and so does "3.", where
  // no digit follows the dot.
  const int next = path.get();
  if (next == std::char_traits<char>::eof()) return node->value;
  return next == '.' ? node->value->FindByPath(path) : nullptr;
}

bool FindPathInList(const LinkedList<Item*>& items, const Item* target, std::deque<int>& path) {
  int position = 0;
  for (const Item* item : items) {
    ++position;
    if (item->FindPath(target, path)) {
      // Positions are added as the recursion unwinds, deepest first, so pushing to the front
      // leaves the top level first.
      path.push_front(position);
      return true;
    }
  }
  return false;
}

CharString PathText(const std::deque<int>& path) {
  if (path.empty()) return "0";
  std::string text;
  for (int position : path) {
    if (!text.empty()) text += '.';
    text += std::to_string(position);
  }
  return text;
}
