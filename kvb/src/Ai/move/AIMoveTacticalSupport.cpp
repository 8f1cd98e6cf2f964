// Tactical actions of the support units: supply wagons, ships and engineers, and the step
// off the road that wagons and blocked units take.
#include <vector>

#include "common/addons/RandomTieBreaker.h"
#include "kvb/src/Ai/move/AIMove.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/tables/PdtTable.h"

namespace {

// A hex whose fighting strength is below this share of the stacking limit cannot shield a wagon.
constexpr int kWagonShieldShare = 4;
// Inside a fort still held: the enemy distance below which a wagon withdraws, and how far.
constexpr int kFortWagonDanger = 3;
constexpr int kFortWagonWithdrawal = 5;
// What an engaged wagon adds to its danger distance, and a wagon in danger to its withdrawal.
constexpr int kWagonMargin = 3;
// The distance a wagon keeps from its target on maps of small hexes outside sieges, where the
// tuning value would be read doubled.
constexpr int kSmallHexWagonStandOff = 8;
// The distance a wagon inside a held fort, and a ship, keeps from its target.
constexpr int kShelteredStandOff = 2;

}  // namespace

bool AIMove::WagonMove(UnitNode* unit, LinkedList<HexCoor>& movedHexes) {
  const HexCoor hex = scanHex;
  if (unit == nullptr || !grid.IsOnMap(hex.x, hex.y) || moveState.loneUnitOrder) return false;
  const MapUnit& wagon = unit->value;
  if (KindOf(wagon) != ItemKind::Supply || wagon.movementUsed != 0) return false;
  Selection alone = LoneSelection(unit);
  const auto withdraw = [&](int limit) {
    return WithdrawStack(hex.x, hex.y, alone, limit, false, movedHexes).Length() > 0;
  };
  const int enemy = EnemyDistance(hex.x, hex.y);
  const bool unshielded = HexStrength(hex.x, hex.y, true) < GetPdtTable()->stacking.maxStacking / kWagonShieldShare;
  bool fortLost = false;
  const bool inFort = FortIndex(hex.x, hex.y, fortLost) != 0;
  const bool heldFort = inFort && !fortLost;
  if (heldFort) {
    if (enemy < kFortWagonDanger && unshielded && withdraw(kFortWagonWithdrawal)) return true;
  } else {
    const int danger = AiBaseRange() + (wagon.Has(kLossMark) ? kWagonMargin : 0);
    if (enemy <= danger && unshielded && withdraw(danger + kWagonMargin)) return true;
  }
  HexCoor target = FindAmmunitionNeed(hex.x, hex.y);
  if (!target.IsSet() && !heldFort) target = FindCommanderHex(hex.x, hex.y, wagon, kDivisionCommanderLevel);
  if (!target.IsSet()) target = FindCommanderHex(hex.x, hex.y, wagon, kBrigadeCommanderLevel);
  if (target.IsSet()) {
    const bool smallHexes = HasSmallHexes() && !GetPdtTable()->IsSiegeScenario();
    const int standOff = smallHexes ? kSmallHexWagonStandOff : parameters[kAiWagonStandOff];
    if (HexDistance(hex.x, hex.y, target.x, target.y) > standOff &&
        MoveAlongPath(hex.x, hex.y, target, alone, false, heldFort ? kShelteredStandOff : standOff, movedHexes,
                      inFort)) {
      return true;
    }
    movedHexes.Clear();
  }
  if (!inFort && HexHasRoad(hex.x, hex.y) &&
      (grid.IsObstructedTerrain(hex.x, hex.y, false, false) || HexHasCrossing(hex.x, hex.y))) {
    return OffRoadStep(unit, movedHexes);
  }
  return false;
}

bool AIMove::OffRoadStep(UnitNode* unit, LinkedList<HexCoor>& movedHexes) {
  const HexCoor hex = scanHex;
  if (unit == nullptr || !grid.IsOnMap(hex.x, hex.y)) return false;
  const MapUnit& mover = unit->value;
  Selection selection = LoneSelection(unit);
  const int enemy = EnemyDistance(hex.x, hex.y);
  const bool gun = IsGun(mover);
  RandomTieBreaker ties = DecisionTies();
  HexCoor chosen = kNoHex;
  for (HexDirection direction = HexDirection::Up; direction.IsValid(); direction.Next()) {
    HexCoor n;
    if (!grid.Neighbor(direction, hex.x, hex.y, n) || HexHasRoad(n.x, n.y)) continue;
    // Guns climb toward the enemy for a field of fire; the others keep their distance.
    const int nEnemy = EnemyDistance(n.x, n.y);
    const bool suits =
        gun ? nEnemy <= enemy && grid.ElevationLevel(n.x, n.y) > grid.ElevationLevel(hex.x, hex.y) : nEnemy >= enemy;
    std::vector<int> trial = selection.ToVector();
    int trialCount = static_cast<int>(trial.size());
    if (!suits || !CanMove(hex.x, hex.y, n.x, n.y, trial.data(), trialCount)) continue;
    if (!chosen.IsSet()) {
      ties.NewBest();
    } else if (!ties.TakeTie()) {
      continue;
    }
    chosen = n;
  }
  if (!chosen.IsSet()) return false;
  DescribeMove(hex.x, hex.y, selection);
  if (!MoveStep(hex.x, hex.y, chosen.x, chosen.y, selection)) return false;
  ArriveFromStep(hex, chosen, selection, movedHexes);
  return true;
}

bool AIMove::ShipMove(UnitNode* unit, LinkedList<HexCoor>& movedHexes) {
  const HexCoor hex = scanHex;
  if (unit == nullptr || !grid.IsOnMap(hex.x, hex.y)) return false;
  const MapUnit& ship = unit->value;
  if (!ship.IsShip() || ship.movementUsed != 0) return false;
  if (ReachHasObjectiveKind0(hex.x, hex.y, FireReach(ship, false))) return false;
  HexCoor target = NearestFixedObjective(hex.x, hex.y);
  if (!target.IsSet()) return false;
  Selection alone = LoneSelection(unit);
  if (MoveAlongPath(hex.x, hex.y, target, alone, false, kShelteredStandOff, movedHexes, true)) return true;
  movedHexes.Clear();
  return false;
}

bool AIMove::SapperAction(UnitNode* unit, LinkedList<HexCoor>& movedHexes) {
  const HexCoor hex = scanHex;
  if (unit == nullptr || !grid.IsOnMap(hex.x, hex.y)) return false;
  const MapUnit& sapper = unit->value;
  if (sapper.item == nullptr || !sapper.item->IsEngineer() || sapper.Has(kMining)) return false;
  const DirectionSet breached = BreachedSidesToward(sapper, hex.x, hex.y);
  HexDirection mining = HexDirection::None;
  for (HexDirection direction = HexDirection::Up; direction.IsValid() && !mining.IsValid(); direction.Next()) {
    HexCoor n;
    if (breached.Contains(direction) && grid.Neighbor(direction, hex.x, hex.y, n) && !IsFortTower(n.x, n.y)) {
      mining = direction;
    }
  }
  Selection alone = LoneSelection(unit);
  const std::span<const int> selection(alone);
  if (!mining.IsValid() || !CanSapper(hex.x, hex.y, selection)) return false;
  CharString report;
  if (!DoSapper(hex.x, hex.y, selection, report, mining)) return false;
  DescribeMining(hex.x, hex.y, selection, report, true);
  movedHexes.Append(hex);
  TripFireAfterAction(hex.x, hex.y, alone);
  return true;
}
