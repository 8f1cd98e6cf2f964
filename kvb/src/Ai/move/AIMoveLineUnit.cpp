// One unit of an advancing line: its target, the company it takes along, the siege
// positions it makes for, how close to the enemy it may come, and its advance.
#include <algorithm>
#include <climits>
#include <vector>

#include "kvb/src/Ai/move/AIMove.h"
#include "kvb/src/Ai/records/AiOrder.h"
#include "kvb/src/Ai/records/AiOrgSummary.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/ScenarioAiFlags.h"
#include "kvb/src/Units/state/UnitState.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/tables/PdtTable.h"

namespace {

// How much farther than the base range units keep that should not close in.
constexpr int kLineHoldBack = 4;
// The least stand-off of charging units and of a marching line.
constexpr int kLineChargeStandOff = 3;
constexpr int kLineMarchStandOff = 3;
// The least stand-off of a unit in travel formation that cannot fight in it.
constexpr int kLineTravelStandOff = 4;
// The stand-off of mounted cavalry that fires and moves.
constexpr int kLineFireAndMoveStandOff = 2;
// The stand-off in water: engineers and ladder carriers wade up to the wall.
constexpr int kLineWaterStandOff = 2;
// The formation level from which units in the hex make cavalry keep back.
constexpr int kLineBrigadeLevel = 2;
// How near its assault position siege gear starts the assault.
constexpr int kLineEngineAssaultReach = 5;
constexpr int kLineSapperAssaultReach = 8;
// A target this near is close enough; farther, ranged units make for the destination.
constexpr int kLineNearDestination = 3;
// The ability of units that fight in travel formation.
constexpr unsigned kFightsInTravelAbility = 2;

enum class LineSiegeKind { None, Tower, Engine, Engineer, LadderCarrier };

// What the siege rules make of the unit and its hex.
struct LineSiegeView {
  LineSiegeKind kind = LineSiegeKind::None;
  bool ownFort = false;
  bool fortTaken = false;  // its holder has lost the fort of the hex
  bool fortObjective = false;
  bool wallAttack = false;
};

LineSiegeKind SiegeKindOf(const AIMove& game, const MapUnit& unit) {
  if (game.IsSiegeTower(unit)) return LineSiegeKind::Tower;
  if (AIMove::IsWeaponTypeN(unit)) return LineSiegeKind::Engine;
  if (unit.item->IsEngineer()) return LineSiegeKind::Engineer;
  if (unit.Has(kHasLadder)) return LineSiegeKind::LadderCarrier;
  return LineSiegeKind::None;
}

SiegeRole RoleOf(LineSiegeKind kind) {
  switch (kind) {
    case LineSiegeKind::Tower: return SiegeRole::SiegeTower;
    case LineSiegeKind::Engine: return SiegeRole::SiegeEngine;
    case LineSiegeKind::Engineer: return SiegeRole::Engineer;
    default: return SiegeRole::LadderCarrier;
  }
}

// What an action in place left as the step: put back when the advance after it does not move.
struct LineKeptStep {
  LineKeptStep(bool didAct, const CharString& stepText, const LinkedList<HexCoor>& list)
      : acted(didAct), text(stepText) {
    for (const HexCoor hex : list) hexes.push_back(hex);
  }
  // True when there was such an action.
  bool Restore(CharString& stepText, LinkedList<HexCoor>& list) const {
    if (!acted) return false;
    stepText = text;
    list.Clear();
    for (const HexCoor hex : hexes) list.Append(hex);
    return true;
  }
  bool acted;
  CharString text;
  std::vector<HexCoor> hexes;
};

bool LineSelectionHas(const AIMove& game, HexCoor hex, std::span<const int> positions, bool (*test)(const MapUnit&)) {
  return std::any_of(positions.begin(), positions.end(), [&](int position) {
    const UnitNode* node = UnitAtPosition(game.unitStacks.At(hex.x, hex.y), position);
    return node != nullptr && test(node->value);
  });
}

bool IsNotCharging(const MapUnit& unit) { return !unit.Has(kCharging); }

// The line target of the unit (step one of a line unit's move); true when the unit is
// rejoining its leader.
bool ChooseLineTarget(AIMove& game, const MapUnit& unit, const AiOrder& order, bool march) {
  AiMoveState& state = game.moveState;
  const int arm = unit.item->Arm();
  if (state.targetHex.IsSet() && (state.lineArm == -1 || state.lineArm == arm)) {
    state.targetHex = game.NextLineTarget(state.targetHex, unit);
    state.lineArm = arm;
    return false;
  }
  bool rejoining = false;
  const HexCoor leader = order.leaderHex;
  const HexCoor here = game.scanHex;
  if (game.LeaderMovesWithGroup(order) && !march) {
    state.targetHex = state.sidestepHex = leader;
    state.sidestepState = 1;
  } else if (leader.IsSet() && here != leader && game.IsUnitUnsupported(unit, here.x, here.y)) {
    state.targetHex = leader;
    rejoining = true;
  } else {
    state.targetHex = state.destinationHex;
  }
  state.lineArm = -1;
  return rejoining;
}

// The fort flags of the scan hex for the order.
void ReadLineFort(const AIMove& game, const AiOrder& order, LineSiegeView& view) {
  const HexCoor here = game.scanHex;
  const int fort = game.FortIndex(here.x, here.y, view.fortTaken);
  if (fort != 0) {
    view.ownFort = game.IsFortHeldBy(fort, game.turnState.side);
    view.fortObjective = game.IsFortHeldBy(fort, 0) || game.IsFortHeldBy(fort, 1);
    return;
  }
  view.fortObjective = game.IsBeforeOpenGate(order.destination);
}

// The assault position the unit of the scan hex makes for, (-1, -1) for none; the order may
// take the breach flag and the view the wall attack.
HexCoor AssaultPosition(AIMove& game, const MapUnit& unit, AiOrder& order, LineSiegeView& view) {
  const HexCoor here = game.scanHex;
  if (view.kind != LineSiegeKind::None) return game.FindSiegePosition(here.x, here.y, RoleOf(view.kind), false);
  if (IsMountedCavalry(unit) || unit.Has(kSkirmish)) return kNoHex;
  bool taken = false;
  if (game.FortIndex(here.x, here.y, taken) != 0 || unit.Has(kInTower) || unit.Has(kOnWall) || unit.Has(kOnLadder)) {
    view.wallAttack = true;
    const HexCoor inside = game.FindSiegePosition(here.x, here.y, SiegeRole::AssaultInfantry, true);
    if (!inside.IsSet()) {
      game.moveState.targetHex = order.destination;
      return kNoHex;
    }
    order.flags |= kAiOrderBreach;
    return inside;
  }
  const int fortLimit = game.GetPdtTable()->stacking.maxFortStacking;
  if (unit.strength < 2 * fortLimit / 3 || unit.strength > fortLimit || unit.Has(kInTower) || unit.Has(kOnLadder)) {
    return kNoHex;
  }
  const HexCoor outside = game.FindSiegePosition(here.x, here.y, SiegeRole::AssaultInfantry, false);
  view.wallAttack = view.wallAttack || outside.IsSet();
  return outside;
}

// The assault begins when the organisation, or the siege gear, is near its position.
bool AssaultBegins(const AIMove& game, const MapUnit& unit, LineSiegeKind kind, HexCoor position) {
  const AiOrgSummary* summary = game.orderLists.summaries.Find(unit.Organization());
  if (summary != nullptr && summary->siegeCapable) {
    const HexCoor centre = summary->Centroid();
    if (centre.IsSet() && HexDistance(centre.x, centre.y, position.x, position.y) <= game.AreaDistanceCap()) {
      return true;
    }
  }
  const HexCoor here = game.scanHex;
  const int distance = HexDistance(here.x, here.y, position.x, position.y);
  if (kind == LineSiegeKind::Tower || kind == LineSiegeKind::Engine) return distance <= kLineEngineAssaultReach;
  if (kind == LineSiegeKind::Engineer || kind == LineSiegeKind::LadderCarrier) {
    return distance <= kLineSapperAssaultReach;
  }
  return false;
}

// The siege rules of the unit's move: its kind, the fort flags, and for an attack on a fort
// the assault position it makes for (step three of a line unit's move). Outside a siege, or
// on a scripted order, every unit moves as a plain unit of the line.
LineSiegeView LineSiegeTargets(AIMove& game, const MapUnit& unit, AiOrder& order) {
  LineSiegeView view;
  if (!game.GetPdtTable()->IsSiegeScenario() || order.scriptValue != 0) return view;
  view.kind = SiegeKindOf(game, unit);
  ReadLineFort(game, order, view);
  const bool attack = IsAttackOrderType(order.type);
  view.wallAttack = attack && unit.Has(kOnWall);
  if (!attack || !view.fortObjective) return view;
  const HexCoor position = AssaultPosition(game, unit, order, view);
  if (!position.IsSet()) return view;
  game.moveState.targetHex = position;
  if ((game.aiFlags & kSiegeAssaultBegun) == 0 && AssaultBegins(game, unit, view.kind, position)) {
    game.aiFlags |= kSiegeAssaultBegun;
  }
  return view;
}

// The stand-off of artillery: its fire reach when the enemy sees it.
int ArtilleryStandOff(AIMove& game, const MapUnit& unit, const AiOrder& order, const LineSiegeView& siege, int low) {
  const HexCoor here = game.scanHex;
  if (siege.fortObjective) game.moveState.targetHex = order.destination;
  if (game.EnemySpottedLevel(here.x, here.y) != 1) return low;
  const int reach = game.FireReach(unit, false);
  return siege.fortObjective ? reach : std::max(low, reach);
}

// The stand-off of mounted cavalry.
int CavalryStandOff(AIMove& game, const LineSiegeView& siege, std::span<const int> positions, int low) {
  const HexCoor here = game.scanHex;
  const int base = game.AiBaseRange();
  int keep = siege.fortObjective || game.HexHasFormationLevel(here.x, here.y, kLineBrigadeLevel, true)
                 ? base + kLineHoldBack
                 : game.ChargeRange();
  if (!siege.fortObjective && game.UsesFireAndMove() && game.AllCanFireAndMove(here.x, here.y, positions)) {
    keep = kLineFireAndMoveStandOff;
  }
  return std::max(low, keep);
}

// The stand-off of a unit attacking a fort; the march argument is cleared once the assault
// has begun.
int FortAttackStandOff(AIMove& game, const MapUnit& unit, const AiOrder& order, int low, bool& formed) {
  const int base = game.AiBaseRange();
  if ((game.aiFlags & kSiegeAssaultBegun) == 0) return std::max(low, base + kLineHoldBack);
  formed = false;
  int half = 0;
  int maximum = 0;
  if (game.FireReaches(unit, half, maximum) && (!unit.Has(kLowAmmo) || low >= base)) {
    const HexCoor here = game.scanHex;
    const HexCoor goal = order.destination;
    if (goal.IsSet() && HexDistance(here.x, here.y, goal.x, goal.y) >= kLineNearDestination) {
      game.moveState.targetHex = goal;
    }
    return unit.strength > game.GetPdtTable()->stacking.maxFortStacking ? 1 : half;
  }
  return std::max(low, base);
}

// The stand-off of a line unit outside the siege rules' cases.
int OpenGroundStandOff(AIMove& game, const MapUnit& unit, const AiOrder& order, int low, bool march) {
  const HexCoor here = game.scanHex;
  const HexCoor goal = order.destination;
  const bool markedGoal = goal.IsSet() && game.grid.IsOnMap(goal.x, goal.y) &&
                          game.HoldsMarkedObjective(goal.x, goal.y, ItemSide(order.organization));
  if (march && (order.flags & kAiOrderCrossing) == 0 && !markedGoal) return std::max(low, kLineMarchStandOff);
  if (!march && unit.InTravelFormation() && !unit.item->HasAbility(kFightsInTravelAbility) &&
      !game.grid.IsObstructedTerrain(here.x, here.y, false, true)) {
    return std::max(low, kLineTravelStandOff);
  }
  return low;
}

// How close to the enemy the selection may come, and (into retreat) how far from it it may
// go (step five of a line unit's move); formed starts as the march argument.
int LineStandOff(AIMove& game, const MapUnit& unit, const AiOrder& order, const LineSiegeView& siege,
                 std::span<const int> positions, bool rejoining, bool& formed, int& retreat) {
  const HexCoor here = game.scanHex;
  const bool march = formed;
  int low = 1;
  game.LineDistanceBand(here, low, retreat);
  const bool assault = (game.aiFlags & kSiegeAssaultBegun) != 0;
  if (assault && !siege.wallAttack) formed = false;
  const int base = game.AiBaseRange();
  const LineSiegeKind kind = siege.kind;
  const auto selectionHas = [&](bool (*test)(const MapUnit&)) { return LineSelectionHas(game, here, positions, test); };
  if (game.moveState.loneUnitOrder || rejoining) {
    retreat = INT_MAX;
    return 1;
  }
  if (unit.item->WeaponId() == 0) return base + kLineHoldBack;
  if (game.grid.IsWater(here.x, here.y)) {
    return kind == LineSiegeKind::Engineer || kind == LineSiegeKind::LadderCarrier ? 1 : kLineWaterStandOff;
  }
  if (siege.ownFort) {
    if (!selectionHas(IsMountedCavalry)) return 1;
    return game.ChargeRange() + (siege.fortTaken ? 0 : kLineHoldBack);
  }
  if (kind == LineSiegeKind::Tower || kind == LineSiegeKind::Engine || kind == LineSiegeKind::LadderCarrier ||
      siege.wallAttack) {
    return 1;
  }
  if (kind == LineSiegeKind::Engineer) return assault ? 1 : base + kLineHoldBack;
  if (selectionHas(IsArtillery)) return ArtilleryStandOff(game, unit, order, siege, low);
  if (!selectionHas(IsNotCharging)) return std::max(low, kLineChargeStandOff);
  if (selectionHas(IsMountedCavalry)) return CavalryStandOff(game, siege, positions, low);
  if (!siege.fortObjective) return OpenGroundStandOff(game, unit, order, low, march);
  if (IsAttackOrderType(order.type)) return FortAttackStandOff(game, unit, order, low, formed);
  return low;
}

}  // namespace

bool AIMove::LineMoveHex(AiOrder& order, LinkedList<HexCoor>& movedHexes) {
  const HexCoor hex = scanHex;
  if (!grid.IsOnMap(hex.x, hex.y)) return false;
  const HexCoor destination = moveState.destinationHex;
  if (destination.IsSet() && !HexHasShip(hex.x, hex.y)) {
    const int base = AiBaseRange();
    if ((aiFlags & kSiegeAssaultBegun) != 0 && IsAttackOrderType(order.type) &&
        NeedsCrossingOrBreach(hex.x, hex.y, destination, order, base, true)) {
      order.flags |= kAiOrderBreach;
    }
    if (NeedsCrossingOrBreach(hex.x, hex.y, destination, order, base, false)) order.flags |= kAiOrderCrossing;
  }
  bool leftColumn = false;
  if (GetPdtTable()->HasMarchThresholds()) {
    bool emptied = false;
    leftColumn = HexLeavesColumnOfMarch(hex.x, hex.y, movedHexes, emptied);
    if (emptied) return true;
  }
  const LineKeptStep columnChange(leftColumn, moveState.stepText, movedHexes);
  const int size = unitStacks.At(hex.x, hex.y).Count();
  for (int position = 1; position <= size; ++position) {
    UnitNode* node = UnitAt(hex.x, hex.y, position);
    if (node == nullptr) break;
    const MapUnit& unit = node->value;
    if (!IsEligibleUnit(order.organization, unit, !leftColumn) || ShouldHoldPosition(unit, hex.x, hex.y)) continue;
    bool stop = false;
    if (LineMoveUnit(node, order, movedHexes, stop) || stop) return true;
  }
  return columnChange.Restore(moveState.stepText, movedHexes);
}

bool AIMove::LineMoveUnit(UnitNode* unit, AiOrder& order, LinkedList<HexCoor>& movedHexes, bool& stop) {
  const HexCoor hex = scanHex;
  if (unit == nullptr || unit->value.item == nullptr || !grid.IsOnMap(hex.x, hex.y)) return false;
  const MapUnit& u = unit->value;
  const UnitStack& stack = unitStacks.At(hex.x, hex.y);
  const int position = stack.IndexOf(unit);
  if (position == 0) return false;
  const bool march = MayMarch(hex.x, hex.y, order);
  const bool rejoining = ChooseLineTarget(*this, u, order, march);
  const LineSiegeView siege = LineSiegeTargets(*this, u, order);

  Selection selection{position};
  if (siege.kind == LineSiegeKind::None) {
    const HexCoor target = moveState.targetHex;
    const bool openTarget = !grid.IsOnMap(target.x, target.y) || unitStacks.At(target.x, target.y).IsEmpty() ||
                            HasSiegeTower(target.x, target.y);
    if (!march && !siege.wallAttack && openTarget) AddSimilarUnits(hex.x, hex.y, selection);
    AddLeadersToSelection(hex.x, hex.y, u.Organization(), selection, true, march, true);
  }
  bool formed = march;
  int retreat = INT_MAX;
  const int approach = LineStandOff(*this, u, order, siege, selection, rejoining, formed, retreat);

  // The selection by its units: a change of formation may reorder the stack.
  std::vector<const UnitNode*> selected;
  for (const int p : selection.Positions()) selected.push_back(UnitAt(hex.x, hex.y, p));
  bool acted = false;
  if (!formed && !siege.wallAttack && (order.flags & (kAiOrderCrossing | kAiOrderBreach)) == 0) {
    if (EnemyFormedDistance(hex.x, hex.y) <= FormationRange()) {
      bool emptied = false;
      acted = ConsiderBlockInOpenGround(hex.x, hex.y, movedHexes, emptied);
      if (emptied) return stop = true;
    }
    if (!acted) {
      bool gateStop = false;
      acted = FormationGate(hex.x, hex.y, movedHexes, gateStop);
      if (gateStop) return stop = true;
    }
  }
  // The advance starts the hex list afresh; a change in place is reported on its own when
  // the selection does not move after it.
  const LineKeptStep inPlace(acted, moveState.stepText, movedHexes);
  selection.Clear();
  for (const UnitNode* node : selected) {
    const int now = node != nullptr ? unitStacks.At(hex.x, hex.y).IndexOf(node) : 0;
    if (now != 0) selection.Add(now);
  }
  if (!selection.IsEmpty() &&
      AdvanceAlongPath(hex.x, hex.y, selection, approach, retreat, order, formed, movedHexes, false)) {
    return true;
  }
  return inPlace.Restore(moveState.stepText, movedHexes);
}
