// Moving a computer selection along a path: the march, the general move and the plain
// follow. Each prepares the units, finds a path and walks it while its stop rules allow.
#include "kvb/src/Ai/move/AIMove.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/tables/PdtTable.h"

namespace {

// How far from the start a path move's destination may lie, in hexes.
constexpr int kPathMoveReach = 80;

}  // namespace

// Returns true when the selection moved, changed state or waited behind others, and false when
// nothing came of the order. The destination is an in-out value: the hex wanted on entry, on
// return a hex the caller can treat as reached, or the start.
bool AIMove::MarchAlongPath(int x, int y, HexCoor& destination, Selection& selection, const Item* organization,
                            int stopDistance, LinkedList<HexCoor>& path) {
  path.Clear();
  if (!grid.IsOnMap(x, y) || selection.IsEmpty()) return false;
  const HexCoor start(x, y);
  bool changed = StartPathMove(start, selection);
  const bool marchSwitch = GetPdtTable()->HasMarchThresholds();
  if (marchSwitch && IsFarFromEnemy(x, y)) {
    // The call stands left of the || so that it runs even when something has changed already; the
    // other way round, short-circuiting would skip it.
    changed = OrganizationIntoColumnOfMarch(x, y, selection) || changed;
    changed = SelectionIntoColumnOfMarch(x, y, selection, true) || changed;
  }
  if (changed && EliminatedAtStart(start, selection, path)) return true;

  destination = AdjustDestination(start, destination, selection);
  // A neighbouring hex that already holds the organisation is entered directly, as a two-hex path
  // without a search.
  if (grid.IsOnMap(destination.x, destination.y) && HexDistance(x, y, destination.x, destination.y) == 1 &&
      HexHasOrganization(destination.x, destination.y, organization)) {
    path.Append(start);
    path.Append(destination);
  } else {
    ClampDestination(start, destination, kPathMoveReach);
    SearchMovePath(start, destination, selection, path);
  }

  // Units under a crossing or breach order are exempt from the stop distance, which would
  // otherwise halt them short of the obstacle.
  const bool crossingOrBreach = HasCrossingOrBreachOrder(x, y, selection);
  const int maxStacking = GetPdtTable()->stacking.maxStacking;
  HexCoor congested;
  PathWalk walk;
  walk.stop = [&](HexCoor current, HexCoor next) {
    if (!crossingOrBreach && ClosesInWithin(current, next, stopDistance)) return true;
    // Others' units on the road ahead: the march waits rather than pass through them.
    if (HexGroundCounters(next.x, next.y) > 0 && HexHasRoad(next.x, next.y) &&
        !SelectionSharesItemWith(current.x, current.y, selection.Data(), selection.Count(), next.x, next.y)) {
      // Remembered for after the walk, where a march blocked on its first step counts as having
      // waited, not as failed.
      congested = next;
      return true;
    }
    // Either the current hex or the target hex beyond the limit counts as far. With a limit of 10,
    // units at 8 from the enemy stay in column while the target lies at 12.
    if (marchSwitch && !IsFarFromEnemy(current.x, current.y)) {
      changed = SelectionOutOfColumnOfMarch(current.x, current.y, selection) || changed;
    }
    // Mixing with another organisation is refused only on the target hex; on the way there it does
    // not stop the march.
    if (next == moveState.targetHex && WouldMixOrganisations(selection, current, next)) return true;
    return SelectionWouldMixFormations(current.x, current.y, selection, next.x, next.y, maxStacking) ||
           IsCavalryStepUnsafe(current.x, current.y, next.x, next.y, selection, true);
  };
  const HexCoor final = WalkPath(start, selection, path, walk);
  destination = start;
  if (final != start) {
    // The last path hex without units on it becomes the destination; if all are occupied it stays
    // the start.
    for (const HexCoor passed : path) {
      if (!HexHoldsUnits(passed.x, passed.y)) destination = passed;
    }
  }
  AddArrivalToOrders(final, selection, true);

  if (final == start && !changed) {
    if (congested.IsSet()) {
      DescribeCongestedMove(congested.x, congested.y);
      EndMovement(x, y, selection);
      return true;
    }
    return AbandonPathMove(start, selection, crossingOrBreach, path);
  }
  ArriveAfterPath(final, selection, EnemyDistance(final.x, final.y) < stopDistance);
  return true;
}

// Unlike the march, this move can halt tired units and can take a plain path, and it reports the
// last hex reached without a hazard as its destination.
bool AIMove::MoveAlongPath(int x, int y, HexCoor& destination, Selection& selection, bool tiredStop, int stopDistance,
                           LinkedList<HexCoor>& path, bool plainPath) {
  path.Clear();
  if (!grid.IsOnMap(x, y) || selection.IsEmpty()) return false;
  const HexCoor start(x, y);
  bool changed = StartPathMove(start, selection);
  const int side = turnState.side;
  const int enemyAtStart = EnemyDistance(x, y);
  if (GetPdtTable()->HasMarchThresholds() && enemyAtStart <= AiDistanceLimit3(side)) {
    changed = SelectionOutOfColumnOfMarch(x, y, selection) || changed;
  }
  const bool crossingOrBreach = HasCrossingOrBreachOrder(x, y, selection);
  // Both formation steps can apply. With limits of 5 and 9, an enemy at 7 takes the units out of
  // column of march and then into travel formation.
  if (crossingOrBreach || enemyAtStart > AiDistanceLimit2(side)) {
    changed = OrganizationIntoTravelFormation(x, y, selection, false) || changed;
    changed = SelectionIntoTravelFormation(x, y, selection, true) || changed;
  }
  if (changed && EliminatedAtStart(start, selection, path)) return true;

  destination = AdjustDestination(start, destination, selection);
  if (plainPath) {
    SearchPlainPath(start, destination, path, selection);
  } else {
    ClampDestination(start, destination, kPathMoveReach);
    SearchMovePath(start, destination, selection, path);
  }
  // Guns do not push through a breach: they stay, and the move still reports what changed.
  if (AnySelectedArtillery(x, y, selection) && crossingOrBreach &&
      PathNeedsCrossingOrBreach(path, AreaDistanceCap(), true)) {
    // With the path emptied, an earlier change still has to be reported, so only an unchanged
    // selection returns false here.
    path.Clear();
    if (!changed) return false;
  }

  const int maxStacking = GetPdtTable()->stacking.maxStacking;
  bool mixesOrganisations = false;  // for the step under way
  PathWalk walk;
  walk.stop = [&](HexCoor current, HexCoor next) {
    if (!crossingOrBreach && ClosesInWithin(current, next, stopDistance)) return true;
    // Computed before the target test, not inside it, because afterStep reads the value for each
    // step taken; short-circuiting would leave it stale from an earlier step.
    mixesOrganisations = WouldMixOrganisations(selection, current, next);
    if (next == moveState.targetHex && mixesOrganisations) return true;
    if (SelectionWouldMixFormations(current.x, current.y, selection, next.x, next.y, maxStacking)) return true;
    if (tiredStop && EnemyDistance(current.x, current.y) < ProximityRange() &&
        IsTired(current.x, current.y, selection)) {
      return true;
    }
    return IsCavalryStepUnsafe(current.x, current.y, next.x, next.y, selection, true);
  };
  // The destination follows the walk only onto hexes the selection may safely stand in.
  HexCoor safe = start;
  // Runs after each step. If the second of three steps is clean and the third ends on a bridge,
  // the units stand on the bridge but the destination stays at the second hex. Guns in the
  // selection make every step a hazard.
  walk.afterStep = [&](HexCoor from, HexCoor to) {
    const HexDirection step(from.x, from.y, to.x, to.y);
    const bool hazard = HexHasBridge(to.x, to.y, 0) || IsCreekRoadCrossing(from.x, from.y, step) ||
                        CanEnterBreachedFort(from.x, from.y, to.x, to.y) ||
                        IsObstructedStep(from.x, from.y, to.x, to.y, false, false) ||
                        AnySelectedArtillery(to.x, to.y, selection) || mixesOrganisations;
    if (!hazard) safe = to;
  };
  const HexCoor final = WalkPath(start, selection, path, walk);
  destination = final != start ? safe : start;
  AddArrivalToOrders(final, selection, false);

  if (final == start && !changed) {
    return AbandonPathMove(start, selection, crossingOrBreach, path);
  }
  // The last argument is true only when the walk ended strictly inside the stop distance: at a
  // distance of 2, an enemy at 1 counts and one at 2 does not.
  ArriveAfterPath(final, selection, EnemyDistance(final.x, final.y) < stopDistance);
  return true;
}

// Tells whether stopping construction or limbering changed the units, which makes the callers
// check for elimination at the start. Both actions run whatever the other returns.
bool AIMove::StartPathMove(HexCoor start, std::span<const int> positions) {
  DescribeMove(start.x, start.y, positions);
  const bool stopped = StopConstruction(start.x, start.y, positions);
  return LimberSelectedGuns(start.x, start.y, positions) || stopped;
}

// Always returns false, so that callers can return its result directly. Units with a crossing or
// breach order do not have their movement ended.
bool AIMove::AbandonPathMove(HexCoor start, std::span<const int> positions, bool crossingOrBreach,
                             LinkedList<HexCoor>& path) {
  if (!positions.empty() && !crossingOrBreach) EndMovement(start.x, start.y, positions);
  path.Clear();
  return false;
}

// The bare follow: no formation changes, no destination adjustment and no cavalry or stacking
// tests in its stop rule. The destination becomes the hex where the walk ended.
bool AIMove::FollowPath(int x, int y, HexCoor& destination, Selection& selection, int stopDistance,
                        LinkedList<HexCoor>& path) {
  path.Clear();
  if (!grid.IsOnMap(x, y) || selection.IsEmpty()) return false;
  const HexCoor start(x, y);
  DescribeMove(x, y, selection);
  ClampDestination(start, destination, kPathMoveReach);
  SearchMovePath(start, destination, selection, path);

  int steps = 0;
  PathWalk walk;
  // The first step is exempt from the stop distance, so a follower already near the enemy can
  // still make one step; from the second on the rule applies.
  walk.stop = [&](HexCoor current, HexCoor next) { return steps > 0 && ClosesInWithin(current, next, stopDistance); };
  walk.afterStep = [&](HexCoor, HexCoor) { ++steps; };
  walk.tripFire = false;
  const HexCoor final = WalkPath(start, selection, path, walk);
  destination = final;
  AddArrivalToOrders(final, selection, false);
  if (final == start) {
    path.Clear();
    return false;
  }
  ArriveAfterPath(final, selection, true);
  return true;
}
