#pragma once

#include <compare>
#include <iosfwd>
#include <string>

#include "common/addons/CharString.h"

// A moment of game time on a calendar of 365-day years (no leap years).
// Fields compare in declaration order, from year to minute.
struct GameDateTime {
  int year;
  int month;   // 1 to 12
  int day;     // 1 to the month's length
  int hour;    // 0 to 23
  int minute;  // 0 to 59

  // 1 January, 12:00, of the running engine variant's base year.
  GameDateTime();
  GameDateTime(int year, int month, int day, int hour, int minute);

  void Assign(const GameDateTime& other) { *this = other; }
  void SetDefault();

  friend bool operator==(const GameDateTime&, const GameDateTime&) = default;
  friend auto operator<=>(const GameDateTime&, const GameDateTime&) = default;

  // Adds zero or more minutes, carrying into hours, days, months and years. A negative
  // number adds nothing; the year stops at the largest int rather than wrap.
  void AddMinutes(int minutes);

  // Whole hours from `other` to this time on the real calendar (minutes ignored);
  // negative when this time is earlier.
  int HoursSince(const GameDateTime& other) const;

  // " 7:05AM June 21 1187": 12-hour clock, noon and midnight marked "N " and "M ".
  CharString Text() const;
  // "07:05 06/21/1187": 24-hour clock, month before day.
  CharString ShortText() const;

  // The five fields separated by blanks.
  void Write(std::ostream& out) const;
  // Why this is no date of the calendar (a field out of its range, a year outside 1 to
  // 9999), or the empty text for a good date.
  std::string Fault() const;

  // Reads five integers; the time is changed only when all five were read and make a
  // good date. A bad date fails the stream, and why tells what is wrong with it.
  std::istream& Read(std::istream& in);
  std::istream& Read(std::istream& in, std::string& why);
};

// Days in a month of the game calendar; 0 outside 1 to 12.
int MonthLength(int month);

// "January" to "December"; the empty text for any other number.
const char* MonthName(int month);

// "M " at midnight, "N " at noon exactly, else "AM" or "PM".
const char* AmPmText(int hour, int minute);

// The year of a default date in an engine variant.
int BaseYear(int engineVariant);

// Reads one integer into a 32-bit field; the field keeps its value when the read fails.
std::istream& ReadIntField(std::istream& in, int& field);
