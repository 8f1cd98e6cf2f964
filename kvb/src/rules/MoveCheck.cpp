// The move check: whether the selected units of a hex may move into an adjacent hex.
#include <string>

#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/oob/UnitArm.h"
#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/rules/Move.h"

namespace {

// How far the lone-leader and rout rules look for visible enemies.
constexpr int kLeaderThreatRange = 4;
// One hex more than the distance of 6 at which PassesRoutRule applies, so that a step from 7 to 6
// still compares two distances inside the search range.
constexpr int kRoutThreatRange = 7;

}  // namespace

// Runs the rules from the cheapest and most general to those of single units; the first refusal
// sets the message and ends the check. Rules for the whole selection come here, and CanEnterHex
// then tests unit by unit.
bool Move::CanMove(int fromX, int fromY, int toX, int toY, int* positions, int& count) {
  // This may shorten the caller's own selection, so the span is built only afterwards and every
  // later rule sees the reduced count.
  TruncateSelectionToLimits(fromX, fromY, positions, count);
  const std::span<const int> selection(positions, count);
  if (count == 0) return Refuse("No units have been selected to move");
  if (!PhaseAllowsMove(fromX, fromY, toX, toY, selection)) {
    return Refuse("Cannot move units unless in Movement Phase");
  }
  if (SelectionSide(fromX, fromY, positions, count) != turnState.side) {
    return Refuse("Cannot move units from other side");
  }
  // The level worked out below is one value for the whole selection, which a mix of ground and
  // wall units would make meaningless.
  if (SelectionMixesLevels(fromX, fromY, selection)) {
    return Refuse("Cannot move units on ground and wall at the same time");
  }
  const HexDirection direction(fromX, fromY, toX, toY);
  if (!direction.IsValid()) return Refuse("Cannot move units to non-adjacent hex");
  // A neighbour off the map has no stack to ask about: refused before any question of it.
  if (!grid.IsOnMap(toX, toY)) return Refuse("Cannot move off map");

  const bool wallLevel = AllSelectedOnWall(fromX, fromY, selection) || AllSelectedInTower(fromX, fromY, selection);
  // Level 1 stands for wall and siege tower, level 0 for the ground. Source and destination are
  // compared on the same level.
  const int level = wallLevel ? 1 : 0;
  const int sourceSide = HexSide(fromX, fromY, level);
  const int destinationSide = HexSide(toX, toY, level);
  // A side of -1 means nobody is there. Such a hex is neither enemy held nor friendly, so the
  // overrun, nation and stacking rules are all passed over.
  const bool enemyHeld = destinationSide != -1 && OtherSide(destinationSide) == sourceSide;
  const bool friendly = destinationSide != -1 && destinationSide == sourceSide;

  bool overrun = false;
  if (enemyHeld) {
    // The result is kept because an overrun also lifts the zone of control rule further down; a
    // mere push of skirmishers does not.
    overrun = CanOverrun(fromX, fromY, toX, toY, selection);
    if (!overrun && !CanPushSkirmishers(fromX, fromY, toX, toY, selection)) {
      return Refuse("Cannot overrun or pushback enemy units in destination hex");
    }
  }
  // A standing gate separates the levels, so only the nation on the movers' level matters there;
  // elsewhere the hex has one nation for both.
  const auto nationOf = [&](int x, int y) { return IsGateStanding(x, y) ? NationOnLevel(x, y, level) : HexNation(x, y); };
  if (friendly && nationOf(toX, toY) != nationOf(fromX, fromY) && !orderOfBattle->SideMixedNations(sourceSide)) {
    return Refuse("Cannot move into hex containing units from other nations");
  }
  if (grid.Terrain(toX, toY) == TerrainType::Blocked) return Refuse("Cannot move units into blocked hex");
  // Bridge strength is compared with the weight of the whole selection, not of each unit; a weight
  // equal to the bridge value still passes.
  if (HexHasBridge(toX, toY, 0) && bridges.At(toX, toY).value < SelectionBridgeWeight(fromX, fromY, selection)) {
    return Refuse("Bridge too weak to support movement");
  }
  if (!PassesWaterRules(fromX, fromY, toX, toY, selection)) return false;
  if (friendly && !PassesStackingRules(fromX, fromY, toX, toY, selection)) return false;
  if (!PassesSiegeEngineRules(fromX, fromY, toX, toY, selection)) return false;

  const bool charges = SelectionChargesToward(fromX, fromY, selection, toX, toY);
  // Only a step from one enemy zone straight into another is barred. Overruns, charges and the
  // weak zone option each lift the bar.
  if (IsInEnemyZoc(fromX, fromY, -1) && IsInEnemyZoc(toX, toY, -1) && !overrun && !charges &&
      !ruleFlags.Has(OptionalRule::WeakZoneOfControl)) {
    return Refuse("Cannot move units from enemy ZOC to enemy ZOC");
  }
  if (!PassesLeadersInWaterRule(fromX, fromY, toX, toY, selection)) return false;
  if (!PassesFortRules(fromX, fromY, toX, toY, selection, level)) return false;
  // Leaders on a wall or in a tower are not held back by the enemy threat rule.
  if (level == 0 && !PassesLoneLeaderRule(fromX, fromY, toX, toY, selection)) return false;
  return CanEnterHex(fromX, fromY, direction, selection);
}

// Phase 0 lets anyone move, phase 2 only units that may fire and move, phase 3 only a selection
// charging toward the target. Any other phase refuses; the caller supplies the message.
bool Move::PhaseAllowsMove(int fromX, int fromY, int toX, int toY, std::span<const int> positions) {
  switch (turnState.phase) {
    case 0:
      return true;
    case 2:
      return AllCanFireAndMove(fromX, fromY, positions);
    case 3:
      return SelectionChargesToward(fromX, fromY, positions, toX, toY);
    default:
      return false;
  }
}

bool Move::MovesInColumnOnRoad(int fromX, int fromY, int toX, int toY, std::span<const int> positions) const {
  // The selection must be uniform: all in travel formation or all in column of march. A mix of the
  // two does not count as a column.
  const bool column =
      AllSelectedInTravelFormation(fromX, fromY, positions) || AllSelectedInColumnOfMarch(fromX, fromY, positions);
  return column && IsRoadStep(fromX, fromY, toX, toY, SelectionNonLeaderCount(fromX, fromY, positions),
                              SelectionBridgeWeight(fromX, fromY, positions), true);
}

bool Move::PassesWaterRules(int fromX, int fromY, int toX, int toY, std::span<const int> positions) {
  // Frozen water is crossed as Field.
  if (IsFrozen()) return true;
  const bool inColumnOnRoad = MovesInColumnOnRoad(fromX, fromY, toX, toY, positions);
  // Boats are let off the road column demands below, but are held to a level rule of their own
  // when they enter a bridge or ford hex.
  const bool boats = AllSelectedEmbarkedOrShips(fromX, fromY, positions);
  if (grid.IsWater(toX, toY) && (HexHasBridge(toX, toY, 0) || grid.IsFord(toX, toY))) {
    const bool allowed =
        boats ? StepLevelRule(SelectionNonLeaderCount(fromX, fromY, positions), toX, toY, false) : inColumnOnRoad;
    if (!allowed) {
      return Refuse("Can only cross ford/bridge with a single unit in column and the destination hex must be empty");
    }
  }
  if (IsWaterStep(fromX, fromY, toX, toY) && !boats) {
    // A crossing on foot needs both halves: the column moving by road, and a bridge or path that
    // takes it over. Either one alone is refused.
    const bool carried = BridgeCarriesSelection(fromX, fromY, toX, toY, positions) ||
                         IsWaterCrossingByPath(fromX, fromY, toX, toY);
    if (!(inColumnOnRoad && carried)) {
      return Refuse(AllSelectedLeaders(fromX, fromY, positions)
                        ? "Leaders crossing water without another unit only possible by road movement across "
                          "bridges or fords"
                        : "Crossing water without boats only possible by road movement across bridges or fords");
    }
  }
  // A creek on the hexside is tested apart from water hexes, and here boats get no exemption.
  if (IsCreekRoadCrossing(fromX, fromY, HexDirection(fromX, fromY, toX, toY)) && !inColumnOnRoad) {
    return Refuse("Can only cross hexside bridge with a single unit in column and the destination hex must be empty");
  }
  return true;
}

// Only stepping through water raises this rule. A bridge or ford in the hex being left, or
// movement by road in column, lifts it, since the leaders could then follow.
bool Move::PassesLeadersInWaterRule(int fromX, int fromY, int toX, int toY, std::span<const int> positions) {
  // Leaders may not be left alone in water they cannot leave by a crossing.
  if (IsWaterStep(fromX, fromY, toX, toY) && !HexHasBridge(fromX, fromY, 0) && !grid.IsFord(fromX, fromY) &&
      !MovesInColumnOnRoad(fromX, fromY, toX, toY, positions) && LeavesOnlyLeadersBehind(fromX, fromY, positions)) {
    return Refuse("Cannot leave leaders behind in water hexes");
  }
  return true;
}

bool Move::PassesStackingRules(int fromX, int fromY, int toX, int toY, std::span<const int> positions) {
  const StackingParameters& limits = GetPdtTable()->stacking;
  // The movers' weight is added to what already stands in the hex, and reaching the limit exactly
  // is allowed: with a maximum of 1000, 400 joining 600 passes and 401 does not.
  if (SelectionGroundStackingWeight(fromX, fromY, positions) + HexOwnerGroundStackingWeight(toX, toY) >
      limits.maxStacking) {
    return Refuse("Movement exceeds maximum stacking limitation");
  }
  if (SelectionGroundCounters(fromX, fromY, positions) + HexGroundCounters(toX, toY) > limits.maxCounters) {
    return Refuse("Movement exceeds maximum counter limitation");
  }
  // On a water step a friendly hex that already holds a ship takes no further boats, whatever the
  // weight and counter limits would allow.
  if (IsWaterStep(fromX, fromY, toX, toY) && AllSelectedEmbarkedOrShips(fromX, fromY, positions) &&
      HexShipCount(toX, toY) > 0) {
    return Refuse("Movement exceeds maximum ship stacking limitation");
  }
  return true;
}

bool Move::PassesSiegeEngineRules(int fromX, int fromY, int toX, int toY, std::span<const int> positions) {
  const int side = HexSide(fromX, fromY, 0);
  // An empty source level gives -1, which must not be taken as friendly to an equally empty
  // destination.
  const bool friendly = side != -1 && HexSide(toX, toY, 0) == side;
  if (SelectionHasHotOil(fromX, fromY, positions) && friendly && HasHotOil(toX, toY)) {
    return Refuse("Cannot have more than one hot oil weapon in a hex");
  }
  if (SelectionHasSiegeTower(fromX, fromY, positions)) {
    // The tower has to be empty before it moves, whatever the destination holds; the second test
    // matters only in a friendly hex.
    if (SelectionHasOccupiedSiegeTower(fromX, fromY, positions)) return Refuse("Cannot move an occupied siege tower");
    if (friendly && HasSiegeTower(toX, toY)) return Refuse("Cannot have more than one siege tower in a hex");
  }
  return true;
}

bool Move::PassesLoneLeaderRule(int fromX, int fromY, int toX, int toY, std::span<const int> positions) {
  // Applies only when nothing but leaders is selected and the side is under manual control; other
  // control modes are not restricted.
  if (!AllSelectedLeaders(fromX, fromY, positions) || ControlMode(turnState.side) != kManualControl) return true;
  const int enemy = EnemySide();
  const int nearSource = NearestVisibleUnitDistance(fromX, fromY, enemy, kLeaderThreatRange);
  const int nearDestination = NearestVisibleUnitDistance(toX, toY, enemy, kLeaderThreatRange);
  // The source hex is passed along with the search for friends, measured from the destination like
  // the enemy distance it is weighed against.
  const int nearFriends = NearestSideStrengthDistance(toX, toY, turnState.side, kLeaderThreatRange, false, fromX, fromY);
  // Refused when the enemy is no farther from the destination than from the source, friends are no
  // closer than the enemy, and the hex is empty. With the enemy 3 away now and 2 after the step,
  // friends at 3 mean refusal and friends at 1 let the leader go.
  if (nearDestination != 0 && nearDestination <= nearSource && nearDestination <= nearFriends &&
      unitStacks[toX][toY].IsEmpty()) {
    return Refuse("Leader movement prevent by enemy threat");
  }
  return true;
}

bool Move::CanEnterHex(int x, int y, HexDirection direction, std::span<const int> positions) {
  HexCoor to;
  // Neighbor also fills in the target hex, which everything below depends on.
  if (!unitStacks.Contains(x, y) || !grid.Neighbor(direction, x, y, to)) return Refuse("Cannot move off map");
  const bool charges = SelectionChargesToward(x, y, positions, to.x, to.y);
  // The counts and weights describe the whole selection and are taken once, before the loop,
  // because each unit's step cost depends on the company it moves in.
  const int movers = SelectionNonLeaderCount(x, y, positions);
  const bool boats = AllSelectedEmbarkedOrShips(x, y, positions);
  const int bridgeWeight = SelectionBridgeWeight(x, y, positions);
  const bool chateau = grid.Terrain(to.x, to.y) == TerrainType::Chateau;

  for (const int position : positions) {
    const UnitNode* node = UnitAt(x, y, position);
    // A position with no unit behind it is skipped, not refused.
    if (!node) continue;
    const MapUnit& unit = node->value;
    if (IsGun(unit) && !unit.InTravelFormation()) return Refuse("Artillery must be limbered to move");
    if (!PassesDetachmentRules(node, x, y, to)) return false;
    if (!PassesMarchRules(node, x, y, to)) return false;
    if (!CanUnitMove(unit)) return false;
    if (chateau && IsCavalry(unit)) return Refuse("Cavalry is not allowed to enter Chateau hexes");
    if (chateau && IsGun(unit)) return Refuse("Artillery is not allowed to enter Chateau hexes");
    const int cost = StepMoveCost(unit, x, y, direction, movers, boats, bridgeWeight);
    // A cost of 0 means the step is forbidden, not free. It must be caught before the allowance
    // test, which a zero cost would not fail.
    if (cost == 0) return Refuse("Unit is not allowed to make requested move");
    // Leaders ride with a charge for nothing.
    if (!(unit.IsLeader() && charges) && !PassesAllowance(unit, cost, AllowanceForm::Step)) return false;
    if (!PassesRoutRule(unit, x, y, to)) return false;
    if (unit.IsSupply() && HexHasSupply(to.x, to.y)) {
      return Refuse("Cannot move supply unit into hex with another supply unit");
    }
    // A charging unit may go straight ahead or along the next direction clockwise, the two hexes
    // of its front; any other direction would need a turn.
    if (unit.Has(kCharging) && !unit.FacingDirection().IsSameOrNextClockwise(direction)) {
      return Refuse("Cavalry cannot change facing during charge");
    }
  }
  return true;
}

bool Move::PassesDetachmentRules(const UnitNode* node, int x, int y, HexCoor to) {
  const MapUnit& unit = node->value;
  if (unit.Has(kRouted) || !unit.item) return true;
  const Item& item = *unit.item;
  // Light, guard and skirmisher items may roam; other skirmishers are tied to their parent unit.
  if (unit.Has(kSkirmish) && !item.IsLight() && !item.IsGuard() && !item.IsSkirmisher()) {
    const int now = DistanceToParent(unit, x, y);
    const int after = DistanceToParent(unit, to.x, to.y);
    // Distance matters only when it grows and ends above 3: going from 2 to 3 is fine, 3 to 4 is
    // refused, and 6 to 5 is allowed because it closes the gap.
    if (now < after && after > 3) return Refuse("Cannot move skirmishers further away from parent unit");
  } else if (unit.Has(kExtendedLine)) {
    HexCoor other;
    // If the other part is not found there is nothing to measure from, and the move is not
    // restricted.
    if (FindOtherNode(node, x, y, other)) {
      const int now = HexDistance(other.x, other.y, x, y);
      const int after = HexDistance(other.x, other.y, to.x, to.y);
      if (now < after && after > 3) return Refuse("Cannot move part of extended unit further away from other part");
    }
  }
  return true;
}

bool Move::PassesMarchRules(const UnitNode* node, int x, int y, HexCoor to) {
  const MapUnit& unit = node->value;
  // Only a column split into leader and child halves is bound by what follows; a march column in
  // one piece passes.
  if (!unit.Has(kColumnOfMarch) || !(unit.Has(kMarchLeader) || unit.Has(kMarchChild))) return true;
  HexCoor halfHex;
  // Both halves need this hex: a leader must have its partner on the map, and a child is measured
  // against it below.
  if (!FindMarchHalf(node, x, y, halfHex)) return Refuse("Move cancelled because column of MARCH other half not found");
  if (unit.Has(kMarchLeader)) {
    HexCoor followerHex;
    UnitNode* follower = FindMarchPartner(node, x, y, followerHex);
    if (!follower) return Refuse("Move cancelled because column of MARCH child not found");
    // The following half pays its step into the hex its head leaves; one in the head's own
    // hex takes no step.
    const HexDirection step(followerHex.x, followerHex.y, x, y);
    if (step.IsValid()) {
      const MapUnit& half = follower->value;
      // The allowance is raised for this one cost calculation and put back at once, before the
      // refusal below can leave the method, so that no other step is priced with it.
      RoadStackAllowance = 1;
      const int cost = StepMoveCost(half, followerHex.x, followerHex.y, step, 1, half.Has(kEmbarked), BridgeWeight(half));
      RoadStackAllowance = 0;
      if (!PassesAllowance(half, cost, AllowanceForm::Step, "March CHILD movement allowance exceeded")) return false;
    }
  }
  // The child may end in the leader's hex or next to it. A distance of 2 or more would tear the
  // column apart.
  if (unit.Has(kMarchChild) && HexDistance(halfHex.x, halfHex.y, to.x, to.y) > 1) {
    return Refuse("Cannot increase distance to column of MARCH leader");
  }
  return true;
}

bool Move::PassesRoutRule(const MapUnit& unit, int x, int y, HexCoor to) {
  // Routed units on a wall are exempt, as are all units that are not routed.
  if (!unit.Has(kRouted) || unit.Has(kOnWall)) return true;
  const int own = UnitSide(unit);
  const int enemy = OtherSide(own);
  const int nearSource = NearestVisibleUnitDistance(x, y, enemy, kRoutThreatRange);
  const int nearDestination = NearestVisibleUnitDistance(to.x, to.y, enemy, kRoutThreatRange);
  const int nearFriends = NearestSideStrengthDistance(to.x, to.y, own, kRoutThreatRange, false, x, y);
  // Ending next to an enemy is refused if it brings the unit closer, whatever friends are near.
  // Farther out, up to 6, friends nearer than the enemy excuse the step: going from 5 to 4 is
  // refused with friends at 4, but allowed with friends at 2.
  if (nearDestination != 0 && nearDestination <= 6 && nearDestination < nearSource &&
      (nearDestination == 1 || nearFriends >= nearDestination)) {
    return Refuse("Routed units cannot decrease distance to nearby enemies");
  }
  return true;
}

// The first matching state decides the message. Having fired is the only state with an exception,
// for units that can fire and move; the others forbid movement outright.
bool Move::CanUnitMove(const MapUnit& unit) {
  if (unit.Has(kFired) && !CanFireAndMove(unit)) return Refuse("Unit that has fired cannot move");
  if (unit.Has(kCharged)) return Refuse("Unit that has meleed cannot move");
  if (unit.Has(kFixed)) return Refuse("Fixed unit cannot move");
  if (unit.Has(kUncrewed)) return Refuse("Uncrewed/Captured unit cannot move");
  if (unit.Has(kBreastworks)) return Refuse("Units making breastworks cannot move");
  if (unit.Has(kStakesPlaced)) return Refuse("Units using archer stakes cannot move");
  return true;
}
