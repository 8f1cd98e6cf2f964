#pragma once

#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/UnitType.h"

// A combat unit of infantry, cavalry or artillery: its strength at full, ratings,
// weapon, movement, abilities and the type flags of its type letter.
class UnitItem : public Item {
public:
  using Item::Item;

  ItemKind Kind() const override { return ItemKind::Unit; }
  bool Read(OobReader& reader) override;
  void Write(std::ostream& out, int depth) const override;

  int IconIndex() const override { return iconIndex_; }
  int Strength() const override { return strength_; }
  int Rating() const override { return rating_; }
  const WeaponRecord* Weapon() const override { return weapon_; }
  int WeaponId() const override { return weaponId_; }
  int Arm() const override { return type_->arm; }
  int MovementAllowance() const override { return movement_; }
  int Armor() const override { return armour_; }
  int MeleeValue() const override { return melee_; }
  int VictoryPoints() const override { return victoryPoints_; }
  bool HasAbility(unsigned mask) const override { return (mask & abilities_) != 0; }
  bool IsGun() const override { return Arm() == kArmArtillery || Arm() == kArmSecondArtillery; }
  bool IsFighting() const override { return true; }
  bool IsCivilian() const override { return type_->Has(kUnitCivilian); }
  bool IsLight() const override { return type_->Has(kUnitLight); }
  bool IsIrregular() const override { return type_->Has(kUnitIrregular); }
  bool IsEngineer() const override { return type_->Has(kUnitEngineer); }
  bool IsDragoon() const override { return type_->Has(kUnitDragoon); }
  bool IsGuard() const override { return type_->Has(kUnitGuard); }
  bool IsTwoRankLine() const override { return type_->Has(kUnitTwoRankLine); }
  bool IsFourRankLine() const override { return type_->Has(kUnitFourRankLine); }
  bool HasRatingBonus() const override { return ratingBonus_; }
  bool IsSkirmisher() const override { return type_->Has(kUnitSkirmisher); }
  bool IsEmplaced() const override { return type_->Has(kUnitEmplaced); }
  bool CanOpenOrder() const override { return type_->Has(kUnitOpenOrder); }

  char TypeLetter() const { return type_->letter; }

private:
  // The abilities the running title adds to or turns over in the file's mask.
  unsigned AdjustedAbilities(unsigned fileMask) const;

  int strength_ = 0;
  int rating_ = 0;  // stored positive; the file's sign is the rating bonus
  const UnitType* type_ = &PlainInfantryType();
  const WeaponRecord* weapon_ = nullptr;
  int weaponId_ = -1;
  int iconIndex_ = 0;
  int armour_ = 0;
  int melee_ = 0;
  int movement_ = 0;
  int victoryPoints_ = 0;
  unsigned abilities_ = 0;
  unsigned fileAbilities_ = 0;  // the mask as the file gave it, which is what gets written back
  bool ratingBonus_ = false;
};
