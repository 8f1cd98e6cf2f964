/*
 * Settles ties by comparing one draw with 1/count_; source_ points at the owned or the borrowed
 * generator.
 */
#include "common/addons/RandomTieBreaker.h"

#include "common/addons/RandomSC.h"

RandomTieBreaker::RandomTieBreaker() : owned_(std::make_unique<RandomSC>()), source_(owned_.get()) {}

RandomTieBreaker::RandomTieBreaker(std::uint32_t seed)
    : owned_(std::make_unique<RandomSC>(seed)), source_(owned_.get()) {}

RandomTieBreaker::RandomTieBreaker(Random* source)
    : owned_(source ? nullptr : std::make_unique<RandomSC>()), source_(source ? source : owned_.get()) {}

RandomTieBreaker::~RandomTieBreaker() = default;

bool RandomTieBreaker::TakeTie() {
  const double draw = source_->Next();
  const int count = count_++;
  // Count 1 always wins, as draws stay below 1; count 2 wins below 0.5.
  return 1.0 / count > draw;
}
