/*
 * Checks two random generators against fixed reference values, and a tie breaker that uses such
 * numbers to choose fairly among equally good candidates. RandomSC moves its seed with each draw,
 * while RandomMTW computes its value from an unchanged seed. The tie breaker either draws from a
 * generator lent to it or makes its own from a seed.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "common/addons/RandomMTW.h"
#include "common/addons/RandomSC.h"
#include "common/addons/RandomTieBreaker.h"

namespace {

TEST(RandomSCTest, ReproducesTheReferenceSequences) {
  struct Case {
    std::uint32_t seed;
    std::array<double, 3> values;
  };
  for (const Case& c : {
           Case{0, {12345.0 / 2147483648.0, 0.6551540484651923, 0.30481432331725955}},
           Case{1, {0.5138700781390071, 0.1757413032464683, 0.3086515162140131}},
       }) {
    RandomSC random(c.seed);
    for (double expected : c.values) EXPECT_DOUBLE_EQ(random.Next(), expected) << "seed " << c.seed;
  }
}

TEST(RandomMTWTest, ReproducesTheReferenceValuesOnEveryDraw) {
  struct Case {
    std::uint32_t seed;
    double value;
  };
  RandomMTW random;
  RandomMTW twin;
  for (const Case& c : {Case{0, 0.32079700086174123}, Case{1, 0.557944348128205}, Case{65536, 0.9072578725184696}}) {
    random.seed = c.seed;
    twin.seed = c.seed;
    EXPECT_DOUBLE_EQ(random.Next(), c.value) << "seed " << c.seed;
    EXPECT_DOUBLE_EQ(random.Next(), c.value) << "seed " << c.seed;  // the seed does not move
    // The first draw of one object equals a later draw of the other, so the value depends on the
    // seed alone.
    EXPECT_EQ(twin.Next(), random.Next());
    EXPECT_EQ(random.seed, c.seed);
  }
}

TEST(RandomTest, ClockSeedsAreWholeMillisecondsShiftedBy16Bits) {
  for (int i = 0; i < 20; ++i) {
    const std::uint32_t seed = RandomSC().seed;
    // The low 16 bits are empty and the high ones hold 0 to 999: 250 milliseconds would give 250 *
    // 65536 = 16384000.
    EXPECT_EQ(seed % 65536, 0u);
    EXPECT_LT(seed >> 16, 1000u);
  }
  EXPECT_EQ(RandomMTW().seed % 65536, 0u);
}

// Offers candidates 0..n-1, all equally good, and returns the one taken.
int PickAmongTies(RandomTieBreaker& tieBreaker, int n) {
  int chosen = 0;
  for (int candidate = 0; candidate < n; ++candidate) {
    // The k-th tie is taken with odds 1/k and replaces the earlier choice. Of three, candidate 0
    // is always taken first and then survives with 1/2 * 2/3 = 1/3, the same as the others.
    if (tieBreaker.TakeTie()) chosen = candidate;
  }
  return chosen;
}

TEST(RandomTieBreakerTest, TakesEachOfThreeTiesWithEqualOdds) {
  RandomSC source(12345);
  std::array<int, 3> counts{};
  constexpr int kTrials = 30000;
  for (int trial = 0; trial < kTrials; ++trial) {
    // A new tie breaker starts its count afresh, while the shared source runs on, so trials differ
    // but the whole run repeats exactly.
    RandomTieBreaker tieBreaker(&source);
    ++counts[static_cast<std::size_t>(PickAmongTies(tieBreaker, 3))];
  }
  for (int count : counts) EXPECT_NEAR(count, kTrials / 3, 400);
}

TEST(RandomTieBreakerTest, AStrictlyBetterCandidateResetsTheOdds) {
  RandomSC source(777);
  int takenAfterNewBest = 0;
  constexpr int kTrials = 20000;
  for (int trial = 0; trial < kTrials; ++trial) {
    RandomTieBreaker tieBreaker(&source);
    PickAmongTies(tieBreaker, 5);
    tieBreaker.NewBest();
    // The new best counts as the first candidate, so the next tie has odds of 1/2. Without the
    // reset it would be the sixth, taken about 3333 times instead of 10000.
    if (tieBreaker.TakeTie()) ++takenAfterNewBest;
  }
  EXPECT_NEAR(takenAfterNewBest, kTrials / 2, 400);
}

TEST(RandomTieBreakerTest, TheFirstTieIsAlwaysTaken) {
  for (std::uint32_t seed : {0u, 1u, 99u, 0xFFFFFFFFu}) {
    RandomTieBreaker tieBreaker(seed);
    EXPECT_TRUE(tieBreaker.TakeTie());
  }
}

TEST(RandomTieBreakerTest, ABorrowedGeneratorAdvancesOncePerTieAndOutlivesIt) {
  RandomSC borrowed(42);
  RandomSC reference(42);
  {
    RandomTieBreaker tieBreaker(&borrowed);
    for (int i = 0; i < 4; ++i) tieBreaker.TakeTie();
  }
  // Four ties cost four draws, the certain first one included.
  for (int i = 0; i < 4; ++i) reference.Next();
  EXPECT_EQ(borrowed.seed, reference.seed);
  EXPECT_EQ(borrowed.Next(), reference.Next());
}

TEST(RandomTieBreakerTest, ASeededTieBreakerDrawsLikeRandomSCWithThatSeed) {
  RandomTieBreaker tieBreaker(1u);  // draws 0.51, 0.18, 0.31: every tie is taken, as 1/2 > 0.18 and 1/3 > 0.31
  RandomTieBreaker nullBorrow(static_cast<Random*>(nullptr));
  EXPECT_EQ(PickAmongTies(tieBreaker, 3), 2);
  // With null for the generator the tie breaker must still be usable.
  EXPECT_TRUE(nullBorrow.TakeTie());
}

}  // namespace
