#include "kvb/src/rules/path/SolverOpenHeap.h"

SolverOpenHeap::SolverOpenHeap() : entries_(2, kBeyondLast) { entries_[0] = kBeforeFirst; }

void SolverOpenHeap::Grow(std::uint32_t node) {
  positions_.resize(std::max<std::size_t>(positions_.size() * 2, std::size_t{node} + 1));
  entries_.resize(positions_.size() + 2, kBeyondLast);
}
