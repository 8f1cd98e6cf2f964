/*
 * Checks how scripts of moves are read, refused and tested against a map. A script is read from
 * memory under the name "moves.txt", after which its moves or its error are inspected. Faults in
 * the text itself show on reading; hexes off the map and turns past the end show only in Check,
 * which is told the map's size and the last turn.
 */
#include "tools/playturns/PlayScript.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

#include "tests/support/CaseNames.h"

namespace {

// Pass false for expectRead when the text should be refused; the script is returned either way, so
// its error can be compared.
PlayScript Read(const std::string& text, bool expectRead = true) {
  std::istringstream in(text);
  PlayScript script;
  EXPECT_EQ(script.Read(in, "moves.txt"), expectRead) << script.Error();
  return script;
}

TEST(PlayScriptTest, ReadsMovesAndSkipsCommentsAndBlankLines) {
  const PlayScript script = Read("# opening moves\n\n1 0 4,7 5,7 6,6\r\n  # indented comment\n3 1 14,7 13,7\n");
  ASSERT_EQ(script.Moves().size(), 2u);
  const ScriptedMove& first = script.Moves()[0];
  EXPECT_EQ(first.line, 3);
  EXPECT_EQ(first.turn, 1);
  EXPECT_EQ(first.side, 0);
  EXPECT_EQ(first.hexes, (std::vector<HexCoor>{{4, 7}, {5, 7}, {6, 6}}));
  EXPECT_EQ(script.Moves()[1].line, 5);
  // Asserted first because the next line takes element 0.
  ASSERT_EQ(script.MovesOf(3, 1).size(), 1u);
  EXPECT_EQ(script.MovesOf(3, 1)[0]->hexes.back(), (HexCoor{13, 7}));
  EXPECT_TRUE(script.MovesOf(1, 1).empty());
}

struct BadScript {
  std::string text;
  const char* error;
};

// Names a failing case by its expected error, as the text may be long: one case holds 4100 blanks.
void PrintTo(const BadScript& bad, std::ostream* out) { *out << bad.error; }

class PlayScriptFaultTest : public ::testing::TestWithParam<BadScript> {};

// Every fault names the file, the line and the reason, and leaves no moves.
TEST_P(PlayScriptFaultTest, IsRefusedWithFileLineAndReason) {
  // The first case has a good move before its bad line, so the empty list shows that moves already
  // read are dropped too.
  const PlayScript script = Read(GetParam().text, false);
  EXPECT_EQ(script.Error(), GetParam().error);
  EXPECT_TRUE(script.Moves().empty());
}

// The hex with row 2147483647 guards the neighbour test against overflow at the end of int. The
// long line is a valid move of 11 characters plus 4100 blanks, 4111 in all, so only the limit of
// 4096 can refuse it.
INSTANTIATE_TEST_SUITE_P(
    Lines, PlayScriptFaultTest,
    ::testing::Values(BadScript{"1 0 4,7 5,7\nx 0 4,7 5,7\n", "moves.txt:2: 'x' is not a turn: write a number from 1"},
                      BadScript{"0 0 4,7 5,7\n", "moves.txt:1: '0' is not a turn: write a number from 1"},
                      BadScript{"1\n", "moves.txt:1: the side is missing: write 0 or 1"},
                      BadScript{"1 2 4,7 5,7\n", "moves.txt:1: '2' is not a side: write 0 or 1"},
                      BadScript{"1 0 4,7 5;7\n", "moves.txt:1: '5;7' is not a hex: write x,y"},
                      BadScript{"1 0 4,7 4,x\n", "moves.txt:1: '4,x' is not a hex: write x,y"},
                      BadScript{"1 0 4,7 6,7\n", "moves.txt:1: (4, 7) and (6, 7) are not neighbours"},
                      BadScript{"1 0 0,2147483647 0,0\n",
                                "moves.txt:1: (0, 2147483647) and (0, 0) are not neighbours"},
                      BadScript{"1 0 4,7\n", "moves.txt:1: a move needs the hex it starts from and at least one more"},
                      BadScript{"# long\n1 0 4,7 4,8" + std::string(4100, ' ') + "\n",
                                "moves.txt:2: the line is longer than 4096 characters"}),
    CaseLabelName());

// On a map 20 wide the columns run from 0 to 19, so 19,3 passes and 20,3 fails; turn 12 of 12 is
// still allowed and 13 is not.
TEST(PlayScriptTest, CheckRefusesHexesOffTheMapAndTurnsAfterTheLast) {
  PlayScript offMap = Read("1 0 4,7 5,7\n2 0 19,3 20,3\n");
  EXPECT_FALSE(offMap.Check(20, 15, 12));
  EXPECT_EQ(offMap.Error(), "moves.txt:2: (20, 3) is off the 20 x 15 map");
  PlayScript late = Read("13 1 4,7 5,7\n");
  EXPECT_FALSE(late.Check(20, 15, 12));
  EXPECT_EQ(late.Error(), "moves.txt:1: turn 13 is after the last turn, 12");
  PlayScript fine = Read("12 1 0,0 0,1\n");
  EXPECT_TRUE(fine.Check(20, 15, 12)) << fine.Error();
}

}  // namespace
