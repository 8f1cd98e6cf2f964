// Where an organisation stands on the map, for centring the view on it.
#include "kvb/src/Scenario/Scenario.h"
#include "kvb/src/Units/oob/Item.h"

bool Scenario::HexHasOrganization(int x, int y, const Item* organization) const {
  if (!organization) return true;
  for (const MapUnit& unit : unitStacks.At(x, y)) {
    if (unit.item == organization || organization->IsAncestorOf(unit.Organization())) return true;
  }
  return false;
}

HexCoor Scenario::LocateOrganization(const Item* organization) const {
  long long sumX = 0;
  long long sumY = 0;
  int count = 0;
  for (int x = 0; x < grid.Width(); ++x) {
    for (int y = 0; y < grid.Height(); ++y) {
      if (!HasUnits(x, y) || !HexHasOrganization(x, y, organization)) continue;
      sumX += x;
      sumY += y;
      ++count;
    }
  }
  if (count == 0) return organization ? HexCoor() : HexCoor(0, 0);
  const HexCoor mean(static_cast<int>(sumX / count), static_cast<int>(sumY / count));
  if (organization || !HasUnits(mean.x, mean.y)) return mean;
  // Without an organisation the view goes to open ground beside the forces' middle.
  for (HexDirection direction = HexDirection::Up; direction.IsValid(); direction.Next()) {
    HexCoor neighbor;
    if (grid.Neighbor(direction, mean.x, mean.y, neighbor) && !HasUnits(neighbor.x, neighbor.y)) return neighbor;
  }
  return mean;
}
