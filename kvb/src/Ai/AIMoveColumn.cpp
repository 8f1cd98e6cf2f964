// Column and column-of-march moves of the computer player, with their three tiers, and
// its column-of-march changes.
// For now the moves and changes other than the tiers answer that they did nothing.
#include <vector>

#include "kvb/src/Ai/AIMove.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/Units/tables/TitleTable.h"

namespace {

// The title whose unit tier, like the siege titles', keeps the road target it had.
constexpr int kKeepsRoadTargetTitleIndex = 20;
// The stand-off a lone unit keeps more when the scan hex holds a brigade or higher formation.
constexpr int kFormationStandOff = 4;
// The plain walk of the leader tier stops one hex short of the enemy.
constexpr int kLeaderFollowStandOff = 1;
// The formation level (0 the highest) from which, or above, units in the scan hex make a
// lone unit keep farther from the enemy.
constexpr int kBrigadeFormationLevel = 1;

constexpr std::uint32_t kCrossingOrBreach = kAiOrderCrossing | kAiOrderBreach;

// Room for a selection of every unit of a stack and a commander besides.
std::vector<int> SelectionRoom(const UnitStack& stack) { return std::vector<int>(stack.Count() + 1); }

}  // namespace

bool AIMove::ColumnMove(AiOrder& /*order*/, LinkedList<HexCoor>& /*movedHexes*/) { return false; }

bool AIMove::ColumnOfMarchMove(AiOrder& /*order*/, LinkedList<HexCoor>& /*movedHexes*/) { return false; }

bool AIMove::ColumnOfMarchStack(AiOrder& /*order*/, LinkedList<HexCoor>& /*movedHexes*/) { return false; }

bool AIMove::ColumnOfMarchUnit(AiOrder& /*order*/, LinkedList<HexCoor>& /*movedHexes*/) { return false; }

UnitNode* AIMove::PickUnitToMarch(const AiOrder& /*order*/, HexCoor /*destination*/, HexCoor& /*hex*/,
                                  bool /*excludeHeld*/, bool /*restricted*/, bool /*classZero*/) {
  return nullptr;
}

bool AIMove::SelectFirstOrderUnit(const Item* /*organization*/, int* /*positions*/, int& /*count*/, int /*x*/,
                                  int /*y*/) {
  return false;
}

bool AIMove::OrganizationIntoColumnOfMarch(int /*x*/, int /*y*/, int* /*positions*/, int& /*count*/) { return false; }

bool AIMove::SelectionIntoColumnOfMarch(int /*x*/, int /*y*/, int* /*positions*/, int& /*count*/,
                                        bool /*markLeaders*/) {
  return false;
}

bool AIMove::SelectionOutOfColumnOfMarch(int /*x*/, int /*y*/, int* /*positions*/, int& /*count*/) { return false; }

bool AIMove::LeaveColumnOfMarchNearEnemy(UnitNode* /*unit*/, LinkedList<HexCoor>& /*movedHexes*/) { return false; }

bool AIMove::HexLeavesColumnOfMarch(int /*x*/, int /*y*/, LinkedList<HexCoor>& /*movedHexes*/, bool& /*emptied*/) {
  return false;
}

bool AIMove::ColumnLeaderTier(AiOrder& order, LinkedList<HexCoor>& movedHexes, bool march) {
  const Item* organization = order.organization;
  const HexCoor leaderHex = order.leaderHex;
  if (organization == nullptr || organization->Kind() != ItemKind::Level4) return false;
  if (!grid.IsOnMap(leaderHex.x, leaderHex.y) || leaderHex == moveState.targetHex) return false;
  LeadersToTop(leaderHex.x, leaderHex.y);
  std::vector<int> positions = SelectionRoom(unitStacks.At(leaderHex.x, leaderHex.y));
  int count = CollectOrganizationLeaders(organization, positions.data(), leaderHex.x, leaderHex.y);
  if (!SelectOrganizationCommander(organization, positions.data(), count, leaderHex.x, leaderHex.y)) return false;
  const int side = turnState.side;
  const bool far = march && EnemyDistance(leaderHex.x, leaderHex.y) > AiDistanceLimit3(side);
  HexCoor unitHex;
  const UnitNode* picked = PickUnitToMarch(order, moveState.destinationHex, unitHex, false, true, far);
  if (picked != nullptr && unitHex == leaderHex) return false;
  const bool stepsOut = !far && !Forces::IsBreachedFortHex(leaderHex.x, leaderHex.y) && (order.flags & kCrossingOrBreach) == 0 &&
                        (picked == nullptr ||
                         HexDistance(unitHex.x, unitHex.y, leaderHex.x, leaderHex.y) > AiDistanceLimit2(side));
  if (stepsOut && SelectFirstOrderUnit(organization, positions.data(), count, leaderHex.x, leaderHex.y)) {
    return MoveAlongPath(leaderHex.x, leaderHex.y, moveState.targetHex, positions.data(), count,
                         (order.flags & kAiOrderWeakened) != 0, AiBaseRange(), movedHexes, false);
  }
  if (picked == nullptr) return false;
  return FollowPath(leaderHex.x, leaderHex.y, unitHex, positions.data(), count, kLeaderFollowStandOff, movedHexes);
}

bool AIMove::ColumnExitTier(AiOrder& order, LinkedList<HexCoor>& movedHexes) {
  const HexCoor hex = scanHex;
  if (!grid.IsOnMap(hex.x, hex.y) || !IsExitHex(hex.x, hex.y)) return false;
  std::vector<int> positions = SelectionRoom(unitStacks.At(hex.x, hex.y));
  int count = 0;
  if (!SelectFirstOrderUnit(order.organization, positions.data(), count, hex.x, hex.y) || count < 1) return false;
  const UnitNode* first = UnitAt(hex.x, hex.y, positions[0]);
  if (first == nullptr) return false;
  AddLeadersToSelection(hex.x, hex.y, first->value.Organization(), positions.data(), count, true,
                        MayMarch(hex.x, hex.y, order), true);
  return MoveAlongPath(hex.x, hex.y, moveState.targetHex, positions.data(), count, false, AiBaseRange(), movedHexes,
                       false);
}

bool AIMove::ColumnUnitTier(AiOrder& order, LinkedList<HexCoor>& movedHexes) {
  HexCoor hex;
  const UnitNode* unit = PickUnitToMarch(order, moveState.targetHex, hex, false, false, false);
  if (unit == nullptr || !grid.IsOnMap(hex.x, hex.y)) return false;
  const UnitStack& stack = unitStacks.At(hex.x, hex.y);
  const int position = stack.IndexOf(unit);
  if (position == 0) return false;
  std::vector<int> positions = SelectionRoom(stack);
  positions[0] = position;
  int count = 1;
  if (GetPdtTable()->HasMarchThresholds()) SelectionOutOfColumnOfMarch(hex.x, hex.y, positions.data(), count);
  AddLeadersToSelection(hex.x, hex.y, order.organization, positions.data(), count, true, MayMarch(hex.x, hex.y, order),
                        true);
  const int standOff =
      AiBaseRange() + (HexHasFormationLevel(scanHex.x, scanHex.y, kBrigadeFormationLevel, true) ? kFormationStandOff : 0);
  const HexCoor remembered = moveState.targetHex;
  if (!MoveAlongPath(hex.x, hex.y, moveState.targetHex, positions.data(), count, (order.flags & kAiOrderWeakened) != 0,
                     standOff, movedHexes, false)) {
    return false;
  }
  const bool keepsRoadTarget = IsSiegeTitle() || titleIndex == kKeepsRoadTargetTitleIndex;
  if (keepsRoadTarget && moveState.targetHex != remembered && MayMarch(scanHex.x, scanHex.y, order) &&
      (order.flags & kCrossingOrBreach) == 0 && !OrgMarchesOnRoad(order)) {
    moveState.targetHex = remembered;
  }
  return true;
}
