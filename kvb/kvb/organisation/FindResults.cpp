/*
 * Turns text from the edit box into a list of matching items, and a picked row back into one item.
 * Search and the fallback in Chosen share the same lookup.
 */
#include "kvb/kvb/organisation/FindResults.h"

#include "common/addons/LinkedList.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"

namespace {

// An empty text is answered here, without asking the order of battle.
std::vector<const Item*> ItemsNamed(const OrderOfBattle& oob, const std::string& text) {
  if (text.empty()) return {};
  LinkedList<Item*> found;
  oob.FindByName(CharString(text), found);
  return std::vector<const Item*>(found.begin(), found.end());
}

}  // namespace

std::string FindResults::SearchText(const std::string& editText) {
  const std::string firstLine = editText.substr(0, editText.find_first_of("\r\n"));
  return firstLine.substr(0, kMaxTextLength);
}

void FindResults::Search(const OrderOfBattle& oob, const std::string& editText) {
  items_ = ItemsNamed(oob, SearchText(editText));
}

const Item* FindResults::ItemAt(int row) const {
  return row >= 0 && row < Count() ? items_[static_cast<std::size_t>(row)] : nullptr;
}

std::string FindResults::RowText(int row) const {
  const Item* item = ItemAt(row);
  // Cut the same way as the edit box's text, so that Chosen can still match a name longer than 79
  // characters.
  return item ? SearchText(item->Name().c_str()) : std::string();
}

const Item* FindResults::Chosen(const OrderOfBattle& oob, const std::string& editText, int pickedRow) const {
  const std::string text = SearchText(editText);
  if (const Item* picked = ItemAt(pickedRow); picked && text == RowText(pickedRow)) return picked;
  // Searched afresh, since items_ may belong to an earlier text.
  const std::vector<const Item*> named = ItemsNamed(oob, text);
  return named.empty() ? nullptr : named.front();
}
