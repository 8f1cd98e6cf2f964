// The line move: an organisation's units advance side by side toward the destination, one
// unit a call, after calling back their skirmishers.
#include <array>
#include <climits>
#include <utility>

#include "common/addons/Logging.h"
#include "kvb/src/Ai/move/AIMove.h"
#include "kvb/src/Ai/move/SpreadDirections.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/ItemNames.h"
#include "kvb/src/Units/state/UnitState.h"

namespace {

// The log level from which the line move names what it did in "ai.log".
constexpr int kLineLogLevel = 4;
constexpr int kLineLogMessage = 4;
// The band of enemy distances around the order's nearest and farthest units.
constexpr int kLineBandMargin = 6;

// The directions a line spreads in, by scan code, while its target is on its way back to
// the leader; otherwise it spreads as a screen does (SpreadDirections).
using LineDirections = std::array<HexDirection, 3>;
// Order within a row matters, because NeighbourLineTarget takes the first direction that passes.
// Codes 0 and 1 hold the same three directions in opposite order, as do 2 and 3.
const std::array<LineDirections, 8> kLineSpreadTowardLeader = {{
    {HexDirection::UpLeft, HexDirection::Up, HexDirection::UpRight},
    {HexDirection::UpRight, HexDirection::Up, HexDirection::UpLeft},
    {HexDirection::DownLeft, HexDirection::Down, HexDirection::DownRight},
    {HexDirection::DownRight, HexDirection::Down, HexDirection::DownLeft},
    {HexDirection::UpLeft, HexDirection::DownLeft, HexDirection::Down},
    {HexDirection::UpRight, HexDirection::DownRight, HexDirection::Down},
    {HexDirection::DownLeft, HexDirection::UpLeft, HexDirection::Up},
    {HexDirection::DownRight, HexDirection::UpRight, HexDirection::Up},
}};

// The alternation of the line target: 1 and 2 swap, 0 stays.
constexpr int kSidestepToLeader = 2;

void LogLineAction(const char* what, int turn, const char* side, const Item* organization, HexCoor destination) {
  if (_loglevel < kLineLogLevel) return;
  const char* name = organization != nullptr ? organization->Name().c_str() : "";
  Log(LogDestination::AiLog, false, LogKind::Info, kLineLogMessage, __FILE__, __LINE__, "AIMove::LineMove",
      "%s: Turn [%d] Side [%s] Org [%s] Dest [%d,%d] %s", "AIMove::LineMove", turn, side, name, destination.x,
      destination.y, what);
}

}  // namespace

// Tries each scanned hex in turn and returns true at the first one that acts, before NextAreaHex
// is called. False means the scan ended, or could not advance, with nothing done.
bool AIMove::LineMove(AiOrder& order, LinkedList<HexCoor>& movedHexes) {
  while (scanHex.IsSet()) {
    const char* what = nullptr;
    // The recall is tried first, so a hex where it succeeds does not reach LineMoveHex in this
    // call.
    if (RecallSkirmishers(scanHex.x, scanHex.y, false, movedHexes)) {
      what = "Recall Skirmisher";
    } else if (LineMoveHex(order, movedHexes)) {
      what = "Trigger Move Line";
    }
    if (what != nullptr) {
      LogLineAction(what, turnState.turn, SideName(turnState.side), order.organization, moveState.destinationHex);
      return true;
    }
    const HexCoor scanned = scanHex;
    NextAreaHex();
    // Without this exit an unchanged scanHex would repeat the same failed attempts forever.
    if (scanHex == scanned) break;  // no scan of an order's area runs
  }
  return false;
}

// Recalls at most one detachment, and only into a parent unit that stands in the same hex and is
// not disordered.
bool AIMove::RecallSkirmishers(int x, int y, bool onlyMoved, LinkedList<HexCoor>& movedHexes) {
  if (!grid.IsOnMap(x, y)) return false;
  const UnitStack& stack = unitStacks.At(x, y);
  int position = 0;
  for (const UnitNode* node = stack.Head(); node != nullptr; node = node->next) {
    ++position;
    const MapUnit& detachment = node->value;
    // With onlyMoved false, a detachment that has used 3 movement is skipped and one that has used
    // 0 goes on; true reverses this.
    if (!detachment.Has(kSkirmish) || (detachment.movementUsed != 0) != onlyMoved) continue;
    const UnitNode* parent = FindUnitNode(detachment.item, x, y);
    if (parent == nullptr || parent->value.Has(kDisordered) || !MayRecall(x, y, parent->value)) continue;
    const CharString parentName = parent->value.DisplayName();
    Selection selection{position};
    if (!selection.Edit([&](int* positions, int& count) { return DoSkirmishers(x, y, positions, count); })) continue;
    DescribeUnitInPlace("Recalling skirmishers", x, y, parentName);
    movedHexes.Append(HexCoor(x, y));
    // Leaving at once keeps the loop from following node->next through a stack the recall may have
    // changed.
    return true;
  }
  return false;
}

void AIMove::LineDistanceBand(HexCoor /*hex*/, int& low, int& high) {
  if (areaNearestEnemy == INT_MAX || areaFarthestEnemy == INT_MIN) {
    low = 1;
    high = AreaDistanceCap();
    return;
  }
  low = areaFarthestEnemy - kLineBandMargin;
  high = areaNearestEnemy + kLineBandMargin;
  // Enemy distances of 5 to 9 give a band of 3 to 11. When the two differ by more than 12 the ends
  // cross: 2 and 20 give 14 and 8, swapped to 8 and 14.
  if (high < low) std::swap(low, high);
}

// With a nonzero state the line grows from two ends in turn. Starting with target and sidestep hex
// both at L and state 1, the first call spreads from L to A, the second from L again to B, and the
// third from A.
HexCoor AIMove::NextLineTarget(HexCoor current, const MapUnit& unit) {
  HexCoor base = current;
  int& state = moveState.sidestepState;
  if (state != 0) {
    base = moveState.sidestepHex;
    // The caller overwrites targetHex with the result, so the old end is saved here for the next
    // turn.
    moveState.sidestepHex = moveState.targetHex;
  }
  HexCoor result = base;
  if (!LineTargetOk(base, unit)) {
    // A scan direction outside 0 to 7 falls back to row 0, keeping the table index in range.
    const int code =
        scanDirection >= 0 && scanDirection < static_cast<int>(kLineSpreadTowardLeader.size()) ? scanDirection : 0;
    const LineDirections directions =
        state == kSidestepToLeader ? kLineSpreadTowardLeader[code] : SpreadDirections(code);
    result = NeighbourLineTarget(base, directions[0], directions[1], directions[2], unit);
  }
  if (state != 0) state = state == 1 ? kSidestepToLeader : 1;
  return result;
}

// Returns the base itself when it is off the map, is unfrozen water or has no suitable neighbour,
// so the result is not proof of an acceptable target.
HexCoor AIMove::NeighbourLineTarget(HexCoor base, HexDirection first, HexDirection second, HexDirection third,
                                    const MapUnit& unit) {
  if (!grid.IsOnMap(base.x, base.y)) return base;
  if (grid.IsWater(base.x, base.y) && !IsFrozen()) return base;
  const int baseDistance = EnemyDistance(base.x, base.y);
  for (const HexDirection direction : {first, second, third}) {
    HexCoor neighbour;
    if (!grid.Neighbor(direction, base.x, base.y, neighbour) || !grid.IsOnMap(neighbour.x, neighbour.y)) continue;
    // From a base 5 hexes from the enemy, a neighbour at 4 is dropped while 5 or 6 goes on. This
    // runs before LineTargetOk, which may need a path search.
    if (EnemyDistance(neighbour.x, neighbour.y) < baseDistance) continue;
    if (LineTargetOk(neighbour, unit)) return neighbour;
  }
  return base;
}
