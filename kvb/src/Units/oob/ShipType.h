#pragma once

#include "kvb/src/Units/oob/Item.h"

// A ship or a squadron of them: it fires like a gun and may move after firing.
class ShipType : public Item {
public:
  using Item::Item;

  ItemKind Kind() const override { return ItemKind::Ship; }
  bool Read(OobReader& reader) override;
  void Write(std::ostream& out, int depth) const override;

  int IconIndex() const override { return iconIndex_; }
  int Strength() const override { return strength_; }
  int ShipCount() const override { return shipCount_; }
  int Rating() const override { return rating_; }
  const WeaponRecord* Weapon() const override { return weapon_; }
  int WeaponId() const override { return weaponId_; }
  int MovementAllowance() const override { return movement_; }
  int VictoryPoints() const override { return victoryPoints_; }
  bool HasAbility(unsigned mask) const override { return (mask & kShipAbilities) != 0; }
  bool IsGun() const override { return true; }
  bool IsShip() const override { return true; }

private:
  // No file sets a ship's abilities: every ship may fire and move.
  static constexpr unsigned kShipAbilities = kAbilityFireAndMove;

  int strength_ = 0;
  int shipCount_ = 1;
  int rating_ = 0;
  int weaponId_ = -1;
  const WeaponRecord* weapon_ = nullptr;
  int movement_ = 0;
  int iconIndex_ = 0;
  int victoryPoints_ = 0;
};
