// Whether a retreating selection may enter a neighbouring hex.
#include "kvb/src/Units/map/TerrainType.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/rules/Retreat.h"

// Finds the nation by taking the first listed unit that exists, has an item and belongs to the
// side, so the order of the positions decides when nations are mixed. With no such unit the result
// is -1, which PassesEnemyHex then compares with the nations of the units in the destination.
int Retreat::SelectionNation(HexCoor hex, std::span<const int> positions, int side) const {
  for (const int position : positions) {
    const UnitNode* node = UnitAt(hex.x, hex.y, position);
    if (node && node->value.item && UnitSide(node->value) == side) return node->value.item->Nation();
  }
  return -1;
}

bool Retreat::CanRetreatInto(HexCoor from, HexCoor to, std::span<const int> positions, int side) {
  // Both hexes must be on the map before anything else is asked, because the later tests index the
  // stacks and the terrain by these coordinates.
  if (!grid.IsOnMap(from.x, from.y) || !grid.IsOnMap(to.x, to.y)) return false;
  if (!HexDirection(from.x, from.y, to.x, to.y).IsValid()) return false;
  const bool onWall = AllSelectedOnWall(from.x, from.y, positions) || AllSelectedInTower(from.x, from.y, positions);
  // Level 1 is passed when the whole selection stands on the wall or in the tower, level 0
  // otherwise. The enemy and stacking tests use it to ask who holds the destination at that
  // height.
  const int level = onWall ? 1 : 0;
  return PassesFortLevels(from, to, positions) && PassesEnemyHex(from, to, positions, side, level) &&
         PassesTerrain(from, to, positions) && PassesRetreatStacking(from, to, positions, side, level);
}

// Outside wall mode a breached fort hex is refused, so a selection on the ground passes and one on
// the wall needs tower access. In wall mode the step needs tower access or a breach; a selection
// on the wall then passes, and one on the ground fails only when both are true at once.
bool Retreat::PassesFortLevels(HexCoor from, HexCoor to, std::span<const int> positions) const {
  const bool breached = IsBreachedFortHex(to.x, to.y);
  const bool towerAccess = TowerAccess(from.x, from.y, to.x, to.y);
  if (retreatWallMode ? !(towerAccess || breached) : breached) return false;
  const bool onWall = AllSelectedOnWall(from.x, from.y, positions) || AllSelectedInTower(from.x, from.y, positions);
  return onWall == breached || onWall == towerAccess;
}

bool Retreat::PassesEnemyHex(HexCoor from, HexCoor to, std::span<const int> positions, int side, int level) const {
  const int holder = HexSide(to.x, to.y, level);
  // An enemy-held hex is not refused outright: the tests in this block must all be passed, and the
  // zone of control test below still applies to it.
  if (holder == OtherSide(side)) {
    if (ruleFlags.Has(OptionalRule::NoRetreatOverruns) && !HexHasOnlySupply(to.x, to.y)) return false;
    if (AllSelectedSkirmishers(from.x, from.y, positions)) return false;
    if (!HexHasOnlySkirmishersOutsideChateau(to.x, to.y)) return false;
  }
  // Friendly units already holding the hex cancel the enemy zone of control there, and the weak
  // zone option lifts this test altogether.
  if (IsInEnemyZoc(to.x, to.y, side) && holder != side && !ruleFlags.Has(OptionalRule::WeakZoneOfControl)) return false;
  // Nations of one side share a hex only where their supply is shared.
  const int nation = SelectionNation(from, positions, side);
  if (!orderOfBattle->SideMixedNations(side)) {
    for (const UnitNode* node = unitStacks[to.x][to.y].Head(); node; node = node->next) {
      const MapUnit& unit = node->value;
      if (UnitSide(unit) == side && unit.item->Nation() != nation) return false;
    }
  }
  return true;
}

bool Retreat::PassesTerrain(HexCoor from, HexCoor to, std::span<const int> positions) const {
  const HexDirection step(from.x, from.y, to.x, to.y);
  if (IsHexsideImpassable(from.x, from.y, step) || grid.Terrain(to.x, to.y) == TerrainType::Blocked) return false;
  // Travel formation and the road step are worked out once, because both the water and the creek
  // tests need them. The road answer depends on the selection's size and bridge weight, so the
  // same step can differ between two selections.
  const bool travel = AllSelectedInTravelFormation(from.x, from.y, positions);
  const bool roadStep = IsRoadStep(from.x, from.y, to.x, to.y, SelectionNonLeaderCount(from.x, from.y, positions),
                                   SelectionBridgeWeight(from.x, from.y, positions), false);
  // The same water as the move check's: Water and Shallow alike need a crossing.
  if (IsWaterStep(from.x, from.y, to.x, to.y) && !AllSelectedEmbarkedOrShips(from.x, from.y, positions)) {
    const bool crossing = BridgeCarriesSelection(from.x, from.y, to.x, to.y, positions) ||
                          IsWaterCrossingByPath(from.x, from.y, to.x, to.y);
    if (!travel || !roadStep || !crossing) return false;
  }
  if (IsCreekRoadCrossing(from.x, from.y, step) && !(travel && roadStep)) return false;
  const TerrainType terrain = grid.Terrain(to.x, to.y);
  if (terrain == TerrainType::Chateau && AnySelectedMountedCavalry(from.x, from.y, positions)) return false;
  // A chateau keeps out both mounted cavalry and guns, while a marsh keeps out only the guns. One
  // such unit is enough to refuse the whole selection.
  const bool gunsKeptOut = terrain == TerrainType::Marsh || terrain == TerrainType::Chateau;
  return !(gunsKeptOut && AnySelectedArtillery(from.x, from.y, positions));
}

bool Retreat::PassesRetreatStacking(HexCoor from, HexCoor to, std::span<const int> positions, int side,
                                    int level) const {
  const StackingParameters& limits = GetPdtTable()->stacking;
  // An enemy hex about to be overrun holds nothing that counts.
  const bool enemyHeld = HexSide(to.x, to.y, level) == OtherSide(side);
  const int groundWeight = enemyHeld ? 0 : HexOwnerGroundStackingWeight(to.x, to.y);
  const int groundCounters = enemyHeld ? 0 : HexGroundCounters(to.x, to.y);
  if (!retreatWallMode) {
    // The gate's limit of 1 includes counters already there: a single counter may enter an empty
    // gate, but not one that holds a counter, and two together may not enter at all. Reaching a
    // limit exactly is allowed.
    const int counterLimit = IsFortGate(to.x, to.y) ? 1 : limits.maxCounters;
    return SelectionGroundStackingWeight(from.x, from.y, positions) + groundWeight <= limits.maxStacking &&
           SelectionGroundCounters(from.x, from.y, positions) + groundCounters <= counterLimit;
  }
  const int wallWeight = SelectionWallStackingWeight(from.x, from.y, positions);
  const int wallCounters = SelectionWallCounters(from.x, from.y, positions);
  // With tower access the selection's wall weight is added to what stands on the destination's
  // ground and held to the ordinary limits. Without it the destination's wall counts instead,
  // where one counter in total is the most that fits.
  if (TowerAccess(from.x, from.y, to.x, to.y)) {
    return wallWeight + groundWeight <= limits.maxStacking && wallCounters + groundCounters <= limits.maxCounters;
  }
  const int destinationWall = enemyHeld ? 0 : HexOwnerWallStackingWeight(to.x, to.y);
  const int destinationWallCounters = enemyHeld ? 0 : HexWallCounters(to.x, to.y);
  return wallWeight + destinationWall <= limits.maxFortStacking && wallCounters + destinationWallCounters <= 1;
}
