/*
 * Fixes the behaviour of two random generators and of the seed that combat draws are keyed to. The
 * combat generator gives the same fraction until it is reseeded, while the general one moves on
 * with each draw. Generator state and the fixed week live outside the tests, so a test reseeds
 * before it draws and releases the week it fixed.
 */
#include "kvb/src/Units/support/RandomDraws.h"

#include <gtest/gtest.h>

#include <set>

#include "kvb/src/Units/support/EngineHelpers.h"

namespace {

TEST(RandomDrawsTest, TheCombatGeneratorRepeatsUntilReseeded) {
  ReseedRandom(65536, Draw::Combat);
  const double first = RandomFraction(Draw::Combat);
  EXPECT_DOUBLE_EQ(first, 0.9072578725184696);
  EXPECT_DOUBLE_EQ(RandomFraction(Draw::Combat), first);
  ReseedRandom(1, Draw::Combat);
  EXPECT_DOUBLE_EQ(RandomFraction(Draw::Combat), 0.557944348128205);
}

TEST(RandomDrawsTest, TheGeneralGeneratorAdvances) {
  ReseedRandom(0, Draw::General);
  EXPECT_DOUBLE_EQ(RandomFraction(Draw::General), 12345.0 / 2147483648.0);
  EXPECT_DOUBLE_EQ(RandomFraction(Draw::General), 0.6551540484651923);
  ReseedRandom(1, Draw::General);
  EXPECT_DOUBLE_EQ(RandomFraction(Draw::General), 0.5138700781390071);
}

TEST(RandomDrawsTest, DiceShowEveryFaceAndNothingElse) {
  // The fixed seed makes the 600 rolls the same on each run, so a missing face is a real change
  // and not bad luck.
  ReseedRandom(12345, Draw::General);
  std::set<int> faces;
  for (int roll = 0; roll < 600; ++roll) faces.insert(RollDie(6, Draw::General));
  EXPECT_EQ(faces, (std::set<int>{1, 2, 3, 4, 5, 6}));
  ReseedRandom(7, Draw::Combat);
  const int combat = RollDie(10, Draw::Combat);
  EXPECT_EQ(RollDie(10, Draw::Combat), combat);
  EXPECT_GE(combat, 1);
  EXPECT_LE(combat, 10);
}

TEST(RandomDrawsTest, CombatSeedAddsTheSituationToTheWeek) {
  const CombatSeedUnit unit{"3rd Holt Foot", 450, 12, 0x1000};
  int week = 0;
  int seed = 0;
  do {  // measured again should the week turn between the two calls
    week = WeekOfYear();
    seed = CombatSeed(unit, 4, 5, 6, 7, 99);
  } while (week != WeekOfYear());
  // Pairs are packed high half first, as in 5 << 16 | 4 = 327684; unsigned sums may wrap, which
  // signed ones may not.
  const unsigned expected = static_cast<unsigned>(week) + 99u + static_cast<unsigned>(HashString("3rd Holt Foot")) +
                            (450u << 16 | 12u) + (5u << 16 | 4u) + (7u << 16 | 6u) + 0x1000u;
  EXPECT_EQ(seed, static_cast<int>(expected));
  EXPECT_GE(week, 1);
  EXPECT_LE(week, 53);
}

TEST(RandomDrawsTest, AFixedWeekKeysTheSeedsUntilReleased) {
  const CombatSeedUnit unit{"3rd Holt Foot", 450, 12, 0x1000};
  FixWeekOfYear(40);
  EXPECT_EQ(WeekOfYear(), 40);
  const int fortieth = CombatSeed(unit, 4, 5, 6, 7, 99);
  FixWeekOfYear(41);
  // The week is a plain addend, so one week later raises the seed by one.
  EXPECT_EQ(CombatSeed(unit, 4, 5, 6, 7, 99), fortieth + 1);
  // Zero releases the week, which would otherwise stay at 41 for later tests.
  FixWeekOfYear(0);
  EXPECT_GE(WeekOfYear(), 1);
  EXPECT_LE(WeekOfYear(), 53);
}

}  // namespace
