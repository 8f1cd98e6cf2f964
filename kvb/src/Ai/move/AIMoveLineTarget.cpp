// Whether a unit of an advancing line may take a hex as its target: the ground, the siege
// rules, mixing with other units and the room the hex has left.
#include <algorithm>

#include "kvb/src/Ai/move/AIMove.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/HexWorks.h"
#include "kvb/src/Units/state/UnitState.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/tables/OptionalRules.h"
#include "kvb/src/Units/tables/PdtTable.h"

namespace {

// How long the search for a way from the scan hex to a line target may take, in milliseconds.
constexpr int kLineTargetPathMs = 150;
constexpr int kPercent = 100;

// In a siege, the unit's attack order aims next to an open gate from outside the fort, where
// a line keeps off the roads.
bool LineGateApproach(AIMove& game, const MapUnit& unit) {
  if (!game.GetPdtTable()->IsSiegeScenario()) return false;
  AiOrder order;
  if (!game.OrderOfUnit(unit, order) || !game.IsUnitOnAttackOrder(unit)) return false;
  return game.IsBeforeOpenGate(order.destination);
}

// The hex has room for the unit by the stacking limits a line keeps to near the enemy.
bool LineTargetHasRoom(AIMove& game, HexCoor hex, const MapUnit& unit, bool gateApproach) {
  const int x = hex.x;
  const int y = hex.y;
  const StackingParameters& stacking = game.GetPdtTable()->stacking;
  int weight = game.HexOwnerGroundStackingWeight(x, y);
  int weightLimit = stacking.maxStacking;
  int counterLimit = stacking.maxCounters;
  const int enemyDistance = game.EnemyDistance(x, y);
  const UnitStack& stack = game.unitStacks.At(x, y);
  if (enemyDistance > game.AreaDistanceCap() || !IsInfantry(unit)) {
    const int side = game.turnState.side;
    const auto ownArtillery = [side](const MapUnit& u) { return IsArtillery(u) && UnitSide(u) == side; };
    if (IsGun(unit) && std::any_of(stack.begin(), stack.end(), ownArtillery)) counterLimit -= stacking.gunCounters;
  } else {
    if (gateApproach) {
      counterLimit -= stacking.gunCounters;
      weightLimit -= stacking.menPerGun * unit.strength;
    }
    bool taken = false;
    const int fort = game.FortIndex(game.scanHex.x, game.scanHex.y, taken);
    if (fort != 0 && game.IsFortHeldBy(fort, game.turnState.side) &&
        game.CountStructureNeighbours(x, y, true, true, 1)) {
      weightLimit = 2 * stacking.maxFortStacking;
    } else if (weight != 0) {
      const auto skirmisher = [](const MapUnit& u) { return u.Has(kSkirmish); };
      if (enemyDistance <= game.AiBaseRange() && std::all_of(stack.begin(), stack.end(), skirmisher)) {
        for (const MapUnit& u : stack) weight -= u.strength;
      }
      const bool exposed = !unit.InTravelFormation() && !game.IsProtectedHex(x, y);
      weightLimit = (exposed ? game.AiPercentLimit1() : game.AiPercentLimit2()) * stacking.maxStacking / kPercent;
    }
  }
  return game.StackingWeight(unit) + weight <= weightLimit &&
         game.CounterPoints(unit) + game.HexGroundCounters(x, y) <= counterLimit;
}

}  // namespace

bool AIMove::LineTargetOk(HexCoor hex, const MapUnit& unit) {
  if (!grid.IsOnMap(hex.x, hex.y) || unit.item == nullptr) return false;
  const int x = hex.x;
  const int y = hex.y;
  if (grid.IsWater(x, y) != unit.IsShip()) return false;
  if (HexHasCrossing(x, y) || IsFortGate(x, y)) return false;
  const bool gateApproach = LineGateApproach(*this, unit);
  if (gateApproach && HexHasRoad(x, y)) return false;  // the road stays clear for the columns
  if (moveState.sidestepState == 0 && hex == scanHex) return true;
  if (IsUnitOnDefendOrder(unit) && ((hexFlags.At(x, y) & kAbatisFlag) != 0 || !archerStakes.At(x, y).IsEmpty())) {
    return false;
  }
  const StackingParameters& stacking = GetPdtTable()->stacking;
  if ((HasSiegeTower(x, y) || HasLadder(x, y)) &&
      (unit.Has(kHasLadder) || !unit.InTravelFormation() || unit.item->IsEngineer() ||
       unit.strength > stacking.maxFortStacking)) {
    return false;
  }
  if (grid.IsObstructedTerrain(x, y, false, true) && (IsCavalry(unit) || IsFormedUnit(unit, false))) return false;
  if (grid.Terrain(x, y) == TerrainType::Chateau && (IsCavalry(unit) || IsGun(unit))) return false;
  if (UnitWouldMixFormations(unit, x, y, stacking.maxStacking)) return false;
  if (ruleFlags.Has(OptionalRule::MixedOrganizationPenalty) && HexHasOtherFormationUnit(x, y, unit)) return false;
  return LineTargetHasRoom(*this, hex, unit, gateApproach) && HasPathTo(scanHex.x, scanHex.y, x, y, kLineTargetPathMs);
}
