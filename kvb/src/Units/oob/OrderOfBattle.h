#pragma once

#include <array>
#include <filesystem>
#include <iosfwd>

#include "common/addons/CharString.h"
#include "common/addons/LinkedList.h"
#include "kvb/src/Units/oob/ItemLookup.h"
#include "kvb/src/Units/tables/NationLimits.h"

class Item;
class OobReader;
class SupplyType;
struct LoadRecord;
struct WeaponRecord;

// The scenario's order of battle: the tree of items read from its order-of-battle
// file, the supply item of each nation, and the weapon and load tables that units
// take their weapons from. The tables are read once; each scenario replaces the tree.
class OrderOfBattle : public ItemLookup {
public:
  OrderOfBattle();
  ~OrderOfBattle() override;
  OrderOfBattle(const OrderOfBattle&) = delete;
  OrderOfBattle& operator=(const OrderOfBattle&) = delete;

  // Deletes the tree and forgets the supply items and the nations seen; the tables stay.
  void Clear();

  // Rebuilds the tree from an order-of-battle text. On failure the tree keeps the
  // items read before the fault, and "line N: reason" is added to the error text.
  bool Read(std::istream& in, CharString& errorText);
  // The same for a file; a failure names the file: "<path>, line N: reason".
  bool ReadFile(const std::filesystem::path& path, CharString& errorText);
  // Writes the tree as a whole order-of-battle text that reads back into the same tree.
  void Write(std::ostream& out) const;

  // Empty the list, then append every combat item, organisation, or item whose
  // name holds the text (any letter case), in tree order.
  void CollectUnits(LinkedList<Item*>& list) const;
  void CollectOrganizations(LinkedList<Item*>& list) const;
  void FindByName(const CharString& text, LinkedList<Item*>& list) const;

  // The item's dotted path ("1.3.2"); "0" when the item is not in the tree.
  CharString ItemPath(const Item* item) const override;
  // The item a path names; null for a malformed or unknown path.
  Item* FindByPath(const std::string& path) const override;

  // Reads "Loads.dat" and then "Weapons.dat" from the data folder and puts the
  // built-in "No Weapon" (id 0) at the head of the weapons. Items point into the
  // weapon list, so the tree is cleared first. A failure is added to the error text.
  bool ReadDataTables(const std::filesystem::path& dataFolder, CharString& errorText);

  int FileVersion() const { return fileVersion_; }
  const LinkedList<Item*>& Items() const { return items_; }
  // The last top-level supply item of a nation; null when it has none.
  SupplyType* SupplyOf(int nation) const;
  bool NationSeen(int nation) const;
  // True when an organisation of the side names its own nation for a child, so
  // that the side's nations may mix in a hex.
  bool SideMixedNations(int side) const;

  const LinkedList<WeaponRecord>& Weapons() const { return weapons_; }
  const LinkedList<LoadRecord>& Loads() const { return loads_; }

private:
  bool ReadFrom(std::istream& in, const std::string& source, CharString& errorText);
  bool ReadItems(OobReader& reader);
  bool ReadTopLevelItem(OobReader& reader, const CharString& nationToken);
  // Empties the list, then lets every top-level item add to it.
  template <class Visit>
  void RefillFromTree(LinkedList<Item*>& list, Visit visit) const;

  int fileVersion_ = 0;
  LinkedList<Item*> items_;  // owned
  std::array<SupplyType*, kMaxNations> supplyByNation_{};  // point into the tree
  std::array<bool, kMaxNations> nationSeen_{};
  std::array<bool, 2> sideMixedNations_{};
  LinkedList<LoadRecord> loads_;
  LinkedList<WeaponRecord> weapons_;  // "No Weapon" first
};
