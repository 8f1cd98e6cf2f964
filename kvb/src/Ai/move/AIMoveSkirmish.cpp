// Skirmisher screens: the pass over an order's area that sends out skirmishers and pushes
// them toward the screen hex, and the choice of the hex each detachment of the screen takes.
#include <algorithm>
#include <array>

#include "kvb/src/Ai/move/AIMove.h"
#include "kvb/src/Ai/move/SpreadDirections.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/Objective.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/tables/PdtTable.h"

namespace {

// A detachment this close to formed enemy stays where it is.
constexpr int kScreenFormedEnemyDistance = 2;
// A unit closer to the enemy than this keeps its men together.
constexpr int kScreenNearestDeployDistance = 2;
// Units near the screen hex keep their men together when enemy cavalry threatens it.
constexpr int kScreenCavalryWatch = 4;
// How much of the stacking limit skirmishers may fill in a hex of cover or a held objective,
// and elsewhere.
constexpr int kScreenCoverShare = 8;
constexpr int kScreenOpenShare = 12;
// How long the path test of a screen hex may search, in milliseconds.
constexpr int kScreenPathSearchMs = 150;

// An unmoved combat unit of the order's organisation, in good order and able to fire, that
// may screen: on 40-metre maps only light troops do.
bool MayScreen(const AIMove& game, const AiOrder& order, const MapUnit& unit) {
  if (unit.Organization() != order.organization || !IsCombatUnit(unit) || !game.HasRangedLoad(unit) ||
      unit.Has(kRouted) || unit.Has(kFixed) || unit.movementUsed != 0) {
    return false;
  }
  return !game.HasSmallHexes() || unit.item->IsLight() || unit.item->IsSkirmisher();
}

// The detachment in the hex keeps its place: on the wall of a fort it defends, strayed
// from its order's leader, or close to formed enemy.
bool DetachmentStays(const AIMove& game, const AiOrder& order, const MapUnit& unit, HexCoor hex) {
  bool fortTaken = false;
  const bool heldFort = game.FortIndex(hex.x, hex.y, fortTaken) != 0 && !fortTaken;
  if (heldFort && game.IsUnitOnDefendOrder(unit) && unit.Has(kOnWall)) return true;
  return game.IsStrayLightUnit(order, unit, hex.x, hex.y) ||
         game.EnemyFormedDistance(hex.x, hex.y) < kScreenFormedEnemyDistance;
}

// The unit in the hex keeps its men together: the order must cross or breach first, the
// ground is no place for a screen, the unit should rather rejoin, the enemy is too near or
// too far, or enemy cavalry threatens the screen close by.
bool KeepsMenTogether(AIMove& game, const AiOrder& order, const MapUnit& unit, HexCoor hex) {
  if ((order.flags & (kAiOrderCrossing | kAiOrderBreach)) != 0) return true;
  if (game.grid.IsWater(hex.x, hex.y) || game.HexHasCrossing(hex.x, hex.y) || game.MayRecall(hex.x, hex.y, unit)) {
    return true;
  }
  const HexCoor screen = game.moveState.screenHex;
  const bool screenSet = game.grid.IsOnMap(screen.x, screen.y);
  int enemy = game.EnemyDistance(hex.x, hex.y);
  if (screenSet) enemy = std::max(enemy, game.EnemyDistance(screen.x, screen.y));
  if (enemy < kScreenNearestDeployDistance || enemy > game.AiBaseRange() + 1) return true;
  return screenSet && game.IsEnemyCavalryNear(screen.x, screen.y) &&
         HexDistance(hex.x, hex.y, screen.x, screen.y) <= kScreenCavalryWatch;
}

}  // namespace

bool AIMove::SkirmisherPass(AiOrder& order, LinkedList<HexCoor>& movedHexes) {
  if (!moveState.screenHex.IsSet()) moveState.screenHex = moveState.destinationHex;
  for (; scanHex.IsSet(); NextAreaHex()) {
    if (SkirmisherHex(order, movedHexes) || RecallSkirmishers(scanHex.x, scanHex.y, true, movedHexes)) return true;
  }
  // Nothing left to do: the pass stays closed for this order and the scan starts again.
  moveState.skirmishMoveAllowed = false;
  StartAreaScan();
  return false;
}

bool AIMove::SkirmisherHex(AiOrder& order, LinkedList<HexCoor>& movedHexes) {
  const HexCoor hex = scanHex;
  if (!grid.IsOnMap(hex.x, hex.y)) return false;
  int position = 0;
  for (const MapUnit& unit : unitStacks.At(hex.x, hex.y)) {
    ++position;
    if (!MayScreen(*this, order, unit)) continue;
    // The first unit that acts ends the walk, before the stack changes under it.
    if (unit.Has(kSkirmish)) {
      if (!DetachmentStays(*this, order, unit, hex) && SkirmisherPathMove(position, movedHexes, false)) return true;
    } else if (!KeepsMenTogether(*this, order, unit, hex) && DeploySkirmishers(position, movedHexes)) {
      return true;
    }
  }
  return false;
}

HexCoor AIMove::NextScreenTarget(HexCoor hex, const MapUnit& unit) {
  if (!hex.IsSet()) hex = scanHex;
  if (ScreenTargetOk(hex, unit)) return hex;
  const std::array<HexDirection, 3> directions = SpreadDirections(scanDirection);
  return NeighbourScreenTarget(hex, directions[0], directions[1], directions[2], unit);
}

HexCoor AIMove::NeighbourScreenTarget(HexCoor base, HexDirection first, HexDirection second, HexDirection third,
                                      const MapUnit& unit) {
  if (grid.IsWater(base.x, base.y) && !IsFrozen()) return base;
  for (const HexDirection direction : {first, second, third}) {
    HexCoor neighbour;
    if (grid.Neighbor(direction, base.x, base.y, neighbour) && ScreenTargetOk(neighbour, unit)) return neighbour;
  }
  return base;
}

bool AIMove::ScreenTargetOk(HexCoor hex, const MapUnit& unit) {
  if (!grid.IsOnMap(hex.x, hex.y)) return false;
  const int skirmishers = HexSkirmisherStrength(hex.x, hex.y);
  const bool heldObjective =
      HexSide(hex.x, hex.y, 0) == turnState.side && objectives.At(hex.x, hex.y).kind == kPointObjective;
  const int share = grid.IsObstructedTerrain(hex.x, hex.y, false, true) || heldObjective ? kScreenCoverShare
                                                                                         : kScreenOpenShare;
  if (skirmishers != 0 && unit.strength + skirmishers > GetPdtTable()->stacking.maxStacking / share) return false;
  if (grid.IsWater(hex.x, hex.y) || HexHasCrossing(hex.x, hex.y) || IsFortGate(hex.x, hex.y) ||
      HasLadder(hex.x, hex.y) || HasSiegeTower(hex.x, hex.y) || HexHasMountedCavalry(hex.x, hex.y)) {
    return false;
  }
  return HasPathTo(scanHex.x, scanHex.y, hex.x, hex.y, kScreenPathSearchMs);
}
