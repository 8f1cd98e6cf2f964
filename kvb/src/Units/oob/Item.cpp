/*
 * Supplies what all order-of-battle items share: the leaf answers to tree searches, the parent
 * links, and the reading and writing of an item line's common parts. A line is written as lead,
 * fields and name. Reading ends with ReadNameAfterFields, which checks the fields and takes the
 * rest of the line as the name. CompoundItem overrides the searches to descend into its children.
 */
#include "kvb/src/Units/oob/Item.h"

#include <algorithm>
#include <cctype>
#include <istream>
#include <ostream>
#include <string>

#include "kvb/src/Units/oob/CompoundItem.h"
#include "kvb/src/Units/oob/ItemTags.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/Units/oob/OobReader.h"

namespace {

std::string LowerCase(const char* text) {
  std::string lower(text);
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which
  // accented letters can be as plain char.
  std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

}  // namespace

Item::Item(int nation, CompoundItem* parent) : nation_(nation), parent_(parent) {}

Item* Item::FindByPath(std::istream& /*path*/) { return nullptr; }

bool Item::FindPath(const Item* target, std::deque<int>& /*path*/) const {
  return target == this;
}

void Item::CollectUnits(LinkedList<Item*>& list) {
  list.Append(this);
}

void Item::CollectOrganizations(LinkedList<Item*>& /*list*/) {}

void Item::FindByName(const CharString& text, LinkedList<Item*>& list) {
  // An empty search text is found in every name, so it matches every item.
  if (LowerCase(name_.c_str()).find(LowerCase(text.c_str())) != std::string::npos) list.Append(this);
}

void Item::CollectLeaders(int /*side*/, LinkedList<Item*>& /*list*/) {}

bool Item::IsCommander() const {
  return parent_ && parent_->Commander() == this;
}

bool Item::IsAncestorOf(const Item* other) const {
  // The walk starts at the other item itself, so an item is its own ancestor; a null item gives
  // false.
  for (const Item* item = other; item; item = item->parent_) {
    if (item == this) return true;
  }
  return false;
}

void Item::ReadName(std::istream& in) {
  in.get();  // the blank that separates the name from the last field
  name_.ReadLine(in, '\n');
}

void Item::WriteName(std::ostream& out) const {
  out << ' ' << name_ << '\n';
}

bool Item::ReadNameAfterFields(OobReader& reader, int tagLine, const char* lineKind) {
  std::istream& in = reader.Stream();
  // Must come before the name is read. A failed extraction leaves the stream failed, so this one
  // test covers all the fields read before it.
  if (in.fail()) return reader.Fail(tagLine, std::string("a number of the ") + lineKind + " is missing or malformed");
  ReadName(in);
  // A failure at the end of the file is let through, so the last line may lack its line end.
  if (in.fail() && !in.eof()) {
    return reader.Fail(tagLine, "the name runs past " + std::to_string(CharString::MaxLineLength) + " characters");
  }
  return true;
}

void Item::WriteLead(std::ostream& out, int depth) const {
  WriteIndent(out, depth);
  // An item without a parent always writes its nation, since it has none to inherit.
  if (!parent_ || parent_->Nation() != nation_) out << Nations().NationFileName(nation_) << ' ';
  out << ItemTag(Kind());
}

void WriteIndent(std::ostream& out, int depth) {
  for (int tab = 0; tab < depth; ++tab) out << '\t';
}
