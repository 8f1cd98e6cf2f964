/*
 * Checks that action messages survive the trip through a log, where a bar closes each record.
 * AppendToActionLog writes the records and ReadLogRecord takes them back one at a time. The
 * reading cases go through ReadAll, which lists every result with its text, so a comparison also
 * covers the read that ended the log. The writing cases check the returned flag and, for refused
 * messages, that the stream stayed empty.
 */
#include "kvb/src/remote/ActionLog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/TempFolder.h"

void PrintTo(LogRecordRead read, std::ostream* out) {
  // Indexed by the enumerator's value, so the names must keep the order in which LogRecordRead
  // declares them.
  constexpr const char* kNames[] = {"Record", "EndOfLog", "CutShort", "TooLong"};
  *out << kNames[static_cast<int>(read)];
}

namespace {

using Reads = std::vector<std::pair<LogRecordRead, std::string>>;

// Every read of a log up to and including the first that is not a record.
Reads ReadAll(std::istream& log, std::size_t maxLength = kMaxLogRecordLength) {
  Reads reads;
  // Starts filled so that a read that gives no record must empty it: the cases expect "" beside
  // EndOfLog, CutShort and TooLong.
  std::string record = "left from before";
  for (;;) {
    const LogRecordRead read = ReadLogRecord(log, record, maxLength);
    reads.emplace_back(read, record);
    if (read != LogRecordRead::Record) return reads;
  }
}

Reads ReadAll(const std::string& text, std::size_t maxLength = kMaxLogRecordLength) {
  std::istringstream log(text);
  return ReadAll(log, maxLength);
}

// One past a read chunk of the reader, so that records cross a chunk's end.
const std::string kLongLine(102401, 'x');

TEST(ActionLog, MessagesWrittenToAFileReadBackOneRecordEach) {
  std::string battle = "s0\n";
  while (battle.size() < 250000) battle += "unit 12 5 7 3\n";
  const std::vector<std::string> messages = {"i12 5 7", "", "Bcharge\nrepulsed\n", battle, "c last words"};
  TempFolder folder;
  {
    // The stream's destructor at the end of this block flushes and closes the file before it is
    // read.
    std::ofstream out(folder / "Battle.log");
    for (const std::string& message : messages) EXPECT_TRUE(AppendToActionLog(out, message));
  }
  std::ifstream in(folder / "Battle.log");
  Reads expected;
  for (const std::string& message : messages) expected.emplace_back(LogRecordRead::Record, message);
  expected.emplace_back(LogRecordRead::EndOfLog, "");
  EXPECT_EQ(ReadAll(in), expected);
}

TEST(ActionLog, ReadsRecordsByTheirBarAndSkipsTheRestOfItsLine) {
  using enum LogRecordRead;
  // Fills one read chunk exactly, so the bar after it is the first character of the next.
  const std::string atChunkEnd(102400, 'x');
  // A closing bar needs its line end: a final "b|" is CutShort, yet a lone final "|" reads as
  // EndOfLog.
  const struct {
    std::string log;
    Reads reads;
  } cases[] = {
      {"", {{EndOfLog, ""}}},
      {"|\n", {{Record, ""}, {EndOfLog, ""}}},
      {"a1 2|rest of the line\nb|\n", {{Record, "a1 2"}, {Record, "b"}, {EndOfLog, ""}}},
      {"a|\r\nb|\r\n", {{Record, "a"}, {Record, "b"}, {EndOfLog, ""}}},
      {"a|\nb|", {{Record, "a"}, {CutShort, ""}}},
      {"a|\n|", {{Record, "a"}, {EndOfLog, ""}}},
      {"a|\n|\nb|\n", {{Record, "a"}, {Record, ""}, {Record, "b"}, {EndOfLog, ""}}},
      {"a|\nb 1 2", {{Record, "a"}, {CutShort, ""}}},
      {"a|\nb\nc\n", {{Record, "a"}, {CutShort, ""}}},
      {atChunkEnd + "|\n", {{Record, atChunkEnd}, {EndOfLog, ""}}},
      {atChunkEnd, {{CutShort, ""}}},
      {kLongLine + "\n" + kLongLine + "|\n", {{Record, kLongLine + "\n" + kLongLine}, {EndOfLog, ""}}},
      {kLongLine + kLongLine, {{CutShort, ""}}},
  };
  for (const auto& [log, reads] : cases) {
    SCOPED_TRACE(log.substr(0, 40));
    EXPECT_EQ(ReadAll(log), reads);
  }
}

TEST(ActionLog, RefusesARecordLongerThanTheBound) {
  using enum LogRecordRead;
  // The bound counts the text without its bar: ten characters pass a bound of 10, eleven do not.
  EXPECT_EQ(ReadAll("1234567890|\n", 10), (Reads{{Record, "1234567890"}, {EndOfLog, ""}}));
  EXPECT_EQ(ReadAll("12345678901|\n", 10), (Reads{{TooLong, ""}}));
  EXPECT_EQ(ReadAll("a|\n" + kLongLine + "|\n", 102400), (Reads{{Record, "a"}, {TooLong, ""}}));
  EXPECT_EQ(ReadAll(std::string(kMaxLogRecordLength + 1, 'x') + "|\n"), (Reads{{TooLong, ""}}));
}

TEST(ActionLog, RefusesAMessageHoldingABarAndWritesNothing) {
  for (const char* message : {"|", "cmeet at the | ford", "Breport\n|\nsecond part"}) {
    SCOPED_TRACE(message);
    std::ostringstream log;
    EXPECT_FALSE(AppendToActionLog(log, message));
    EXPECT_EQ(log.str(), "");
  }
}

TEST(ActionLog, AppendingToAClosedLogFails) {
  // Never opened, so the stream has no file to take the write.
  std::ofstream closed;
  EXPECT_FALSE(AppendToActionLog(closed, "i12 5 7"));
}

}  // namespace
