/*
 * Loads the weapon and load tables, then builds the item tree from an order-of-battle text and
 * answers queries on it. The tables have to be read before the tree, since items look up their
 * weapons while they are read. Both ways of reading a tree meet in ReadFrom, which clears the old
 * one and hands an OobReader from item to item; that reader writes its nation and side marks
 * straight into this object. Failures return false and add their reason to the caller's error
 * text.
 */
#include "kvb/src/Units/oob/OrderOfBattle.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "common/addons/Logging.h"

#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/ItemPath.h"
#include "kvb/src/Units/oob/ItemTags.h"
#include "kvb/src/Units/oob/LoadDamageCurve.h"
#include "kvb/src/Units/oob/LoadRecord.h"
#include "kvb/src/Units/oob/OobReader.h"
#include "kvb/src/Units/oob/SupplyType.h"
#include "kvb/src/Units/oob/WeaponRecord.h"

namespace {

// Earlier messages are kept; the line break goes only between two messages, never in front of the
// first.
void AddError(CharString& errorText, const std::string& message) {
  if (errorText.Length() > 0) errorText += "\n";
  errorText += message.c_str();
}

// Opens a file for reading, or adds to the error text why it cannot be.
bool OpenFile(std::ifstream& in, const std::filesystem::path& path, CharString& errorText) {
  in.open(path);
  if (!in) AddError(errorText, "Could not open file: " + path.string());
  return in.is_open();
}

// How the messages of a data file name it and its records.
struct DataTableWords {
  const char* fileName;
  const char* lowerCaseName;
  const char* record;
};

constexpr DataTableWords kLoadWords{"Loads.dat", "loads.dat", "load"};
constexpr DataTableWords kWeaponWords{"Weapons.dat", "weapons.dat", "weapon"};

// The line on which the element with the 0-based index of the file's top-level array
// begins; the last line when there are fewer elements.
int ElementLine(const std::string& text, int index) {
  int line = 1;
  int depth = 0;
  int seen = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n') ++line;
    if (inString) {
      // Steps over the escaped character, so that \" does not end the string. Brackets inside
      // strings must not change the depth.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    if (c == '{' || c == '[') {
      // The count rises only at depth 1, so objects and arrays nested inside an element are not
      // taken for elements.
      if (depth == 1 && seen++ == index) return line;
      ++depth;
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return line;
}

// Why a record cannot enter the damage tables, which are indexed by weapon id and range
// step; empty when it fits.
std::string OutsideDamageTables(const LoadRecord& load) {
  // The limit is 99 steps of 40 metres, 3960 metres, and a load of exactly that range still fits,
  // on the last step. Longer range steps need fewer entries, so the shortest one decides.
  if (load.maxRange <= kLongestTableRange) return {};
  std::ostringstream reason;
  reason << "load " << load.id << " reaches " << load.maxRange << " metres, beyond the damage tables' "
         << kLongestTableRange << " metres";
  return reason.str();
}

std::string OutsideDamageTables(const WeaponRecord& weapon) {
  // The id is used as an index, so 199 is the last one accepted.
  if (weapon.id >= 0 && weapon.id < kDamageTableWeaponIds) return {};
  return "weapon ID " + std::to_string(weapon.id) + " lies outside the damage tables (0 to " +
         std::to_string(kDamageTableWeaponIds - 1) + ")";
}

// Reads a JSON array of records into the emptied list, one record per element, and
// stops at the first element that does not parse.
template <class Record, class Parse>
bool ReadDataTable(const std::filesystem::path& folder, const DataTableWords& words, LinkedList<Record>& list,
                   Parse parse, CharString& errorText) {
  // Emptied before the file is opened, so a missing file leaves no old records. After a later
  // failure the list holds the records before the faulty one.
  list.Clear();
  const std::filesystem::path path = folder / words.fileName;
  std::ifstream in;
  if (!OpenFile(in, path, errorText)) return false;
  // The whole text is kept beside the parsed document, because the document has no line numbers
  // and ElementLine needs the text to find them.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  try {
    const nlohmann::json document = nlohmann::json::parse(text);
    if (!document.is_array()) {
      AddError(errorText, std::string("Invalid or missing ") + words.lowerCaseName);
      return false;
    }
    int index = 0;
    for (const nlohmann::json& element : document) {
      Record record;
      std::string recordError;
      if (!parse(record, element, recordError)) {
        AddError(errorText, recordError + "\nError parsing " + words.record + " from " + words.lowerCaseName);
        return false;
      }
      // The overload is chosen by the record type: range for loads, id for weapons.
      const std::string outOfTable = OutsideDamageTables(record);
      if (!outOfTable.empty()) {
        AddError(errorText, path.string() + ", line " + std::to_string(ElementLine(text, index)) + ": " + outOfTable);
        return false;
      }
      list.Append(record);
      ++index;
    }
  } catch (const std::exception& failure) {
    // Malformed JSON arrives here, as the parser throws.
    AddError(errorText, std::string("An error occurred: ") + failure.what() + " (" + path.string() + ")");
    return false;
  }
  return true;
}

// Both tables report in the same words, the weapons as "loads" too.
void LogParsed(int count) {
  Log(LogDestination::EngineLog, false, LogKind::Info, kLogIdInfo, FWN_HERE,
      "Successfully parsed %d loads from the JSON file.", count);
}

// The weapon of units whose file gives none: it only defends itself in melee.
WeaponRecord NoWeapon() {
  WeaponRecord none;
  none.id = 0;
  none.name = "No Weapon";
  none.meleeAttack = 0.1;
  none.meleeDefense = 0.1;
  return none;
}

}  // namespace

OrderOfBattle::OrderOfBattle() = default;

OrderOfBattle::~OrderOfBattle() {
  Clear();
}

void OrderOfBattle::Clear() {
  // The list holds plain pointers, so emptying it alone would not free the items.
  for (Item* item : items_) delete item;
  items_.Clear();
  // These point into the tree just deleted.
  supplyByNation_.fill(nullptr);
  nationSeen_.fill(false);
}

bool OrderOfBattle::Read(std::istream& in, CharString& errorText) {
  return ReadFrom(in, "", errorText);
}

bool OrderOfBattle::ReadFile(const std::filesystem::path& path, CharString& errorText) {
  std::ifstream in;
  if (!OpenFile(in, path, errorText)) return false;
  return ReadFrom(in, path.string(), errorText);
}

bool OrderOfBattle::ReadFrom(std::istream& in, const std::string& source, CharString& errorText) {
  Clear();
  // The reader refers to the weapon table and both mark arrays instead of copying them, so marks
  // made before a failure stay set.
  OobReader reader(in, weapons_, {nationSeen_, sideMixedNations_});
  if (ReadItems(reader)) return true;
  AddError(errorText, source.empty() ? reader.Error().str() : source + ", " + reader.Error().str());
  return false;
}

bool OrderOfBattle::ReadItems(OobReader& reader) {
  const bool versionRead = reader.ReadVersion();
  fileVersion_ = reader.Version();
  // Reset before the version check, so that even a failed read drops the marks of the previous
  // tree; Clear leaves them alone.
  sideMixedNations_.fill(false);
  if (!versionRead) return false;
  CharString token;
  // The text may end only here, between two entries; an end after the nation is an error.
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
  std::unique_ptr<Item> item = CreateItemByTag(nation, tag, nullptr);
  if (!item) return reader.Fail(reader.Line(), "expected an item tag, found " + Quoted(tag));
  // On failure the half-read item is still owned by the local pointer and is deleted, so it never
  // joins the tree.
  if (!item->Read(reader)) return false;
  // Noted only after a successful read. The pointer stays valid because the list takes over the
  // same object below, and a second supply item of the nation replaces the first.
  if (item->Kind() == ItemKind::Supply) supplyByNation_[nation] = static_cast<SupplyType*>(item.get());
  items_.Append(item.release());
  return true;
}

void OrderOfBattle::Write(std::ostream& out) const {
  // Weapons are written as numbers, so a tree read from a version 2 file has to be saved as
  // version 3, or its ids would be read back as letters. A version 5 file stays 5.
  out << std::max(fileVersion_, kFirstNumericWeaponVersion) << '\n';
  for (Item* item : items_) item->Write(out, 0);
}

template <class Visit>
void OrderOfBattle::RefillFromTree(LinkedList<Item*>& list, Visit visit) const {
  list.Clear();
  for (Item* item : items_) visit(*item);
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
  // The result can be ignored: for an item outside the tree the path stays empty, which PathText
  // turns into "0".
  FindPathInList(items_, item, path);
  return PathText(path);
}

Item* OrderOfBattle::FindByPath(const std::string& path) const {
  std::istringstream in(path);
  return FollowPath(items_, in);
}

bool OrderOfBattle::ReadDataTables(const std::filesystem::path& dataFolder, CharString& errorText) {
  Clear();
  // Emptied before the loads are read, so that a failure there leaves no weapons of an earlier
  // read behind.
  weapons_.Clear();
  const auto parseLoad = [](LoadRecord& load, const nlohmann::json& element, std::string& error) {
    return load.Parse(element, error);
  };
  // Loads come first because each weapon is parsed against the finished load list.
  if (!ReadDataTable(dataFolder, kLoadWords, loads_, parseLoad, errorText)) return false;
  LogParsed(loads_.Count());

  const auto parseWeapon = [this](WeaponRecord& weapon, const nlohmann::json& element, std::string& error) {
    return weapon.Parse(element, loads_, error);
  };
  if (!ReadDataTable(dataFolder, kWeaponWords, weapons_, parseWeapon, errorText)) return false;
  // Added after the read, which empties the list at its start. The count logged below includes it,
  // so a file of 5 weapons logs 6.
  weapons_.Prepend(NoWeapon());
  LogParsed(weapons_.Count());
  return true;
}

SupplyType* OrderOfBattle::SupplyOf(int nation) const {
  // The range check lets callers pass the -1 of an unknown nation.
  return nation >= 0 && nation < kMaxNations ? supplyByNation_[nation] : nullptr;
}

bool OrderOfBattle::NationSeen(int nation) const {
  return nation >= 0 && nation < kMaxNations && nationSeen_[nation];
}

bool OrderOfBattle::SideMixedNations(int side) const {
  return (side == 0 || side == 1) && sideMixedNations_[side];
}
