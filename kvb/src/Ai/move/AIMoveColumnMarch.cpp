// The column-of-march changes of the computer player: units going into column of march for
// a march, and leaving it when the enemy comes near.
#include <span>
#include <utility>
#include <vector>

#include "kvb/src/Ai/move/AIMove.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/tables/PdtTable.h"

namespace {

// A unit in column of march that is not the tail half of a split one.
bool IsColumnOfMarchHead(const MapUnit& unit) { return unit.Has(kColumnOfMarch) && !unit.Has(kMarchChild); }

// The positions of the units of the stack that pass the test.
template <class Test>
std::vector<int> PositionsWhere(const UnitStack& stack, Test test) {
  std::vector<int> listed;
  int position = 0;
  for (const MapUnit& unit : stack) {
    ++position;
    if (test(position, unit)) listed.push_back(position);
  }
  return listed;
}

// The listed units of (x, y) toggle column of march. On success the step text names them
// and the selection is rewritten to the new positions of the units it held that are still
// in the hex (a tail that closed up into its head is gone); on a refusal nothing changes.
// A list only enters or only leaves, so no unit is made where one was taken away.
bool ToggleListedColumnOfMarch(AIMove& game, int x, int y, std::vector<int> listed, Selection& selection) {
  if (listed.empty()) return false;
  const UnitStack& stack = game.unitStacks.At(x, y);
  std::vector<const UnitNode*> selected;
  for (const int position : selection.Positions()) selected.push_back(UnitAtPosition(stack, position));
  int changed = static_cast<int>(listed.size());
  CharString report;
  bool wholeMap = false;  // only a player's leaders change whole organisations
  if (!game.DoColumnOfMarch(x, y, listed.data(), changed, report, wholeMap)) return false;
  game.DescribeColumnOfMarchChange(x, y, std::span<const int>(listed.data(), changed), report);
  selection.Clear();
  for (const UnitNode* node : selected) {
    const int position = node != nullptr ? stack.IndexOf(node) : 0;
    if (position != 0) selection.Add(position);
  }
  return true;
}

// The positions of the stack's column-of-march heads.
std::vector<int> HeadPositions(const UnitStack& stack) {
  return PositionsWhere(stack, [](int, const MapUnit& unit) { return IsColumnOfMarchHead(unit); });
}

// After a change in place: the hex as the arrival, the moved hex and the opportunity fire
// the change may draw, which may thin the selection.
void FinishChangeInPlace(AIMove& game, HexCoor hex, Selection& selection, LinkedList<HexCoor>& movedHexes) {
  game.DescribeDestination(hex.x, hex.y, false);
  movedHexes.Append(hex);
  game.TripFireAfterAction(hex.x, hex.y, selection);
}

}  // namespace

bool AIMove::OrganizationIntoColumnOfMarch(int x, int y, Selection& selection) {
  if (selection.IsEmpty()) return false;
  const UnitNode* first = UnitAt(x, y, selection.First());
  if (first == nullptr) return false;
  const Item* organization = first->value.Organization();
  std::vector<int> listed = PositionsWhere(unitStacks.At(x, y), [&](int, const MapUnit& unit) {
    return unit.Organization() == organization && !unit.Has(kColumnOfMarch) && IsNotDetachment(unit);
  });
  // The selected unit alone is the selection's own change.
  if (listed.size() == 1 && listed[0] == selection.First()) return false;
  return ToggleListedColumnOfMarch(*this, x, y, std::move(listed), selection);
}

bool AIMove::SelectionIntoColumnOfMarch(int x, int y, Selection& selection, bool markLeaders) {
  if (!grid.IsOnMap(x, y)) return false;
  std::vector<int> listed = PositionsWhere(unitStacks.At(x, y), [&](int position, const MapUnit& unit) {
    return selection.Contains(position) && !unit.Has(kColumnOfMarch) && IsNotDetachment(unit);
  });
  if (!ToggleListedColumnOfMarch(*this, x, y, std::move(listed), selection)) return false;
  // Only a change that was made marks the leaders; the selection now holds their new places.
  if (markLeaders) {
    for (const int position : selection.Positions()) {
      UnitNode* node = UnitAt(x, y, position);
      if (node != nullptr && node->value.IsLeader()) node->value.Set(kAiMark);
    }
  }
  return true;
}

bool AIMove::SelectionOutOfColumnOfMarch(int x, int y, Selection& selection) {
  if (!grid.IsOnMap(x, y)) return false;
  std::vector<int> listed = PositionsWhere(unitStacks.At(x, y), [&](int position, const MapUnit& unit) {
    return selection.Contains(position) && IsColumnOfMarchHead(unit) && IsNotDetachment(unit);
  });
  return ToggleListedColumnOfMarch(*this, x, y, std::move(listed), selection);
}

bool AIMove::LeaveColumnOfMarchNearEnemy(UnitNode* unit, LinkedList<HexCoor>& movedHexes) {
  if (unit == nullptr || !GetPdtTable()->HasMarchThresholds() || unit->value.IsSupply()) return false;
  AiOrder order;
  if (OrderOfUnit(unit->value, order) && (order.flags & kAiOrderCrossing) != 0) return false;
  const HexCoor hex = scanHex;
  if (!grid.IsOnMap(hex.x, hex.y) || EnemyDistance(hex.x, hex.y) > AiDistanceLimit3(turnState.side) ||
      !IsColumnOfMarchHead(unit->value)) {
    return false;
  }
  // Every head of the hex, wagons too.
  const std::vector<int> listed = HeadPositions(unitStacks.At(hex.x, hex.y));
  Selection heads(listed);
  if (!ToggleListedColumnOfMarch(*this, hex.x, hex.y, listed, heads)) return false;
  FinishChangeInPlace(*this, hex, heads, movedHexes);
  return true;
}

bool AIMove::HexLeavesColumnOfMarch(int x, int y, LinkedList<HexCoor>& movedHexes, bool& emptied) {
  if (!grid.IsOnMap(x, y) || EnemyDistance(x, y) > AiDistanceLimit3(turnState.side)) return false;
  Selection heads(HeadPositions(unitStacks.At(x, y)));
  if (!SelectionOutOfColumnOfMarch(x, y, heads)) return false;
  FinishChangeInPlace(*this, HexCoor(x, y), heads, movedHexes);
  emptied = heads.IsEmpty();
  return true;
}
