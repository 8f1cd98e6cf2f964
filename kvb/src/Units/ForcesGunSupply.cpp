/*
 * Turns the guns among scheduled reinforcements into supply points and keeps two totals per nation
 * in step: supplyPoints, which can still be spent, and gunSupplySetAside, which is held for those
 * guns. Setting aside moves points from the first total to the second. Recounting rebuilds the
 * second from the reinforcement list alone and leaves the first as it is.
 */
#include <algorithm>
#include <cstddef>

#include "kvb/src/Units/Forces.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/ReinforcementEntry.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/tables/PdtTable.h"

namespace {

// The nation of a unit whose item has one inside the tables; -1 otherwise.
int TableNation(const MapUnit& unit) {
  const int nation = unit.item ? unit.item->Nation() : -1;
  return nation >= 0 && nation < kMaxNations ? nation : -1;
}

}  // namespace

// The range check in TableNation has to come before the lookup, because the nation indexes
// artilleryResupply. Units that are no guns need 0.
int Forces::GunAmmunition(const MapUnit& unit) const {
  const int nation = TableNation(unit);
  if (!IsGun(unit) || nation < 0) return 0;
  return unit.strength * Parameters().nationModifiers.artilleryResupply[static_cast<std::size_t>(nation)];
}

void Forces::SetAsideScheduledGunSupply() {
  for (const auto* entry = reinforcements.Head(); entry; entry = entry->next) {
    for (const MapUnit& unit : entry->value.group.units) {
      const int nation = TableNation(unit);
      if (nation < 0) continue;
      // The inner max keeps the upper bound at 0 or more, as clamp needs. With 50 points left and
      // a gun unit needing 80, 50 are taken and the nation's next gun unit gets 0.
      const int taken = std::clamp(GunAmmunition(unit), 0, std::max(supplyPoints[nation], 0));
      supplyPoints[nation] -= taken;
      gunSupplySetAside[nation] += taken;
    }
  }
}

void Forces::RecountGunSupplySetAside() {
  gunSupplySetAside.fill(0);
  for (const auto* entry = reinforcements.Head(); entry; entry = entry->next) {
    for (const MapUnit& unit : entry->value.group.units) {
      const int nation = TableNation(unit);
      // The full need counts here, whatever supply the nation has left: a need of 80 adds 80.
      if (nation >= 0) gunSupplySetAside[nation] += std::max(GunAmmunition(unit), 0);
    }
  }
}
