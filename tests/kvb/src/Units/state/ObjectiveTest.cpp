/*
 * Checks how an objective's value text is parsed, stored, shown and carried through the lines of a
 * battle file. Parsing fills a record that was first given room for its turns, and may also change
 * the kind passed to it; a refusal raises one message box and leaves a trace in the error log. The
 * line cases go through the game, which parses each line into the record of its hex and sets a
 * global error mark when one is bad. Written lines must read back to the same holders and values.
 */
#include "kvb/src/Units/state/Objective.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/addons/Logging.h"
#include "common/xmfc/CountingStreamBuffer.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/Forces.h"
#include "tests/support/GameBuilder.h"
#include "tests/support/RecordingMessageSink.h"
#include "tests/support/TempFolder.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Range texts have to cover turns 1 to 10 without a gap to be accepted.
constexpr int kTurns = 10;
constexpr const char* kBadValues = "Invalid objective value(s)";
constexpr const char* kBadTurns = "Invalid turn value(s)";

class ObjectiveTest : public ::testing::Test {
protected:
  // The log is pointed at the temporary folder once the members exist, and the destructor body
  // points it away again before logs is destroyed.
  ObjectiveTest() { SetLogFolder(logs.Path().string()); }
  ~ObjectiveTest() override { SetLogFolder(""); }

  std::string ErrorLog() const { return ReadWholeFile(LogFilePath(LogDestination::ErrorLog)); }

  TempFolder logs;
  RecordingMessageSink messages;
};

struct AcceptedCase {
  const char* text;
  int kind;
  // The parser takes the kind by reference and may change it. "-5" with kind 0 comes back as kind
  // 1 with value 5 for both sides, while kind 2 keeps both the kind and the minus sign.
  int kindAfter;
  int mode;
  bool perTurn;
  // Stays 0 for range texts, whose values are kept by turn instead.
  int side0;
  int side1;
};

struct RefusedCase {
  const char* text;
  int kind;
  const char* box;
};

TEST_F(ObjectiveTest, ValueTextsAreReadIntoTheRecord) {
  const AcceptedCase cases[] = {
      {"1-4[5/2] 5-10[3/3]", 0, 0, kValuePerSide, true, 0, 0},
      {"1-4[5] 5-10(3)", 2, 2, kValueForBoth, true, 0, 0},
      {"10/0", 0, 0, kValuePerSide, false, 10, 0},
      {"12", 0, 0, kValueForBoth, false, 12, 12},
      {"-5", 0, 1, kValueForBoth, false, 5, 5},
      {"-5", 2, 2, kValueForBoth, false, -5, -5},
  };
  for (const AcceptedCase& c : cases) {
    Objective objective;
    // Must come before parsing, to give the record its room for values by turn.
    objective.Allocate(kTurns);
    int kind = c.kind;
    EXPECT_TRUE(objective.ParseObjectiveValues(CharString(c.text), kTurns, kind)) << c.text;
    EXPECT_EQ(kind, c.kindAfter) << c.text;
    EXPECT_EQ(objective.valueMode, c.mode) << c.text;
    EXPECT_EQ(objective.perTurn, c.perTurn) << c.text;
    EXPECT_EQ(objective.value[0], c.side0) << c.text;
    EXPECT_EQ(objective.value[1], c.side1) << c.text;
  }
  EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(ObjectiveTest, BadValueTextsAreRefusedWithTheirMessage) {
  // "1-4[5] 6-10[3]" skips turn 5 and "1-12[5]" runs past turn 10, so both get the turn message.
  // Mixing a pair in one range with a single number in the next is a value error. 4294967301 is 2
  // to the power of 32 plus 5, so cut to 32 bits it would pass as a harmless 5.
  const RefusedCase cases[] = {
      {"-5", 1, kBadValues},
      {"5", 3, kBadValues},
      {"0/0", 0, kBadValues},
      {"10/2", 1, kBadValues},
      {"1-4[5] 6-10[3]", 0, kBadTurns},
      {"1-12[5]", 0, kBadTurns},
      {"1-4[5/2] 5-10[3]", 0, kBadValues},
      {"1-4[5/2]", 0, kBadValues},
      {"[5]", 0, kBadValues},
      {"", 0, kBadValues},
      // Values the game could not negate, show or add up.
      {"-2147483648", 0, kBadValues},
      {"-2147483648", 2, kBadValues},
      {"2147483648", 0, kBadValues},
      {"1000001", 0, kBadValues},
      {"1000001/3", 0, kBadValues},
      {"1-10[1000001]", 0, kBadValues},
      {"1-10[4294967301]", 0, kBadValues},
      {"1-10[5/4294967301]", 0, kBadValues},
      {"1-10[5]]", 0, kBadValues},
  };
  for (const RefusedCase& c : cases) {
    // A new sink for each text, so the count of one message belongs to that text alone.
    RecordingMessageSink sink;
    Objective objective;
    objective.Allocate(kTurns);
    int kind = c.kind;
    EXPECT_FALSE(objective.ParseObjectiveValues(CharString(c.text), kTurns, kind)) << c.text;
    ASSERT_EQ(sink.Messages().size(), 1u) << c.text;
    EXPECT_EQ(sink.Messages()[0].text, c.box) << c.text;
    EXPECT_EQ(sink.Messages()[0].caption, "Invalid input") << c.text;
  }
  // The log gathers entries from the whole loop, so it is searched for parts and not compared in
  // full.
  EXPECT_THAT(ErrorLog(), HasSubstr("expected 3 assignments, but 0 fields were assigned: [5]"));
  EXPECT_THAT(ErrorLog(), HasSubstr("Invalid objective value(s): 0/0"));
  EXPECT_THAT(ErrorLog(), HasSubstr("Invalid objective value(s): 1-4[5/2] 5-10[3]"));
  EXPECT_THAT(ErrorLog(), HasSubstr("ID 1030"));
}

TEST_F(ObjectiveTest, TurnRangesGiveEachSideItsValueTurnByTurn) {
  Objective objective;
  objective.Allocate(kTurns);
  int kind = 0;
  ASSERT_TRUE(objective.ParseObjectiveValues(CharString("1-4[5/2] 5-10[3/3]"), kTurns, kind));
  EXPECT_EQ(objective.Value(4, 0), 0) << "no holder, no value";
  // From here on the record has a holder, without which Value gave 0 even for a turn in range.
  // Turn 4 falls in the first range, so side 1 gets 2; turn 5 opens the second, where both sides
  // get 3.
  objective.holder = 0;
  EXPECT_EQ(objective.Value(1), 5);
  EXPECT_EQ(objective.Value(4, 1), 2);
  EXPECT_EQ(objective.Value(5, 0), 3);
  EXPECT_EQ(objective.Value(10, 1), 3);
  EXPECT_EQ(objective.Value(0), 0) << "turns outside the scenario have no value";
  EXPECT_EQ(objective.Value(11, 1), 0);
}

TEST_F(ObjectiveTest, ClearedAndResetRecordsHoldNoObjectiveKind) {
  Objective objective;
  objective.holder = 3;
  objective.kind = 2;
  objective.valueText = CharString("7");
  objective.ResetHolding();
  EXPECT_EQ(objective.kind, kNoObjectiveKind);
  EXPECT_EQ(objective.valueText, "7") << "the text waits for the hex's objective line";
  objective.Clear();
  EXPECT_EQ(objective.kind, kNoObjectiveKind);
  EXPECT_EQ(objective.valueText, "");
}

// Objective lines read into a built game of eight turns.
class ObjectiveLinesTest : public ObjectiveTest {
protected:
  // Range texts and lists of holders by turn are measured against this, so it is set before any
  // line is read.
  ObjectiveLinesTest() { game->turnState.lastTurn = 8; }

  // Reads the lines after their tags, as the battle reader hands them over.
  std::vector<bool> ReadLines(const std::string& text) {
    std::istringstream in(text);
    std::vector<bool> results;
    std::string tag;
    // The loop goes on after a failed line, so the results show one entry per line. Had a reader
    // taken words from the following line, the next tag would no longer be 7.
    while (in >> tag) {
      EXPECT_EQ(tag, "7");
      results.push_back(game->ReadObjective(in));
    }
    return results;
  }

  // Refers to the live record, so a call after another read shows the new content.
  const Objective& At(int x, int y) { return game->objectives[x][y]; }

  GameBuilder builder;
  std::unique_ptr<Control> game = builder.Build();
};

TEST_F(ObjectiveLinesTest, LinesReadAlikeWithLfAndCrLfEnds) {
  for (const char* end : {"\n", "\r\n", "  \r\n"}) {
    // After the tag come the hex, kind, variant flag, value text and holder. Range texts contain
    // blanks, so in the second line the holder is the last word, 4. The third line has holder 0
    // followed by one holder for each of the eight turns.
    const std::string text = std::string("7 4 9 0 0 12 3") + end + "7 5 2 2 1 1-3[4] 4-8[6] 4" + end +
                             "7 6 3 0 0 10/2 0 0 0 4 4 4 -1 -1 -1" + end;
    EXPECT_THAT(ReadLines(text), ElementsAre(true, true, true)) << "end " << end;
    EXPECT_EQ(At(4, 9).holder, 3);
    EXPECT_EQ(At(4, 9).value[1], 12);
    EXPECT_THAT(At(4, 9).holderByTurn, ::testing::Each(-1)) << "no holders by turn read";
    EXPECT_EQ(At(5, 2).kind, 2);
    EXPECT_TRUE(At(5, 2).variant);
    EXPECT_EQ(At(5, 2).valueText, "1-3[4] 4-8[6]");
    EXPECT_EQ(At(5, 2).holder, 4);
    EXPECT_EQ(At(5, 2).Value(4, 1), 6);
    EXPECT_THAT(At(6, 3).holderByTurn, ElementsAre(0, 0, 4, 4, 4, -1, -1, -1));
  }
}

TEST_F(ObjectiveLinesTest, BadLinesFailWithTheDataMarkAndNeverReadIntoTheNextLine) {
  // The mark is global and is cleared before each read, so that a true afterwards comes from that
  // read.
  ReadErrorMark = false;
  EXPECT_THAT(ReadLines("7 4 9 0 0 12\n7 5 2 0 0 3 1\n"), ElementsAre(false, true)) << "no holder";
  EXPECT_TRUE(ReadErrorMark);
  // The first line lacks its holder; the 7 that opens the second must not be taken for it, and the
  // second line has to read normally.
  EXPECT_EQ(At(5, 2).holder, 1);
  ReadErrorMark = false;
  EXPECT_THAT(ReadLines("7 40 9 0 0 12 3\n"), ElementsAre(false)) << "off the map";
  EXPECT_TRUE(ReadErrorMark);
  ReadErrorMark = false;
  EXPECT_THAT(ReadLines("7 4 9 0 0 0/0 3\n"), ElementsAre(false));
  EXPECT_TRUE(ReadErrorMark);
  EXPECT_EQ(At(4, 9).holder, -1);
  EXPECT_EQ(At(4, 9).kind, kNoObjectiveKind) << "a refused objective is cleared";
}

TEST_F(ObjectiveLinesTest, HoldersThatAreNoNationAreRefusedWithTheirReason) {
  // 4294967295 and 4294967308 would become -1 and 12 if cut to 32 bits, so they must be refused as
  // written. -1 is accepted in the list by turn but not as the current holder, hence the two lower
  // limits in the messages. A list may be absent altogether, but one that stops after 2 of 8 turns
  // is refused.
  struct Case {
    const char* line;
    const char* why;
  };
  const Case cases[] = {
      {"7 4 9 0 0 12 abc\n", "the objective at (4, 9): the holder \"abc\" is not a whole number"},
      {"7 4 9 0 0 12 4294967295\n", "the holder \"4294967295\" is not a whole number"},
      {"7 4 9 0 0 12 4294967308\n", "the holder \"4294967308\" is not a whole number"},
      {"7 4 9 0 0 12 -1\n", "the holder \"-1\" is outside 0 to"},
      {"7 4 9 0 0 12 99\n", "the holder \"99\" is outside 0 to"},
      {"7 4 9 0 0 12 3x\n", "the holder \"3x\" is not a whole number"},
      {"7 4 9 0 0 10/2 0 0 0 x 4 4 -1 -1 -1\n", "the holder of turn 3 \"x\" is not a whole number"},
      {"7 4 9 0 0 10/2 0 0 0 4294967295 4 4 -1 -1 -1\n", "the holder of turn 3 \"4294967295\""},
      {"7 4 9 0 0 10/2 0 0 0 4 4 4 -2 -1 -1\n", "the holder of turn 6 \"-2\" is outside -1 to"},
      {"7 4 9 0 0 10/2 0 0 0\n", "holders for 2 of the 8 turns"},
  };
  for (const Case& c : cases) {
    // One game serves all the cases, so records, error text and mark are cleared or an earlier
    // failure could satisfy a later check.
    game->ResetObjectives();
    game->readErrorText = "";
    ReadErrorMark = false;
    EXPECT_THAT(ReadLines(c.line), ElementsAre(false)) << c.line;
    EXPECT_TRUE(ReadErrorMark) << c.line;
    EXPECT_THAT(game->readErrorText.str(), HasSubstr(c.why)) << c.line;
  }
  ReadErrorMark = false;
}

TEST_F(ObjectiveLinesTest, WrittenLinesReadBackWithTheirHoldersByTurn) {
  ASSERT_THAT(ReadLines("7 1 1 0 0 10/2 0 0 0 4 4 4 -1 -1 -1\n7 2 2 0 0 -6 4\n7 3 3 2 0 9 0\n"),
              ElementsAre(true, true, true));
  std::ostringstream written;
  game->WriteObjectiveLines(written);
  // The second line went in as kind 0 with -6 and comes out as kind 1 with 6, the form the parser
  // turned it into. Reading it back must therefore not change the sign or kind again.
  EXPECT_EQ(written.str(),
            "7 1 1 0 0 10/2 0 0 0 4 4 4 -1 -1 -1\n"
            "7 2 2 1 0 6 4\n"
            "7 3 3 2 0 9 0\n");
  game->ResetObjectives();
  ASSERT_THAT(ReadLines(written.str()), ElementsAre(true, true, true));
  EXPECT_THAT(At(1, 1).holderByTurn, ElementsAre(0, 0, 4, 4, 4, -1, -1, -1));
  EXPECT_EQ(At(2, 2).kind, 1);
  EXPECT_EQ(At(2, 2).value[0], 6);
}

TEST_F(ObjectiveTest, ValueTextsHideWhatTheComputerWithFogOfWarMustNotShow) {
  GameBuilder builder;
  auto game = builder.Build();
  Objective objective;
  objective.holder = 4;  // side 1
  objective.value = {10, 2};
  // With fog, a pair keeps its first number and hides the second, so 10/2 shows as "10/?"
  // whichever side is phasing. A single value is hidden for kind 1 but shown for kind 0. For kind
  // 2, -7 appears as "7" and 7 as "[7]".
  struct Case {
    int kind;
    int mode;
    std::array<int, 2> value;
    bool fog;
    int phasing;
    const char* shown;
  } cases[] = {
      {0, kValuePerSide, {10, 2}, false, 0, "10/2"},
      {0, kValuePerSide, {10, 2}, true, 0, "10/?"},
      {0, kValuePerSide, {10, 2}, true, 1, "10/?"},
      {0, kValueForBoth, {12, 12}, true, 0, "12"},
      {1, kValueForBoth, {5, 5}, false, 0, "5"},
      {1, kValueForBoth, {5, 5}, true, 0, "?"},
      {2, kValueForBoth, {-7, -7}, false, 0, "7"},
      {2, kValueForBoth, {7, 7}, false, 0, "[7]"},
      {3, kValueForBoth, {4, 4}, false, 0, "4"},
      {kNoObjectiveKind, kValueForBoth, {4, 4}, false, 0, ""},
  };
  for (const Case& c : cases) {
    objective.kind = c.kind;
    objective.valueMode = c.mode;
    objective.value = c.value;
    game->turnState.side = 0;  // side 1 changes hands while side 0 phases: nothing is planned for it
    if (c.fog) {
      game->SetAutomaticWithFow(1);
    } else {
      // Also undoes the automatic control that an earlier fog row left on side 1, since the same
      // game is used throughout.
      game->SetManual(1);
    }
    // Set only after control has changed, so the row's phasing side affects the text and not the
    // switch.
    game->turnState.side = c.phasing;
    EXPECT_EQ(game->ObjectiveValueText(objective), c.shown) << c.kind << " " << c.fog << " " << c.phasing;
  }
}

}  // namespace
