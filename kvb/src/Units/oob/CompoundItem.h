#pragma once

#include "kvb/src/Units/oob/Item.h"

// An organisation (army down to brigade). Its kind is its level; it owns its
// children, kept in file order, the first of which is normally its commander.
class CompoundItem : public Item {
public:
  CompoundItem(int nation, CompoundItem* parent, ItemKind level);
  ~CompoundItem() override;

  ItemKind Kind() const override { return level_; }
  bool Read(OobReader& reader) override;
  void Write(std::ostream& out, int depth) const override;

  Item* FindByPath(std::istream& path) override;
  bool FindPath(const Item* target, std::deque<int>& path) const override;
  void CollectUnits(LinkedList<Item*>& list) override;
  void CollectOrganizations(LinkedList<Item*>& list) override;
  void FindByName(const CharString& text, LinkedList<Item*>& list) override;
  void CollectLeaders(int side, LinkedList<Item*>& list) override;
  Item* Commander() const override;
  bool HasLeader() const override;

  const LinkedList<Item*>& Children() const { return children_; }

private:
  bool ReadChild(OobReader& reader, const CharString& token);

  ItemKind level_;
  LinkedList<Item*> children_;
};
