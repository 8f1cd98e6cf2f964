#include "kvb/src/rules/path/SolverOpenHeap.h"

#include <algorithm>

SolverOpenHeap::SolverOpenHeap(SolverNodePool& pool) : pool_(pool) { Clear(); }

void SolverOpenHeap::GrowPositions(std::uint32_t node) {
  positions_.resize(std::max<std::size_t>(pool_.NodeCapacity(), std::size_t{node} + 1));
}
