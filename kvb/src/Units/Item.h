#pragma once

#include "kvb/src/Units/ItemKind.h"
#include "kvb/src/Units/NationLimits.h"

// `Item::Arm` values.
inline constexpr int kArmInfantry = 0;
inline constexpr int kArmArtillery = 1;
inline constexpr int kArmCavalry = 2;
inline constexpr int kArmSecondArtillery = 3;
inline constexpr int kNoArm = -1;

// An item of the order of battle: an organisation, leader, combat unit, supply wagon or
// ship. Units on the map point to their item for its fixed values. This is the part of
// the item interface that the scenario records and the parameter table use; the order
// of battle completes the family.
class Item {
public:
  virtual ~Item() = default;
  virtual ItemKind Kind() const = 0;
  virtual int Strength() const { return 0; }  // at full strength
  virtual int Arm() const { return kNoArm; }
  virtual int MovementAllowance() const { return 0; }

  int nation = kNoNation;
};

// Organisations are the items of kinds 0 to 4; they are never placed on the map.
inline bool IsOrganization(ItemKind kind) { return static_cast<int>(kind) <= static_cast<int>(ItemKind::Level4); }
