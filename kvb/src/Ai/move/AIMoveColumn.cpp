// Column and column-of-march moves of the computer player: the three tiers each move
// tries in turn, and the line it logs for the tier that acted.

#include "common/addons/Logging.h"
#include "kvb/src/Ai/move/AIMove.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/ItemNames.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/Units/tables/TitleTable.h"

namespace {

// The log level from which the column moves name the tier that acted in "ai.log".
constexpr int kColumnLogLevel = 4;
// Passed to Log as the message number. It is separate from the level threshold above, although
// both are 4, so changing one need not change the other.
constexpr int kColumnLogMessage = 4;
// The stand-off a lone unit keeps more when the scan hex holds a brigade or higher formation.
constexpr int kFormationStandOff = 4;
// The plain walk of the leader tier stops one hex short of the enemy.
constexpr int kLeaderFollowStandOff = 1;
// The formation level (0 the highest) from which, or above, units in the scan hex make a
// lone unit keep farther from the enemy.
constexpr int kBrigadeFormationLevel = 1;

// One line naming the tier that acted, in the move's own words.
void LogColumnTier(const char* function, const char* move, const char* tier, int turn, const char* side,
                   const Item* organization, HexCoor destination) {
  // The level is tested first, so a quiet log costs no name lookup. An order without an
  // organization is logged with an empty name.
  if (_loglevel < kColumnLogLevel) return;
  const char* name = organization != nullptr ? organization->Name().c_str() : "";
  Log(LogDestination::AiLog, false, LogKind::Info, kColumnLogMessage, __FILE__, __LINE__, function,
      "%s: Turn [%d] Side [%s] Org [%s] Dest [%d,%d] %s %s", function, turn, side, name, destination.x, destination.y,
      move, tier);
}

}  // namespace

bool AIMove::ColumnMove(AiOrder& order, LinkedList<HexCoor>& movedHexes) {
  return MarchByTiers(order, movedHexes, false);
}

bool AIMove::ColumnOfMarchMove(AiOrder& order, LinkedList<HexCoor>& movedHexes) {
  return MarchByTiers(order, movedHexes, true);
}

// Tries leader, stack and unit in that order and ends at the first tier that reports a move. Each
// tier moves units itself, so the order of the tests decides who marches, and at most one tier
// succeeds per call. False means that none did.
bool AIMove::MarchByTiers(AiOrder& order, LinkedList<HexCoor>& movedHexes, bool columnOfMarch) {
  HexCoor& target = moveState.targetHex;
  // A target with either coordinate at -1 counts as unset. Because target is a reference, the
  // fallback is written into moveState, where the tiers read it.
  if (target.x == -1 || target.y == -1) target = moveState.destinationHex;
  const char* tier = nullptr;
  if (ColumnLeaderTier(order, movedHexes, columnOfMarch)) {
    tier = "Leader";
  } else if (columnOfMarch ? ColumnOfMarchStack(order, movedHexes) : ColumnExitTier(order, movedHexes)) {
    tier = "Stack";
  } else if (columnOfMarch ? ColumnOfMarchUnit(order, movedHexes) : ColumnUnitTier(order, movedHexes)) {
    tier = "Unit";
  } else {
    return false;
  }
  // The line reports the order's destination hex, which can differ from the target hex the stack
  // and unit tiers march to.
  LogColumnTier(columnOfMarch ? "AIMove::ColumnOfMarchMove" : "AIMove::ColumnMove",
                columnOfMarch ? "Column of March" : "March", tier, turnState.turn, SideName(turnState.side),
                order.organization, moveState.destinationHex);
  return true;
}

bool AIMove::ColumnOfMarchStack(AiOrder& order, LinkedList<HexCoor>& movedHexes) {
  const HexCoor hex = scanHex;
  if (!grid.IsOnMap(hex.x, hex.y) || !IsExitHex(hex.x, hex.y)) return false;
  // A selection holds stack positions, so the leaders are arranged before any position is taken.
  LeadersToTop(hex.x, hex.y);
  Selection selection;
  if (!SelectFirstOrderUnit(order.organization, selection, hex.x, hex.y)) return false;
  AddLeadersToSelection(hex.x, hex.y, order.organization, selection, true, false, true);
  return MarchAlongPath(hex.x, hex.y, moveState.targetHex, selection, order.organization, AiBaseRange(), movedHexes);
}

bool AIMove::ColumnOfMarchUnit(AiOrder& order, LinkedList<HexCoor>& movedHexes) {
  HexCoor hex;
  const UnitNode* unit = PickUnitToMarch(order, moveState.targetHex, hex, false, false, true);
  if (unit == nullptr || !grid.IsOnMap(hex.x, hex.y)) return false;
  LeadersToTop(hex.x, hex.y);
  const UnitStack& stack = unitStacks.At(hex.x, hex.y);
  // The position is looked up only after the leaders have been arranged; one taken earlier could
  // name another unit.
  Selection selection{stack.IndexOf(unit)};
  AddLeadersToSelection(hex.x, hex.y, order.organization, selection, true, false, true);
  // Copied before the march, so that a target changed on the way can be recognised and put back.
  const HexCoor remembered = moveState.targetHex;
  if (!MarchAlongPath(hex.x, hex.y, moveState.targetHex, selection, order.organization, AiBaseRange(), movedHexes)) {
    return false;
  }
  RestoreRoadTarget(remembered, order);
  return true;
}

bool AIMove::TitleKeepsRoadTarget() { return IsSiegeTitle() || gameId == kKeepsRoadTargetGameId; }

// Puts the earlier target back after a successful unit move, but only for titles that keep it and
// only if the target changed. The march test looks at the scan hex, not at the hex the unit left.
void AIMove::RestoreRoadTarget(HexCoor remembered, const AiOrder& order) {
  if (!TitleKeepsRoadTarget() || moveState.targetHex == remembered) return;
  if (MayMarch(scanHex.x, scanHex.y, order) && (order.flags & kAiOrderMoveMarks) == 0 && !OrgMarchesOnRoad(order)) {
    moveState.targetHex = remembered;
  }
}

// Moves the commander of a Level4 organization, either together with a unit from his own hex or
// alone after the unit picked to march. It declines when he already stands on the target hex.
bool AIMove::ColumnLeaderTier(AiOrder& order, LinkedList<HexCoor>& movedHexes, bool march) {
  const Item* organization = order.organization;
  const HexCoor leaderHex = order.leaderHex;
  if (organization == nullptr || organization->Kind() != ItemKind::Level4) return false;
  if (!grid.IsOnMap(leaderHex.x, leaderHex.y) || leaderHex == moveState.targetHex) return false;
  LeadersToTop(leaderHex.x, leaderHex.y);
  Selection selection;
  CollectOrganizationLeaders(organization, selection, leaderHex.x, leaderHex.y);
  if (!SelectOrganizationCommander(organization, selection, leaderHex.x, leaderHex.y)) return false;
  const int side = turnState.side;
  // Only a column of march can be far, so a plain column move always passes false to the pick
  // below.
  const bool far = march && EnemyDistance(leaderHex.x, leaderHex.y) > AiDistanceLimit3(side);
  HexCoor unitHex;
  const UnitNode* picked = PickUnitToMarch(order, moveState.destinationHex, unitHex, false, true, far);
  // The picked unit shares the commander's hex, so the move is left to the later tiers.
  if (picked != nullptr && unitHex == leaderHex) return false;
  // The leader hex sends out a unit of its own when no unit was picked or the picked one is beyond
  // the limit. With a limit of 5, a distance of 5 does not count but 6 does. The null test comes
  // first because unitHex means nothing without a pick.
  const bool stepsOut = !far && !Forces::IsBreachedFortHex(leaderHex.x, leaderHex.y) && (order.flags & kAiOrderMoveMarks) == 0 &&
                        (picked == nullptr ||
                         HexDistance(unitHex.x, unitHex.y, leaderHex.x, leaderHex.y) > AiDistanceLimit2(side));
  if (stepsOut && SelectFirstOrderUnit(organization, selection, leaderHex.x, leaderHex.y)) {
    return MoveAlongPath(leaderHex.x, leaderHex.y, moveState.targetHex, selection,
                         (order.flags & kAiOrderWeakened) != 0, AiBaseRange(), movedHexes, false);
  }
  // Reached when he does not step out or his hex yields no unit. Without a picked unit there is
  // nobody to follow.
  if (picked == nullptr) return false;
  return FollowPath(leaderHex.x, leaderHex.y, unitHex, selection, kLeaderFollowStandOff, movedHexes);
}

bool AIMove::ColumnExitTier(AiOrder& order, LinkedList<HexCoor>& movedHexes) {
  const HexCoor hex = scanHex;
  if (!grid.IsOnMap(hex.x, hex.y) || !IsExitHex(hex.x, hex.y)) return false;
  Selection selection;
  if (!SelectFirstOrderUnit(order.organization, selection, hex.x, hex.y) || selection.IsEmpty()) return false;
  const UnitNode* first = UnitAt(hex.x, hex.y, selection.First());
  if (first == nullptr) return false;
  // Leaders are drawn from the selected unit's own organization, whereas the other tiers use the
  // order's.
  AddLeadersToSelection(hex.x, hex.y, first->value.Organization(), selection, true, MayMarch(hex.x, hex.y, order),
                        true);
  return MoveAlongPath(hex.x, hex.y, moveState.targetHex, selection, false, AiBaseRange(), movedHexes, false);
}

bool AIMove::ColumnUnitTier(AiOrder& order, LinkedList<HexCoor>& movedHexes) {
  HexCoor hex;
  const UnitNode* unit = PickUnitToMarch(order, moveState.targetHex, hex, false, false, false);
  if (unit == nullptr || !grid.IsOnMap(hex.x, hex.y)) return false;
  const UnitStack& stack = unitStacks.At(hex.x, hex.y);
  const int position = stack.IndexOf(unit);
  // Positions count from 1; 0 means the unit was not found in the stack.
  if (position == 0) return false;
  Selection selection{position};
  if (GetPdtTable()->HasMarchThresholds()) SelectionOutOfColumnOfMarch(hex.x, hex.y, selection);
  AddLeadersToSelection(hex.x, hex.y, order.organization, selection, true, MayMarch(hex.x, hex.y, order), true);
  // The formation test uses the scan hex even if the unit stands elsewhere. With a base range of
  // 3, the stand-off is 3 or 7.
  const int standOff =
      AiBaseRange() + (HexHasFormationLevel(scanHex.x, scanHex.y, kBrigadeFormationLevel, true) ? kFormationStandOff : 0);
  const HexCoor remembered = moveState.targetHex;
  if (!MoveAlongPath(hex.x, hex.y, moveState.targetHex, selection, (order.flags & kAiOrderWeakened) != 0, standOff,
                     movedHexes, false)) {
    return false;
  }
  RestoreRoadTarget(remembered, order);
  return true;
}
