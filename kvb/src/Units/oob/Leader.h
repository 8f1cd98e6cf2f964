#pragma once

#include "kvb/src/Units/oob/Item.h"

// A commander: his command rating (his strength), his leadership rating and his own movement.
class Leader : public Item {
public:
  using Item::Item;

  ItemKind Kind() const override { return ItemKind::Leader; }
  bool Read(OobReader& reader) override;
  void Write(std::ostream& out, int depth) const override;

  void CollectLeaders(int side, LinkedList<Item*>& list) override;
  int Strength() const override { return strength_; }
  int Rating() const override { return rating_; }
  int MovementAllowance() const override { return movement_; }
  bool IsFighting() const override { return true; }

private:
  int strength_ = 0;
  int rating_ = 0;
  int movement_ = 0;
};
