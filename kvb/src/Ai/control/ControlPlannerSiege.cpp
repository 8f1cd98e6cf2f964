// The planner's choice of a siege target for a force at a hex.
#include <climits>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/Units/tables/PdtTable.h"

namespace {

constexpr int kNearestTargetPathMs = 100;
constexpr int kGatePathMs = 150;

}  // namespace

// A force in a fort it holds looks at its own side's targets (the open gates of that fort
// it should hold); any other force looks at the enemy's: the nearest it can reach in or
// out of a fort that is lost, or an open gate it can approach from outside.
AiObjectiveTarget* Control::ChooseSiegeTarget(int x, int y) {
  if (!grid.IsOnMap(x, y)) return nullptr;
  const int side = turnState.side;
  bool lost = false;
  const int fort = FortIndex(x, y, lost);
  const bool ownsFort = fort != 0 && IsFortHeldBy(fort, side);
  const int lookedAtSide = ownsFort ? side : OtherSide(side);
  const int range = AreaDistanceCap();
  const int gateRange = ProximityRange();
  AiObjectiveTarget* result = nullptr;
  AiObjectiveTarget* nearest = nullptr;
  AiObjectiveTarget* gate = nullptr;
  int nearestDistance = INT_MAX;
  int fortDistance = INT_MAX;
  int gateDistance = INT_MAX;
  int leastBalance = INT_MAX;
  int leastEnemyDistance = range;
  for (AiObjectiveTarget& target : objectiveTargets) {
    if (TargetSide(target) != lookedAtSide || target.objective.value[0] <= 0) continue;
    const HexCoor hex = target.hex;
    const int distance = HexDistance(x, y, hex.x, hex.y);
    if (!IsOpenGateHex(hex)) {
      if (distance >= nearestDistance || !HasPathTo(x, y, hex.x, hex.y, kNearestTargetPathMs)) continue;
      nearestDistance = distance;
      nearest = &target;
      bool targetLost = false;
      const bool lostFortTarget = fort == 0 && FortOf(hex, targetLost) != 0 && targetLost;
      if (!ownsFort && distance < fortDistance && ((fort != 0 && lost) || lostFortTarget)) {
        fortDistance = distance;
        result = &target;
      }
    } else if (!ownsFort) {
      const HexCoor approach = GateApproach(hex, false);
      if (!grid.IsOnMap(approach.x, approach.y) || distance >= gateDistance ||
          !HasPathTo(x, y, approach.x, approach.y, kGatePathMs)) {
        continue;
      }
      gateDistance = distance;
      gate = &target;
      if (target.balance > 0) result = nullptr;
    } else {
      bool gateLost = false;
      if (!target.contested || target.taken || FortOf(hex, gateLost) != fort || distance > gateRange) continue;
      const HexCoor approach = GateApproach(hex, true);
      if (!grid.IsOnMap(approach.x, approach.y) || !HasPathTo(x, y, approach.x, approach.y, kGatePathMs)) continue;
      if (target.balance < 0 && target.balance < leastBalance) {
        leastBalance = target.balance;
        gate = &target;
      } else if (EnemyDistance(hex.x, hex.y) < leastEnemyDistance) {
        leastEnemyDistance = EnemyDistance(hex.x, hex.y);
        gate = &target;
      }
    }
  }
  if (result) return result;
  const bool nearestFirst = GetPdtTable() != nullptr && GetPdtTable()->siege.active == kSecondSiegeMode;
  if (nearestFirst && fort == 0 && nearest && nearestDistance < gateDistance) return nearest;
  return gate;
}
