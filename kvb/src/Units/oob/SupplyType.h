/*
 * Describes a supply wagon as an item that answers with the numbers read from its own line and
 * leaves other questions to the defaults of Item.
 */
#pragma once

#include "kvb/src/Units/oob/Item.h"

// A supply wagon: its strength counts supply points.
class SupplyType : public Item {
public:
  using Item::Item;

  ItemKind Kind() const override { return ItemKind::Supply; }
  bool Read(OobReader& reader) override;
  void Write(std::ostream& out, int depth) const override;

  int Strength() const override { return strength_; }
  int MovementAllowance() const override { return movement_; }
  int VictoryPoints() const override { return victoryPoints_; }

private:
  int strength_ = 0;
  int movement_ = 0;
  int victoryPoints_ = 0;
};
