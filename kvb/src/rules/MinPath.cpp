/*
 * Keeps the path solver, the area grid and the distance table matched to the size of the loaded
 * map. A read drops the solver and grid before the map changes and then rebuilds them; FitMap does
 * the same when sizes differ. The node budget is kept outside the solver, so each rebuilt solver
 * receives it again.
 */
#include "kvb/src/rules/MinPath.h"

#include "kvb/src/rules/path/PathSolver.h"

namespace {

// The solver's node blocks before a map is loaded.
constexpr std::uint32_t kInitialBlockSize = 10000;
constexpr std::uint32_t kHexNeighbors = 6;

}  // namespace

MinPath::MinPath()
    : hexDistances_(grid.Width(), grid.Height()),
      solver_(std::make_unique<PathSolver>(*this, kInitialBlockSize, kHexNeighbors, true)) {
  areaMarks_.Allocate(grid.Width(), grid.Height());
}

MinPath::~MinPath() = default;

bool MinPath::Read(CharString& errorText) {
  solver_.reset();
  areaMarks_.Free();
  const bool read = Scenario::Read(errorText);
  RebuildForMap();
  return read;
}

void MinPath::FitMap() {
  if (areaMarks_.Width() != grid.Width() || areaMarks_.Height() != grid.Height() || !solver_) RebuildForMap();
}

void MinPath::SetPathNodeBudget(std::uint32_t nodesPerMs) {
  pathNodesPerMs_ = nodesPerMs;
  if (solver_) solver_->SetNodeBudget(nodesPerMs);
}

void MinPath::RebuildForMap() {
  const std::uint32_t hexes = StateCount();
  solver_ = std::make_unique<PathSolver>(*this, hexes > 0 ? hexes : kInitialBlockSize, kHexNeighbors, true);
  solver_->SetNodeBudget(pathNodesPerMs_);
  plainSteps_.Clear();
  areaMarks_.Allocate(grid.Width(), grid.Height());
  hexDistances_ = HexDistanceTable(grid.Width(), grid.Height());
}

float MinPath::EstimateCost(std::uint32_t a, std::uint32_t b) {
  // Outside a search, or with a table of another size, the base estimate is used instead.
  if (!searchStepCost_ || hexDistances_.Width() != grid.Width() || hexDistances_.Height() != grid.Height()) {
    return Move::EstimateCost(a, b);
  }
  // With 5 hexes to go and a least step cost of 2, the estimate is 10.
  return static_cast<float>(hexDistances_.Distance(a, b) * *searchStepCost_);
}
