#pragma once

#include <cstdint>
#include <memory>

class Random;
class RandomSC;

// Picks uniformly among equally good candidates offered one at a time, without storing
// them. For the best of several: take a strictly better candidate and call NewBest; for an
// equal one, take it when TakeTie says so. After n equal candidates each was taken with
// probability 1/n.
class RandomTieBreaker {
public:
  RandomTieBreaker();                            // owns a clock-seeded RandomSC
  explicit RandomTieBreaker(std::uint32_t seed);  // owns a RandomSC with the seed
  explicit RandomTieBreaker(Random* source);      // borrows it; null owns a clock-seeded RandomSC
  ~RandomTieBreaker();
  RandomTieBreaker(const RandomTieBreaker&) = delete;
  RandomTieBreaker& operator=(const RandomTieBreaker&) = delete;

  // A strictly better candidate was taken: the next tie is the second of its kind.
  void NewBest() { count_ = 2; }

  // One draw: true when the current candidate replaces the one held (probability 1/count).
  bool TakeTie();

private:
  std::unique_ptr<RandomSC> owned_;
  Random* source_;
  int count_ = 1;
};
