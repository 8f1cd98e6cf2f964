/*
 * Reads, writes and searches the order of battle, a list of top-level items with their
 * subordinates. Both public ways of reading lead to ReadFrom, which empties the object and then
 * lets ReadItems take the version and one nation, tag and item after another until no token is
 * left. The queries walk the same list, and the per-nation supply pointers refer into it without
 * owning anything.
 */
#include "kvb/src/Units/OrderOfBattle.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "kvb/src/Units/Item.h"
#include "kvb/src/Units/ItemPath.h"
#include "kvb/src/Units/ItemTags.h"
#include "kvb/src/Units/LoadRecord.h"
#include "kvb/src/Units/OobReader.h"
#include "kvb/src/Units/SupplyType.h"
#include "kvb/src/Units/WeaponRecord.h"

namespace {

// Messages are separated by a line break, so text already in the caller's string is kept.
void AddError(CharString& errorText, const std::string& message) {
  if (errorText.Length() > 0) errorText += "\n";
  errorText += message.c_str();
}

}  // namespace

OrderOfBattle::OrderOfBattle() = default;

OrderOfBattle::~OrderOfBattle() {
  Clear();
}

void OrderOfBattle::Clear() {
  ListIterator<Item*> cursor(items_);
  while (auto* node = cursor.Next()) delete node->value;
  items_.Clear();
  // These pointers refer to items just deleted, so they must not outlive the list.
  supplyByNation_.fill(nullptr);
  nationSeen_.fill(false);
}

bool OrderOfBattle::Read(std::istream& in, CharString& errorText) {
  return ReadFrom(in, "", errorText);
}

bool OrderOfBattle::ReadFile(const std::filesystem::path& path, CharString& errorText) {
  std::ifstream in(path);
  if (!in) {
    AddError(errorText, "Could not open file: " + path.string());
    return false;
  }
  return ReadFrom(in, path.string(), errorText);
}

bool OrderOfBattle::ReadFrom(std::istream& in, const std::string& source, CharString& errorText) {
  // Clearing comes first, and a failed read is not rolled back: items completed before the error
  // stay in the list.
  Clear();
  OobReader reader(in, weapons_, {nationSeen_, sideMixedNations_});
  if (ReadItems(reader)) return true;
  AddError(errorText, source.empty() ? reader.Error().str() : source + ", " + reader.Error().str());
  return false;
}

bool OrderOfBattle::ReadItems(OobReader& reader) {
  const bool versionRead = reader.ReadVersion();
  fileVersion_ = reader.Version();
  sideMixedNations_.fill(false);
  if (!versionRead) return false;
  CharString token;
  while (reader.ReadToken(token)) {
    if (!ReadTopLevelItem(reader, token)) return false;
  }
  return true;
}

// A top-level entry always names its nation: nothing above it could lend one.
bool OrderOfBattle::ReadTopLevelItem(OobReader& reader, const CharString& nationToken) {
  const int nation = reader.FindNation(nationToken);
  if (nation < 0) return reader.Fail(reader.Line(), "expected a nation, found " + Quoted(nationToken));
  reader.MarkNationSeen(nation);
  CharString tag;
  if (!reader.ReadToken(tag)) return reader.Fail(reader.Line(), "nation " + Quoted(nationToken) + " without an item");
  // The smart pointer owns the item until it is read in full, so a failure frees it and the list
  // never receives a partly read one.
  std::unique_ptr<Item> item = CreateItemByTag(nation, tag, nullptr);
  if (!item) return reader.Fail(reader.Line(), "expected an item tag, found " + Quoted(tag));
  if (!item->Read(reader)) return false;
  // Just top-level supply items are noted here; a later one for the same nation replaces the
  // earlier pointer, though both stay in the list.
  if (item->Kind() == kItemSupply) supplyByNation_[nation] = static_cast<SupplyType*>(item.get());
  items_.Append(item.release());
  return true;
}

void OrderOfBattle::Write(std::ostream& out) const {
  // A file older than the first numeric weapon version is written with that version's number; a
  // newer number is kept.
  out << std::max(fileVersion_, kFirstNumericWeaponVersion) << '\n';
  ListIterator<Item*> cursor(items_);
  while (auto* node = cursor.Next()) node->value->Write(out, 0);
}

template <class Visit>
void OrderOfBattle::RefillFromTree(LinkedList<Item*>& list, Visit visit) const {
  // Emptying the list first means a repeated query does not add to old results.
  list.Clear();
  ListIterator<Item*> cursor(items_);
  while (auto* node = cursor.Next()) visit(*node->value);
}

void OrderOfBattle::CollectUnits(LinkedList<Item*>& list) const {
  RefillFromTree(list, [&list](Item& item) { item.CollectUnits(list); });
}

void OrderOfBattle::CollectOrganizations(LinkedList<Item*>& list) const {
  RefillFromTree(list, [&list](Item& item) { item.CollectOrganizations(list); });
}

void OrderOfBattle::FindByName(const CharString& text, LinkedList<Item*>& list) const {
  RefillFromTree(list, [&](Item& item) { item.FindByName(text, list); });
}

CharString OrderOfBattle::ItemPath(const Item* item) const {
  std::deque<int> path;
  FindPathInList(items_, item, path);
  return PathText(path);
}

Item* OrderOfBattle::FindByPath(const CharString& path) const {
  std::istringstream in(path.str());
  return FollowPath(items_, in);
}

SupplyType* OrderOfBattle::SupplyOf(int nation) const {
  // Nation numbers outside the table, such as -1, give null instead of reading past it.
  return nation >= 0 && nation < kMaxNations ? supplyByNation_[nation] : nullptr;
}

bool OrderOfBattle::NationSeen(int nation) const {
  return nation >= 0 && nation < kMaxNations && nationSeen_[nation];
}

bool OrderOfBattle::SideMixedNations(int side) const {
  return (side == 0 || side == 1) && sideMixedNations_[side];
}
