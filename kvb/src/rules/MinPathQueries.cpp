// The path queries: least-cost paths through the solver, greedy walks and the quick
// reachability test.
#include <algorithm>

#include "kvb/src/Units/tables/TitleTable.h"
#include "kvb/src/rules/MinPath.h"
#include "kvb/src/rules/path/PathSolver.h"

namespace {

// How many hexes past a failed move search's reach MoveFallbackMayFindPath floods before
// it leaves the answer to the fallback search.
constexpr std::size_t kFallbackProofHexes = 64;

}  // namespace

int MinPath::FindPath(int fromX, int fromY, int toX, int toY, LinkedList<HexCoor>& path, int& cost, int method,
                      int moverClass, int queryMode, int openGateLevel, int timeLimitMs) {
  FitMap();
  query.mode = static_cast<PathQueryMode>(queryMode);
  query.from = HexCoor(fromX, fromY);
  query.to = HexCoor(toX, toY);
  SetMoverClass(moverClass);
  if (IsSiegeTitle()) {
    const bool openGate = IsFortGate(fromX, fromY) && !IsGateStanding(fromX, fromY);
    query.mover.onWall = openGate ? openGateLevel != 0 : IsFortHex(fromX, fromY) && !IsStandingFortHex(fromX, fromY);
  }
  const int holder = HexSide(fromX, fromY, 0);
  query.mover.side = holder != -1 ? holder : turnState.side;
  path.Clear();

  if (method == kSolverPathMethod) {
    if (resetBeforeSolve) solver_->Reset();
    float found = static_cast<float>(cost);
    const int steps = SolveQuery(path, found, timeLimitMs);
    if (steps > 0) cost = static_cast<int>(found);
    return steps;
  }

  if (!grid.IsOnMap(fromX, fromY) || !grid.IsOnMap(toX, toY)) return kNoPathFound;
  ClearGrid();
  pathWallLevel = query.mover.onWall ? 1 : 0;
  LinkedList<AreaRecord> records;
  if (Walk(records, WalkKind::Toward) != 0) {
    // The detour may not enter a hex the first walk reached.
    records.Clear();
    if (WalkTowardWithDetours(records) != 0) return kNoPathFound;
  }
  cost = CollectPath(path, records);
  return path.Count() - 1;
}

int MinPath::FindMovePath(int fromX, int fromY, int toX, int toY, const int* positions, int count,
                          LinkedList<HexCoor>& path, bool zocRules, int timeLimitMs) {
  return FindSelectionPath(fromX, fromY, toX, toY, positions, count, path, zocRules, timeLimitMs,
                           PathQueryMode::QueryMove);
}

int MinPath::FindMovePathFallback(int fromX, int fromY, int toX, int toY, const int* positions, int count,
                                  LinkedList<HexCoor>& path, bool zocRules, int timeLimitMs) {
  return FindSelectionPath(fromX, fromY, toX, toY, positions, count, path, zocRules, timeLimitMs,
                           PathQueryMode::QueryMoveFallback);
}

int MinPath::FindSelectionPath(int fromX, int fromY, int toX, int toY, const int* positions, int count,
                               LinkedList<HexCoor>& path, bool zocRules, int timeLimitMs, PathQueryMode mode,
                               SolverStart start) {
  FitMap();
  path.Clear();
  exhaustedMoveSearch_ = false;
  if (!grid.IsOnMap(fromX, fromY)) return kNoPathFound;
  query.from = HexCoor(fromX, fromY);
  query.to = HexCoor(toX, toY);
  query.mode = mode;
  SetMoverSelection(positions, count, zocRules);
  if (start == SolverStart::Empty) solver_->Reset();
  // Most searches that fail are for a target no step may enter (an enemy's hex, a full
  // stack): the search would price the whole reachable map to find that out.
  if (query.from != query.to && grid.IsOnMap(toX, toY) && !HasStepInto(query.to)) {
    pathStates_.clear();
    return kNoPathFound;
  }
  float cap = 0;
  const int steps = SolveQuery(path, cap, timeLimitMs);
  exhaustedMoveSearch_ = mode == PathQueryMode::QueryMove && solver_->LastSearchExhausted();
  return steps > 0 ? steps + 1 : steps;
}

int MinPath::FindMovePathOrFallback(int fromX, int fromY, int toX, int toY, const int* positions, int count,
                                    LinkedList<HexCoor>& path, bool zocRules, int timeLimitMs, bool& fellBack) {
  fellBack = false;
  const int found = FindMovePath(fromX, fromY, toX, toY, positions, count, path, zocRules, timeLimitMs);
  if (found != kNoPathFound || !MoveFallbackMayFindPath()) return found;
  fellBack = true;
  const SolverStart start = KeepMoveStepsForFallback() ? SolverStart::Kept : SolverStart::Empty;
  return FindSelectionPath(fromX, fromY, toX, toY, positions, count, path, zocRules, timeLimitMs,
                           PathQueryMode::QueryMoveFallback, start);
}

bool MinPath::KeepMoveStepsForFallback() {
  // The fallback prices a step as the search did wherever the search could take it, unless
  // the movers are in open order, whose charge for obstructed ground the two count apart.
  // The steps out of a hex where the search was refused are priced again.
  if (query.mode != PathQueryMode::QueryMove || query.inOpenOrder) return false;
  std::vector<std::uint32_t> refusedFrom;
  refusedFrom.reserve(refusedMoveSteps_.size());
  for (const auto& [from, to] : refusedMoveSteps_) refusedFrom.push_back(StateOf(from.x, from.y));
  query.mode = PathQueryMode::QueryMoveFallback;
  solver_->SetCostKeyKeepingNeighbors(CostKey(), refusedFrom);
  return true;
}

bool MinPath::MoveFallbackMayFindPath() {
  // Every step the fallback can take and the search could not is one the stacking tests
  // refused, so out of the hexes the search reached the fallback goes only where the search
  // tried a step and was refused. Those of the refused steps it can take, and the hexes
  // beyond them, are all it can reach besides; a small flood over them settles whether the
  // target is among them.
  if (!exhaustedMoveSearch_) return true;
  const auto reached = [&](HexCoor hex) { return solver_->ReachedInLastSearch(StateOf(hex.x, hex.y)); };
  std::vector<HexCoor> flood;
  const auto enter = [&](HexCoor from, HexCoor to) {
    if (reached(to) || std::find(flood.begin(), flood.end(), to) != flood.end()) return;
    if (MoveStepCost(from.x, from.y, to.x, to.y, true) != kImpassableStep) flood.push_back(to);
  };
  for (const auto& [from, to] : refusedMoveSteps_) {
    if (reached(from)) enter(from, to);
    if (flood.size() > kFallbackProofHexes) return true;
  }
  for (std::size_t next = 0; next < flood.size(); ++next) {
    const HexCoor hex = flood[next];
    if (hex == query.to) return true;
    for (HexDirection direction = HexDirection::Up; direction.IsValid(); direction.Next()) {
      HexCoor neighbor;
      if (grid.Neighbor(direction, hex.x, hex.y, neighbor)) enter(hex, neighbor);
    }
    if (flood.size() > kFallbackProofHexes) return true;
  }
  return false;
}

int MinPath::SolveQuery(LinkedList<HexCoor>& path, float& cost, int timeLimitMs) {
  if (!grid.IsOnMap(query.from.x, query.from.y) || !grid.IsOnMap(query.to.x, query.to.y)) return kNoPathFound;
  pathWallLevel = query.mover.onWall ? 1 : 0;
  refusedMoveSteps_.clear();
  exhaustedMoveSearch_ = false;
  const std::uint64_t costKey = CostKey();
  solver_->SetCostKey(costKey);
  // The query and the parameter table hold still while the solver runs, so the least step
  // cost and the column-of-march switch do too: taken once here, for the estimate and for
  // each step, and forgotten when the search ends. A plain query's step costs are kept
  // for the plain queries to come while what they read holds still.
  searchStepCost_ = MinimumStepCost();
  searchMarchSwitch_ = GetPdtTable()->HasMarchThresholds();
  if (IsPlainMode(query.mode)) {
    plainSteps_.Use(costKey, PlainStepTableChanges(), StateCount());
  }
  const struct ForgetOnExit {
    std::optional<int>& cost;
    std::optional<bool>& marchSwitch;
    StepCostStore& plainSteps;
    ~ForgetOnExit() {
      cost.reset();
      marchSwitch.reset();
      plainSteps.StopUsing();
    }
  } forget{searchStepCost_, searchMarchSwitch_, plainSteps_};
  // Nothing moves and no structure changes while the solver runs.
  const ZocMemo zones(*this);
  const StructureMemo structures(*this);
  const PathResult result = solver_->Solve(StateOf(query.from.x, query.from.y), StateOf(query.to.x, query.to.y),
                                           pathStates_, cost, timeLimitMs);
  if (result == PathResult::PathStartIsEnd) {
    path.Append(query.to);
    return 0;
  }
  if (result != PathResult::PathSolved) return kNoPathFound;
  for (const std::uint32_t state : pathStates_) path.Append(HexOf(state));
  return static_cast<int>(pathStates_.size()) - 1;
}

bool MinPath::HasStepInto(HexCoor hex) {
  // The step costs of the query's target never read the wall level a search carries from
  // hex to hex, but they set it: the search that follows must start from the query's own.
  const int wallLevel = pathWallLevel;
  bool open = false;
  for (HexDirection direction = HexDirection::Up; direction.IsValid() && !open; direction.Next()) {
    HexCoor neighbor;
    open = grid.Neighbor(direction, hex.x, hex.y, neighbor) &&
           StepCost(neighbor.x, neighbor.y, hex.x, hex.y) != kImpassableStep;
  }
  pathWallLevel = wallLevel;
  return open;
}

MinPath::SharedQueries::SharedQueries(MinPath& paths) : paths_(paths), resetBefore_(paths.resetBeforeSolve) {
  paths_.solver_->Reset();
  paths_.resetBeforeSolve = false;
}

MinPath::SharedQueries::~SharedQueries() { paths_.resetBeforeSolve = resetBefore_; }

bool MinPath::HasPathTo(int x, int y, int toX, int toY, int timeLimitMs) {
  PathMoverClass moverClass = PathMoverClass::Leaders;
  if (HexHasShallowShip(x, y)) {
    moverClass = PathMoverClass::ShallowShips;
  } else if (HexHasShip(x, y)) {
    moverClass = PathMoverClass::Ships;
  } else if (HexHasEmbarkedUnit(x, y)) {
    moverClass = PathMoverClass::Embarked;
  }
  LinkedList<HexCoor> path;
  int cost = 0;
  return FindPath(x, y, toX, toY, path, cost, kSolverPathMethod, static_cast<int>(moverClass),
                  static_cast<int>(PathQueryMode::QueryPlainByClass), 0, timeLimitMs) != kNoPathFound;
}

int MinPath::FindChargePath(int fromX, int fromY, int toX, int toY, const int* positions, int count,
                            LinkedList<HexCoor>& path) {
  path.Clear();
  if ((fromX == toX && fromY == toY) || !grid.IsOnMap(fromX, fromY) || !grid.IsOnMap(toX, toY)) return kNoPathFound;
  FitMap();
  query.to = HexCoor(toX, toY);
  query.from = HexCoor(fromX, fromY);
  query.mode = PathQueryMode::QueryCharge;
  SetMoverSelection(positions, count, true);
  SetSelectionChargeDirections(positions, count);
  ClearGrid();
  pathWallLevel = query.mover.onWall ? 1 : 0;
  LinkedList<AreaRecord> records;
  if (Walk(records, WalkKind::Charge) != 0) return kNoPathFound;
  CollectPath(path, records);
  return path.Count();
}
