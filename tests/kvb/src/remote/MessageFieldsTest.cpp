/*
 * Checks the text format of messages in both directions: MessageWriter puts fields behind an
 * opcode letter, and MessageReader takes them back in the same order from the text after that
 * letter. One blank separates fields, while a line is closed by a newline, which also stands for
 * the blank before the next field. The reader keeps the first failure with its field number and
 * reason, and from then on gives fallback values. So a decoder can make its whole chain of reads
 * and ask about failure once at the end. A table of malformed fields covers the failures.
 */
#include "kvb/src/remote/MessageFields.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "kvb/src/Units/map/HexGrid.h"
#include "tests/kvb/src/remote/RemoteTestHelpers.h"

namespace {

// A 10 x 8 map: columns 0..9, rows 0..7.
HexGrid SmallMap() {
  // Init takes columns, then rows, so the last hex is (9, 7).
  HexGrid grid;
  grid.Init(10, 8);
  return grid;
}

TEST(MessageReader, ReadsAnIntegerAndAHexThenEnds) {
  const HexGrid grid = SmallMap();
  const std::string message = "i12 5 7";
  // substr on the view drops the opcode letter without copying, and message is a named string that
  // stays alive as long as the reader.
  MessageReader reader(std::string_view(message).substr(1));
  EXPECT_EQ(reader.Int(0, 100), 12);
  EXPECT_EQ(reader.Hex(grid), HexCoor(5, 7));
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_TRUE(reader.ok());
  EXPECT_EQ(reader.Error(), "");
}

TEST(MessageReader, TakesMapCornersAndRangeBounds) {
  const HexGrid grid = SmallMap();
  // Both ends of a range belong to it: -5 and 5 pass for Int(-5, 5). The last two numbers are the
  // extremes of a 32-bit int, so parsing must not overflow on the way to them.
  MessageReader reader("0 0 9 7 -5 5 -2147483648 2147483647");
  EXPECT_EQ(reader.Hex(grid), HexCoor(0, 0));
  EXPECT_EQ(reader.Hex(grid), HexCoor(9, 7));
  EXPECT_EQ(reader.Int(-5, 5), -5);
  EXPECT_EQ(reader.Int(-5, 5), 5);
  EXPECT_EQ(reader.Int(INT32_MIN, INT32_MAX), INT32_MIN);
  EXPECT_EQ(reader.Int(INT32_MIN, INT32_MAX), INT32_MAX);
  EXPECT_TRUE(reader.AtEnd()) << reader.Error();
}

TEST(MessageFields, WrittenFieldsReadBack) {
  const HexGrid grid = SmallMap();
  const std::uint32_t bigId = 4000000000U;  // above the largest int: must not turn negative
  const std::string message = MessageWriter('u')
                                  .Int(-3)
                                  .PlayerId(bigId)
                                  .Hex({9, 0})
                                  .Line("Anna Smith")
                                  .PlayerId(4294967295U)
                                  .Text(" two\nlines ")
                                  .Message();
  // The text brings its own leading blank after the separating one, hence two blanks before "two".
  // After the line's newline no blank is added.
  EXPECT_EQ(message, "u-3 4000000000 9 0 Anna Smith\n4294967295  two\nlines ");

  MessageReader reader(std::string_view(message).substr(1));
  EXPECT_EQ(reader.Int(-10, 10), -3);
  EXPECT_EQ(reader.PlayerId(), bigId);
  EXPECT_EQ(reader.Hex(grid), HexCoor(9, 0));
  // Line consumes the newline but leaves it out of its result, so PlayerId starts right at the
  // next digit.
  EXPECT_EQ(reader.Line(40), "Anna Smith");
  EXPECT_EQ(reader.PlayerId(), 4294967295U);
  // Text takes the rest, blanks and newlines included, so nothing can follow it in a message.
  EXPECT_EQ(reader.Text(40), " two\nlines ");
  EXPECT_TRUE(reader.AtEnd()) << reader.Error();
}

TEST(MessageFields, TextAndLineAsFirstFieldFollowTheLetterDirectly) {
  EXPECT_EQ(MessageWriter('k').Text("secret key").Message(), "ksecret key");
  EXPECT_EQ(MessageWriter('k').Text("").Message(), "k");
  // A line cannot hold a newline: its tail would be read as the next field.
  EXPECT_EQ(MessageWriter('d').Line("Bob\n99").Message(), "dBob");

  MessageReader text("secret key");
  EXPECT_EQ(text.Text(100), "secret key");
  MessageReader empty("");
  EXPECT_EQ(empty.Text(100), "");
  EXPECT_TRUE(empty.AtEnd());
  // The newline is part of the line field, so nothing is left over when AtEnd looks.
  MessageReader line("Bob\n");
  EXPECT_EQ(line.Line(10), "Bob");
  EXPECT_TRUE(line.AtEnd());
}

TEST(MessageFields, TextAndLineExactlyAtTheirBoundAreTaken) {
  // The bounds count the characters without separators: "abcd" fills Line(4) although a newline
  // follows, and "abcde" fills Text(5).
  MessageReader reader("3 abcd\nabcde");
  EXPECT_EQ(reader.Int(0, 9), 3);
  EXPECT_EQ(reader.Line(4), "abcd");
  EXPECT_EQ(reader.Text(5), "abcde");
  EXPECT_TRUE(reader.AtEnd());
}

// One hostile message: the fields after the opcode, the reads a decoder makes, and the first
// failure expected.
struct HostileCase {
  // Ends up as the test name's suffix, so it must be unique in the table and made of letters,
  // digits or underscores.
  const char* name;
  const char* fields;
  // Makes the reads and drops their results; the test judges the reader's state afterwards.
  std::function<void(MessageReader&, const HexGrid&)> decode;
  // Counts from 1, with a hex as one field although it is two numbers: in "1 5" the missing row
  // belongs to field 2.
  int field;
  std::string_view reason;
};

// GoogleTest finds this by argument lookup and prints the name for a failed case; otherwise it
// would dump the struct's raw bytes.
void PrintTo(const HostileCase& hostile, std::ostream* out) { *out << hostile.name; }

class HostileFields : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileFields, FailWithTheFieldAndReason) {
  const HexGrid grid = SmallMap();
  const HostileCase& hostile = GetParam();
  MessageReader reader(hostile.fields);
  // The decoders do not stop at a failure, so a case expected at field 1 also shows that later
  // reads leave the first error alone.
  hostile.decode(reader, grid);
  EXPECT_FALSE(reader.ok());
  EXPECT_EQ(reader.Error(), FieldError(hostile.field, hostile.reason));
}

void IntThenHex(MessageReader& reader, const HexGrid& grid) {
  reader.Int(0, 100);
  reader.Hex(grid);
}

// AtEnd is called for its effect: with characters left over it marks the reader as failed,
// numbered as the field after the last one read.
void IntThenEnd(MessageReader& reader, const HexGrid&) {
  reader.Int(0, 100);
  reader.AtEnd();
}

// Line(8) is too short for the 11 characters of "Bartholomew", whether or not a newline follows.
void IdLine(MessageReader& reader, const HexGrid&) {
  reader.Int(0, 1);
  reader.PlayerId();
  reader.Line(8);
}

// Text(8) meets nine digits in one case. In the other it meets the end of the message, where the
// missing blank before the field is the failure.
void IntText(MessageReader& reader, const HexGrid&) {
  reader.Int(0, 1);
  reader.Text(8);
}

// Several rows are one step away from a good value: column 10 and row 8 lie just past 9 and 7, and
// 4294967296 is one more than a 32-bit unsigned number can hold. A number too big for its type
// fails as out of range, not as off the map, as "5 99999999999" shows.
INSTANTIATE_TEST_SUITE_P(
    MessageReader, HostileFields,
    testing::Values(HostileCase{"HexColumnPastTheEdge", "1 10 7", IntThenHex, 2, field_error::kOffMap},
                    HostileCase{"HexRowPastTheEdge", "1 9 8", IntThenHex, 2, field_error::kOffMap},
                    HostileCase{"NegativeHex", "1 -1 -1", IntThenHex, 2, field_error::kOffMap},
                    HostileCase{"HexMissingItsRow", "1 5", IntThenHex, 2, field_error::kNoNumber},
                    HostileCase{"HexOverflow", "1 5 99999999999", IntThenHex, 2, field_error::kOutOfRange},
                    HostileCase{"NegativePosition", "-1 5 5", IntThenHex, 1, field_error::kOutOfRange},
                    HostileCase{"AboveTheRange", "101 5 5", IntThenHex, 1, field_error::kOutOfRange},
                    HostileCase{"IntOverflow", "99999999999 5 5", IntThenHex, 1, field_error::kOutOfRange},
                    HostileCase{"IntUnderflow", "-99999999999 5 5", IntThenHex, 1, field_error::kOutOfRange},
                    HostileCase{"MinusAlone", "- 5 5", IntThenHex, 1, field_error::kNoNumber},
                    HostileCase{"PlusSign", "+5 5 5", IntThenHex, 1, field_error::kNoNumber},
                    HostileCase{"Empty", "", IntThenHex, 1, field_error::kNoNumber},
                    HostileCase{"OnlyBlanks", "   ", IntThenHex, 1, field_error::kNoNumber},
                    HostileCase{"DigitsRunIntoLetters", "12x 5 5", IntThenHex, 1, field_error::kNotANumber},
                    HostileCase{"TrailingGarbage", "12 junk", IntThenEnd, 2, field_error::kTrailing},
                    HostileCase{"TrailingBlank", "12 ", IntThenEnd, 2, field_error::kTrailing},
                    HostileCase{"NegativePlayerId", "1 -5 Bob", IdLine, 2, field_error::kNegativePlayerId},
                    HostileCase{"PlayerIdOverflow", "1 4294967296 Bob", IdLine, 2, field_error::kOutOfRange},
                    HostileCase{"LineTooLong", "1 7 Bartholomew\n", IdLine, 3, field_error::kLineTooLong},
                    HostileCase{"LineTooLongAtEnd", "1 7 Bartholomew", IdLine, 3, field_error::kLineTooLong},
                    HostileCase{"LineWithoutSeparator", "1 7", IdLine, 3, field_error::kNoSeparator},
                    HostileCase{"TextTooLong", "1 123456789", IntText, 2, field_error::kTextTooLong},
                    HostileCase{"TextWithoutSeparator", "1", IntText, 2, field_error::kNoSeparator}),
    [](const testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

TEST(MessageReader, StaysFailedAndKeepsTheFirstReason) {
  const HexGrid grid = SmallMap();
  // Int(0, 10) takes 5 and refuses 77. The hex, line and text after it are well formed, so their
  // fallbacks below come from the kept failure and not from the message.
  MessageReader reader("5 77 3 4 Bob\ntext");
  EXPECT_EQ(reader.Int(0, 10), 5);
  EXPECT_EQ(reader.Int(0, 10), 0);  // 77: out of range
  const std::string firstError = FieldError(2, field_error::kOutOfRange);
  EXPECT_EQ(reader.Error(), firstError);

  // Every later read gives its fallback, even where the field would be good.
  EXPECT_EQ(reader.Hex(grid), kNoHex);
  EXPECT_EQ(reader.Line(100), "");
  EXPECT_EQ(reader.Text(100), "");
  EXPECT_EQ(reader.PlayerId(), 0U);
  EXPECT_EQ(reader.Int(0, 1000), 0);
  EXPECT_FALSE(reader.AtEnd());
  EXPECT_FALSE(reader.ok());
  EXPECT_EQ(reader.Error(), firstError);
}

}  // namespace
