// The hex and area tests and small searches the computer's moves share.
#include <algorithm>
#include <functional>
#include <limits>
#include <optional>

#include "kvb/src/Ai/move/AIMove.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/HexWorks.h"
#include "kvb/src/Units/state/Objective.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/tables/OptionalRules.h"
#include "kvb/src/rules/PathQuery.h"

namespace {

// How long one path cost may search, in milliseconds.
constexpr int kPathCostTimeLimit = 100;

}  // namespace

// Positions are one-based from the top of the stack, so the counter goes up before it is compared.
// With three units and positions {1, 3}, only the second is tested. An empty selection leaves the
// whole stack to the test, and a hex off the map gives false.
bool AIMove::AnyUnselected(int x, int y, std::span<const int> positions,
                           const std::function<bool(const MapUnit&)>& test) const {
  if (!grid.IsOnMap(x, y)) return false;
  int position = 0;
  for (const MapUnit& unit : unitStacks.At(x, y)) {
    ++position;
    if (std::ranges::find(positions, position) == positions.end() && test(unit)) return true;
  }
  return false;
}

// Skirmishers are left out even when they carry the travel bit, so a stack whose other infantry in
// column is all selected gives false.
bool AIMove::HasUnselectedFootInColumn(int x, int y, std::span<const int> positions) const {
  return AnyUnselected(x, y, positions,
                       [](const MapUnit& u) { return IsInfantry(u) && u.Has(kTravel) && !u.Has(kSkirmish); });
}

// Infantry or cavalry counts as deployed simply by lacking the travel bit, so skirmishers out of
// travel formation count here. Guns match neither kind test.
bool AIMove::HasUnselectedDeployed(int x, int y, std::span<const int> positions) const {
  return AnyUnselected(x, y, positions,
                       [](const MapUnit& u) { return (IsInfantry(u) || IsCavalry(u)) && !u.Has(kTravel); });
}

// Walks the order's rectangle column by column and stops at the first unit that passes. An empty
// area gives false before its bounds are read.
bool AIMove::AnyAreaUnit(const AiOrder& order, const std::function<bool(int x, int y, const MapUnit&)>& test) const {
  const HexArea& area = order.area;
  if (area.IsEmpty()) return false;
  // Both bounds are inclusive and the area may reach past the map edge, so they are clamped before
  // stacks are indexed. An area from -2 to 4 is walked from 0 to 4.
  for (int x = std::max(area.minX, 0); x <= std::min(area.maxX, grid.Width() - 1); ++x) {
    for (int y = std::max(area.minY, 0); y <= std::min(area.maxY, grid.Height() - 1); ++y) {
      if (!HasFriendlyUnits(x, y)) continue;
      for (const MapUnit& unit : unitStacks.At(x, y)) {
        if (test(x, y, unit)) return true;
      }
    }
  }
  return false;
}

// Needs two separate finds inside the order's area, one gun and one other combat unit, both below
// the organisation. Units of the organisation standing outside the area don't count, and the
// second walk is skipped when no gun turns up.
bool AIMove::OrgMixesGuns(const AiOrder& order) const {
  const Item* organization = order.organization;
  if (organization == nullptr) return false;
  const auto ownCombatUnit = [organization](const MapUnit& u) {
    return IsCombatUnit(u) && organization->IsAncestorOf(u.item);
  };
  return AnyAreaUnit(order, [&](int, int, const MapUnit& u) { return ownCombatUnit(u) && IsGun(u); }) &&
         AnyAreaUnit(order, [&](int, int, const MapUnit& u) { return ownCombatUnit(u) && !IsGun(u); });
}

// Tests the move before it is made, reading the movers from the start hex and the residents from
// the target. Without the optional rule nothing counts as mixing.
bool AIMove::WouldMixOrganisations(std::span<const int> positions, HexCoor from, HexCoor to) const {
  if (!ruleFlags.Has(OptionalRule::MixedOrganizationPenalty) || !grid.IsOnMap(to.x, to.y)) return false;
  for (const int position : positions) {
    const UnitNode* node = UnitAt(from.x, from.y, position);
    if (node == nullptr || !IsCombatUnit(node->value)) continue;
    const Item* own = node->value.Organization();
    for (const MapUnit& there : unitStacks.At(to.x, to.y)) {
      // Organisations are compared by pointer, so two different ones under the same parent still
      // count as mixed. Residents that are not formed combat units are ignored, and an empty
      // target hex never mixes.
      if (IsCombatUnit(there) && IsFormedUnit(there, false) && there.Organization() != own) return true;
    }
  }
  return false;
}

// The unit itself is not examined. It only ties the test to hexes of the area that hold friendly
// units, so a spotted but empty hex does not count.
bool AIMove::AreaSpotted(const AiOrder& order) const {
  return AnyAreaUnit(order, [this](int x, int y, const MapUnit&) { return EnemySpottedLevel(x, y) == 1; });
}

// One unit is enough, but the same unit must be in travel formation, below the organisation and on
// a road hex.
bool AIMove::OrgMarchesOnRoad(const AiOrder& order) const {
  const Item* organization = order.organization;
  if (organization == nullptr) return false;
  return AnyAreaUnit(order, [this, organization](int x, int y, const MapUnit& u) {
    return u.Has(kTravel) && organization->IsAncestorOf(u.item) && HexHasRoad(x, y);
  });
}

// A chateau or a trench protects the hex by itself. Otherwise each side that has a neighbour must
// be a high or gate side, and one open side is enough to fail.
bool AIMove::IsProtectedHex(int x, int y) const {
  if (!grid.IsOnMap(x, y)) return false;
  if (grid.Terrain(x, y) == TerrainType::Chateau || (hexFlags.At(x, y) & kTrenchFlag) != 0) return true;
  for (HexDirection side = HexDirection::Up; side.IsValid(); side.Next()) {
    HexCoor neighbour;
    // Sides facing the map edge have no neighbour and are passed over, so a hex at the edge can
    // qualify with fewer closed sides.
    if (grid.Neighbor(side, x, y, neighbour) && !grid.HasHighOrGateSide(x, y, side)) return false;
  }
  return true;
}

bool AIMove::HasMovedDetachment(int x, int y) const {
  if (!grid.IsOnMap(x, y)) return false;
  const UnitStack& stack = unitStacks.At(x, y);
  return std::any_of(stack.begin(), stack.end(), [](const MapUnit& u) { return u.Has(kSkirmish) && u.movementUsed != 0; });
}

// Walks from the top down to the unit and fails on the first non-skirmisher met before it. The
// unit is compared before its own state is read, so it need not be a skirmisher, and a unit at the
// very top gives true with nothing above it.
bool AIMove::DetachmentsAbove(int x, int y, const UnitNode* unit) const {
  if (!grid.IsOnMap(x, y)) return false;
  for (const UnitNode* node = unitStacks.At(x, y).Head(); node != nullptr; node = node->next) {
    if (node == unit) return true;
    if (!node->value.Has(kSkirmish)) return false;
  }
  return false;  // the unit is not in the hex
}

// Visits the centre too, with distance 0, and goes through columns and then rows in rising order.
// Callers settle ties by that order, so changing it changes which hex they pick. The visitor
// cannot stop the walk; a caller that is finished has to ignore the remaining calls.
void AIMove::ForEachHexWithin(int x, int y, int radius, const std::function<void(int, int, int)>& visit) const {
  if (!grid.IsOnMap(x, y)) return;
  int minX = 0;
  int maxX = 0;
  int minY = 0;
  int maxY = 0;
  grid.ClampBox(x, y, radius, minX, maxX, minY, maxY);
  for (int tx = minX; tx <= maxX; ++tx) {
    for (int ty = minY; ty <= maxY; ++ty) {
      // The clamped box is rectangular and its corners can lie beyond the radius, so each hex is
      // measured again.
      const int distance = HexDistance(x, y, tx, ty);
      if (distance <= radius) visit(tx, ty, distance);
    }
  }
}

HexCoor AIMove::NearestOrganizationHex(const Item* organization, int x, int y) const {
  HexCoor nearest;
  int best = std::numeric_limits<int>::max();
  // Whether the organisation has nothing but support troops can take a scan of the whole map.
  // Keeping the answer here lets the hexes of one search share it, so it is worked out at most
  // once.
  std::optional<bool> onlySupport;
  ForEachHexWithin(x, y, ProximityRange(), [&](int tx, int ty, int distance) {
    // The cheap distance test comes before the organisation test, which then runs only for hexes
    // that could still win. The start hex is excluded, so the result is a different hex or unset.
    if ((tx == x && ty == y) || distance > best || !HexHoldsOrganization(organization, tx, ty, onlySupport)) return;
    best = distance;  // the last of equally near hexes wins
    nearest = HexCoor(tx, ty);
  });
  return nearest;
}

// Only a mounted cavalry mover gets a search; for other classes the hex comes back unset, just as
// when no enemy cavalry is in the radius.
HexCoor AIMove::NearestEnemyCavalry(int x, int y, int moverClass, int radius) const {
  HexCoor nearest;
  if (moverClass != static_cast<int>(PathMoverClass::MountedCavalry)) return nearest;
  int best = std::numeric_limits<int>::max();
  ForEachHexWithin(x, y, radius, [&](int tx, int ty, int distance) {
    if (distance >= best || !HasEnemyUnits(tx, ty)) return;  // the first found at the smallest distance
    const UnitStack& stack = unitStacks.At(tx, ty);
    if (std::any_of(stack.begin(), stack.end(), [](const MapUnit& u) { return IsMountedCavalry(u); })) {
      best = distance;
      nearest = HexCoor(tx, ty);
    }
  });
  return nearest;
}

// The cost variable goes in as the cap and comes back as the cost of the path. A negative step
// count means no path, and then the cost is replaced by kNoDistance.
int AIMove::PathCost(HexCoor from, HexCoor to, int moverClass) {
  LinkedList<HexCoor> path;
  int cost = 0;  // no cost cap
  const int steps = FindPath(from.x, from.y, to.x, to.y, path, cost, kSolverPathMethod, moverClass,
                             static_cast<int>(PathQueryMode::QueryClassPassable), 0, kPathCostTimeLimit);
  return steps < 0 ? kNoDistance : cost;
}

// The target is the nearest cavalry by hex distance, not by path cost, so another one farther off
// may be cheaper to reach. An unset target gives kNoDistance without a path search.
int AIMove::EnemyCavalryPathCost(int x, int y, int moverClass, int radius) {
  const HexCoor cavalry = NearestEnemyCavalry(x, y, moverClass, radius);
  return cavalry.IsSet() ? PathCost(HexCoor(x, y), cavalry, moverClass) : kNoDistance;
}

bool AIMove::ReachHasObjectiveKind0(int x, int y, int radius) const {
  bool found = false;
  ForEachHexWithin(x, y, radius, [&](int tx, int ty, int) {
    // The flag is tested first, so once a point objective is found the remaining visits no longer
    // look up objectives.
    found = found || objectives.At(tx, ty).kind == kPointObjective;
  });
  return found;
}
