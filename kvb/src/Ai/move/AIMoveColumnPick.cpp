// The unit a column move marches: the organisation's unit with the cheapest way to the
// destination, and the first unit of a hex free to move.
#include <algorithm>
#include <optional>

#include "kvb/src/Ai/move/AIMove.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/rules/PathQuery.h"

namespace {

// How long the path search of one candidate may take, in milliseconds.
constexpr int kMarchPathTimeLimit = 200;
// Without a path a candidate costs this much for each hex of the distance.
constexpr int kNoPathCostPerHex = 100;

// The mover class a unit's way is priced with; none for leaders and other items, which
// never march alone. With classZero foot, horse and wagons are priced as a marching column.
std::optional<PathMoverClass> MarchMoverClass(const MapUnit& unit, bool classZero) {
  switch (KindOf(unit)) {
    case ItemKind::Ship: return PathMoverClass::Ships;
    case ItemKind::ShallowShip: return PathMoverClass::ShallowShips;
    case ItemKind::Unit:
      if (classZero) return PathMoverClass::MarchColumnFoot;
      return IsMountedCavalry(unit) ? PathMoverClass::MountedCavalry : PathMoverClass::ColumnFoot;
    case ItemKind::Supply: return classZero ? PathMoverClass::MarchColumnFoot : PathMoverClass::SupplyWagons;
    default: return std::nullopt;
  }
}

// The kept candidate of the search.
struct MarchCandidate {
  UnitNode* node = nullptr;
  HexCoor hex;
  int cost = 0;
  int movementLeft = 0;
};

}  // namespace

UnitNode* AIMove::PickUnitToMarch(const AiOrder& order, HexCoor destination, HexCoor& hex, bool excludeHeld,
                                  bool restricted, bool classZero) {
  hex = HexCoor();
  const HexArea& area = order.area;
  if (!grid.IsOnMap(destination.x, destination.y) || area.IsEmpty()) return nullptr;
  const bool gunsLeftOut = restricted && OrgMixesGuns(order);
  MarchCandidate kept;
  const SharedQueries shared(*this);  // nothing moves while the candidates are priced
  for (int x = std::max(area.minX, 0); x <= std::min(area.maxX, grid.Width() - 1); ++x) {
    for (int y = std::max(area.minY, 0); y <= std::min(area.maxY, grid.Height() - 1); ++y) {
      if (!HasFriendlyUnits(x, y)) continue;
      for (UnitNode* node = unitStacks.At(x, y).Head(); node != nullptr; node = node->next) {
        const MapUnit& unit = node->value;
        if (restricted && (unit.Has(kSkirmish) || (gunsLeftOut && IsGun(unit)))) continue;
        const std::optional<PathMoverClass> moverClass = MarchMoverClass(unit, classZero);
        if (!moverClass) continue;
        const int allowance = GetPdtTable()->MovementAllowance(unit, false);
        const int left = allowance - unit.movementUsed;
        if (2 * left < allowance || unit.Has(kMoved)) continue;
        if (unit.Organization() != order.organization && unit.item != order.organization) continue;
        if (restricted && IsGateDestroyed(x, y)) continue;
        if (!MayMarchUnit(unit, x, y, order) || (excludeHeld && ShouldHoldPosition(unit, x, y))) continue;
        // Only the on-wall bit goes in, as the search reads this argument as the level an open gate is crossed at.
        const int gateLevel = unit.Has(kOnWall) ? 1 : 0;
        LinkedList<HexCoor> path;
        int cost = 0;  // no cost cap
        if (FindPath(x, y, destination.x, destination.y, path, cost, kSolverPathMethod, static_cast<int>(*moverClass),
                     static_cast<int>(PathQueryMode::QueryPlain), gateLevel, kMarchPathTimeLimit) == kNoPathFound) {
          cost = HexDistance(x, y, destination.x, destination.y) * kNoPathCostPerHex;
        }
        const bool better =
            kept.node == nullptr || cost < kept.cost ||
            (cost == kept.cost && (left > kept.movementLeft || (left == kept.movementLeft && HexHasRoad(x, y))));
        if (better) kept = {node, HexCoor(x, y), cost, left};
        break;  // the first passing unit of each hex stands for it
      }
    }
  }
  if (kept.node != nullptr) hex = kept.hex;
  return kept.node;
}

bool AIMove::SelectFirstOrderUnit(const Item* organization, Selection& selection, int x, int y) {
  if (!grid.IsOnMap(x, y)) return false;
  int position = 0;
  for (const MapUnit& unit : unitStacks.At(x, y)) {
    ++position;
    if (selection.Contains(position) || !IsEligibleUnit(organization, unit, true)) continue;
    selection.Add(position);
    return true;
  }
  return false;
}
