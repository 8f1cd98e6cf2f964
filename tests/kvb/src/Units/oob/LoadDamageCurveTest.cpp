#include "kvb/src/Units/oob/LoadDamageCurve.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "kvb/src/Units/oob/LoadRecord.h"

namespace {

using ::testing::HasSubstr;

LoadRecord Load(double minRange, double effRange, double maxRange, double soft, double hard, double effDamage) {
  LoadRecord load;
  load.id = 7;
  load.minRange = minRange;
  load.effRange = effRange;
  load.maxRange = maxRange;
  load.softDamage = soft;
  load.hardDamage = hard;
  load.effDamage = effDamage;
  return load;
}

TEST(LoadDamageCurveTest, ClimbsToTheEffectiveRangeThenDecays) {
  DamageCurve soft;
  DamageCurve hard;
  std::ostringstream errors;
  // g = 1, h = 3, n = 6: linear from 10 to 20 over steps 1 to 3, then decay to step 6.
  ASSERT_TRUE(BuildLoadDamageCurve(Load(100, 300, 600, 10, 4, 200), 100, soft, hard, errors));
  EXPECT_EQ(soft[0], 0.0);
  EXPECT_EQ(soft[1], 10.0);
  EXPECT_EQ(soft[2], 15.0);
  EXPECT_EQ(soft[3], 20.0);
  EXPECT_EQ(hard[3], 8.0);
  // Four decay steps (l + 1) bring the peak to 0.1 / peak of itself: factor^4 = 0.1 / 20.
  const double factor = std::pow(0.1 / 20.0, 0.25);
  EXPECT_EQ(soft[5], std::round(factor * factor * 20.0 * 100) / 100);
  EXPECT_GT(soft[6], 0.0);
  EXPECT_EQ(soft[7], 0.0);
  EXPECT_TRUE(errors.str().empty());
}

TEST(LoadDamageCurveTest, EqualMinimumAndEffectiveRangeDecaysFromTheBaseDamage) {
  DamageCurve soft;
  DamageCurve hard;
  std::ostringstream errors;
  ASSERT_TRUE(BuildLoadDamageCurve(Load(200, 200, 500, 8, 2, 50), 100, soft, hard, errors));
  EXPECT_EQ(soft[1], 0.0);
  EXPECT_EQ(soft[2], 8.0);
  EXPECT_EQ(hard[2], 2.0);
  EXPECT_LT(soft[5], soft[4]);
}

TEST(LoadDamageCurveTest, InvalidParametersLeaveEmptyCurvesAndAMessage) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const LoadRecord cases[] = {Load(0, 0, 100, 0, 1, 100),   Load(0, 0, 100, 1, -1, 100), Load(0, 0, 0, 1, 1, 100),
                              Load(-1, 0, 100, 1, 1, 100),  Load(0, nan, 100, 1, 1, 100),
                              Load(0, 0, 100, 1e307, 0, 100)};
  for (const LoadRecord& load : cases) {
    DamageCurve soft;
    DamageCurve hard;
    soft.fill(5);
    std::ostringstream errors;
    EXPECT_FALSE(BuildLoadDamageCurve(load, 100, soft, hard, errors));
    EXPECT_THAT(errors.str(), HasSubstr("Invalid input parameters for damage curve calculation for Load ID: 7\n"));
    for (double value : soft) EXPECT_EQ(value, 0.0);
  }
}

TEST(LoadDamageCurveTest, ALongRangeStopsAtTheLastStepWithFiniteValues) {
  DamageCurve soft;
  DamageCurve hard;
  std::ostringstream errors;
  // 40-metre steps over 8 km would need 201 steps.
  EXPECT_TRUE(BuildLoadDamageCurve(Load(0, 400, 8000, 30, 10, 80), 40, soft, hard, errors));
  EXPECT_THAT(errors.str(), HasSubstr("is cut there"));
  for (double value : soft) EXPECT_TRUE(std::isfinite(value));
  EXPECT_GT(soft[99], 0.0);
}

}  // namespace
