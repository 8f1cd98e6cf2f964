// The unit actions that carry the computer's troops onto fort walls and into forts, and
// set ladders against them.
#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

#include "kvb/src/Ai/move/AIMove.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/state/UnitTraits.h"

namespace {

// The unit of the stack selected alone.
Selection SiegeSelectionOf(const UnitStack& stack, const UnitNode* unit) { return Selection{stack.IndexOf(unit)}; }

// The units of a stack as they stand, to put back in place when a change made on the way
// to an action is taken back (the nodes stay, so that callers may keep them).
std::vector<MapUnit> UnitsOf(const UnitStack& stack) { return {stack.begin(), stack.end()}; }

void PutUnitsBack(UnitStack& stack, const std::vector<MapUnit>& units) {
  if (static_cast<std::size_t>(stack.Count()) != units.size()) return;
  std::copy(units.begin(), units.end(), stack.begin());
}

// Whether the scan hex's fort is held by the side.
bool HoldsFortOf(const AIMove& game, HexCoor hex, int side) {
  bool taken = false;
  return game.IsFortHeldBy(game.FortIndex(hex.x, hex.y, taken), side);
}

// Some ladder standing against the wall at the hex has nobody on it.
bool HasUnmannedLadderAgainst(const AIMove& game, HexCoor wall) {
  DirectionSet sides;
  if (!game.LaddersAgainst(wall.x, wall.y, sides)) return false;
  return game.FirstNeighbourWhere(wall, [&](HexCoor foot) {
    return sides.Contains(HexDirection(wall.x, wall.y, foot.x, foot.y)) && !game.IsLadderManned(foot.x, foot.y);
  }) != kNoHex;
}

}  // namespace

bool AIMove::EnterFortInterior(UnitNode* unit, LinkedList<HexCoor>& movedHexes) {
  const HexCoor hex = scanHex;
  if (unit == nullptr || !grid.IsOnMap(hex.x, hex.y) || HoldsFortOf(*this, hex, turnState.side)) return false;
  const bool onWall = unit->value.Has(kOnWall);
  const bool towerMode = onWall && IsBreachedTower(hex.x, hex.y);
  const bool gateMode = !onWall && IsGateDestroyed(hex.x, hex.y);
  if (!towerMode && !gateMode) return false;
  const HexCoor target = FirstNeighbourWhere(hex, [&](HexCoor n) {
    if (HexHoldsUnits(n.x, n.y)) return false;
    if (towerMode) return HasTowerAccessNeighbor(n.x, n.y);
    return HasGateAccessNeighbor(n.x, n.y) && !IsBreachedWallOrTower(n.x, n.y);
  });
  return target != kNoHex && StepIntoFort(unit, target, movedHexes);
}

bool AIMove::MoveOntoBreach(UnitNode* unit, LinkedList<HexCoor>& movedHexes) {
  const HexCoor hex = scanHex;
  if (unit == nullptr || !grid.IsOnMap(hex.x, hex.y)) return false;
  const MapUnit& climber = unit->value;
  const bool held = HoldsFortOf(*this, hex, turnState.side);
  const bool onWall = climber.Has(kOnWall);
  const bool climbing = climber.Has(kOnLadder) || climber.Has(kInTower);
  const bool attacker = !held && onWall &&
                        FirstNeighbourWhere(hex, [&](HexCoor n) {
                          return IsSiegeTowerManned(n.x, n.y) || IsLadderManned(n.x, n.y);
                        }) != kNoHex;
  const bool defender = held && onWall;
  if (!climbing && !attacker && !defender) return false;
  HexCoor target = kNoHex;
  if (climbing) {
    const DirectionSet sides = BreachedSidesToward(climber, hex.x, hex.y);
    target = FirstNeighbourWhere(hex, [&](HexCoor n) {
      return sides.Contains(HexDirection(hex.x, hex.y, n.x, n.y)) && !HexHoldsUnits(n.x, n.y);
    });
  } else {
    target = FirstNeighbourWhere(hex, [&](HexCoor n) {
      if (!IsBreachedWallOrTower(n.x, n.y) || HexHoldsUnits(n.x, n.y)) return false;
      // Attackers go where no ladder stands yet; defenders meet an unmanned ladder.
      if (attacker) return !HasLadderAgainst(n.x, n.y);
      return HasUnmannedLadderAgainst(*this, n);
    });
  }
  return target != kNoHex && StepIntoFort(unit, target, movedHexes);
}

bool AIMove::DeployLadder(UnitNode* unit, LinkedList<HexCoor>& movedHexes) {
  const HexCoor hex = scanHex;
  if (unit == nullptr || !grid.IsOnMap(hex.x, hex.y)) return false;
  MapUnit& carrier = unit->value;
  Selection selection = SiegeSelectionOf(unitStacks.At(hex.x, hex.y), unit);
  if (HasLadder(hex.x, hex.y)) {
    if (!IsCombatUnit(carrier) || carrier.Has(kTravel)) return false;
    if (!SelectionIntoTravelFormation(hex.x, hex.y, selection, false)) return false;
    movedHexes.Append(hex);
    return true;
  }
  if (!carrier.Has(kHasLadder)) return false;
  const DirectionSet breached = BreachedSidesToward(carrier, hex.x, hex.y);
  HexDirection chosen = HexDirection::None;
  HexDirection firstLadderedSide = HexDirection::None;
  for (HexDirection direction = HexDirection::Up; direction.IsValid() && !chosen.IsValid(); direction.Next()) {
    HexCoor n;
    if (!breached.Contains(direction) || !grid.Neighbor(direction, hex.x, hex.y, n)) continue;
    if (IsFortTower(n.x, n.y) || IsFortGate(n.x, n.y)) continue;
    if (!HasLadderAgainst(n.x, n.y)) {
      chosen = direction;
    } else if (!firstLadderedSide.IsValid()) {
      firstLadderedSide = direction;
    }
  }
  // A wall that has a ladder already takes a second only when no other breached side is free.
  if (!chosen.IsValid()) chosen = firstLadderedSide;
  if (!chosen.IsValid()) return false;
  // The column is only for the ladder: when the rules refuse the ladder, the hex and the
  // step text are put back as they were.
  UnitStack& stack = unitStacks[hex.x][hex.y];
  const std::vector<MapUnit> before = UnitsOf(stack);
  const CharString textBefore = moveState.stepText;
  if (!carrier.Has(kTravel)) SelectionIntoTravelFormation(hex.x, hex.y, selection, false);
  if (!DoUseLadders(hex.x, hex.y, selection, chosen)) {
    PutUnitsBack(stack, before);
    moveState.stepText = textBefore;
    return false;
  }
  DescribeLadders(hex.x, hex.y, selection, CharString(), true);
  movedHexes.Append(hex);
  TripFireAfterAction(hex.x, hex.y, selection);
  return true;
}

bool AIMove::StepIntoFort(UnitNode* unit, HexCoor target, LinkedList<HexCoor>& movedHexes) {
  const HexCoor hex = scanHex;
  MapUnit& mover = unit->value;
  Selection selection = SiegeSelectionOf(unitStacks.At(hex.x, hex.y), unit);
  AddLeadersToSelection(hex.x, hex.y, mover.Organization(), selection, false, false, false);
  // A fresh unit stepping ahead goes in column for the step, and comes out of it again
  // when the step fails.
  const bool columnForStep = mover.movementUsed == 0 && !mover.Has(kTravel) &&
                             InSector(hex.x, hex.y, mover.FacingDirection(), target.x, target.y);
  if (columnForStep) mover.Set(kTravel);
  DescribeMove(hex.x, hex.y, selection);
  if (!MoveStep(hex.x, hex.y, target.x, target.y, selection)) {
    if (columnForStep) mover.Clear(kTravel);
    return false;
  }
  movedHexes.Append(hex);
  movedHexes.Append(target);
  TripFireOnSelection(target, selection);
  AddArrivalToOrders(target, selection, false);
  DescribeDestination(target.x, target.y, selection.IsEmpty());
  if (!selection.IsEmpty()) FaceEnemy(target.x, target.y, selection);
  return true;
}
