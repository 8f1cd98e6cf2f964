// The fort rules of the move check: walls, towers and gates, entered from the wall, a
// siege tower, a ladder or the ground.
#include <algorithm>
#include <vector>

#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/rules/Move.h"

namespace {

// Shared texts: the first serves moves from a siege tower hex, a ladder hex and the ground, and
// the last serves both broken walls and broken gates.
constexpr const char* kWallNeedsClimb = "Cannot move to a fort wall unless on a Siege Tower, Ladder or the wall is destroyed";
constexpr const char* kWallNeedsColumn = "Cannot move onto a fort wall unless Infantry in Column or a Dismounted Leader";
constexpr const char* kBreachNeedsColumn = "Cannot move into a fort breach unless Infantry in Column or a Leader";

}  // namespace

// Picks the rule set by where the move starts, then by where it ends. The order matters: a start
// on a wall comes before a tower or a ladder, and those come before plain ground.
bool Move::PassesFortRules(int fromX, int fromY, int toX, int toY, std::span<const int> positions, int level) {
  const int destinationSide = HexSide(toX, toY, level);
  // An empty destination has side -1 and so never counts as enemy held. Where the enemy does hold
  // it, the rules for walls and breaches skip their stacking limits.
  const bool enemyHeld = destinationSide != -1 && OtherSide(destinationSide) == HexSide(fromX, fromY, level);
  // Walls and towers count as a wall start on any level, a standing gate only on level 1.
  if (IsStandingWallOrTower(fromX, fromY) || (IsGateStanding(fromX, fromY) && level == 1)) {
    return PassesFromWall(fromX, fromY, toX, toY, positions, enemyHeld);
  }
  if (HasSiegeTower(fromX, fromY) && IsFortHex(toX, toY)) {
    return PassesFromSiegeTower(fromX, fromY, toX, toY, positions, enemyHeld);
  }
  if (HasLadder(fromX, fromY) && IsFortHex(toX, toY)) {
    return PassesFromLadder(fromX, fromY, toX, toY, positions, enemyHeld);
  }
  // Reached only when the destination is not a fort hex, as the two branches above take the
  // others. Leaving a tower or ladder hex that way meets no fort rule.
  if (HasSiegeTower(fromX, fromY) || HasLadder(fromX, fromY)) return true;
  if (IsWallOrTower(toX, toY)) return PassesIntoWall(fromX, fromY, toX, toY, positions, enemyHeld);
  if (IsFortGate(toX, toY)) return PassesGate(fromX, fromY, toX, toY, positions);
  return true;
}

// A wall hex holds one counter: moving one onto an empty wall gives 1 and passes, onto an occupied
// wall gives 2 and is refused. A selection that adds no weight or no counters skips that limit, so
// it can join a full wall.
bool Move::FitsOnWall(int toX, int toY, int weight, int counters) {
  if (weight != 0 && weight + HexOwnerWallStackingWeight(toX, toY) > GetPdtTable()->stacking.maxFortStacking) {
    return Refuse("Movement exceeds maximum fort wall stacking limitation");
  }
  if (counters != 0 && counters + HexWallCounters(toX, toY) > 1) {
    return Refuse("Movement exceeds maximum fort wall counter limitation");
  }
  return true;
}

// Going on to another standing fort hex means walking along the top, which the whole selection
// must already be on. Any other destination means leaving the top, or setting out from the ground
// of the wall hex.
bool Move::PassesFromWall(int fromX, int fromY, int toX, int toY, std::span<const int> positions, bool enemyHeld) {
  const bool allOnWall = AllSelectedOnWall(fromX, fromY, positions);
  const bool inColumn = AllSelectedInTravelFormation(fromX, fromY, positions);
  if (IsStandingFortHex(toX, toY)) {
    if (!allOnWall) return Refuse("Cannot move along a fort wall unless already on it");
    if (!inColumn) return Refuse("Cannot move along a fort wall unless in Column");
    return enemyHeld ||
           FitsOnWall(toX, toY, SelectionWallStackingWeight(fromX, fromY, positions),
                      SelectionWallCounters(fromX, fromY, positions));
  }
  if (allOnWall) {
    // The fort hex is passed first and the outside hex second, whichever way the units move.
    // PassesIntoWall keeps to this by passing its destination first.
    if (!TowerAccess(fromX, fromY, toX, toY)) return Refuse("Cannot move from on top of a fort wall");
    if (!inColumn) return Refuse("Cannot move from on top of a fort wall unless in Column");
    return true;
  }
  // Getting here means that not all units are on the wall. If some are, the mixed selection is
  // refused; if none is, the units leave from the ground and pass.
  const bool anyOnWall = std::ranges::any_of(positions, [&](int position) {
    const UnitNode* node = UnitAt(fromX, fromY, position);
    return node && node->value.Has(kOnWall);
  });
  return !anyOnWall || Refuse("Cannot move from on top of a fort wall");
}

bool Move::PassesFromSiegeTower(int fromX, int fromY, int toX, int toY, std::span<const int> positions,
                                bool enemyHeld) {
  // Collects the units that stand outside the tower and must go through the gate on foot. Units in
  // the tower need gate access or a destroyed gate instead.
  std::vector<int> passing;
  for (const int position : positions) {
    const UnitNode* node = UnitAt(fromX, fromY, position);
    if (!node) continue;
    const bool inTower = node->value.Has(kInTower);
    if (IsFortGate(toX, toY)) {
      if (!inTower) {
        passing.push_back(position);
      } else if (!IsGateDestroyed(toX, toY) && !GateAccess(toX, toY, fromX, fromY)) {
        return Refuse("Cannot move to a fort gate from a Siege Tower");
      }
    } else if (IsWallOrTower(toX, toY) && !inTower) {
      return Refuse(kWallNeedsClimb);
    }
  }
  // The limit is tested on the whole selection, with its ground weight and counters, because the
  // units do not come from a wall.
  if (!enemyHeld && !FitsOnWall(toX, toY, SelectionGroundStackingWeight(fromX, fromY, positions),
                                SelectionGroundCounters(fromX, fromY, positions))) {
    return false;
  }
  // Run last because PassesGate marks units as it goes; the refusals above therefore leave no
  // marks behind. Only the units on foot are handed over.
  return passing.empty() || PassesGate(fromX, fromY, toX, toY, passing);
}

bool Move::PassesFromLadder(int fromX, int fromY, int toX, int toY, std::span<const int> positions, bool enemyHeld) {
  const HexDirection direction(fromX, fromY, toX, toY);
  std::vector<int> passing;
  for (const int position : positions) {
    const UnitNode* node = UnitAt(fromX, fromY, position);
    if (!node) continue;
    const MapUnit& unit = node->value;
    if (unit.Has(kOnLadder)) {
      // Having a ladder in the hex is not enough: it must be set against the very hexside the unit
      // wants to cross.
      if (!HexLadder(fromX, fromY).Contains(direction)) return Refuse("The ladder is not deployed to this fort wall hex");
    } else if (IsFortGate(toX, toY)) {
      passing.push_back(position);
    } else {
      // A commander in travel formation is told about the formation, any other unit about the need
      // to climb.
      return Refuse(unit.IsCommander() && unit.InTravelFormation() ? kWallNeedsColumn : kWallNeedsClimb);
    }
  }
  if (!enemyHeld && !FitsOnWall(toX, toY, SelectionGroundStackingWeight(fromX, fromY, positions),
                                SelectionGroundCounters(fromX, fromY, positions))) {
    return false;
  }
  return passing.empty() || PassesGate(fromX, fromY, toX, toY, passing);
}

// A standing wall can be entered from the ground only with tower access, a broken one only by
// units fit for a breach. Both kinds then require units that can mount a wall.
bool Move::PassesIntoWall(int fromX, int fromY, int toX, int toY, std::span<const int> positions, bool enemyHeld) {
  const bool standing = IsStandingWallOrTower(toX, toY);
  if (standing && !TowerAccess(toX, toY, fromX, fromY)) return Refuse(kWallNeedsClimb);
  if (!standing && !AllSelectedCanEnterBreach(fromX, fromY, positions)) return Refuse(kBreachNeedsColumn);
  if (!AllSelectedCanMountWall(fromX, fromY, positions)) return Refuse(kWallNeedsColumn);
  if (enemyHeld) return true;
  const int counters = SelectionGroundCounters(fromX, fromY, positions);
  if (standing) return FitsOnWall(toX, toY, SelectionGroundStackingWeight(fromX, fromY, positions), counters);
  // A breach is entered at ground level, so ground counters are compared and no wall weight is
  // tested. One counter may enter an empty breach; a second is refused.
  if (counters != 0 && counters + HexGroundCounters(toX, toY) > 1) {
    return Refuse("Movement exceeds maximum fort wall breach counter limitation");
  }
  return true;
}

// More than a check: it sets kStayOnGround on the units it lets through. Call it only after the
// other tests of the move have passed.
bool Move::PassesGate(int fromX, int fromY, int toX, int toY, std::span<const int> positions) {
  if (IsGateStanding(toX, toY)) {
    // A gate is closed only to the side that does not hold it; one nobody holds is open.
    const Objective& objective = objectives.At(toX, toY);
    // All four conditions must hold for the gate to be closed. An objective whose first value is 0
    // leaves it open, just as a missing holder does.
    if (!GateAccess(toX, toY, fromX, fromY) && objective.value[0] != 0 && objective.holder != kNoNation &&
        Nations().NationSide(objective.holder) != HexSide(fromX, fromY, 0)) {
      return Refuse("Cannot move through closed fort gate");
    }
  } else if (!AllSelectedCanEnterBreach(fromX, fromY, positions)) {
    return Refuse(kBreachNeedsColumn);
  }
  // Standing and destroyed gates share this limit of one counter, and there is no exception for a
  // hex that the enemy holds.
  const int counters = SelectionGroundCounters(fromX, fromY, positions);
  if (counters != 0 && counters + HexGroundCounters(toX, toY) > 1) {
    return Refuse("Movement exceeds maximum fort gate counter limitation");
  }
  // Each unit that passes its tests is marked as passing the gate; a refusal leaves the
  // marks of the units before it.
  for (const int position : positions) {
    UnitNode* node = UnitAt(fromX, fromY, position);
    if (!node) continue;
    MapUnit& unit = node->value;
    // Leaders skip the column and rout tests but receive the mark like the others.
    if (!unit.IsLeader()) {
      if (!unit.InTravelFormation()) return Refuse("Cannot move through fort gate unless in Column");
      if (unit.Has(kRouted)) return Refuse("Cannot move through fort gate when routed");
    }
    unit.Set(kStayOnGround);
  }
  return true;
}
