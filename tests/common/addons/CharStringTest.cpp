/*
 * Tests the text class from construction, copying and comparison to reading and writing streams.
 * Null pointers count as empty text throughout. The reading tests check the text together with the
 * stream's state, because a read can fail and still leave text behind.
 */
#include "common/addons/CharString.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// The third form starts as "x", so it also shows that assigning null clears earlier text.
TEST(CharStringTest, EmptyFormsAllEqualTheEmptyText) {
  const char* none = nullptr;
  CharString assigned("x");
  assigned = none;
  for (const CharString& text : {CharString(), CharString(none), assigned, CharString(std::string())}) {
    EXPECT_TRUE(text == "");
    EXPECT_EQ(text.Length(), 0);
  }
}

TEST(CharStringTest, SelfAssignmentKeepsTheText) {
  CharString text("abc");
  const CharString& alias = text;
  text = alias;
  EXPECT_TRUE(text == "abc");
}

TEST(CharStringTest, CopiesAreIndependent) {
  CharString original("abc");
  CharString copy = original;
  copy += "d";
  EXPECT_TRUE(original == "abc");
  EXPECT_TRUE(copy == "abcd");
}

// The source must be empty after the move and still accept new text.
TEST(CharStringTest, MovedFromStringIsEmptyAndUsable) {
  CharString source("abc");
  CharString target(std::move(source));
  EXPECT_TRUE(target == "abc");
  EXPECT_TRUE(source == "");  // NOLINT(bugprone-use-after-move): a moved-from string stays valid
  source += "x";
  EXPECT_TRUE(source == "x");
}

// The casts through a typed null matter: they pick the const char* operators, on either side of
// the text.
TEST(CharStringTest, ConcatenationTreatsNullAsEmpty) {
  const char* none = nullptr;
  const CharString abc("abc");
  EXPECT_TRUE(abc + none == "abc");
  EXPECT_TRUE(none + abc == "abc");
  EXPECT_TRUE(abc + CharString("de") == "abcde");
  EXPECT_TRUE("x" + abc == "xabc");
  EXPECT_TRUE(ConcatenateText(nullptr, nullptr) == "");
}

TEST(CharStringTest, AppendingNullOrEmptyLeavesTheText) {
  CharString text("abc");
  text += static_cast<const char*>(nullptr);
  text += "";
  text += CharString();
  EXPECT_TRUE(text == "abc");
}

TEST(CharStringTest, ComparisonIsExactAndCaseSensitive) {
  EXPECT_FALSE(CharString("Road") == "road");
  EXPECT_TRUE(CharString("Road") != CharString("road"));
  EXPECT_TRUE(CharString("Road") == CharString("Road"));
  EXPECT_FALSE(CharString("Road") == "Road ");
}

// The explicit length 5 keeps the NUL inside the std::string; CharString then ends at it and holds
// 2 characters.
TEST(CharStringTest, StandardStringStopsAtEmbeddedNul) {
  const std::string withNul("ab\0cd", 5);
  EXPECT_TRUE(CharString(withNul) == "ab");
  CharString assigned;
  assigned = withNul;
  EXPECT_TRUE(assigned == "ab");
}

TEST(CharStringTest, BuildsFromAnOutputStream) {
  std::ostringstream out;
  out << "turn " << 12;
  EXPECT_TRUE(CharString(out) == "turn 12");
}

// One call takes off at most one character: "a  " keeps a blank, and a text without a match stays
// whole.
TEST(CharStringTest, TrimTrailingRemovesOneMatchingCharacter) {
  struct Case {
    const char* text;
    const char* expected;
  };
  for (const Case& c : {Case{"a  ", "a "}, Case{"", ""}, Case{"ab", "ab"}, Case{" ", ""}}) {
    CharString text(c.text);
    text.TrimTrailing(' ');
    EXPECT_TRUE(text == c.expected) << '"' << c.text << '"';
  }
}

TEST(CharStringTest, IsBlankOnlyForWhiteSpace) {
  EXPECT_TRUE(CharString().IsBlank());
  EXPECT_TRUE(CharString(" \t  ").IsBlank());
  EXPECT_FALSE(CharString(" a").IsBlank());
}

// The line feed ends the line and one carriage return before it is dropped, so "abc\r\r\n" keeps
// the first. A last line without a line feed is read too.
TEST(CharStringTest, ReadLineDropsOneCarriageReturn) {
  struct Case {
    std::string input;
    const char* expected;
  };
  for (const Case& c : {Case{"abc\r\nnext", "abc"}, Case{"abc\r\r\n", "abc\r"}, Case{"abc\nnext", "abc"},
                        Case{"\r\n", ""}, Case{"last", "last"}}) {
    std::istringstream in(c.input);
    CharString line;
    line.ReadLine(in, '\n');
    EXPECT_TRUE(line == c.expected) << c.input;
  }
}

// The third read finds nothing left; it must fail and also clear "two", or a caller would see the
// old line again.
TEST(CharStringTest, ReadLineReadsConsecutiveLinesThenFails) {
  std::istringstream in("one\r\ntwo\n");
  CharString line;
  EXPECT_TRUE(line.ReadLine(in, '\n'));
  EXPECT_TRUE(line == "one");
  EXPECT_TRUE(line.ReadLine(in, '\n'));
  EXPECT_TRUE(line == "two");
  EXPECT_FALSE(line.ReadLine(in, '\n'));
  EXPECT_TRUE(line == "");
}

// Here a failed read still holds the first MaxLineLength characters, unlike a failure at the end
// of the input, which leaves the text empty.
TEST(CharStringTest, OverlongLineKeepsItsStartAndFailsTheStream) {
  const std::string longLine(CharString::MaxLineLength + 50, 'x');
  std::istringstream in(longLine + "\nnext\n");
  CharString line;
  EXPECT_FALSE(line.ReadLine(in, '\n'));
  EXPECT_EQ(line.Length(), CharString::MaxLineLength);
}

// The other side of the limit: the line feed does not count towards the length, so a full line
// succeeds.
TEST(CharStringTest, LineOfExactlyTheLimitReadsWhole) {
  const std::string line(CharString::MaxLineLength, 'y');
  std::istringstream in(line + "\n");
  CharString text;
  EXPECT_TRUE(text.ReadLine(in, '\n'));
  EXPECT_EQ(text.Length(), CharString::MaxLineLength);
}

// Leading blanks are skipped, but the blank after the word stays in the stream, hence the " Line"
// left over.
TEST(CharStringTest, ReadTokenTakesOneWordAndLeavesTheRest) {
  std::istringstream in("  Begin Line");
  CharString token;
  token.ReadToken(in);
  EXPECT_TRUE(token == "Begin");
  std::string rest;
  std::getline(in, rest);
  EXPECT_EQ(rest, " Line");
}

TEST(CharStringTest, ReadTokenCutsOverlongWords) {
  std::istringstream in(std::string(2000, 'w') + " tail");
  CharString token;
  token.ReadToken(in);
  EXPECT_EQ(token.Length(), CharString::MaxTokenLength);
}

// Skipping the blanks reaches the end of the input, so the read fails and "old" must not survive.
TEST(CharStringTest, ReadTokenAtEndFailsWithEmptyText) {
  std::istringstream in("   ");
  CharString token("old");
  EXPECT_FALSE(token.ReadToken(in));
  EXPECT_TRUE(token == "");
}

// WriteLine adds the given terminator; the stream operator writes the bare text, so nothing
// follows "End".
TEST(CharStringTest, WritesWithAndWithoutTerminator) {
  std::ostringstream out;
  CharString("Begin").WriteLine(out, '\n');
  out << CharString("End");
  EXPECT_EQ(out.str(), "Begin\nEnd");
}

}  // namespace
