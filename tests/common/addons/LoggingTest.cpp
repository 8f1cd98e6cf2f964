/*
 * Checks the text, destination and side effects of log calls by reading the files back from a
 * temporary folder. Log formats a line with stamp, program name, kind and id, sends it to the file
 * of its destination and may show it in a box, which a recording sink catches. Function traces and
 * SetLogLevel go through the same output but depend on the global _loglevel, so the fixture sets
 * that to 0 around each of its tests. Lines reads a log file into a vector, which the tests
 * compare by count and content.
 */
#include "common/addons/Logging.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/RecordingMessageSink.h"
#include "tests/support/TempFolder.h"

namespace {

using ::testing::HasSubstr;
using ::testing::MatchesRegex;

const char* const kStamp = "[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}";

// A file that does not exist gives an empty vector, so a test can treat "no log yet" and "no
// lines" alike. A last line without a newline still counts.
std::vector<std::string> Lines(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class LoggingTest : public ::testing::Test {
protected:
  void SetUp() override {
    SetLogFolder(home_.Path().string());
    SetLogProgramName("fwn1");
    // The level is a global that SetLogLevel and several tests change; left over, it would add
    // trace lines to the next test and upset its counts.
    _loglevel = 0;
  }
  void TearDown() override {
    SetLogFolder(home_.Path().string());
    _loglevel = 0;
  }

  std::filesystem::path LogFile(const char* name) const { return home_ / "Logs" / name; }

  TempFolder home_;
  RecordingMessageSink sink_;
};

TEST_F(LoggingTest, InfoLineCarriesNoPlaceAndCreatesTheLogsFolder) {
  ASSERT_FALSE(std::filesystem::exists(home_ / "Logs"));
  // File, line and function are passed for this kind too, but an Info line leaves them out.
  Log(LogDestination::EngineLog, false, LogKind::Info, 1, "/src/kvb/Appl.cpp", 12, "Init", "_Game is %s", "fwn1");
  const auto lines = Lines(LogFile("engine.log"));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_THAT(lines[0], MatchesRegex(std::string(kStamp) + " fwn1: \\[INFO ID 1\\] _Game is fwn1"));
  EXPECT_TRUE(sink_.Messages().empty());
}

TEST_F(LoggingTest, PlaceKindsShowOnlyTheSourceBaseName) {
  struct Case {
    LogKind kind;
    const char* name;
  };
  for (const Case& c : {Case{LogKind::Debug, "DEBUG"}, Case{LogKind::Error, "ERROR"}, Case{LogKind::Trace, "TRACE"}}) {
    Log(LogDestination::EngineLog, false, c.kind, 7, "/home/dev/kvb/src/Units/Forces.cpp", 42, "Read", "text");
    // The log is appended to, so the line just written is the last one.
    const std::string line = Lines(LogFile("engine.log")).back();
    EXPECT_THAT(line, MatchesRegex(std::string(kStamp) + " fwn1: \\[" + c.name +
                                   " ID 7\\] \\(Forces.cpp, line 42, Read\\(\\)\\) text"));
  }
}

TEST_F(LoggingTest, OtherKindsCarryNoPlace) {
  for (LogKind kind : {LogKind::Notice, LogKind::Warning}) {
    Log(LogDestination::EngineLog, false, kind, 3, "a/b.cpp", 1, "F", "plain");
    EXPECT_THAT(Lines(LogFile("engine.log")).back(),
                MatchesRegex(std::string(kStamp) + " fwn1: \\[" + LogKindName(kind) + " ID 3\\] plain"));
  }
}

TEST_F(LoggingTest, ErrorLogLinesAlsoReachTheEngineLog) {
  // FWN_HERE stands for the three arguments file, line and function, which other tests pass by
  // hand.
  Log(LogDestination::ErrorLog, false, LogKind::Error, 100, FWN_HERE, "%s not found", "Loads.dat");
  const auto errors = Lines(LogFile("error.log"));
  const auto engine = Lines(LogFile("engine.log"));
  ASSERT_EQ(errors.size(), 1u);
  ASSERT_EQ(engine.size(), 1u);
  // The lines match down to the time stamp, so the text is the same in both files.
  EXPECT_EQ(errors[0], engine[0]);
  // The match stops before the line number, so edits higher up in this file do not break it.
  EXPECT_THAT(errors[0], HasSubstr("(LoggingTest.cpp, line "));
}

TEST_F(LoggingTest, EachDestinationWritesItsOwnFile) {
  Log(LogDestination::AiLog, false, LogKind::Info, 4, FWN_HERE, "order");
  Log(LogDestination::PathLog, false, LogKind::Info, 1, FWN_HERE, "path");
  // Nowhere wins over the request for a box: neither a file nor a message results.
  Log(LogDestination::Nowhere, true, LogKind::Error, 1, FWN_HERE, "discarded");
  EXPECT_EQ(Lines(LogFile("ai.log")).size(), 1u);
  EXPECT_EQ(Lines(LogFile("path.log")).size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(LogFile("engine.log")));
  EXPECT_TRUE(sink_.Messages().empty());
}

TEST_F(LoggingTest, ShowBoxUsesKindCaptionAndWholeLine) {
  Log(LogDestination::ErrorLog, true, LogKind::Error, 102, FWN_HERE, "%s file open error", "x.scn");
  ASSERT_EQ(sink_.Messages().size(), 1u);
  EXPECT_EQ(sink_.Messages()[0].caption, "ERROR");
  // The box gets the finished line, with stamp, id and place, and not just the formatted message.
  EXPECT_EQ(sink_.Messages()[0].text, Lines(LogFile("error.log")).back());
}

TEST_F(LoggingTest, UnopenableLogFileReportsAndGoesOn) {
  // A plain file takes the name of the folder, so the folder cannot be created and engine.log
  // cannot be opened. The line must then reach stderr along with the error, instead of being lost.
  std::ofstream(home_ / "Logs") << "a file where the folder should be";
  testing::internal::CaptureStderr();
  Log(LogDestination::EngineLog, false, LogKind::Info, 1, FWN_HERE, "kept on stderr");
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_THAT(errors, HasSubstr("engine.log file open error"));
  EXPECT_THAT(errors, HasSubstr("kept on stderr"));
}

TEST_F(LoggingTest, OverlongLineIsCutAndStillEndsWithNewline) {
  const std::string huge(40000, 'z');
  Log(LogDestination::EngineLog, false, LogKind::Info, 1, FWN_HERE, "%s", huge.c_str());
  // A second line shows that the cut kept the newline; otherwise "after" would run on in the first
  // line and only one line would be read.
  Log(LogDestination::EngineLog, false, LogKind::Info, 1, FWN_HERE, "after");
  const auto lines = Lines(LogFile("engine.log"));
  ASSERT_EQ(lines.size(), 2u);
  // With the newline and the terminator this makes 16384 bytes. The stamp and the other leading
  // parts count towards the limit, so fewer than 16382 of the z characters survive.
  EXPECT_EQ(lines[0].size(), 16382u);  // the buffer less its newline and terminator
  EXPECT_THAT(lines[1], HasSubstr("after"));
}

TEST_F(LoggingTest, LogPlainAddsNothingAndCutsAt255) {
  LogPlain(LogDestination::AiLog, __FILE__, "first ");
  LogPlain(LogDestination::AiLog, __FILE__, "second %d\n", 2);
  // The limit holds for each call, and no newline is added after the cut. The first two calls
  // share one line because only the second ends it.
  LogPlain(LogDestination::AiLog, __FILE__, "%s", std::string(400, 'p').c_str());
  const auto lines = Lines(LogFile("ai.log"));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "first second 2");
  EXPECT_EQ(lines[1], std::string(255, 'p'));
}

TEST_F(LoggingTest, SetLogLevelTracesAndReportsChanges) {
  SetLogLevel(0);  // no change at level 0: nothing at all
  EXPECT_FALSE(std::filesystem::exists(LogFile("engine.log")));

  // Each trace is judged by the level in force at that moment: entering is tested against 0 and
  // skipped, exiting against 3 and written. The change itself is logged between them and shown in
  // a box.
  SetLogLevel(3);
  auto lines = Lines(LogFile("engine.log"));
  ASSERT_EQ(lines.size(), 2u);  // entering is skipped at the old level 0
  EXPECT_THAT(lines[0], HasSubstr("[INFO ID 1] in SetLogLevel(), old log level 0, new log level 3"));
  EXPECT_THAT(lines[1], HasSubstr("[TRACE ID 2012]"));
  EXPECT_THAT(lines[1], HasSubstr("exiting SetLogLevel()"));
  ASSERT_EQ(sink_.Messages().size(), 1u);
  EXPECT_EQ(sink_.Messages()[0].caption, "INFO");

  SetLogLevel(3);  // same level: only the two traces
  lines = Lines(LogFile("engine.log"));
  // Two lines from the first change and two from this call; with no change there is no INFO line
  // and no second box.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_THAT(lines[2], HasSubstr("entering SetLogLevel()"));
  EXPECT_THAT(lines[3], HasSubstr("exiting SetLogLevel()"));
  EXPECT_EQ(sink_.Messages().size(), 1u);
  EXPECT_EQ(_loglevel, 3);
}

// Traces itself as a member function and as a constructor would.
struct TracedSample {
  // The macro writes the entering line where it stands and the exiting line when the function is
  // left, under the name of the function around it.
  explicit TracedSample(TraceDepth depth) { FWN_TRACE_FUNCTION(depth); }
  static void Run(TraceDepth depth) { FWN_TRACE_FUNCTION(depth); }
};

// The name keeps its class but loses return type, parameters, trailing const, template notes and
// an unnamed namespace. A lambda is reported as the function that holds it, and a bare name comes
// back unchanged.
TEST(QualifiedFunctionNameTest, TakesTheQualifiedNameOutOfASignature) {
  struct Case {
    const char* signature;
    const char* name;
  };
  for (const Case& c : {
           // The operator cases matter because their names contain characters that otherwise mark
           // template brackets or a parameter list: operator< and operator() must not be cut short
           // there.
           Case{"XCData::XCData(long int, const CharString&, const CharString&, bool)", "XCData::XCData"},
           Case{"XCData::~XCData()", "XCData::~XCData"},
           Case{"bool XCWindow::ReadFile(const CharString&)", "XCWindow::ReadFile"},
           Case{"std::vector<UnitNode*> Changes::SelectedNodes(int, int, std::span<const int>) const",
                "Changes::SelectedNodes"},
           Case{"void Count::ForEach(int, Visit) const [with Visit = Count::Sum(int)::<lambda(const MapUnit&)>]",
                "Count::ForEach"},
           Case{"Forces::ReadObjective(std::istream&)::<lambda(int)>", "Forces::ReadObjective"},
           Case{"bool {anonymous}::ReadToken(std::istream&, std::string&)", "ReadToken"},
           Case{"int (anonymous namespace)::Helper::Count(int)", "Helper::Count"},
           Case{"bool HexCoor::operator==(const HexCoor&) const", "HexCoor::operator=="},
           Case{"bool Order::operator<(const Order&) const", "Order::operator<"},
           Case{"int Functor::operator()(int) const", "Functor::operator()"},
           Case{"Objective::Value", "Objective::Value"},
           Case{"SetLogLevel", "SetLogLevel"},
           Case{"", ""},
       }) {
    EXPECT_EQ(QualifiedFunctionName(c.signature), c.name) << c.signature;
  }
}

TEST_F(LoggingTest, TracesAndPlacesCarryTheQualifiedName) {
  _loglevel = 1;
  { TracedSample sample(TraceDepth::Framework); }
  TracedSample::Run(TraceDepth::Framework);
  const auto lines = Lines(LogFile("engine.log"));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_THAT(lines[0], HasSubstr(", TracedSample::TracedSample()) entering TracedSample::TracedSample()"));
  EXPECT_THAT(lines[1], HasSubstr("exiting TracedSample::TracedSample()"));
  EXPECT_THAT(lines[2], HasSubstr(", TracedSample::Run()) entering TracedSample::Run()"));
  EXPECT_THAT(lines[3], HasSubstr("exiting TracedSample::Run()"));
}

TEST_F(LoggingTest, FunctionTraceFollowsTheLevelThresholds) {
  struct Case {
    TraceDepth depth;
    int level;
    int expectedLines;
    const char* enteringId;
  };
  // Each depth has its own lowest level: Framework is silent at 0 and traced at 1, Detail is
  // silent at 4 and traced at 5. A traced call gives exactly two lines.
  for (const Case& c : {Case{TraceDepth::Framework, 0, 0, ""}, Case{TraceDepth::Framework, 1, 2, "ID 2011"},
                        Case{TraceDepth::Detail, 4, 0, ""}, Case{TraceDepth::Detail, 5, 2, "ID 2021"},
                        Case{TraceDepth::ObjectiveValue, 7, 2, "ID 2041"}}) {
    // Every case counts from an empty log. This also needs the logger to open the file by name
    // again, as a handle kept open would go on writing to the removed file.
    std::filesystem::remove(LogFile("engine.log"));
    _loglevel = c.level;
    TracedSample::Run(c.depth);
    const auto lines = Lines(LogFile("engine.log"));
    ASSERT_EQ(static_cast<int>(lines.size()), c.expectedLines);
    if (!lines.empty()) {
      EXPECT_THAT(lines[0], HasSubstr(c.enteringId));
      EXPECT_THAT(lines[0], HasSubstr("entering TracedSample::Run()"));
      EXPECT_THAT(lines[1], HasSubstr("exiting TracedSample::Run()"));
    }
  }
}

TEST_F(LoggingTest, LogAndExitShowsItsBoxThenEnds) {
  // The statement runs in a child process, as it ends the program. The test sees only the exit
  // code, which must be 1, and what the child wrote to stderr.
  EXPECT_EXIT(
      {
        LogAndExit(LogDestination::StandardError, true, LogKind::Error, 200, FWN_HERE, "out of memory");
      },
      ::testing::ExitedWithCode(1), "out of memory");
}

}  // namespace
