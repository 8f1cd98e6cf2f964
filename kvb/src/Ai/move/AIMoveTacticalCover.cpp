// Tactical actions of formed troops near the enemy: foot and horse covering their side's
// guns and wagons, and columns deploying on contact.
#include <optional>
#include <vector>

#include "kvb/src/Ai/move/AIMove.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/tables/EngineVariant.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/Units/tables/TitleTable.h"
#include "kvb/src/rules/PathQuery.h"

namespace {

// How far a covering unit looks for guns or wagons to cover, and the most steps it takes there.
constexpr int kCoverRadius = 3;
constexpr int kCoverMaxSteps = 4;
// How long one path search of a covering unit may run, in milliseconds.
constexpr int kCoverPathTimeLimit = 250;
// Neighbours a covering unit out of column tries first: two steps clockwise of its facing,
// then one step counter-clockwise.
constexpr int kCoverFlankTurns[] = {2, -1};

// The mover class a covering unit's path is measured with; none for a unit that covers nothing.
std::optional<PathMoverClass> CoverMoverClass(const MapUnit& unit) {
  if (IsMountedCavalry(unit)) return PathMoverClass::MountedCavalry;
  if (!IsInfantry(unit)) return std::nullopt;
  return unit.Has(kTravel) ? PathMoverClass::ColumnFoot : PathMoverClass::FormedFoot;
}

// The leaders of the first selected unit's organisation and of its superiors in the hex join it.
void AddCoverLeaders(AIMove& game, HexCoor hex, const UnitNode* unit, Selection& selection) {
  selection.Edit([&](int* positions, int& count) { game.RemoveLeadersFromSelection(hex.x, hex.y, positions, count); });
  game.AddLeadersToSelection(hex.x, hex.y, unit->value.Organization(), selection, true, false, true);
}

}  // namespace

bool AIMove::NeedsCover(int x, int y, const MapUnit& unit) {
  if (!grid.IsOnMap(x, y)) return false;
  const int side = UnitSide(unit);
  if (!HexHasArtilleryOfSide(x, y, side, true) && !HexHasSupply(x, y)) return false;
  if (HexSide(x, y, 0) != side || ForcesStructures::IsBreachedFortHex(x, y)) return false;
  for (const MapUnit& other : unitStacks.At(x, y)) {
    if (IsInfantry(other) || IsMountedCavalry(other)) return false;
  }
  return IsEnemyCavalryNear(x, y) || EnemyDistance(x, y) <= AiBaseRange();
}

bool AIMove::CoverGuns(UnitNode* unit, LinkedList<HexCoor>& movedHexes) {
  const HexCoor hex = scanHex;
  if (unit == nullptr || !grid.IsOnMap(hex.x, hex.y)) return false;
  const MapUnit& coverer = unit->value;
  if (coverer.Has(kRouted) || coverer.Has(kFixed) || coverer.Has(kDisordered) || coverer.IsShip()) return false;
  bool fortLost = false;
  if (IsSiegeTitle() && FortIndex(hex.x, hex.y, fortLost) != 0 && !fortLost) return false;
  const std::optional<PathMoverClass> moverClass = CoverMoverClass(coverer);
  if (!moverClass) return false;
  const int side = UnitSide(coverer);
  const UnitStack& stack = unitStacks.At(hex.x, hex.y);
  // Foot or horse on top of its own deployed guns stands behind them instead.
  if (HexHasArtilleryOfSide(hex.x, hex.y, side, false) && stack.IndexOf(unit) == 1) {
    const int top[] = {1};
    const CharString refusal = TryUnitsToBottom(hex.x, hex.y, top);
    if (refusal.Length() > 0) return false;
    const int bottom[] = {stack.Count()};
    DescribeStackPlace(hex.x, hex.y, bottom, CharString(), false);
    movedHexes.Append(hex);
    return true;
  }
  if (HexHasArtilleryOfSide(hex.x, hex.y, side, true) || HexHasSupply(hex.x, hex.y)) {
    const int guard = HexFootStrength(hex.x, hex.y) + HexCavalryStrength(hex.x, hex.y, true);
    if (coverer.strength > guard / 2) return false;
  }
  const int maxStacking = GetPdtTable()->stacking.maxStacking;
  const auto fits = [&](HexCoor n) {
    return HexOwnerGroundStackingWeight(n.x, n.y) + StackingWeight(coverer) <= maxStacking;
  };
  if (!coverer.Has(kTravel)) {
    for (const int turns : kCoverFlankTurns) {
      HexCoor n;
      if (!grid.Neighbor(coverer.FacingDirection().Rotate(turns), hex.x, hex.y, n)) continue;
      if (!NeedsCover(n.x, n.y, coverer) || !fits(n)) continue;
      Selection selection = LoneSelection(unit);
      AddCoverLeaders(*this, hex, unit, selection);
      DescribeMove(hex.x, hex.y, selection);
      if (!MoveStep(hex.x, hex.y, n.x, n.y, selection)) continue;
      ArriveFromStep(hex, n, selection, movedHexes);
      return true;
    }
  }
  const HexDirection facing = coverer.FacingDirection();
  const bool mounted = IsMountedCavalry(coverer);
  for (int tx = hex.x - kCoverRadius; tx <= hex.x + kCoverRadius; ++tx) {
    for (int ty = hex.y - kCoverRadius; ty <= hex.y + kCoverRadius; ++ty) {
      const HexCoor target(tx, ty);
      if (target == hex || !grid.IsOnMap(tx, ty) || HexDistance(hex.x, hex.y, tx, ty) > kCoverRadius) continue;
      if (!InSector(hex.x, hex.y, facing, tx, ty) || !fits(target)) continue;
      if ((mounted && IsObstructedHex(tx, ty, false, false)) || !NeedsCover(tx, ty, coverer)) continue;
      LinkedList<HexCoor> path;
      int cost = 0;  // no cost cap
      const int steps = FindPath(hex.x, hex.y, tx, ty, path, cost, kSolverPathMethod, static_cast<int>(*moverClass),
                                 static_cast<int>(PathQueryMode::QueryPlain), 0, kCoverPathTimeLimit);
      if (steps < 0 || steps >= kCoverMaxSteps) continue;
      Selection selection = LoneSelection(unit);
      AddCoverLeaders(*this, hex, unit, selection);
      DescribeMove(hex.x, hex.y, selection);
      path.Clear();
      FindMovePath(hex.x, hex.y, tx, ty, selection.Data(), selection.Count(), path, true, kCoverPathTimeLimit);
      const HexCoor end = WalkPath(hex, selection, path, PathWalk{});
      if (end == hex) continue;
      for (const HexCoor passed : path) movedHexes.Append(passed);
      AddArrivalToOrders(end, selection, false);
      DescribeDestination(end.x, end.y, selection.IsEmpty());
      return true;
    }
  }
  return false;
}

bool AIMove::DeployOnContact(UnitNode* unit, LinkedList<HexCoor>& movedHexes) {
  const HexCoor hex = scanHex;
  if (unit == nullptr || !grid.IsOnMap(hex.x, hex.y)) return false;
  const MapUnit& lead = unit->value;
  const UnitStack& stack = unitStacks.At(hex.x, hex.y);
  const int own[] = {stack.IndexOf(unit)};
  if (HasCrossingOrBreachOrder(hex.x, hex.y, own)) return false;
  if (engineVariant == kSiegeEngineVariant && GetPdtTable()->IsSiegeScenario() &&
      !IsInSelectedAiScript(lead.Organization()) && IsUnitOnAttackOrder(lead)) {
    // An assault column one hex short of its position keeps its column for the last step.
    const HexCoor position = FindSiegePosition(hex.x, hex.y, SiegeRole::AssaultInfantry, false);
    if (position.IsSet() && HexDistance(hex.x, hex.y, position.x, position.y) == 1) return false;
  }
  const bool contact = EnemyDistance(hex.x, hex.y) == 1 || HexHasEngagedUnit(hex.x, hex.y, nullptr);
  const auto mayDeploy = [&](const MapUnit& u) {
    return u.Has(kTravel) && !u.Has(kRouted) && !u.Has(kDisordered) && !u.Has(kFixed) && !u.Has(kUncrewed) &&
           CanDeploy(u, hex.x, hex.y, true);
  };
  if (!contact || !mayDeploy(lead)) return false;
  const HexDirection facing = lead.FacingDirection();
  Selection selection;
  int position = 0;
  for (const MapUnit& other : stack) {
    ++position;
    if (other.FacingDirection() == facing && mayDeploy(other)) selection.Add(position);
  }
  CharString report;
  if (selection.IsEmpty() || !ChangeSelectionFormation(hex.x, hex.y, selection, report)) return false;
  DescribeFormationChange(hex.x, hex.y, selection, report);
  if (!IsFacingGood(hex.x, hex.y, facing, false, false)) {
    TurnSelection(selection, hex.x, hex.y, facing);
  }
  movedHexes.Append(hex);
  TripFireAfterAction(hex.x, hex.y, selection);
  return true;
}
