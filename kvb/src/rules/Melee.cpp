/*
 * Abandons the melee being defined by releasing units beside its defending hex and then restoring
 * the definition's defaults.
 */
#include "kvb/src/rules/Melee.h"

#include "kvb/src/Units/map/HexDirection.h"

Melee::Melee() = default;

Melee::~Melee() = default;

void Melee::ClearMelee() {
  const HexCoor defending = melee.defendingHex;
  if (defending != HexCoor()) {
    for (HexDirection direction = HexDirection::Up; direction.IsValid(); direction.Next()) {
      HexCoor neighbor;
      if (!grid.Neighbor(direction, defending.x, defending.y, neighbor) || !unitStacks.Contains(neighbor.x, neighbor.y))
        continue;
      for (UnitNode* node = unitStacks[neighbor.x][neighbor.y].Head(); node; node = node->next) {
        node->value.Clear(kCommittedToAttack);
        node->value.Clear(kStayOnGround);
      }
    }
  }
  // Reset last, because the defending hex was needed to find the units; a default hex means no
  // melee is defined.
  melee = MeleeDefinition();
}
