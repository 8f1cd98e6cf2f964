#pragma once

// What a path search answers. PathNotCached comes only from the route cache and never
// leaves the solver.
enum class PathResult : int {
  PathSolved = 0,
  PathNotFound = 1,
  PathStartIsEnd = 2,
  PathTimeLimit = 3,
  PathCostCap = 4,
  PathNotCached = 5,
};
