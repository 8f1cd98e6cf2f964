// Skirmish detachments on the move: toward the screen hex, back toward their parent unit,
// away from enemy cavalry, and to the front of the stack they end in.
#include <climits>
#include <span>

#include "kvb/src/Ai/move/AIMove.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/Objective.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/rules/PathQuery.h"

namespace {

// How far a detachment steps from its parent unit, or its order's leader, before it holds back.
constexpr int kSkirmishTether = 3;
// A detachment holds an objective in cover while its hex holds fewer units than this.
constexpr int kSkirmishCoverCrowd = 4;
// A detachment advances only while formed enemy is farther than this.
constexpr int kSkirmishFormedEnemyDistance = 2;
// How long the path search toward a detachment's goal may take, in milliseconds.
constexpr int kSkirmishPathSearchMs = 250;
// The path search toward a detachment's goal applies the zone-of-control rules.
constexpr bool kSkirmishZocRules = true;

// The position of the first skirmish detachment of (x, y) that should stand in front: not
// routed, below a unit that is no detachment, in a hex with other troops and few
// skirmishers; 0 for none.
int DetachmentToFront(const AIMove& game, int x, int y) {
  if (!game.grid.IsOnMap(x, y) || game.HexAllSkirmishers(x, y)) return 0;
  if (game.HexSkirmisherStrength(x, y) > game.SkirmisherScreenLimit()) return 0;
  int position = 0;
  bool otherAbove = false;
  for (const MapUnit& unit : game.unitStacks.At(x, y)) {
    ++position;
    if (!unit.Has(kSkirmish)) {
      otherAbove = true;
    } else if (otherAbove && !unit.Has(kRouted)) {
      return position;
    }
  }
  return 0;
}

// Where the unit at the position stands once the unit at raised (0: none) went to the top.
int PositionAfterRaise(int position, int raised) {
  if (raised == 0 || raised < position) return position;
  return raised == position ? 1 : position + 1;
}

// The detachments of the hex go to the front and the unit at the position stops there:
// whether one went to the front.
bool FrontAndStop(AIMove& game, HexCoor hex, int position, LinkedList<HexCoor>& movedHexes) {
  const int raised = DetachmentToFront(game, hex.x, hex.y);
  const bool front = game.SkirmishersToFront(hex.x, hex.y, movedHexes);
  const int stopped[] = {PositionAfterRaise(position, front ? raised : 0)};
  game.EndMovement(hex.x, hex.y, stopped);
  return front;
}

// The detachment stays on an objective in cover near the enemy.
bool HoldsCoverObjective(AIMove& game, HexCoor current) {
  return game.objectives.At(current.x, current.y).kind == kPointObjective &&
         game.grid.Terrain(current.x, current.y) != TerrainType::Clear &&
         game.CountUnits(current.x, current.y) < kSkirmishCoverCrowd &&
         game.EnemyDistance(current.x, current.y) <= 2 * game.AiBaseRange();
}

// The step would take the detachment past its tether: to its parent unit, or for a
// skirmisher item to its order's leader.
bool StepBreaksTether(const AIMove& game, const MapUnit& unit, HexCoor leaderHex, HexCoor current, HexCoor next) {
  if (!unit.item->IsSkirmisher()) {
    const int there = game.DistanceToParent(unit, next.x, next.y);
    return there > kSkirmishTether && there > game.DistanceToParent(unit, current.x, current.y);
  }
  if (!leaderHex.IsSet()) return false;
  const int there = HexDistance(next.x, next.y, leaderHex.x, leaderHex.y);
  return there > kSkirmishTether && there > HexDistance(current.x, current.y, leaderHex.x, leaderHex.y);
}

// Open ground the side does not hold, where enemy cavalry could catch the detachment alone.
bool CavalryCatchesInOpen(AIMove& game, HexCoor next) {
  return game.HexSide(next.x, next.y, 0) != game.turnState.side && game.IsEnemyCavalryNear(next.x, next.y) &&
         game.EnemyFootMoveDistance(next.x, next.y) > 1 && !game.HexHasUnitInLine(next.x, next.y) &&
         game.IsOpenTerrain(next.x, next.y);
}

// The next hex already has its share of skirmishers, one of them moved there this phase.
bool ScreenHexFull(const AIMove& game, const MapUnit& unit, HexCoor next) {
  return unit.strength + game.HexSkirmisherStrength(next.x, next.y) > game.SkirmisherScreenLimit() &&
         game.HasMovedDetachment(next.x, next.y);
}

}  // namespace

bool AIMove::SkirmisherPathMove(int position, LinkedList<HexCoor>& movedHexes, bool toFront) {
  movedHexes.Clear();
  const HexCoor start = scanHex;
  const UnitNode* node = grid.IsOnMap(start.x, start.y) ? UnitAt(start.x, start.y, position) : nullptr;
  if (node == nullptr || node->value.item == nullptr) return false;
  const MapUnit unit = node->value;  // the detachment leaves the stack as it moves
  HexCoor& screen = moveState.screenHex;
  if (screen.IsSet()) {
    if (EnemyDistance(start.x, start.y) <= AiDistanceLimit1(turnState.side)) screen = NextScreenTarget(screen, unit);
    if (screen == start) return toFront && FrontAndStop(*this, start, position, movedHexes);
  }
  AiOrder order;
  const HexCoor leaderHex = OrderOfUnit(unit, order) ? order.leaderHex : HexCoor();
  Selection selection{position};
  DescribeMove(start.x, start.y, selection);
  SearchMovePath(start, screen, selection, movedHexes);
  PathWalk walk;
  walk.stop = [&](HexCoor current, HexCoor next) {
    return HoldsCoverObjective(*this, current) || StepBreaksTether(*this, unit, leaderHex, current, next) ||
           CavalryCatchesInOpen(*this, next) || ScreenHexFull(*this, unit, next) || HasSiegeTower(next.x, next.y);
  };
  const HexCoor final = WalkPath(start, selection, movedHexes, walk);
  if (!selection.IsEmpty()) {
    AddArrivalToOrders(final, selection, true);
    if (toFront && FrontAndStop(*this, final, selection.First(), movedHexes)) return true;
    if (final == start) {
      screen = start;  // the screen forms where the detachment stands
      movedHexes.Clear();
      return false;
    }
    screen = final;
  }
  DescribeDestination(final.x, final.y, selection.IsEmpty());
  return true;
}

bool AIMove::SkirmisherAdvance(UnitNode* unit, LinkedList<HexCoor>& movedHexes) {
  movedHexes.Clear();
  const HexCoor start = scanHex;
  if (unit == nullptr || unit->value.item == nullptr || !grid.IsOnMap(start.x, start.y)) return false;
  const MapUnit detachment = unit->value;
  const int position = StackPositionOf(start.x, start.y, unit->value);
  if (position == 0 || !detachment.Has(kSkirmish) || detachment.Has(kFixed) || detachment.Has(kOnWall) ||
      EnemyDistance(start.x, start.y) > AiDistanceLimit3(turnState.side)) {
    return false;
  }
  const int positions[] = {position};
  DescribeMove(start.x, start.y, positions);
  const bool skirmisherItem = detachment.item->IsSkirmisher();
  HexCoor goal;
  if (!skirmisherItem && !moveState.loneUnitOrder) {
    HexCoor parent;
    if (FindUnitNearby(detachment.item, parent, ProximityRange())) goal = parent;
  }
  bool shelter = detachment.Has(kRouted);
  if (!shelter && !(goal.IsSet() && HexDistance(start.x, start.y, goal.x, goal.y) > kSkirmishTether)) {
    if (!IsEnemyCavalryNear(start.x, start.y) || !IsOpenTerrain(start.x, start.y)) {
      // No danger here: the detachment goes on with the screen.
      if (EnemyFormedDistance(start.x, start.y) > kSkirmishFormedEnemyDistance &&
          detachment.movementUsed != kMovementSpent && !ShouldHoldPosition(detachment, start.x, start.y) &&
          SkirmisherPathMove(position, movedHexes, true)) {
        return true;
      }
      movedHexes.Clear();
      return false;
    }
    const bool rejoins = !skirmisherItem && goal.IsSet() && goal != start;
    if (!rejoins && !HexAllSkirmishers(start.x, start.y)) return false;
    shelter = !rejoins;
  }
  if (shelter && skirmisherItem) goal = ShelterFromCavalry(start, detachment);
  return goal.IsSet() && AdvanceToGoal(start, position, goal, movedHexes);
}

HexCoor AIMove::ShelterFromCavalry(HexCoor start, const MapUnit& unit) const {
  const int side = turnState.side;
  const int cavalryHere = EnemyCavalryMoveDistance(start.x, start.y);
  HexCoor nearest;
  int best = INT_MAX;
  ForEachHexWithin(start.x, start.y, GetPdtTable()->MovementAllowance(unit, false), [&](int x, int y, int distance) {
    if (distance == 0 || distance >= best || EnemyCavalryMoveDistance(x, y) <= cavalryHere) return;
    // Open ground shelters only where the side's formed troops stand, without horse to draw a charge.
    if (IsOpenTerrain(x, y) &&
        (HexSide(x, y, 0) != side || HexAllSkirmishers(x, y) || HexHasMountedCavalry(x, y))) {
      return;
    }
    best = distance;
    nearest = HexCoor(x, y);
  });
  return nearest;
}

bool AIMove::AdvanceToGoal(HexCoor start, int position, HexCoor goal, LinkedList<HexCoor>& movedHexes) {
  Selection selection{position};
  FindMovePath(start.x, start.y, goal.x, goal.y, selection.Data(), selection.Count(), movedHexes, kSkirmishZocRules,
               kSkirmishPathSearchMs);
  const HexCoor final = WalkPath(start, selection, movedHexes, PathWalk{});
  if (!selection.IsEmpty()) {
    AddArrivalToOrders(final, selection, true);
    if (FrontAndStop(*this, final, selection.First(), movedHexes)) return true;
  }
  if (final == start && !selection.IsEmpty()) {
    movedHexes.Clear();
    return false;
  }
  DescribeDestination(final.x, final.y, selection.IsEmpty());
  return true;
}

bool AIMove::SkirmishersToFront(int x, int y, LinkedList<HexCoor>& movedHexes) {
  const int position = DetachmentToFront(*this, x, y);
  if (position == 0) return false;
  const int raised[] = {position};
  if (TryUnitsToTop(x, y, raised).Length() != 0) return false;
  const int top[] = {1};
  DescribeStackPlace(x, y, top, CharString(), true);
  movedHexes.Append(HexCoor(x, y));
  return true;
}
