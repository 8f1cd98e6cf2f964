/*
 * Does the arithmetic and the text and file forms of game time. The fields are plain ints that may
 * hold values outside the calendar, so the month helpers answer 0 or an empty text for a bad
 * month, AddMinutes repairs such a month before it walks the days, and Read takes a date over only
 * after Fault finds nothing wrong. Sums run in 64 bits and are clamped on the way back to int.
 */
#include "kvb/src/Units/state/GameDateTime.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <istream>
#include <limits>
#include <ostream>
#include <string>

#include "kvb/src/Units/tables/EngineVariant.h"
#include "kvb/src/Units/tables/TitleTable.h"

namespace {

constexpr std::array<int, 12> kMonthLengths = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr std::array<const char*, 12> kMonthNames = {"January", "February", "March",     "April",   "May",      "June",
                                                     "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<int, kEngineVariantCount> kBaseYears = {1300, 1000, 1820, 1788, 1860};
constexpr int kDaysPerYear = 365;
// The years a file may give: four digits, as every text of a date shows them.
constexpr int kFirstYear = 1;
constexpr int kLastYear = 9999;

bool IsMonth(int month) { return month >= 1 && month <= 12; }

int SaturatedYear(std::int64_t year) {
  return static_cast<int>(
      std::clamp<std::int64_t>(year, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int DaysBeforeMonth(int month) {
  int days = 0;
  // The clamp bounds the loop for a bad month: 0 gives 0 days, and 13 counts as December with 334.
  for (int m = 1; m < std::clamp(month, 1, 12); ++m) days += MonthLength(m);
  return days;
}

// Hours from the start of the calendar, in 64 bits so that no year overflows it.
std::int64_t AbsoluteHours(const GameDateTime& t) {
  // The day is added 1-based as it stands, because only the difference of two such values is used.
  const std::int64_t days = std::int64_t{t.year} * 365 + DaysBeforeMonth(t.month) + t.day;
  return days * 24 + t.hour;
}

}  // namespace

int MonthLength(int month) { return IsMonth(month) ? kMonthLengths[month - 1] : 0; }

const char* MonthName(int month) { return IsMonth(month) ? kMonthNames[month - 1] : ""; }

const char* AmPmText(int hour, int minute) {
  // Only the exact hour is marked: 12:00 gives "N ", while 12:01 gives "PM" and 0:01 gives "AM".
  if (minute == 0 && hour == 0) return "M ";
  if (minute == 0 && hour == 12) return "N ";
  return hour < 12 ? "AM" : "PM";
}

// A number outside the table falls back to the first variant's year.
int BaseYear(int variant) {
  return variant >= 0 && variant < static_cast<int>(kBaseYears.size()) ? kBaseYears[variant] : kBaseYears[kFirstEngineVariant];
}

std::istream& ReadIntField(std::istream& in, int& field) {
  int value = 0;
  // A failed extraction may itself store 0 or a limit of int, so the input goes to a local first
  // and the field is spared.
  if (in >> value) field = value;
  return in;
}

// Reads engineVariant at this moment, so a default time carries the base year of the variant in
// force when it is made.
GameDateTime::GameDateTime() { SetDefault(); }

GameDateTime::GameDateTime(int y, int mo, int d, int h, int mi) : year(y), month(mo), day(d), hour(h), minute(mi) {}

void GameDateTime::SetDefault() { *this = GameDateTime(BaseYear(engineVariant), 1, 1, 12, 0); }

void GameDateTime::AddMinutes(int minutes) {
  // Carried in 64 bits and whole years first, so that no turn length overflows a field
  // and the month walk below stays short.
  const std::int64_t totalMinutes = std::int64_t{minute} + std::max(minutes, 0);
  // For 23:50 plus 80 minutes, 130 minutes give minute 10 and carry 2 hours, then 25 hours give
  // hour 1 and carry one day.
  const std::int64_t totalHours = std::int64_t{hour} + totalMinutes / 60;
  minute = static_cast<int>(totalMinutes % 60);
  hour = static_cast<int>(totalHours % 24);
  const std::int64_t addedDays = totalHours / 24;
  // Each year has 365 days, so whole years leave month and day alone: 400 added days become one
  // year and 35 days.
  year = SaturatedYear(std::int64_t{year} + addedDays / kDaysPerYear);
  day += static_cast<int>(addedDays % kDaysPerYear);
  // A month outside 1 to 12 (a damaged file) is first carried into the year, so
  // that the day loop below always meets a real month length and ends.
  if (!IsMonth(month)) {
    const int offset = month - 1;
    // Rounds down where int division would round toward zero: month 0 has offset -1 and becomes
    // month 12 one year back, and month 14 becomes month 2 one year on.
    const int years = offset >= 0 ? offset / 12 : -((11 - offset) / 12);
    year = SaturatedYear(std::int64_t{year} + years);
    month = offset - years * 12 + 1;
  }
  while (day > MonthLength(month)) {
    day -= MonthLength(month);
    if (++month > 12) {
      month = 1;
      year = SaturatedYear(std::int64_t{year} + 1);
    }
  }
}

std::string GameDateTime::Fault() const {
  const auto outside = [](const char* field, int value, int low, int high) {
    return "the " + std::string(field) + " " + std::to_string(value) + " is not " + std::to_string(low) + " to " +
           std::to_string(high);
  };
  if (year < kFirstYear || year > kLastYear) return outside("year", year, kFirstYear, kLastYear);
  if (!IsMonth(month)) return outside("month", month, 1, 12);
  // Comes after the month test because the upper limit depends on the month: 29 February is turned
  // down in any year.
  if (day < 1 || day > MonthLength(month)) return outside("day", day, 1, MonthLength(month));
  if (hour < 0 || hour > 23) return outside("hour", hour, 0, 23);
  if (minute < 0 || minute > 59) return outside("minute", minute, 0, 59);
  return {};
}

int GameDateTime::HoursSince(const GameDateTime& other) const {
  const std::int64_t hours = AbsoluteHours(*this) - AbsoluteHours(other);
  return static_cast<int>(
      std::clamp<std::int64_t>(hours, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

CharString GameDateTime::Text() const {
  const int clockHour = hour == 0 ? 12 : (hour > 12 ? hour - 12 : hour);
  char text[96];
  std::snprintf(text, sizeof text, "%2d:%02d%s %s %d %d", clockHour, minute, AmPmText(hour, minute), MonthName(month),
                day, year);
  return CharString(text);
}

CharString GameDateTime::ShortText() const {
  char text[96];
  std::snprintf(text, sizeof text, "%02d:%02d %02d/%02d/%d", hour, minute, month, day, year);
  return CharString(text);
}

void GameDateTime::Write(std::ostream& out) const {
  out << year << ' ' << month << ' ' << day << ' ' << hour << ' ' << minute;
}

std::istream& GameDateTime::Read(std::istream& in) {
  std::string ignored;
  return Read(in, ignored);
}

std::istream& GameDateTime::Read(std::istream& in, std::string& why) {
  GameDateTime read(*this);
  // An input failure returns before why is set, so the caller's text stays as it was; a good date
  // empties it.
  if (!(in >> read.year >> read.month >> read.day >> read.hour >> read.minute)) return in;
  why = read.Fault();
  if (why.empty()) *this = read;
  else in.setstate(std::ios::failbit);
  return in;
}
