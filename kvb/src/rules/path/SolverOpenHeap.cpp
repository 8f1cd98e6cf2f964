/*
 * Builds the empty heap with its sentinels and grows both arrays, at least doubling the positions.
 */
#include "kvb/src/rules/path/SolverOpenHeap.h"

SolverOpenHeap::SolverOpenHeap() : entries_(2, kBeyondLast) { entries_[0] = kBeforeFirst; }

void SolverOpenHeap::Grow(std::size_t nodeCount) {
  positions_.resize(std::max(positions_.size() * 2, nodeCount));
  entries_.resize(positions_.size() + 2, kBeyondLast);
}
