#pragma once

#include <deque>
#include <iosfwd>

#include "common/addons/CharString.h"
#include "common/addons/LinkedList.h"
#include "kvb/src/Units/oob/ItemAbility.h"
#include "kvb/src/Units/oob/ItemKind.h"
#include "kvb/src/Units/tables/NationLimits.h"
#include "kvb/src/Units/oob/UnitArm.h"

class CompoundItem;
class OobReader;
struct WeaponRecord;

// One entry of the order-of-battle tree: an organisation, a leader, a combat unit,
// a supply wagon or a ship. Items are made by the order-of-battle reader and never
// change afterwards; the rules ask them only through these virtual operations, so a
// caller never needs the concrete class. The defaults here are the answers of an
// item that has no such value.
class Item {
public:
  explicit Item(int nation = kNoNation, CompoundItem* parent = nullptr);
  virtual ~Item() = default;
  Item(const Item&) = delete;
  Item& operator=(const Item&) = delete;

  virtual ItemKind Kind() const = 0;

  // Reads the item's body; the reader stands just after the item's tag.
  virtual bool Read(OobReader& reader) = 0;
  // Writes the item as order-of-battle text, its lines indented by depth tabs.
  virtual void Write(std::ostream& out, int depth) const = 0;

  virtual int IconIndex() const { return 0; }

  // Follows the rest of a dotted path ("3.2") below this item; null for a leaf, which
  // holds nothing a path could name.
  virtual Item* FindByPath(std::istream& path);
  // True when the target is this item or below it; the 1-based positions of the
  // steps below this item are pushed on the front of the path.
  virtual bool FindPath(const Item* target, std::deque<int>& path) const;

  virtual void CollectUnits(LinkedList<Item*>& list);
  virtual void CollectOrganizations(LinkedList<Item*>& list);
  // Appends every item whose name contains the text, ignoring letter case.
  virtual void FindByName(const CharString& text, LinkedList<Item*>& list);
  virtual void CollectLeaders(int side, LinkedList<Item*>& list);

  virtual int Strength() const { return 0; }
  virtual int ShipCount() const { return 1; }
  virtual int Rating() const { return 0; }
  virtual const WeaponRecord* Weapon() const { return nullptr; }
  virtual int WeaponId() const { return -1; }
  // No weapon is carried: the weapon id of unarmed units.
  static constexpr int kNoWeaponId = 0;
  bool IsUnarmed() const { return WeaponId() == kNoWeaponId; }
  virtual int Arm() const { return kNoArm; }
  virtual int MovementAllowance() const { return 0; }
  virtual int Armor() const { return 0; }
  virtual int MeleeValue() const { return 0; }
  virtual int VictoryPoints() const { return 0; }
  virtual bool HasAbility(unsigned /*mask*/) const { return false; }
  virtual bool IsGun() const { return false; }
  virtual bool IsShip() const { return false; }
  virtual Item* Commander() const { return nullptr; }
  virtual bool IsFighting() const { return false; }
  virtual bool HasLeader() const { return false; }
  virtual bool IsCivilian() const { return false; }
  virtual bool IsLight() const { return false; }
  virtual bool IsIrregular() const { return false; }
  virtual bool IsEngineer() const { return false; }
  virtual bool IsDragoon() const { return false; }
  virtual bool IsGuard() const { return false; }
  virtual bool IsTwoRankLine() const { return false; }
  virtual bool IsFourRankLine() const { return false; }
  virtual bool HasRatingBonus() const { return false; }
  virtual bool IsSkirmisher() const { return false; }
  virtual bool IsEmplaced() const { return false; }
  virtual bool CanOpenOrder() const { return false; }

  // True when the item has a parent and is its first child.
  bool IsCommander() const;
  // True when the other item is this one or lies below it.
  bool IsAncestorOf(const Item* other) const;

  int Nation() const { return nation_; }
  const CharString& Name() const { return name_; }
  CompoundItem* Parent() const { return parent_; }
  int Picture() const { return picture_; }

  // The name is the rest of the item's line after one separating character.
  void ReadName(std::istream& in);
  // A blank, the name and the end of the line.
  void WriteName(std::ostream& out) const;

protected:
  // The start of every item line: the indent, the nation when it is not the
  // parent's (the reader gives an item without one its parent's nation), the tag.
  void WriteLead(std::ostream& out, int depth) const;
  // Ends an item line: every number before the name must have been read; then the
  // rest of the line is the name. Failures name the line of the item's tag.
  bool ReadNameAfterFields(OobReader& reader, int tagLine, const char* lineKind);

  int picture_ = 0;

private:
  int nation_;
  CharString name_;
  CompoundItem* parent_;
};

// Writes depth tabs.
void WriteIndent(std::ostream& out, int depth);

// Organisations are the items of kinds 0 to 4; they are never placed on the map.
inline bool IsOrganization(ItemKind kind) { return kind <= ItemKind::Level4; }
