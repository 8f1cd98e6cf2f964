// The tests and small actions of the path moves: where a destination may lie, whether a way
// needs a crossing or a breach or enters cover, which steps are unsafe for cavalry or barred
// by the siege rules, and leaving the map at an exit.
#include <algorithm>
#include <string>

#include "kvb/src/Ai/move/AIMove.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/HexWorks.h"
#include "kvb/src/Units/state/Objective.h"
#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/Units/tables/PdtTable.h"

namespace {

// The enemy's reach under the fire-and-move rule, in hexes.
constexpr int kFireAndMoveCaution = 2;
// How much farther a wholly disrupted selection keeps from the enemy, in hexes.
constexpr int kDisruptedCaution = 2;

}  // namespace

HexCoor AIMove::AdjustDestination(HexCoor start, HexCoor destination, std::span<const int> positions) {
  if (!grid.IsOnMap(destination.x, destination.y) ||
      grid.Terrain(destination.x, destination.y) != TerrainType::Chateau) {
    return destination;
  }
  if (!AnySelectedArtillery(start.x, start.y, positions) && !AnySelectedMountedCavalry(start.x, start.y, positions)) {
    return destination;
  }
  for (HexDirection side = HexDirection::Up; side.IsValid(); side.Next()) {
    HexCoor neighbour;
    if (grid.Neighbor(side, destination.x, destination.y, neighbour) &&
        grid.Terrain(neighbour.x, neighbour.y) != TerrainType::Chateau && !grid.IsWater(neighbour.x, neighbour.y)) {
      return neighbour;
    }
  }
  return destination;
}

bool AIMove::IsFarFromEnemy(int x, int y) const {
  const int limit = AiDistanceLimit3(turnState.side);
  const HexCoor target = moveState.targetHex;
  return EnemyDistance(x, y) > limit || (grid.IsOnMap(target.x, target.y) && EnemyDistance(target.x, target.y) > limit);
}

void AIMove::DescribeCongestedMove(int x, int y) {
  if (CanSeeHex(x, y)) {
    AppendStepPhrase("congested move to hex" + HexLocationText(x, y).str() + " ");
  } else {
    AppendStepPhrase("to hex at unknown location ");
  }
}

bool AIMove::HasCrossingOrBreachOrder(int x, int y, std::span<const int> positions) {
  return std::ranges::any_of(positions, [&](int position) {
    const UnitNode* node = UnitAt(x, y, position);
    AiOrder order;
    return node != nullptr && OrderOfUnit(node->value, order) &&
           (order.flags & kAiOrderMoveMarks) != 0;
  });
}

bool AIMove::NeedsCrossingOrBreach(int x, int y, HexCoor destination, const AiOrder& order, int length, bool breach) {
  if (!grid.IsOnMap(x, y) || !HexHoldsUnits(x, y)) return false;
  if ((order.flags & (breach ? kAiOrderBreach : kAiOrderCrossing)) != 0) return false;
  if (order.organization != nullptr && order.organization->Kind() == ItemKind::Ship) return false;
  if (!breach && grid.IsWater(x, y) && !IsFrozen() && !HexHasEmbarkedUnit(x, y)) return true;
  if (HexCoor(x, y) == destination || HexDistance(x, y, destination.x, destination.y) > length) return false;
  LinkedList<HexCoor> path;
  SearchPlainPath(HexCoor(x, y), destination, path);
  return path.Count() > 1 && PathNeedsCrossingOrBreach(path, length, breach);
}

bool AIMove::PathNeedsCrossingOrBreach(const LinkedList<HexCoor>& path, int length, bool breach) {
  const LinkedList<HexCoor>::Node* first = path.Head();
  if (first == nullptr) return false;
  const bool embarked = HexHasEmbarkedUnit(first->value.x, first->value.y);
  int index = 0;
  for (const LinkedList<HexCoor>::Node* entry = first; entry != nullptr && index < length;
       entry = entry->next, ++index) {
    const HexCoor hex = entry->value;
    const LinkedList<HexCoor>::Node* next = entry->next;
    if (breach) {
      if (IsObjectiveHeldBySide(hex.x, hex.y, turnState.side) || HasIntactStructure(hex.x, hex.y)) return true;
      if (next != nullptr && CanEnterBreachedFort(hex.x, hex.y, next->value.x, next->value.y)) return true;
    } else {
      if (!embarked && grid.IsWater(hex.x, hex.y) && !IsFrozen()) return true;
      if (next != nullptr &&
          IsCreekRoadCrossing(hex.x, hex.y, HexDirection(hex.x, hex.y, next->value.x, next->value.y))) {
        return true;
      }
    }
  }
  return false;
}

bool AIMove::PathEntersCover(const LinkedList<HexCoor>& path, int length) {
  const int enemy = OtherSide(turnState.side);
  int steps = 0;
  for (const LinkedList<HexCoor>::Node* entry = path.Head();
       entry != nullptr && entry->next != nullptr && steps < length; entry = entry->next, ++steps) {
    const HexCoor from = entry->value;
    const HexCoor to = entry->next->value;
    if (HexSide(to.x, to.y, 0) == enemy) return false;
    // Woods stop a line but not an open order.
    if (IsObstructedStep(from.x, from.y, to.x, to.y, false, true) &&
        !IsObstructedStep(from.x, from.y, to.x, to.y, true, false)) {
      return true;
    }
  }
  return false;
}

bool AIMove::IsCavalryStepUnsafe(int x, int y, int nextX, int nextY, std::span<const int> positions, bool forced) {
  if (!grid.IsOnMap(x, y) || !grid.IsOnMap(nextX, nextY)) return false;
  if (AllSelectedLeaders(x, y, positions) || !AnySelectedMountedCavalry(x, y, positions) || moveState.loneUnitOrder) {
    return false;
  }
  if (HasSiegeTower(nextX, nextY) || HexHasWeaponTypeN(nextX, nextY) || HasLadder(nextX, nextY)) return true;
  if (!HasCrossingOrBreachOrder(x, y, positions)) {
    int here = std::min(EnemyArtilleryMoveDistance(x, y), EnemyFootMoveDistance(x, y));
    int there = std::min(EnemyArtilleryMoveDistance(nextX, nextY), EnemyFootMoveDistance(nextX, nextY));
    int limit = ChargeRange();
    // Cavalry that fires and moves also keeps off the enemy's cavalry, and closes in further.
    if (UsesFireAndMove() && AllCanFireAndMove(x, y, positions)) {
      here = std::min(here, EnemyCavalryMoveDistance(x, y));
      there = std::min(there, EnemyCavalryMoveDistance(nextX, nextY));
      limit = kFireAndMoveCaution;
    }
    if (AllSelectedDisrupted(x, y, positions)) limit += kDisruptedCaution;
    if (there != 0 && there < here && there < limit) return true;
  }
  // Cavalry does not leave open ground (or a road) for obstructed ground where the enemy's
  // cavalry closes in. Off a road, a forced move or one already among obstructions (an
  // obstructed hex, or an obstructed hexside ahead) is exempt; a road in the current hex
  // always keeps the rule.
  const HexDirection step(x, y, nextX, nextY);
  const bool amongObstructions =
      forced || grid.IsObstructedHexside(x, y, step, groundState) || IsObstructedHex(x, y, false, true);
  if (amongObstructions && !HexHasRoad(x, y)) return false;
  const int movers = SelectionNonLeaderCount(x, y, positions);
  if (IsRoadStep(x, y, nextX, nextY, movers, SelectionBridgeWeight(x, y, positions), false)) return false;
  if (!IsObstructedStep(x, y, nextX, nextY, false, true)) return false;
  const int cavalryThere = EnemyCavalryMoveDistance(nextX, nextY);
  return cavalryThere <= AreaDistanceCap() && cavalryThere < EnemyCavalryMoveDistance(x, y);
}

bool AIMove::IsSiegeStepBlocked(int x, int y, int nextX, int nextY, std::span<const int> positions,
                                const AiOrder& order) {
  if (!grid.IsOnMap(x, y) || !grid.IsOnMap(nextX, nextY)) return false;
  const bool leadersOnly = AllSelectedLeaders(x, y, positions);
  if (GetPdtTable()->IsSiegeScenario()) {
    const int side = turnState.side;
    bool taken = false;
    const int fort = FortIndex(x, y, taken);
    if (fort != 0 && IsFortHeldBy(fort, side) && IsObjectiveHeldBySide(nextX, nextY, side)) return true;
    const bool tower = HasSiegeTower(nextX, nextY);
    if (tower && (!HasStructureAccessNeighbor(nextX, nextY) || leadersOnly)) return true;
    // Weighed as the rules weigh units going onto a wall against "Max Fort Stacking".
    const bool overweight = SelectionGroundStackingWeight(x, y, positions) > GetPdtTable()->stacking.maxFortStacking;
    if ((!AllSelectedInTravelFormation(x, y, positions) || overweight) && (tower || HasLadder(nextX, nextY))) {
      return true;
    }
  }
  if (leadersOnly || !OrderHoldsGoal(order, ItemKind::Level4)) return false;
  return (hexFlags.At(nextX, nextY) & kAbatisFlag) != 0 || grid.Terrain(nextX, nextY) == TerrainType::Marsh;
}

bool AIMove::RemoveAtExit(int x, int y, std::span<const int> positions) {
  if (!grid.IsOnMap(x, y) || IsTripFirePending() || objectives.At(x, y).kind != kExitObjective) return false;
  if (!DoRemoveUnits(x, y, positions)) return false;
  if (CanSeeHex(x, y)) moveState.stepText += "\nRemoving units from map";
  return true;
}
