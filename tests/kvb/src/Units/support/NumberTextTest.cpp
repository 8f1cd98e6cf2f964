/*
 * Pins down how text becomes a number through a range-checked parse, a stream field reader and a
 * scanner that walks a string. What does not fit its type or range has to be refused, and must not
 * wrap round to another value. The first two tests run tables of cases; the third follows one
 * scanner through a string, where each call starts at the place the previous one left.
 */
#include "kvb/src/Units/support/NumberText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>

namespace {

using ::testing::HasSubstr;

TEST(NumberTextTest, OnlyAWholeNumberInItsRangeIsTaken) {
  struct Case {
    const char* text;
    std::optional<int> value;
    // Matched as a substring, so the empty text of the accepted rows checks nothing about the
    // reason.
    const char* why;
  };
  const Case cases[] = {
      {"4", 4, ""},
      {"0", 0, ""},
      {"-1", -1, ""},
      {"abc", std::nullopt, "\"abc\" is not a whole number from -1 to 19"},
      {"4294967295", std::nullopt, "is not a whole number"},  // not -1 by wrap-around
      {"4294967308", std::nullopt, "is not a whole number"},  // not 12
      {"-2147483649", std::nullopt, "is not a whole number"},
      {"20", std::nullopt, "\"20\" is outside -1 to 19"},
      {"-2", std::nullopt, "is outside"},
      {"3x", std::nullopt, "is not a whole number"},
      {" 3", std::nullopt, "is not a whole number"},
      {"+3", std::nullopt, "is not a whole number"},
      {"", std::nullopt, "is not a whole number"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(ParseIntInRange(c.text, -1, 19, why), c.value) << c.text;
    EXPECT_THAT(why, HasSubstr(c.why)) << c.text;
  }
}

TEST(NumberTextTest, AnUnsignedFieldRefusesASignRatherThanWrapRound) {
  struct Case {
    const char* text;
    bool read;
    std::uint32_t value;
  };
  const Case cases[] = {
      {" 7 ", true, 7},
      {"4294967295", true, 4294967295u},
      {"-1", false, 99},  // not 4294967295
      {"-4294967295", false, 99},  // not 1
      {"4294967296", false, 99},
      {"x", false, 99},
      {"", false, 99},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.text);
    // 99 is a marker: a refused read has to leave the field as it was.
    std::uint32_t field = 99;
    EXPECT_EQ(static_cast<bool>(ReadUnsignedField(in, field)), c.read) << c.text;
    EXPECT_EQ(field, c.value) << c.text;
  }
}

TEST(NumberTextTest, TheScannerReadsNumbersAndMarksAndStopsAtWhatDoesNotFit) {
  NumberScanner scan("12-4[-5/2147483648]");
  int first = 0;
  int second = 0;
  int third = 0;
  int fourth = 0;
  // The first OneOf takes the dash, so the next number is 4 and not -4; the dash after the bracket
  // is still there and makes -5.
  EXPECT_TRUE(scan.Number(first) && scan.OneOf("-") && scan.Number(second) && scan.OneOf("[(") && scan.Number(third));
  EXPECT_EQ(first, 12);
  EXPECT_EQ(second, 4);
  EXPECT_EQ(third, -5);
  EXPECT_TRUE(scan.OneOf("/"));
  EXPECT_FALSE(scan.Number(fourth)) << "one more than the largest int";
  EXPECT_EQ(scan.NumbersRead(), 3);
  // The refused number still stands before the bracket, so neither the bracket nor the end is
  // reached.
  EXPECT_FALSE(scan.OneOf("]"));
  EXPECT_FALSE(scan.AtEnd());
}

}  // namespace
