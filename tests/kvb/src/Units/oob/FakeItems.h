/*
 * Stands in for a loaded order of battle, so that code asking for items and paths can be tested
 * without a file. A test adds items under paths of its choosing; the lookup owns them and answers
 * in both directions, path to item and item to path. The answers are fixed at creation or set
 * afterwards through public fields.
 */
#pragma once

#include <map>
#include <memory>
#include <string>

#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/ItemLookup.h"

// An order-of-battle item with fixed answers; the public fields set the rarer ones.
class FakeItem : public Item {
public:
  FakeItem(ItemKind kind, int strength, int arm = kNoArm, int allowance = 0, int nation = kNoNation)
      : Item(nation), kind_(kind), strength_(strength), arm_(arm), allowance_(allowance) {}
  ItemKind Kind() const override { return kind_; }
  bool Read(OobReader&) override { return false; }
  void Write(std::ostream&, int) const override {}
  int Strength() const override { return strength_; }
  int Arm() const override { return arm_; }
  int MovementAllowance() const override { return allowance_; }
  // Both artillery arms count as guns. Items made through FakeItems::Add get kNoArm, so they are
  // no guns whatever their kind.
  bool IsGun() const override { return arm_ == kArmArtillery || arm_ == kArmSecondArtillery; }
  bool IsShip() const override { return kind_ == ItemKind::Ship || kind_ == ItemKind::ShallowShip; }
  bool IsTwoRankLine() const override { return twoRankLine; }
  bool IsFourRankLine() const override { return fourRankLine; }
  const WeaponRecord* Weapon() const override { return weapon; }
  int Rating() const override { return rating; }

  bool twoRankLine = false;
  bool fourRankLine = false;
  const WeaponRecord* weapon = nullptr;
  int rating = 0;

private:
  ItemKind kind_;
  int strength_;
  int arm_;
  int allowance_;
};

// A small order of battle addressed by fixed paths.
class FakeItems : public ItemLookup {
public:
  FakeItem& Add(const std::string& path, ItemKind kind, int strength, int nation = 0) {
    auto item = std::make_unique<FakeItem>(kind, strength, kNoArm, 0, nation);
    FakeItem& added = *item;
    // Adding a path twice destroys the earlier item and leaves references to it dangling.
    // Otherwise a returned reference stays valid as the map grows, since the item has its own
    // allocation.
    items_[path] = std::move(item);
    return added;
  }

  CharString ItemPath(const Item* item) const override {
    for (const auto& [path, owned] : items_) {
      if (owned.get() == item) return CharString(path);
    }
    // Matching is by address, so null or an item owned elsewhere ends up here.
    return CharString("0");
  }

  Item* FindByPath(const std::string& path) const override {
    const auto found = items_.find(path);
    return found == items_.end() ? nullptr : found->second.get();
  }

private:
  std::map<std::string, std::unique_ptr<FakeItem>> items_;
};
