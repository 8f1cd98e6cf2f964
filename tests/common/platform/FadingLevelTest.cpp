/*
 * Checks a level that moves evenly from one value to another over a given time. FadeTo sets the
 * target, duration and start, and Step brings the level to where it should stand at the time
 * passed in and tells whether it changed.
 */
#include "common/platform/FadingLevel.h"

#include <gtest/gtest.h>

namespace {

using std::chrono::milliseconds;
// Times are passed in and counted from this fixed point, so the tests neither wait nor depend on
// the real clock.
const FadingLevel::Clock::time_point kStart{};

TEST(FadingLevel, StandsWhereTheFadeIsDue) {
  struct FadeCase {
    float from;
    float target;
    double seconds;
    milliseconds elapsed;
    float expected;
  };
  // Halfway through the third fade the level is 0.2 + (0.6 - 0.2) * 1000 / 2000 = 0.4. Past the
  // end it stays at the target instead of running on.
  const FadeCase cases[] = {
      {1.0f, 0.0f, 1.0, milliseconds(0), 1.0f},
      {1.0f, 0.0f, 1.0, milliseconds(250), 0.75f},
      {0.2f, 0.6f, 2.0, milliseconds(1000), 0.4f},
      {1.0f, 0.25f, 0.5, milliseconds(500), 0.25f},
      {1.0f, 0.25f, 0.5, milliseconds(5000), 0.25f},
      // times that are not positive set the level at once
      {1.0f, 0.3f, 0.0, milliseconds(0), 0.3f},
      {1.0f, 0.3f, -1.0, milliseconds(0), 0.3f},
  };
  for (const FadeCase& fade : cases) {
    SCOPED_TRACE(::testing::Message() << fade.from << " to " << fade.target << " over " << fade.seconds << " s, after "
                                      << fade.elapsed.count() << " ms");
    FadingLevel level(fade.from);
    level.FadeTo(fade.target, fade.seconds, kStart);
    level.Step(kStart + fade.elapsed);
    EXPECT_FLOAT_EQ(level.Level(), fade.expected);
  }
}

TEST(FadingLevelSteps, ReportChangesOnlyWhileFading) {
  FadingLevel level(1.0f);
  EXPECT_FALSE(level.Step(kStart));
  level.FadeTo(0.5f, 0.1, kStart);
  EXPECT_TRUE(level.Step(kStart + milliseconds(50)));
  // The step that reaches the target still reports a change; only the next one is quiet.
  EXPECT_TRUE(level.Step(kStart + milliseconds(100)));
  EXPECT_FLOAT_EQ(level.Level(), 0.5f);
  EXPECT_FALSE(level.Step(kStart + milliseconds(150)));
}

TEST(FadingLevelSteps, ANewFadeStartsFromWhereTheOldOneStood) {
  FadingLevel level(1.0f);
  level.FadeTo(0.0f, 1.0, kStart);
  level.Step(kStart + milliseconds(500));
  level.FadeTo(1.0f, 1.0, kStart + milliseconds(500));
  level.Step(kStart + milliseconds(1000));
  // The second fade starts at 0.5 and is half done after 500 ms: 0.5 + 0.5 * 0.5 = 0.75.
  EXPECT_FLOAT_EQ(level.Level(), 0.75f);
}

}  // namespace
