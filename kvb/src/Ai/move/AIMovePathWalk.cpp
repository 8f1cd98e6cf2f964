// The parts the path moves share: the path searches, the walk one hex at a time with its
// stop rules and opportunity fire, and the arrival.
#include "common/addons/Logging.h"
#include "kvb/src/Ai/move/AIMove.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/tables/OptionalRules.h"
#include "kvb/src/rules/PathQuery.h"

namespace {

// How long each path search of a path move may take, in milliseconds.
constexpr int kPathMoveSearchMs = 250;
// The move-path searches apply the zone-of-control rules.
constexpr bool kPathMoveZocRules = true;

}  // namespace

// The outcome reaches the caller through path alone. The returned value only feeds the log, so a
// caller that needs to know whether the search failed has to look at the path.
void AIMove::SearchMovePath(HexCoor start, HexCoor destination, std::span<const int> positions,
                            LinkedList<HexCoor>& path) {
  bool fellBack = false;
  const int found = FindMovePathOrFallback(start.x, start.y, destination.x, destination.y, positions.data(),
                                           static_cast<int>(positions.size()), path, kPathMoveZocRules,
                                           kPathMoveSearchMs, fellBack);
  // Logged only when the first search gave way to the fallback and the fallback still found a
  // path; an ordinary success or a complete failure leaves no entry.
  if (fellBack && found != kNoPathFound && _ai_loglevel > 0) {
    LogPlain(LogDestination::PathLog, __FILE__, "SLOW SUCCESS: Ret: %03d Range: %03d\n", found,
             HexDistance(start.x, start.y, destination.x, destination.y));
  }
}

// The first selected unit alone decides the mover class. An empty selection, a position without a
// unit or a first unit that is no ship searches as Leaders.
void AIMove::SearchPlainPath(HexCoor start, HexCoor destination, LinkedList<HexCoor>& path,
                             std::span<const int> selection) {
  PathMoverClass moverClass = PathMoverClass::Leaders;
  const UnitNode* first = selection.empty() ? nullptr : unitStacks.At(start.x, start.y).At(selection.front());
  if (first != nullptr && KindOf(first->value) == ItemKind::Ship) moverClass = PathMoverClass::Ships;
  if (first != nullptr && KindOf(first->value) == ItemKind::ShallowShip) moverClass = PathMoverClass::ShallowShips;
  int cost = 0;  // no cost cap
  FindPath(start.x, start.y, destination.x, destination.y, path, cost, kSolverPathMethod, static_cast<int>(moverClass),
           static_cast<int>(PathQueryMode::QueryPlain), 0, kPathMoveSearchMs);
}

// True means that fire fell, not that anyone was lost. Callers test the selection for emptiness
// afterwards to learn whether a unit is left to go on.
bool AIMove::TripFireOnSelection(HexCoor hex, Selection& selection) {
  if (!CheckTripFire(hex.x, hex.y)) return false;
  NotifyTripFire();
  selection.Edit([&](int* positions, int& count) { PruneSelection(hex.x, hex.y, positions, count); });
  return true;
}

// Partial losses return false, and the move goes on with the pruned selection. Only when nobody is
// left is the path cut to the start hex and the step text closed.
bool AIMove::EliminatedAtStart(HexCoor start, Selection& selection, LinkedList<HexCoor>& path) {
  if (!TripFireOnSelection(start, selection) || !selection.IsEmpty()) return false;
  path.Clear();
  path.Append(start);
  DescribeDestination(start.x, start.y, true);
  return true;
}

// Returns the hex where the walk ended and trims path to match. With the path A, B, C, D from A
// and the step to D refused, the result is C and the path keeps A, B, C.
HexCoor AIMove::WalkPath(HexCoor start, Selection& selection, LinkedList<HexCoor>& path, const PathWalk& walk) {
  HexCoor current = start;
  LinkedList<HexCoor>::Node* reached = nullptr;  // the entry where the walk stands
  for (LinkedList<HexCoor>::Node* entry = path.Head(); entry != nullptr; entry = entry->next) {
    const HexCoor next = entry->value;
    // An entry for the hex already occupied, such as the start at the head of the path, needs no
    // step but still counts as reached, so that the trimming below keeps it.
    if (next == current) {
      reached = entry;
      continue;
    }
    // The stop rule is asked before anything changes, so a stop leaves the stack on current. The
    // beforeStep hook runs even when the step after it is refused.
    if (walk.stop && walk.stop(current, next)) break;
    if (walk.beforeStep) walk.beforeStep(current, next);
    if (!MoveStep(current.x, current.y, next.x, next.y, selection)) break;
    const HexCoor from = current;
    current = next;
    // Recorded before the fire is resolved, so the hex where a stack is wiped out stays in the
    // path. In that case afterStep is not called.
    reached = entry;
    if (walk.tripFire && TripFireOnSelection(current, selection) && selection.IsEmpty()) break;
    if (walk.afterStep) walk.afterStep(from, current);
  }
  // The list keeps the hexes passed: none after the one where the walk ended.
  while (reached != nullptr && reached->next != nullptr) path.Remove(reached->next);
  // No entry was reached when the path is empty, or when it does not list the start and its first
  // step fails. The path then holds the start hex alone.
  if (reached == nullptr) {
    path.Clear();
    path.Append(start);
  }
  return current;
}

void AIMove::AddArrivalToOrders(HexCoor hex, std::span<const int> positions, bool groundOnly) {
  if (positions.empty() || ruleFlags.Has(OptionalRule::ManualDefensiveFire)) return;
  const bool wall = !groundOnly && AllSelectedOnWall(hex.x, hex.y, positions);
  AddHexToOrders(hex.x, hex.y, HexSide(hex.x, hex.y, wall ? 1 : 0));
}

// The exit is handled before the facing, because units taken off the map there must not be turned.
// An empty selection gets only its closing text.
void AIMove::ArriveAfterPath(HexCoor hex, std::span<const int> selection, bool face) {
  DescribeDestination(hex.x, hex.y, selection.empty());
  if (selection.empty()) return;
  if (!RemoveAtExit(hex.x, hex.y, selection) && face) FaceEnemy(hex.x, hex.y, selection);
}

// With a stop distance of 3, a step from 4 to 3 is allowed, a step from 3 to 2 is reported as
// closing in, and a step from 3 to 3 is not. Being inside the distance does not by itself bar a
// move.
bool AIMove::ClosesInWithin(HexCoor current, HexCoor next, int stopDistance) const {
  const int here = EnemyDistance(current.x, current.y);
  return here <= stopDistance && EnemyDistance(next.x, next.y) < here;
}
