#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "common/addons/RandomSC.h"
#include "kvb/src/Scenario/Scenario.h"
#include "kvb/src/Units/map/HexDistanceTable.h"
#include "kvb/src/Units/map/HexTable.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "kvb/src/rules/PathQuery.h"
#include "kvb/src/rules/path/StepCostStore.h"

class PathSolver;

// A layer of the game object: path queries. It keeps the query under way (origin,
// target, mode and the movers' profile), prices each step for it (StepCost, AreaStepCost)
// and runs the searches: least-cost paths through the path solver, greedy walks, and the
// reachable areas of a unit and of a fort's access rules.
//
// Queries run one at a time: the step costs read the shared query state.
class MinPath : public Scenario {
public:
  MinPath();
  ~MinPath() override;

  // Reads the scenario's data files through the lower layers, then rebuilds the solver
  // and the area grid for the map read, whatever the read answered.
  bool Read(CharString& errorText) override;

  // Profiles (MinPathProfiles.cpp). The caller sets origin, target and mode first.

  // A class of movers without units (a PathMoverClass; another value sets no class row).
  void SetMoverClass(int moverClass);
  // One unit; a unit that may not move turns the mode to QueryBlocked.
  void SetMoverUnit(const MapUnit& unit);
  // The selected units of the origin hex, shortened to what one hex can stack.
  void SetMoverSelection(const int* positions, int count, bool zocRules);
  // The least movement allowance of the selected units of the hex; 0 for none.
  int MinAllowance(int x, int y, const int* positions, int count) const;
  // The hexsides the selected non-leaders all face or have next clockwise of their facing.
  void SetSelectionChargeDirections(const int* positions, int count);
  void SetUnitChargeDirections(const MapUnit& unit);

  // Step costs (MinPathStepCosts.cpp).

  // The cost of the step for the query under way; 0: the step cannot be taken.
  int StepCost(int fromX, int fromY, int toX, int toY) override;
  // The least cost any step of the query under way can have, for the solver's estimate.
  int MinimumStepCost() const override;
  // The neighbours of the state with the step costs of the query under way. A plain query
  // (QueryPlain, QueryPlainByClass) answers from the lists earlier plain queries priced
  // under the same cost key, while the map, its features and the siege towers hold still.
  // The parameter table, the title and the nations change only with a read, which empties
  // what is kept.
  void NeighborCosts(std::uint32_t state, std::vector<micropather::NeighborCost>& neighbors) override;
  // The solver's estimate: the hex distance times the least step cost. Within a search the
  // least step cost, which no step changes, is taken once and the distance comes from a
  // table of the map.
  float EstimateCost(std::uint32_t a, std::uint32_t b) override;
  // The cost of the step out of the record for the area searches; 0: refused.
  int AreaStepCost(const AreaRecord& from, int nx, int ny);
  // The plain cost of a step for the side not moving, by mover class 1, 4, 5 or 9.
  int StepCostClass1(int x, int y, int nx, int ny);
  int StepCostClass4(int x, int y, int nx, int ny);
  int StepCostClass5(int x, int y, int nx, int ny);
  int StepCostClass9(int x, int y, int nx, int ny);

  // Queries (MinPathQueries.cpp). Each answers -1 when there is no path: none exists,
  // a walk stopped short of the target, or the time limit or cost cap ran out; the path
  // is then empty and the cost untouched.

  // Method 1 runs the solver, any other a greedy walk. The number of steps of the path, 0
  // when origin and target are the same (the path then holds the target). On entry the
  // cost is the cap (0: none); on success the path's cost.
  int FindPath(int fromX, int fromY, int toX, int toY, LinkedList<HexCoor>& path, int& cost, int method, int moverClass,
               int queryMode, int openGateLevel, int timeLimitMs) override;
  // The selection's move path: the number of hexes, origin included; 0 when origin and
  // target are the same.
  int FindMovePath(int fromX, int fromY, int toX, int toY, const int* positions, int count, LinkedList<HexCoor>& path,
                   bool zocRules, int timeLimitMs);
  // The same without the stacking tests, for when FindMovePath finds none; the game runs
  // the two through FindMovePathOrFallback.
  int FindMovePathFallback(int fromX, int fromY, int toX, int toY, const int* positions, int count,
                           LinkedList<HexCoor>& path, bool zocRules, int timeLimitMs);
  // FindMovePath, and where it finds no path and the fallback may, FindMovePathFallback
  // (fellBack then set), with the same answers. The fallback search reuses the step costs
  // the first search found wherever the fallback's are the same.
  int FindMovePathOrFallback(int fromX, int fromY, int toX, int toY, const int* positions, int count,
                             LinkedList<HexCoor>& path, bool zocRules, int timeLimitMs, bool& fellBack);
  // The charge path of the selection: the number of hexes, origin included; -1 also when
  // origin and target are the same.
  int FindChargePath(int fromX, int fromY, int toX, int toY, const int* positions, int count,
                     LinkedList<HexCoor>& path);
  // Whatever stands in (x, y) can reach the target at all.
  bool HasPathTo(int x, int y, int toX, int toY, int timeLimitMs);

  // Areas (MinPathAreas.cpp).

  // Every hex the unit in (x, y) can reach this turn, cheapest first, with costs and parents.
  void ReachableArea(int x, int y, const MapUnit& unit, LinkedList<AreaRecord>& records);
  // Every hex within the limit of steps under the fort access rules, the origin first and
  // nearer hexes before farther ones.
  void CollectReachableHexes(int x, int y, int costLimit, LinkedList<HexCoor>& hexes) override;

  // The query under way.
  PathQuery query;
  // When true (the default) each solver query of FindPath starts from an empty solver;
  // the planner turns it off so its queries share nodes and routes. Queries whose costs
  // differ (mover, mode, target, turn, time of day, control) never share them either way.
  bool resetBeforeSolve = true;
  // While one lives, FindPath's solver queries share nodes and routes: for a series of
  // queries over a map that holds still meanwhile, such as pricing several starts toward
  // one hex. It empties the solver once when made and restores the reset rule when gone.
  class SharedQueries {
  public:
    explicit SharedQueries(MinPath& paths);
    ~SharedQueries();
    SharedQueries(const SharedQueries&) = delete;
    SharedQueries& operator=(const SharedQueries&) = delete;

  private:
    MinPath& paths_;
    bool resetBefore_;
  };
  // The ties of the walks draw from this generator, seeded from the game's general one when
  // the game is built; a test reseeds it.
  RandomSC walkTieRandom{DrawSeed(Draw::General)};

  // The one switch of repeatable path queries: every time limit a query of the game is
  // given counts expanded nodes, nodesPerMs for each millisecond (PathSolver::SetNodeBudget),
  // so the same game and seed make the same searches on any machine. For tests and tools
  // (kRepeatableNodesPerMs); 0, the game's default, keeps the clock. It holds for every
  // map read afterwards.
  void SetPathNodeBudget(std::uint32_t nodesPerMs);

  // The states of the solver's last path.
  const std::vector<std::uint32_t>& PathStates() const { return pathStates_; }
  const PathSolver& Solver() const { return *solver_; }

  // The area grid: 0 unvisited, 1 reached, 2 expanded.
  int GridMark(int x, int y) const { return areaMarks_[x][y]; }
  void SetGridMark(int x, int y, int mark) { areaMarks_[x][y] = mark; }
  void ClearGrid() { areaMarks_.Clear(); }

private:
  // The step costs' pieces (MinPathStepCosts.cpp).
  PathStepQuery StepQuery(int x, int y, int nx, int ny) const;
  int MoveStepCost(int x, int y, int nx, int ny, bool fallback);
  int MoveCharges(int x, int y, int nx, int ny, int cost, bool fallback);
  int ChargeStepCost(int x, int y, int nx, int ny);
  int GuardedPlainStepCost(int x, int y, int nx, int ny);
  int UnitAreaStepCost(const AreaRecord& from, int nx, int ny);
  int FortAreaStepCost(int x, int y, int nx, int ny) const;
  int DisorderPenalty(const AreaRecord& from, int nx, int ny, int cost, bool road);
  int PlainClassStepCost(int moverClass, int x, int y, int nx, int ny);
  bool IsFriendly(int nx, int ny) const;
  bool SelectionWouldMix(int nx, int ny) const;
  // The least cost a passable step can be priced at by the movement-cost table.
  int LowestTableStepCost() const;
  // What the step costs of the query under way depend on, for the solver's cost key.
  std::uint64_t CostKey() const;
  // Grows whenever what the plain step costs read besides the query may have changed: the
  // map, its features, or the hexes of the siege towers (which open ways over walls),
  // looked for again whenever the units have been handed out for change.
  std::uint64_t PlainStepTableChanges();

  // The solver query between the two hexes of the query: the hexes into path, the cost
  // into cost; -1 on failure, 0 when origin equals target, else the number of steps.
  int SolveQuery(LinkedList<HexCoor>& path, float& cost, int timeLimitMs);
  // Some neighbour of the hex may step into it at the step costs of the query under way.
  bool HasStepInto(HexCoor hex);
  // How a selection's search starts: with an empty solver, or keeping the step costs the
  // solver holds (set up by the caller for the query's cost key).
  enum class SolverStart { Empty, Kept };
  int FindSelectionPath(int fromX, int fromY, int toX, int toY, const int* positions, int count,
                        LinkedList<HexCoor>& path, bool zocRules, int timeLimitMs, PathQueryMode mode,
                        SolverStart start = SolverStart::Empty);
  // Right after FindMovePath found no path: whether FindMovePathFallback, the same search
  // without the stacking tests, may find one. It cannot when the search priced every hex it
  // could reach and no step it refused leads, at the fallback's step costs, on to the target.
  bool MoveFallbackMayFindPath();
  // Before the fallback of a failed move search: keeps in the solver the step costs of the
  // search that the fallback prices the same, when it prices every one of them the same
  // (no mover in open order), and says whether it did.
  bool KeepMoveStepsForFallback();

  // Walks and area searches (MinPathAreas.cpp).
  enum class WalkKind { Toward, Charge, Detour };
  // A walk toward the target (Toward or Charge steps): the records from the origin, and
  // the walk's final distance to the target, 0 when it got there.
  int Walk(LinkedList<AreaRecord>& records, WalkKind kind);
  int WalkTowardWithDetours(LinkedList<AreaRecord>& records);
  // The next record of a walk, or one with hex (-1, -1) when there is none; d is the walk's
  // distance to the target, narrowed or widened as the kind says.
  AreaRecord NextWalkRecord(LinkedList<AreaRecord>& records, int& d, WalkKind kind);
  // Over the records not expanded yet, in list order: marks each expanded and runs
  // beginRecord on it, then visits each neighbour on the map that no record holds yet
  // (through the allowed directions only when directed), marking the record reached again.
  template <class BeginRecord, class Visit>
  void ScanOpenNeighbors(LinkedList<AreaRecord>& records, bool directed, BeginRecord beginRecord, Visit visit);
  void FloodArea(LinkedList<AreaRecord>& records);
  AreaRecord NextAreaRecord(LinkedList<AreaRecord>& records);
  void AppendAreaRecord(LinkedList<AreaRecord>& records, const AreaRecord& record);
  static int CollectPath(LinkedList<HexCoor>& path, const LinkedList<AreaRecord>& records);

  void RebuildForMap();
  // Rebuilds the solver and the grid when the map's size is not theirs (a game built
  // without a read).
  void FitMap();

  HexTable<int> areaMarks_;
  HexDistanceTable hexDistances_;
  // The least step cost of the search under way; empty outside a search.
  std::optional<int> searchStepCost_;
  std::vector<std::uint32_t> pathStates_;
  // The steps the solver's move search under way or last run refused, for the fallback.
  std::vector<std::pair<HexCoor, HexCoor>> refusedMoveSteps_;
  // The last solver query was a move search that priced every hex it could reach.
  bool exhaustedMoveSearch_ = false;
  std::unique_ptr<PathSolver> solver_;
  // The plain queries' step costs, kept from query to query.
  StepCostStore plainSteps_;
  // The siege towers' hexes as last looked for, at the units' change count then, and the
  // times they were found elsewhere.
  struct SiegeTowerWatch {
    std::vector<HexCoor> hexes;
    std::optional<std::uint64_t> unitChanges;
    std::uint64_t moves = 0;
  } siegeTowers_;
  std::uint32_t pathNodesPerMs_ = 0;
  bool penaltyApplied_ = false;  // the step AreaStepCost just priced charged the disorder penalty
};
