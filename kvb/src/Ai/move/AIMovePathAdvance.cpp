// The advance of a computer selection toward the target hex of the line and lone-unit
// moves: the crossing and breach decision, the formation for the way, and a walk that
// keeps to the approach and retreat distances.
#include "kvb/src/Ai/move/AIMove.h"
#include "kvb/src/Ai/records/AiOrder.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/state/ScenarioAiFlags.h"
#include "kvb/src/Units/tables/PdtTable.h"

namespace {

// Beyond this many hexes from its leader a selection keeps going where cavalry would stop.
constexpr int kAdvanceLeaderReach = 5;
// The enemy distance from which units in travel formation deploy for the fight.
constexpr int kAdvanceDeployDistance = 3;

}  // namespace

bool AIMove::AdvanceAlongPath(int x, int y, Selection& selection, int approachDistance, int retreatDistance,
                              AiOrder& order, bool formed, LinkedList<HexCoor>& path, bool plainPath) {
  path.Clear();
  if (!grid.IsOnMap(x, y) || selection.IsEmpty()) return false;
  const HexCoor start(x, y);
  const HexCoor target = moveState.targetHex;
  const int enemyAtStart = EnemyDistance(x, y);
  bool changed = StopConstruction(x, y, selection);
  if (plainPath) {
    SearchPlainPath(start, target, path, selection);
  } else {
    SearchMovePath(start, target, selection, path);
  }
  const int allowance = MinAllowance(x, y, selection.Data(), selection.Count());
  const bool assaultTarget =
      grid.IsOnMap(target.x, target.y) && (HasSiegeTower(target.x, target.y) || HasLadder(target.x, target.y));

  bool breach = false;
  if (!HexHasShip(x, y)) {
    if ((aiFlags & kSiegeAssaultBegun) != 0 && IsAttackOrderType(order.type) &&
        (PathNeedsCrossingOrBreach(path, allowance, true) || assaultTarget)) {
      order.flags |= kAiOrderBreach;
      formed = breach = true;
    }
    if (PathNeedsCrossingOrBreach(path, allowance, false)) {
      order.flags |= kAiOrderCrossing;
      formed = true;
    }
  }
  if (formed) {
    if (!IsBreachedWallOrTower(x, y)) {
      changed = OrganizationIntoTravelFormation(x, y, selection, breach) || changed;
      changed = SelectionIntoTravelFormation(x, y, selection, false) || changed;
    }
  } else if (PathEntersCover(path, AiBaseRange())) {
    changed = SelectionIntoOpenOrder(x, y, selection) || changed;
  }
  const bool far = HexDistance(x, y, target.x, target.y) > AreaDistanceCap() && enemyAtStart >= ProximityRange();
  bool faced = false;
  if (!far && !(AllSelectedInTravelFormation(x, y, selection) && start != target)) {
    faced = FaceLikeLeader(x, y, selection, order);
  }
  // The units are named as they set out, so that a fire at the start that leaves none tells
  // whom it took; when it leaves some, the step text names those that go on.
  DescribeMove(x, y, selection);
  const int settingOut = selection.Count();
  if ((changed || faced) && EliminatedAtStart(start, selection, path)) return true;
  if (selection.Count() != settingOut) DescribeMove(x, y, selection);

  const bool disruptedAtStart = AllSelectedDisrupted(x, y, selection);
  const bool crossingOrBreach = (order.flags & kAiOrderMoveMarks) != 0;
  const int maxStacking = GetPdtTable()->stacking.maxStacking;
  bool facedOnTheWay = false;
  PathWalk walk;
  walk.stop = [&](HexCoor current, HexCoor next) {
    const int here = EnemyDistance(current.x, current.y);
    const int there = EnemyDistance(next.x, next.y);
    if (there != 0 && there < here && here <= approachDistance) return true;
    if (here < there && there >= retreatDistance) return true;
    if (!crossingOrBreach) {
      if (here == 2 && there == 1 && !facedOnTheWay) {
        facedOnTheWay = true;
        faced = FaceLikeLeader(current.x, current.y, selection, order) || faced;
      }
      // No sliding along the enemy's front, which only mounted cavalry may risk.
      if (here == 1 && there == 1 && next != target && !AnySelectedMountedCavalry(current.x, current.y, selection)) {
        return true;
      }
    }
    if (SelectionWouldMixFormations(current.x, current.y, selection, next.x, next.y, maxStacking)) return true;
    if (WouldMixOrganisations(selection, current, next)) return true;
    if ((order.flags & kAiOrderWeakened) != 0 && IsTired(current.x, current.y, selection)) return true;
    const bool forced = order.leaderHex.IsSet() &&
                        HexDistance(order.leaderHex.x, order.leaderHex.y, current.x, current.y) > kAdvanceLeaderReach;
    return IsCavalryStepUnsafe(current.x, current.y, next.x, next.y, selection, forced) ||
           IsSiegeStepBlocked(current.x, current.y, next.x, next.y, selection, order);
  };
  walk.beforeStep = [&](HexCoor current, HexCoor next) {
    if (!AllSelectedFormedOrLeaders(current.x, current.y, selection)) return;
    const bool throughBreach =
        (Forces::IsBreachedFortHex(current.x, current.y) && TowerAccess(current.x, current.y, next.x, next.y)) ||
        Forces::IsBreachedFortHex(next.x, next.y);
    if (throughBreach) {
      CharString report;  // a threat report of the change is not shown for computer moves
      changed = ChangeSelectionFormation(current.x, current.y, selection, report) || changed;
    } else {
      PrependSkirmishers(current.x, current.y, order.organization, selection);
    }
  };
  walk.afterStep = [&](HexCoor, HexCoor to) {
    if (formed || AnySelectedMountedCavalry(to.x, to.y, selection) || AnySelectedArtillery(to.x, to.y, selection) ||
        SelectionHasLadderCarrier(to.x, to.y, selection)) {
      return;
    }
    // Marching units deploy for the fight as the enemy comes near, on open ground off the roads.
    if (EnemyDistance(to.x, to.y) <= kAdvanceDeployDistance && !HexHasRoad(to.x, to.y) &&
        AllSelectedInTravelFormation(to.x, to.y, selection) && !HasSiegeTower(to.x, to.y) && !IsFortHex(to.x, to.y) &&
        !grid.IsObstructedTerrain(to.x, to.y, false, true)) {
      CharString report;  // a threat report of the change is not shown for computer moves
      changed = ChangeSelectionFormation(to.x, to.y, selection, report) || changed;
    }
  };
  const HexCoor final = WalkPath(start, selection, path, walk);
  const bool moved = final != start;
  if (moved) AddArrivalToOrders(final, selection, false);

  if (final != scanHex) DescribeDestination(final.x, final.y, selection.IsEmpty());
  if (selection.IsEmpty()) return true;
  if (RemoveAtExit(final.x, final.y, selection)) {
    moveState.targetHex = final;
    return true;
  }
  if (!faced && !changed && !moved) {
    path.Clear();
    return false;
  }
  if (!far && moved) FaceLikeLeader(final.x, final.y, selection, order);
  const bool keepsTarget =
      AnySelectedArtillery(final.x, final.y, selection) || AnySelectedSupply(final.x, final.y, selection);
  if (!keepsTarget && (disruptedAtStart || !AllSelectedDisrupted(final.x, final.y, selection))) {
    moveState.targetHex = final;
  }
  return true;
}
