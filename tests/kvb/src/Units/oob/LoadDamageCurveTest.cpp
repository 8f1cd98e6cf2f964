#include "kvb/src/Units/oob/LoadDamageCurve.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <vector>

#include "kvb/src/Units/oob/LoadRecord.h"

namespace {

using ::testing::ElementsAreArray;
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

// Loads as the game ships them: EFF_DMG% multiplies the base damage, so each curve climbs
// from SOFT_DMG (HARD_DMG) at the minimum range to EFF_DMG% times it at the effective range,
// then decays towards a tenth of the peak at the step after the maximum range.
TEST(LoadDamageCurveTest, ShippedLoadsPeakAtTheEffectiveRange) {
  struct Case {
    const char* name;
    LoadRecord load;
    int rangeStep;
    std::vector<double> soft;
    std::vector<double> hard;
  };
  const Case cases[] = {
      // g = 0, h = 2, n = 3; peak 1.5 x 1.0; decay factor (0.1 / 1.5)^(1/2).
      {"Bodkin Arrow", Load(0, 150, 300, 1.0, 0.2, 1.5), 100, {1.0, 1.25, 1.5, 0.39}, {0.2, 0.25, 0.3, 0.08}},
      // g = 1, h = 2, n = 4; peak 1.2 x 3.0 and 1.2 x 4.0; factor (0.1 / 3.6)^(1/3).
      {"Mangonel Stone", Load(80, 200, 350, 3.0, 4.0, 1.2), 100, {0, 3.0, 3.6, 1.09, 0.33}, {0, 4.0, 4.8, 1.45, 0.44}},
      // The small map scale: g = 0, h = 4, n = 9; peak 1.8 x 1.6; factor (0.1 / 2.88)^(1/6).
      {"Heavy Quarrel",
       Load(0, 160, 350, 1.6, 0.5, 1.8),
       40,
       {1.6, 1.92, 2.24, 2.56, 2.88, 1.64, 0.94, 0.54, 0.31, 0.18},
       {0.5, 0.6, 0.7, 0.8, 0.9, 0.51, 0.29, 0.17, 0.1, 0.05}},
      // No effective range: the curve decays from the base damage at once.
      {"Boiling Oil", Load(0, 0, 40, 4.0, 0.0, 1.0), 40, {4.0, 0.63}, {0, 0}},
  };
  for (const Case& c : cases) {
    DamageCurve soft;
    DamageCurve hard;
    std::ostringstream errors;
    ASSERT_TRUE(BuildLoadDamageCurve(c.load, c.rangeStep, soft, hard, errors)) << c.name;
    const auto steps = static_cast<std::ptrdiff_t>(c.soft.size());
    EXPECT_THAT(std::vector<double>(soft.begin(), soft.begin() + steps), ElementsAreArray(c.soft)) << c.name;
    EXPECT_THAT(std::vector<double>(hard.begin(), hard.begin() + steps), ElementsAreArray(c.hard)) << c.name;
    EXPECT_EQ(soft[steps], 0.0) << c.name << ": nothing beyond the maximum range";
    EXPECT_TRUE(errors.str().empty()) << c.name;
  }
}

TEST(LoadDamageCurveTest, EqualMinimumAndEffectiveRangeDecaysFromTheBaseDamage) {
  DamageCurve soft;
  DamageCurve hard;
  std::ostringstream errors;
  ASSERT_TRUE(BuildLoadDamageCurve(Load(200, 200, 500, 8, 2, 1.5), 100, soft, hard, errors));
  EXPECT_EQ(soft[1], 0.0);
  EXPECT_EQ(soft[2], 8.0);
  EXPECT_EQ(hard[2], 2.0);
  EXPECT_LT(soft[5], soft[4]);
}

TEST(LoadDamageCurveTest, InvalidParametersLeaveEmptyCurvesAndAMessage) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const LoadRecord cases[] = {Load(0, 0, 100, 0, 1, 1.0),   Load(0, 0, 100, 1, -1, 1.0), Load(0, 0, 0, 1, 1, 1.0),
                              Load(-1, 0, 100, 1, 1, 1.0),  Load(0, nan, 100, 1, 1, 1.0),
                              Load(0, 0, 100, 1e307, 0, 1.0)};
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
  EXPECT_TRUE(BuildLoadDamageCurve(Load(0, 400, 8000, 30, 10, 1.5), 40, soft, hard, errors));
  EXPECT_THAT(errors.str(), HasSubstr("is cut there"));
  for (double value : soft) EXPECT_TRUE(std::isfinite(value));
  EXPECT_GT(soft[99], 0.0);
}

}  // namespace
