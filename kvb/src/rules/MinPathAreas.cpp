// The greedy walks toward a target and the area searches, which grow a list of records
// from the origin one record per pass, never into a hex the grid marks as visited.
#include <climits>
#include <optional>

#include "common/addons/RandomTieBreaker.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/rules/MinPath.h"

namespace {

constexpr int kUnvisited = 0;
constexpr int kReached = 1;
constexpr int kExpanded = 2;
// A walk with detours gives up after this many records, and after this many passes that
// widen its distance without finding a hex.
constexpr int kDetourWalkRecords = 100;
constexpr int kDetourPasses = 10;

}  // namespace

void MinPath::AppendAreaRecord(LinkedList<AreaRecord>& records, const AreaRecord& record) {
  records.Append(record);
  SetGridMark(record.hex.x, record.hex.y, kReached);
}

// Grows the list by one record per pass until no step qualifies or the target is appended. The
// distance d is handed to NextWalkRecord by reference and narrows as the walk gets nearer, so a
// result above 0 means the walk stopped short.
int MinPath::Walk(LinkedList<AreaRecord>& records, WalkKind kind) {
  int d = HexDistance(query.from.x, query.from.y, query.to.x, query.to.y);
  AppendAreaRecord(records, AreaRecord{query.from});
  for (;;) {
    const AreaRecord next = NextWalkRecord(records, d, kind);
    if (next.hex.x == -1) break;
    AppendAreaRecord(records, next);
    if (next.hex == query.to) break;
  }
  return d;
}

// Tries an ordinary step first at each record and allows detour steps only when that finds
// nothing. Each detour pass that fails widens d by one, so from d = 3 the passes reach hexes at
// distance 4, then 5, and so on.
int MinPath::WalkTowardWithDetours(LinkedList<AreaRecord>& records) {
  int d = HexDistance(query.from.x, query.from.y, query.to.x, query.to.y);
  AppendAreaRecord(records, AreaRecord{query.from});
  for (int count = 1;; ++count) {
    AreaRecord next = NextWalkRecord(records, d, WalkKind::Toward);
    for (int pass = 0; next.hex.x == -1 && pass < kDetourPasses; ++pass) {
      next = NextWalkRecord(records, d, WalkKind::Detour);
    }
    if (next.hex.x == -1) break;
    AppendAreaRecord(records, next);
    if (next.hex == query.to || count >= kDetourWalkRecords) break;
  }
  return d;
}

// A record stays open for later passes as long as it has an unvisited neighbour in a permitted
// direction, even if the step there was refused. A record without one is left marked expanded and
// is skipped from then on, which keeps the repeated scans of the list short.
template <class BeginRecord, class Visit>
void MinPath::ScanOpenNeighbors(LinkedList<AreaRecord>& records, bool directed, BeginRecord beginRecord,
                                Visit visit) {
  for (auto* node = records.Head(); node; node = node->next) {
    const AreaRecord& record = node->value;
    const HexCoor hex = record.hex;
    if (GridMark(hex.x, hex.y) == kExpanded) continue;
    SetGridMark(hex.x, hex.y, kExpanded);
    beginRecord(record);
    for (HexDirection direction = HexDirection::Up; direction.IsValid(); direction.Next()) {
      if (directed && !query.allowedDirections.Contains(direction)) continue;
      HexCoor next;
      if (!grid.Neighbor(direction, hex.x, hex.y, next) || GridMark(next.x, next.y) != kUnvisited) continue;
      // Undoes the expanded mark set above, since this hex still has a neighbour to offer on the
      // next pass.
      SetGridMark(hex.x, hex.y, kReached);
      visit(record, next);
    }
  }
}

AreaRecord MinPath::NextWalkRecord(LinkedList<AreaRecord>& records, int& d, WalkKind kind) {
  const HexCoor target = query.to;
  // At d = 5 an ordinary or charge step may end at distance 5 at most, so moving sideways is
  // allowed; a detour step may end at 6.
  const int reach = kind == WalkKind::Detour ? d + 1 : d;
  const bool enemyTarget = HexSide(target.x, target.y, 0) == OtherSide(turnState.side);
  AreaRecord best;
  best.cost = INT_MAX;
  // The count of equal candidates starts again at every record.
  std::optional<RandomTieBreaker> ties;
  const auto beginRecord = [&](const AreaRecord&) { ties.emplace(&walkTieRandom); };
  const auto visit = [&](const AreaRecord& record, HexCoor next) {
    if (HexDistance(next.x, next.y, target.x, target.y) > reach) return;
    const int step = StepCost(record.hex.x, record.hex.y, next.x, next.y);
    if (step == 0) return;
    const int total = record.cost + step;
    // A charge may exceed the allowance only on the step into the target itself, and only while
    // the enemy holds it.
    if (kind == WalkKind::Charge && total > query.allowance && !(next == target && enemyTarget)) return;
    const bool better = total < best.cost;
    if (better) ties->NewBest();
    // The parent pointer refers to the record inside the list, so the list must keep its records
    // while paths are traced back through them.
    if (better || (total == best.cost && ties->TakeTie())) best = AreaRecord{next, total, &record, false};
  };
  ScanOpenNeighbors(records, kind == WalkKind::Charge, beginRecord, visit);
  if (best.hex.x == -1) {
    if (kind == WalkKind::Detour) ++d;
    return AreaRecord{};
  }
  const int distance = HexDistance(best.hex.x, best.hex.y, target.x, target.y);
  // A detour sets d to the distance of the hex it found even when that is farther away, so the
  // next ordinary step is measured from there.
  if (kind == WalkKind::Detour || distance < d) d = distance;
  return best;
}

// Follows the parents back from the last record and prepends each hex, which puts the origin
// first. The head's prev link gives the last record. The path ends wherever the walk ended, so the
// caller has to check whether that is the target.
int MinPath::CollectPath(LinkedList<HexCoor>& path, const LinkedList<AreaRecord>& records) {
  if (records.IsEmpty()) return 0;
  const AreaRecord& last = records.Head()->prev->value;
  for (const AreaRecord* record = &last; record; record = record->parent) path.Prepend(record->hex);
  return last.cost;
}

// Needs query.from and query.remainingAllowance set and the grid cleared beforehand. The origin is
// appended whatever the limit is.
void MinPath::FloodArea(LinkedList<AreaRecord>& records) {
  AppendAreaRecord(records, AreaRecord{query.from});
  for (;;) {
    const AreaRecord next = NextAreaRecord(records);
    // The record offered is the cheapest one left, so once it exceeds the limit every other
    // candidate does too. With a limit of 6, an offer of 7 ends the search.
    if (next.hex.x == -1 || next.cost > query.remainingAllowance) break;
    AppendAreaRecord(records, next);
  }
}

AreaRecord MinPath::NextAreaRecord(LinkedList<AreaRecord>& records) {
  AreaRecord best;
  best.cost = INT_MAX;
  // The steps out of a record are priced with that record's cost as the base, so it has to be set
  // before its neighbours are visited.
  const auto beginRecord = [this](const AreaRecord& record) { query.baseCost = record.cost; };
  const auto visit = [&](const AreaRecord& record, HexCoor next) {
    const int step = AreaStepCost(record, next.x, next.y);
    // Equal totals keep the candidate found first, so unlike the walks this search draws no random
    // numbers.
    if (step != 0 && record.cost + step < best.cost) {
      // Once a penalty has been charged, every record further along the same route carries the
      // flag.
      best = AreaRecord{next, record.cost + step, &record, record.penaltyCharged || penaltyApplied_};
    }
    // Cleared after each step so that the flag of one neighbour can't reach the next.
    penaltyApplied_ = false;
  };
  ScanOpenNeighbors(records, query.mover.charging || query.mover.shipClass != ShipClass::Land, beginRecord, visit);
  return best.hex.x == -1 ? AreaRecord{} : best;
}

void MinPath::ReachableArea(int x, int y, const MapUnit& unit, LinkedList<AreaRecord>& records) {
  records.Clear();
  FitMap();
  if (!grid.IsOnMap(x, y) || !unit.item) return;
  query.mode = PathQueryMode::QueryUnitArea;
  query.from = HexCoor(x, y);
  // An area has no target: every hex is priced as a hex passed through.
  query.to = HexCoor();
  // Comes after the mode is set, because it may change the mode to QueryBlocked. It also fills the
  // remaining allowance that limits the flood.
  SetMoverUnit(unit);
  // The same condition makes NextAreaRecord scan by direction, so the allowed directions must be
  // renewed here or those of an earlier query would apply.
  if (query.mover.charging || query.mover.shipClass != ShipClass::Land) SetUnitChargeDirections(unit);
  ClearGrid();
  pathWallLevel = query.mover.onWall ? 1 : 0;
  FloodArea(records);
}

void MinPath::CollectReachableHexes(int x, int y, int costLimit, LinkedList<HexCoor>& hexes) {
  FitMap();
  if (!grid.IsOnMap(x, y)) return;
  query.mode = PathQueryMode::QueryFortArea;
  query.from = HexCoor(x, y);
  SetMoverClass(static_cast<int>(PathMoverClass::Leaders));
  // Must follow SetMoverClass, which resets the remaining allowance to 0.
  query.remainingAllowance = costLimit;
  ClearGrid();
  LinkedList<AreaRecord> records;
  FloodArea(records);
  // Appends to what the caller's list already holds; it isn't emptied here.
  for (const AreaRecord& record : records) hexes.Append(record.hex);
}
