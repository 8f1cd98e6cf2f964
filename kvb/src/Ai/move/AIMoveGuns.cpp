// Guns and siege engines of the computer take position: a gun with nothing in reach limbers,
// then moves toward its commander or its organisation.
#include <limits>
#include <vector>

#include "common/addons/RandomTieBreaker.h"
#include "kvb/src/Ai/move/AIMove.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/rules/PathQuery.h"

namespace {

// How far the centre of the gun's organisation is looked for.
constexpr int kGunOrganizationRadius = 15;
// The centre of an organisation as its units, not its leaders, stand.
constexpr int kCentreOfUnits = 0;
// How long one path to a commander may search, in milliseconds.
constexpr int kCommanderPathTimeLimit = 100;
// The enemy's spotting levels of the gun's hex: not seen, and spotted.
constexpr int kGunUnspotted = 0;
constexpr int kGunSpotted = 1;

// The cost of reaching a commander's hex: the plain path cost near by, else twice the distance.
int CommanderHexCost(AIMove& game, HexCoor from, HexCoor to, int moverClass) {
  const int distance = HexDistance(from.x, from.y, to.x, to.y);
  if (distance > game.ProximityRange()) return 2 * distance;
  LinkedList<HexCoor> path;
  int cost = 0;  // no cost cap
  const int steps = game.FindPath(from.x, from.y, to.x, to.y, path, cost, kSolverPathMethod, moverClass,
                                  static_cast<int>(PathQueryMode::QueryPlain), 0, kCommanderPathTimeLimit);
  return steps < 0 ? 2 * distance : cost;
}

// The limbered gun at the position of (x, y) moves toward its commander or organisation.
bool MoveGunTowardCommander(AIMove& game, int x, int y, int position, int reach, LinkedList<HexCoor>& movedHexes) {
  const UnitNode* node = UnitAtPosition(game.unitStacks.At(x, y), position);
  if (node == nullptr) return false;
  const MapUnit& gun = node->value;
  HexCoor target = game.FindCommanderHex(x, y, gun, AIMove::kDivisionCommanderLevel);
  if (!target.IsSet()) target = game.FindCommanderHex(x, y, gun, AIMove::kBrigadeCommanderLevel);
  if (!target.IsSet()) {
    target = game.OrganizationCentre(x, y, kGunOrganizationRadius, UnitSide(gun), gun.Organization(), kCentreOfUnits);
  }
  if (!target.IsSet() || HexDistance(x, y, target.x, target.y) <= reach) return false;
  Selection alone{position};
  return game.MoveAlongPath(x, y, target, alone, false, reach, movedHexes, false);
}

}  // namespace

bool AIMove::MoveArtilleryToPosition(UnitNode* unit, LinkedList<HexCoor>& movedHexes) {
  const HexCoor hex = scanHex;
  if (unit == nullptr || !grid.IsOnMap(hex.x, hex.y)) return false;
  const int x = hex.x;
  const int y = hex.y;
  const MapUnit& gun = unit->value;
  const int position = unitStacks.At(x, y).IndexOf(unit);
  if (position == 0 || IsSiegeTower(gun) || gun.Has(kOnWall)) return false;
  // CountStructureNeighbours and HasGateNeighbour with inside false see only a hex outside the fort.
  if (HasSiegeTower(x, y) && CountStructureNeighbours(x, y, true, false, 1) && !gun.Has(kTravel)) {
    Selection alone{position};
    if (SelectionIntoTravelFormation(x, y, alone, false)) {
      FinishActionInPlace(x, y, alone, movedHexes);
      return true;
    }
  }
  if (IsWeaponTypeN(gun) &&
      (HasGateNeighbour(x, y, false, false, -1) || CountStructureNeighbours(x, y, false, false, 1))) {
    Selection alone{position};
    return WithdrawStack(x, y, alone, EnemyDistance(x, y) + 1, true, movedHexes).Length() > 0;
  }
  if (!IsGun(gun) || gun.movementUsed != 0 || gun.Has(kFixed)) return false;
  AiOrder order;
  const bool holdsGoal = OrderOfUnit(gun, order) && OrderHoldsGoal(order, ItemKind::Level3);
  const int side = UnitSide(gun);
  const bool deployed = !gun.Has(kTravel);
  if (deployed && SeesEnemyWithin(x, y, side, FireReach(gun, true))) return false;
  if (!IsUnitOnAttackOrder(gun)) return false;
  const int enemy = EnemyDistance(x, y);
  if ((gun.Has(kFired) && enemy <= AreaDistanceCap()) || ShouldHoldPosition(gun, x, y)) return false;
  const int reach = FireReach(gun, holdsGoal);
  if (!deployed) return MoveGunTowardCommander(*this, x, y, position, reach, movedHexes);
  // Unseen, the gun judges by the base range; spotted, by its own reach. A hex the enemy
  // knows of otherwise (level 2) leaves the gun where it is.
  const int spottedLevel = EnemySpottedLevel(x, y);
  const bool outOfReach =
      (spottedLevel == kGunUnspotted && AiBaseRange() < enemy) || (spottedLevel == kGunSpotted && reach < enemy);
  if (!outOfReach) return false;
  // Limbering is this call's action: it answers that it acted only when the rules allow it,
  // and the gun moves on a later call.
  Selection alone{position};
  CharString report;
  if (!DoChangeFormation(x, y, alone, report)) return false;
  DescribeFormationChange(x, y, alone, report);
  FinishActionInPlace(x, y, alone, movedHexes);
  return true;
}

HexCoor AIMove::FindCommanderHex(int x, int y, const MapUnit& unit, int level) {
  if (!grid.IsOnMap(x, y)) return kNoHex;
  const int side = HexSide(x, y, 0);
  if (!IsSide(side)) return kNoHex;
  const auto moverClass = IsGun(unit) ? PathMoverClass::Artillery : PathMoverClass::SupplyWagons;
  RandomTieBreaker ties = DecisionTies();
  HexCoor best;
  int bestCost = std::numeric_limits<int>::max();
  for (int tx = 0; tx < grid.Width(); ++tx) {
    for (int ty = 0; ty < grid.Height(); ++ty) {
      if ((tx == x && ty == y) || HexSide(tx, ty, 0) != side || !HexHasCommanderFor(tx, ty, unit, level)) continue;
      const int cost = CommanderHexCost(*this, HexCoor(x, y), HexCoor(tx, ty), static_cast<int>(moverClass));
      if (cost < bestCost) {
        bestCost = cost;
        best = HexCoor(tx, ty);
        ties.NewBest();
      } else if (cost == bestCost && ties.TakeTie()) {
        best = HexCoor(tx, ty);
      }
    }
  }
  return best;
}

bool AIMove::HexHasCommanderFor(int x, int y, const MapUnit& unit, int level) {
  if (!grid.IsOnMap(x, y) || unit.item == nullptr) return false;
  const Item* own = unit.Organization();
  for (const UnitNode* node = unitStacks.At(x, y).Head(); node != nullptr; node = node->next) {
    const MapUnit& leader = node->value;
    if (!leader.IsLeader() || !leader.IsCommander() || leader.Has(kOnWall)) continue;
    const Item* led = leader.Organization();
    const bool related = led != nullptr && own != nullptr && led->Kind() == static_cast<ItemKind>(level) &&
                         (led->IsAncestorOf(own) || own->IsAncestorOf(led));
    if (!leader.CommandsOrganization(own) && !related) continue;
    // A wagon goes only to a commander with units to feed near him.
    if (!unit.IsSupply() || RangedUnitInCommandRange(x, y, node)) return true;
  }
  return false;
}
