/*
 * Exercises the calendar value from construction through arithmetic, comparison, display and text
 * input. Its years have 365 days, and adding minutes is checked against counting hours on that
 * footing. Writing and reading share one plain layout of five numbers, so the helper that prints a
 * time also feeds the read-back case. A failed read has to leave its target as it was, whether a
 * field is missing or out of range.
 */
#include "kvb/src/Units/state/GameDateTime.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>

#include "kvb/src/Units/tables/TitleTable.h"

namespace {

std::string Written(const GameDateTime& t) {
  std::ostringstream out;
  t.Write(out);
  return out.str();
}

TEST(GameDateTimeTest, DefaultIsNoonOfTheFirstOfJanuaryInTheVariantsBaseYear) {
  // engineVariant is shared by the whole program, so the old value goes back at the end. A failing
  // EXPECT does not leave the function, so the restoring line is still reached.
  const int saved = engineVariant;
  for (const auto& [variant, year] : {std::pair{0, 1300}, {1, 1000}, {2, 1820}, {3, 1788}, {4, 1860}}) {
    engineVariant = variant;
    EXPECT_EQ(GameDateTime(), GameDateTime(year, 1, 1, 12, 0)) << "variant " << variant;
  }
  engineVariant = saved;
}

TEST(GameDateTimeTest, AddingMinutesCarriesIntoHoursDaysMonthsAndYears) {
  // The largest amount, 2147483647 minutes, is 1491308 days and 127 minutes, or 4085 years, 283
  // days, 2 hours and 7 minutes. That takes 0:05 on 1 January 1187 to 2:12 on 11 October 5272.
  struct Case {
    GameDateTime start;
    int minutes;
    // At the largest int the year stays put while month, day and clock roll over, since one more
    // would overflow it.
    GameDateTime expected;
  } cases[] = {
      {{1187, 12, 31, 23, 50}, 15, {1188, 1, 1, 0, 5}},
      {{1187, 2, 28, 10, 0}, 24 * 60, {1187, 3, 1, 10, 0}},
      {{1188, 2, 28, 10, 0}, 24 * 60, {1188, 3, 1, 10, 0}},  // no leap years
      {{1187, 6, 21, 7, 5}, 0, {1187, 6, 21, 7, 5}},
      {{1187, 1, 31, 23, 0}, 60 * 24 * 29 + 60, {1187, 3, 2, 0, 0}},
      {{1187, 13, 40, 0, 0}, 0, {1188, 2, 9, 0, 0}},  // a damaged month is carried, never loops
      {{1187, 1, 1, 0, 5}, std::numeric_limits<int>::max(), {5272, 10, 11, 2, 12}},
      {{std::numeric_limits<int>::max(), 12, 31, 23, 59}, 1, {std::numeric_limits<int>::max(), 1, 1, 0, 0}},
      {{1187, 6, 21, 7, 5}, -30, {1187, 6, 21, 7, 5}},  // nothing to add
  };
  for (const Case& c : cases) {
    GameDateTime t = c.start;
    t.AddMinutes(c.minutes);
    EXPECT_EQ(t, c.expected) << Written(c.start) << " + " << c.minutes;
  }
}

TEST(GameDateTimeTest, HoursSinceCountsRealMonthLengths) {
  EXPECT_EQ(GameDateTime(1187, 3, 2, 10, 0).HoursSince(GameDateTime(1187, 2, 28, 10, 0)), 48);
  EXPECT_EQ(GameDateTime(1187, 2, 28, 10, 0).HoursSince(GameDateTime(1187, 3, 2, 10, 0)), -48);
  // 1 hour 59 minutes counts as 1: the started hour is dropped.
  EXPECT_EQ(GameDateTime(1188, 1, 1, 0, 59).HoursSince(GameDateTime(1187, 12, 31, 23, 0)), 1);
  EXPECT_EQ(GameDateTime(1188, 6, 1, 6, 0).HoursSince(GameDateTime(1187, 6, 1, 6, 0)), 365 * 24);
  // Each month boundary of a year agrees with adding the hours.
  for (int month = 1; month <= 12; ++month) {
    // Day 15 plus 40 days is day 55, past the end of this month but within the next, so each start
    // crosses exactly one month end; December also crosses the year.
    const GameDateTime start(1187, month, 15, 9, 0);
    GameDateTime later = start;
    later.AddMinutes(40 * 24 * 60);
    EXPECT_EQ(later.HoursSince(start), 40 * 24) << "from month " << month;
  }
}

TEST(GameDateTimeTest, ComparesFieldByFieldFromTheYear) {
  const GameDateTime t(1187, 6, 21, 7, 5);
  EXPECT_TRUE(t < GameDateTime(1187, 6, 21, 7, 6));
  EXPECT_TRUE(t < GameDateTime(1188, 1, 1, 0, 0));
  EXPECT_FALSE(t < GameDateTime(1186, 12, 31, 23, 59));
  EXPECT_TRUE(t <= t);
  EXPECT_FALSE(t < t);
  EXPECT_TRUE(t != GameDateTime(1187, 6, 21, 8, 5));
}

TEST(GameDateTimeTest, TextsUseTheTwelveHourClockWithNoonAndMidnightMarks) {
  // Only the exact minute gets N or M; at 12:30 and 0:30 the usual PM and AM return. The
  // single-letter marks take an extra blank so that the date starts in the same column.
  struct Case {
    int hour;
    int minute;
    const char* text;
  } cases[] = {
      {7, 5, " 7:05AM June 21 1187"},   {12, 0, "12:00N  June 21 1187"}, {0, 0, "12:00M  June 21 1187"},
      {0, 30, "12:30AM June 21 1187"}, {12, 30, "12:30PM June 21 1187"}, {23, 59, "11:59PM June 21 1187"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GameDateTime(1187, 6, 21, c.hour, c.minute).Text().str(), c.text);
  }
  EXPECT_EQ(GameDateTime(1187, 6, 21, 7, 5).ShortText().str(), "07:05 06/21/1187");
  EXPECT_STREQ(MonthName(0), "");
  EXPECT_STREQ(MonthName(12), "December");
}

TEST(GameDateTimeTest, WritesAndReadsItsFiveFields) {
  const GameDateTime t(1187, 6, 21, 7, 5);
  EXPECT_EQ(Written(t), "1187 6 21 7 5");
  std::istringstream in(Written(t));
  GameDateTime read;
  EXPECT_TRUE(read.Read(in));
  EXPECT_EQ(read, t);
}

TEST(GameDateTimeTest, ADateOffTheCalendarFailsTheReadWithItsReason) {
  struct Case {
    const char* text;
    const char* why;
  };
  const Case cases[] = {
      {"1187 13 1 0 0", "the month 13 is not 1 to 12"},
      {"1187 0 1 0 0", "the month 0 is not 1 to 12"},
      {"1187 2 29 0 0", "the day 29 is not 1 to 28"},
      {"1187 6 0 0 0", "the day 0 is not 1 to 30"},
      {"1187 6 1 24 0", "the hour 24 is not 0 to 23"},
      {"1187 6 1 -1 0", "the hour -1 is not 0 to 23"},
      {"1187 6 1 0 60", "the minute 60 is not 0 to 59"},
      {"0 6 1 0 0", "the year 0 is not 1 to 9999"},
      {"2147483647 12 31 23 59", "the year 2147483647 is not 1 to 9999"},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.text);
    // Differs from the texts in the table, so a field stored before the check failed would show.
    GameDateTime read(1000, 1, 1, 12, 0);
    std::string why;
    EXPECT_FALSE(read.Read(in, why)) << c.text;
    EXPECT_EQ(why, c.why);
    EXPECT_EQ(read, GameDateTime(1000, 1, 1, 12, 0)) << c.text;
  }
}

TEST(GameDateTimeTest, AShortReadLeavesTheTimeUnchanged) {
  std::istringstream in("1187 6 x");
  GameDateTime read(1000, 1, 1, 12, 0);
  EXPECT_FALSE(read.Read(in));
  EXPECT_EQ(read, GameDateTime(1000, 1, 1, 12, 0));
}

}  // namespace
