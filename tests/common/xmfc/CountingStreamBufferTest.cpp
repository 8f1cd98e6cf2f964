/*
 * Checks a stream buffer that sits between a source and an input stream and counts lines, columns
 * and characters as they pass through. Reading code reports bad data by setting the global
 * ReadErrorMark, and the buffer turns that into a line number at the next line end.
 */
#include "common/xmfc/CountingStreamBuffer.h"

#include <gtest/gtest.h>

#include <istream>
#include <sstream>
#include <string>

namespace {

std::string NumberedLines(int count) {
  std::string text;
  for (int line = 1; line <= count; ++line) text += std::to_string(line) + "\n";
  return text;
}

class CountingStreamBufferTest : public ::testing::Test {
protected:
  // The mark is global, so it is cleared on both sides of each test to keep it from leaking into
  // another.
  explicit CountingStreamBufferTest() { ReadErrorMark = false; }
  ~CountingStreamBufferTest() override { ReadErrorMark = false; }

  void Load(const std::string& text) { source_.str(text); }

  // Declaration order matters: each of these three is built on the one before it.
  std::stringbuf source_;
  CountingStreamBuffer counting_{source_};
  std::istream in_{&counting_};
};

TEST_F(CountingStreamBufferTest, CountsLinesColumnsAndCharactersAsTheyAreRead) {
  Load("ab\ncd\nef");
  std::string word;
  in_ >> word;
  EXPECT_EQ(word, "ab");
  EXPECT_EQ(counting_.Line(), 1);
  EXPECT_EQ(counting_.Column(), 2);
  std::getline(in_, word);
  std::getline(in_, word);
  EXPECT_EQ(word, "cd");
  EXPECT_EQ(counting_.Line(), 3);
  EXPECT_EQ(counting_.PreviousCharacterLine(), 2);
  EXPECT_EQ(counting_.CharacterCount(), 6);
  EXPECT_EQ(counting_.MarkedLine(), 0);
}

TEST_F(CountingStreamBufferTest, ErrorLineIsTheLineEndedFirstAfterTheMark) {
  Load(NumberedLines(40));
  int value = 0;
  while (in_ >> value && value < 30) {
    if (value == 12) ReadErrorMark = true;  // bad data seen on line 12, reading goes on
  }
  EXPECT_EQ(value, 30);
  EXPECT_EQ(counting_.MarkedLine(), 12);
  EXPECT_EQ(counting_.ErrorLine(), 12);
}

TEST_F(CountingStreamBufferTest, WithoutAMarkTheErrorNamesTheLineReached) {
  Load(NumberedLines(29) + "x\n");
  int value = 0;
  while (in_ >> value) {
  }
  EXPECT_EQ(counting_.ErrorLine(), 30);
}

TEST_F(CountingStreamBufferTest, PuttingBackALineFeedReturnsToThePreviousLine) {
  Load("ab\ncd");
  in_.ignore(3);
  ASSERT_EQ(counting_.Line(), 2);
  ASSERT_TRUE(in_.unget());
  EXPECT_EQ(counting_.Line(), 1);
  EXPECT_EQ(counting_.Column(), 2);
  EXPECT_EQ(counting_.CharacterCount(), 2);
  EXPECT_EQ(in_.get(), '\n');
  EXPECT_EQ(in_.get(), 'c');
  EXPECT_EQ(counting_.Line(), 2);
  EXPECT_EQ(counting_.CharacterCount(), 4);
}

TEST_F(CountingStreamBufferTest, OnlyARewindToTheStartIsAllowed) {
  Load("1\n2\n3\n");
  ReadErrorMark = true;
  std::string line;
  std::getline(in_, line);
  std::getline(in_, line);
  ASSERT_EQ(counting_.MarkedLine(), 1);

  EXPECT_FALSE(in_.seekg(2));
  // A refused seek sets the fail bit, which would make the next seek fail too.
  in_.clear();
  EXPECT_FALSE(in_.seekg(1, std::ios_base::cur));
  in_.clear();
  EXPECT_EQ(counting_.Line(), 3);  // the refused seeks changed nothing

  ASSERT_TRUE(in_.seekg(0));
  EXPECT_EQ(counting_.Line(), 1);
  EXPECT_EQ(counting_.CharacterCount(), 0);
  EXPECT_EQ(counting_.MarkedLine(), 1);  // the mark survives the rewind
  std::getline(in_, line);
  EXPECT_EQ(line, "1");
}

}  // namespace
