#include "kvb/src/Units/Count.h"
#include "kvb/src/Units/Item.h"

bool Count::ExertsZocToward(const MapUnit& unit, HexDirection direction) {
  if (!unit.item || unit.item->Kind() != ItemKind::Unit) return false;
  if (unit.Has(kSkirmish) || unit.Has(kUncrewed) || unit.Has(kRouted)) return false;
  if (unit.item->IsGun() && unit.InTravelFormation()) return false;
  if (unit.Has(kBlock)) return true;
  return unit.FacingDirection().IsSameOrNextClockwise(direction);
}
