#pragma once

#include <cstddef>
#include <string>
#include <vector>

class Item;
class OrderOfBattle;

// What the find dialog has found: the order-of-battle items whose names hold the search
// text, in tree order, one per row of its results list, and the item its OK stands for.
// Texts are engine texts.
class FindResults {
public:
  // The most characters of the edit box that a search reads.
  static constexpr std::size_t kMaxTextLength = 79;

  // The first line of the edit box's text, cut to what a search reads.
  static std::string SearchText(const std::string& editText);

  // Lists every item whose name holds the search text, letter case ignored; an empty
  // text lists nothing.
  void Search(const OrderOfBattle& oob, const std::string& editText);
  void Clear() { items_.clear(); }

  int Count() const { return static_cast<int>(items_.size()); }
  // The item of a row; null outside the list.
  const Item* ItemAt(int row) const;
  // What a row puts into the edit box when it is picked.
  std::string RowText(int row) const;

  // The item the dialog ends on: the picked row's own item while the edit box still
  // holds that row's text, so that two names one of which holds the other are told apart;
  // otherwise (nothing picked, or a text typed since) the first item whose name holds the
  // edit box's text. Null when there is none.
  const Item* Chosen(const OrderOfBattle& oob, const std::string& editText, int pickedRow) const;

private:
  std::vector<const Item*> items_;
};
