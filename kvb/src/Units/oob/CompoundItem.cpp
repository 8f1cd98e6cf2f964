/*
 * Holds an organisation of the order of battle and passes most operations on to its children. Read
 * takes the rest of the organisation line, then "Begin", then children until "End", each child
 * reading its own body, so nesting is handled by recursion. Write produces the same layout. The
 * search and collect methods walk the children in file order, and that order also decides paths
 * and the commander.
 */
#include "kvb/src/Units/oob/CompoundItem.h"

#include <istream>
#include <ostream>

#include "kvb/src/Units/oob/ItemPath.h"
#include "kvb/src/Units/oob/ItemTags.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/Units/oob/OobReader.h"

CompoundItem::CompoundItem(int nation, CompoundItem* parent, ItemKind level) : Item(nation, parent), level_(level) {}

CompoundItem::~CompoundItem() {
  // Deleting a child organisation deletes its own children in turn, so removing the top frees the
  // whole tree.
  for (Item* item : children_) delete item;
}

bool CompoundItem::Read(OobReader& reader) {
  // Kept because the reader moves on; a missing "End" is reported at the line where the
  // organisation started.
  const int tagLine = reader.Line();
  if (!ReadNameAfterFields(reader, tagLine, "organisation line")) return false;
  CharString token;
  if (!reader.ReadToken(token) || !(token == "Begin")) {
    return reader.Fail(reader.Line(), "expected \"Begin\" after organisation " + Quoted(Name()) + ", found " +
                                          (token.Length() > 0 ? Quoted(token) : std::string("the end of the file")));
  }
  while (reader.ReadToken(token)) {
    if (token == "End") return true;
    if (!ReadChild(reader, token)) return false;
  }
  // A file that ends inside an organisation has lost its last lines.
  return reader.Fail(tagLine, "organisation " + Quoted(Name()) + " has no \"End\"");
}

bool CompoundItem::ReadChild(OobReader& reader, const CharString& token) {
  int nation = Nation();
  CharString tag = token;
  // The nation is optional: a token that names none is taken as the item tag itself, and the child
  // gets this organisation's nation.
  const int namedNation = reader.FindNation(token);
  if (namedNation >= 0) {
    if (!reader.ReadToken(tag)) return reader.Fail(reader.Line(), "nation " + Quoted(token) + " without an item");
    nation = namedNation;
    reader.MarkSideMixed(nation);
  }
  std::unique_ptr<Item> child = CreateItemByTag(nation, tag, this);
  if (!child) {
    const std::string expected = namedNation >= 0 ? "an item tag" : "a nation or an item tag";
    return reader.Fail(reader.Line(), "expected " + expected + " inside organisation " + Quoted(Name()) +
                                          ", found " + Quoted(tag));
  }
  // A child must have a higher kind value than its organisation: a Level2 may hold a Level3, a
  // leader or a unit, but not another Level2 or a Level1.
  if (child->Kind() <= level_) {
    return reader.Fail(reader.Line(), "a " + Quoted(tag) + " item cannot stand inside organisation " +
                                          Quoted(Name()) + " (" + Quoted(ItemTag(level_)) + ")");
  }
  reader.MarkNationSeen(nation);
  if (!child->Read(reader)) return false;
  // Ownership passes to the list only after the child was read completely; on failure the
  // unique_ptr deletes it with whatever it had already read.
  children_.Append(child.release());
  return true;
}

void CompoundItem::Write(std::ostream& out, int depth) const {
  WriteLead(out, depth);
  WriteName(out);
  // "Begin", the children and "End" all stand one tab deeper than the organisation line.
  WriteIndent(out, depth + 1);
  out << "Begin\n";
  for (Item* item : children_) item->Write(out, depth + 1);
  WriteIndent(out, depth + 1);
  out << "End\n";
}

Item* CompoundItem::FindByPath(std::istream& path) {
  return FollowPath(children_, path);
}

bool CompoundItem::FindPath(const Item* target, std::deque<int>& path) const {
  // A match on this organisation itself adds no step; FindPathInList adds the positions for
  // matches further down.
  return target == this || FindPathInList(children_, target, path);
}

void CompoundItem::CollectUnits(LinkedList<Item*>& list) {
  // The organisation does not add itself, so the list receives only items that are not
  // organisations.
  for (Item* item : children_) item->CollectUnits(list);
}

void CompoundItem::CollectOrganizations(LinkedList<Item*>& list) {
  // Added before its children, so a higher organisation precedes those below it.
  list.Append(this);
  for (Item* item : children_) item->CollectOrganizations(list);
}

void CompoundItem::FindByName(const CharString& text, LinkedList<Item*>& list) {
  Item::FindByName(text, list);
  for (Item* item : children_) item->FindByName(text, list);
}

void CompoundItem::CollectLeaders(int side, LinkedList<Item*>& list) {
  // Judged by the organisation's own nation: if that is on another side, the whole branch is
  // skipped, whatever nations its children have.
  if (Nations().NationSide(Nation()) != side) return;
  for (Item* item : children_) item->CollectLeaders(side, list);
}

Item* CompoundItem::Commander() const {
  // The first child of whatever kind, or null for an organisation without children.
  const auto* first = children_.Head();
  return first ? first->value : nullptr;
}

bool CompoundItem::HasLeader() const {
  // Looks at direct children only; a leader inside a subordinate organisation does not count.
  for (Item* item : children_) {
    if (item->Kind() == ItemKind::Leader) return true;
  }
  return false;
}
