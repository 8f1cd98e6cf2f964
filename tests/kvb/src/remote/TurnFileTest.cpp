#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/remote/PbemFixedKey.h"
#include "kvb/src/remote/TurnFileReader.h"
#include "kvb/src/remote/TurnFileWriter.h"
#include "kvb/src/remote/TurnGameState.h"
#include "tests/support/DemoGame.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TitleScope.h"

namespace {

// Records of a turn: a one-line message, a report over two lines, a tab and a letter of the
// upper half of the code page, as names hold them.
const std::string kActionLog = "p|\nB3 4 Fire at the ford\n\tRiders of K\xe9rn fall back|\nC0|\n";

// The battle as the game would save it, used to compare two games by their text. A failed write is
// recorded with EXPECT, since gtest's ASSERT cannot be used in a function that returns a value.
std::string BattleText(const Control& game) {
  std::ostringstream out;
  EXPECT_TRUE(game.WriteBattle(out));
  return out.str();
}

// Opens a demo battle for each test and keeps its saved text as the game state of the files the
// test builds.
class TurnFileTest : public testing::Test {
protected:
  // When an ASSERT fails here, gtest does not run the test body, so tests can use the game without
  // checking it again.
  void SetUp() override {
    game_ = OpenDemoGame(FWN_GAME_HOME, "TarrowFord.scn");
    ASSERT_NE(game_, nullptr);
    battle_ = BattleText(*game_);
  }

  // Side keys start out empty; a test that needs them sets sideKeys on the result before composing
  // it.
  TurnFile File(TurnFileHeader header, TurnStateLine state) const {
    return TurnFile{.header = header, .sideKeys = {}, .state = state, .gameState = battle_, .actionLog = kActionLog};
  }

  // Gives an empty string after recording the failure when the writer refuses the file, so the
  // caller never dereferences an empty optional.
  std::string Compose(const TurnFile& file) const {
    TurnFileProblem problem;
    const std::optional<std::string> text = writer_.Compose(file, problem);
    EXPECT_TRUE(text) << problem.Text();
    return text.value_or("");
  }

  // The file's text read back; fails the test when it is refused.
  TurnFileReading ReadBack(const std::string& text) const {
    // Not const, so that the reading can be moved out of it below.
    TurnFileReadResult result = reader_.Read(text);
    EXPECT_TRUE(result.reading) << result.problem.Text();
    return result.reading ? std::move(*result.reading) : TurnFileReading{};
  }

  // Declared before the game, so it is constructed first and destroyed last.
  const TitleScope title_;
  std::unique_ptr<Control> game_;
  std::string battle_;
  // Writer and reader must be given the same fixed key, or the scrambled lines of an encrypted
  // file would not come back as written.
  TurnFileWriter writer_{kDefaultPbemFixedKey};
  TurnFileReader reader_{kDefaultPbemFixedKey};
};

struct TurnRoundTripCase {
  // Becomes part of the test's name, where gtest allows only letters, digits and underscores.
  const char* name;
  TurnFileHeader header;
  TurnStateLine state;
  bool keyA;
  bool keyB;
};

// Joins the fixture's battle, writer and reader with the parameter, so SetUp also runs before each
// case.
class TurnFileRoundTripTest : public TurnFileTest, public testing::WithParamInterface<TurnRoundTripCase> {};

// A file read back gives every part as written, and its game state reads into a second game
// that then saves the same battle.
TEST_P(TurnFileRoundTripTest, ReadsBackEveryPart) {
  const TurnRoundTripCase& c = GetParam();
  TurnFile file = File(c.header, c.state);
  if (c.keyA) file.sideKeys[0] = SideKeyHash::Make("side A's word");
  if (c.keyB) file.sideKeys[1] = SideKeyHash::Make("side B's word");
  const std::string text = Compose(file);

  // The line put in front shows that the reader looks for the header line and skips what comes
  // before it.
  const TurnFileReading reading = ReadBack("mail headers before the file\r\n" + text);
  EXPECT_EQ(reading.file.header, c.header);
  EXPECT_EQ(reading.file.state, c.state);
  EXPECT_EQ(reading.file.gameState, battle_);
  EXPECT_EQ(reading.file.actionLog, kActionLog);
  for (int side = 0; side < 2; ++side) {
    // A key is expected back only from an encrypted kind of file, and only for a side that was
    // given one; a plain file has no key lines.
    const bool expected = file.IsEncrypted() && (side == 0 ? c.keyA : c.keyB);
    ASSERT_EQ(reading.file.sideKeys[side].has_value(), expected) << "side " << side;
    if (expected) {
      EXPECT_EQ(reading.file.sideKeys[side]->Text(), file.sideKeys[side]->Text());
    }
  }
  // Scrambled files show no line of the battle as it stands; plain ones do.
  const std::string firstBattleLine = battle_.substr(0, battle_.find('\n'));
  // One comparison covers both directions: the line must be found in a plain file and must be
  // missing from a scrambled one.
  EXPECT_EQ(text.find(firstBattleLine) != std::string::npos, !file.IsEncrypted());

  // Opened from a different scenario, so the equal battle text at the end has to come from the
  // file and not from the game's own start.
  std::unique_ptr<Control> second = OpenDemoGame(FWN_GAME_HOME, "Greyfold.scn");
  ASSERT_NE(second, nullptr);
  const std::optional<TurnFileProblem> problem = ReadTurnGameState(*second, reading);
  // The message is evaluated only when the check fails, so the empty optional is not dereferenced
  // on success.
  EXPECT_FALSE(problem) << problem->Text();
  EXPECT_EQ(BattleText(*second), battle_);
}

// The braces hold the hand-over flag, the side, the opponent's bid and the own bid, with -1 for no
// bid. {true, 1, 4, -1} is thus a hand-over to side 1 whose opponent has bid 4.
INSTANTIATE_TEST_SUITE_P(
    Files, TurnFileRoundTripTest,
    testing::Values(TurnRoundTripCase{"PlainResume", TurnFileHeader::Plain, {false, 0, -1, -1}, false, false},
                    TurnRoundTripCase{"PlainHandOverWithBids", TurnFileHeader::Plain, {true, 1, 4, -1}, false, false},
                    TurnRoundTripCase{"EncryptedBothKeys", TurnFileHeader::Encrypted, {true, 0, 2, -1}, true, true},
                    TurnRoundTripCase{"EncryptedNoKeyForB", TurnFileHeader::Encrypted, {false, 1, -1, 3}, true, false},
                    TurnRoundTripCase{
                        "NoSaveWithoutKeys", TurnFileHeader::EncryptedNoSave, {false, 0, 0, 1}, false, false}),
    [](const testing::TestParamInfo<TurnRoundTripCase>& info) { return std::string(info.param.name); });

TEST_F(TurnFileTest, AnEncryptedFileWritesAnEmptyLineForASideWithoutKey) {
  TurnFile file = File(TurnFileHeader::Encrypted, {true, 1, -1, -1});
  file.sideKeys[0] = SideKeyHash::Make("only A has one");
  std::istringstream lines(Compose(file));
  std::string line;
  const std::vector<const char*> expectedLines = {"----- PEMX Header -----", nullptr, ""};
  for (const char* expected : expectedLines) {
    ASSERT_TRUE(std::getline(lines, line));
    if (expected) {
      EXPECT_EQ(line, expected);
    }
  }
}

// On a hand-over the line names the other side and the writer's bid becomes the opponent's, while
// the bid the writer had received is dropped: side 0 with bids 3 and 1 gives "1 1 3 -1". Without a
// hand-over side and bids stay the writer's own, the opponent's bid first: side 1 with its own bid
// 3 gives "0 1 -1 3".
struct StateLineWriterCase {
  bool handOver;
  int localSide;
  int ownBid;
  int opponentBid;
  const char* line;
};

// The writer's line, and what the side that opens the file next reads from it.
TEST(TurnStateLineTest, TheWriterHandsItsBidToTheOtherSide) {
  for (const StateLineWriterCase& c :
       {StateLineWriterCase{true, 0, 3, 1, "1 1 3 -1"}, StateLineWriterCase{true, 1, -1, 2, "1 0 -1 -1"},
        StateLineWriterCase{false, 1, 3, -1, "0 1 -1 3"}, StateLineWriterCase{false, 0, 0, 4, "0 0 4 0"}}) {
    const TurnStateLine line = TurnStateLine::ForWriter(c.handOver, c.localSide, c.ownBid, c.opponentBid);
    EXPECT_EQ(line.Text(), c.line);
    std::string why;
    EXPECT_EQ(TurnStateLine::Parse(c.line, why), line) << c.line;
  }
}

// Two to four fields are accepted. They fill up from the left, so a third field is the opponent's
// bid and the own bid is the one left at -1.
TEST(TurnStateLineTest, MissingBidsReadAsNone) {
  std::string why;
  const std::optional<TurnStateLine> line = TurnStateLine::Parse("1 0", why);
  ASSERT_TRUE(line) << why;
  EXPECT_EQ(*line, (TurnStateLine{true, 0, -1, -1}));
  const std::optional<TurnStateLine> threeFields = TurnStateLine::Parse("0 1 2", why);
  ASSERT_TRUE(threeFields) << why;
  EXPECT_EQ(*threeFields, (TurnStateLine{false, 1, 2, -1}));
}

struct TurnFileHostileCase {
  const char* name;
  std::string text;
  // Counted from 1 in the file's text; 0 when the problem concerns the file as a whole, as with a
  // missing header or too many bytes.
  std::size_t line;
  const char* reason;  // a part of the reason
};

// Builds a plain file by hand, so that it can hold what the writer would refuse. The state line
// gets its line end here; the game state and the log must bring their own, or the next marker
// would run into their last line.
std::string PlainFile(const std::string& stateLine, const std::string& gameState, const std::string& log) {
  return "----- PEM Header -----\n" + stateLine + "\n" + gameState + "----- PEM Middle -----\n" + log +
         "----- PEM Trailer -----\n";
}

std::vector<TurnFileHostileCase> TurnFileHostileCases() {
  const std::string game = "battle line\n";
  const std::string log = "p|\n";
  return {
      {"Empty", "", 0, "has no \"----- PEM Header -----\" line"},
      {"NoHeader", "----- PEM Headers -----\n0 0\n", 0, "has no"},
      {"EndsAfterHeader", "----- PEM Header -----\n", 2, "ends before the state line"},
      {"NoMiddle", "----- PEM Header -----\n0 0\nbattle\n----- PEM Trailer -----\n", 5,
       "ends before the end of the game state, \"----- PEM Middle -----\""},
      {"NoTrailer", "----- PEM Header -----\n0 0\n----- PEM Middle -----\np|\n", 5,
       "ends before the end of the action log"},
      {"SideTwo", PlainFile("0 2 -1 -1", game, log), 2, "the side is outside 0 to 1"},
      {"SideMinusOne", PlainFile("1 -1", game, log), 2, "the side is outside 0 to 1"},
      {"FlagTwo", PlainFile("2 0", game, log), 2, "the hand-over flag is outside 0 to 1"},
      {"BidFive", PlainFile("1 0 5 -1", game, log), 2, "the opponent's bid is outside -1 to 4"},
      {"BidMinusTwo", PlainFile("0 0 -1 -2", game, log), 2, "the own bid is outside -1 to 4"},
      {"HugeBid", PlainFile("0 0 99999999999 -1", game, log), 2, "the opponent's bid is outside -1 to 4"},
      {"OneField", PlainFile("1", game, log), 2, "does not hold two to four numbers"},
      {"FiveFields", PlainFile("0 0 -1 -1 0", game, log), 2, "does not hold two to four numbers"},
      {"Letters", PlainFile("0 x", game, log), 2, "the side is not a number"},
      {"NumberRunIntoLetters", PlainFile("0 1a", game, log), 2, "the side is not a number"},
      {"EmptyStateLine", PlainFile("", game, log), 2, "does not hold two to four numbers"},
      {"OverlongLine", PlainFile("0 0", std::string(kMaxTurnFileLineLength + 1, 'x') + "\n", log), 3,
       "longer than 1048576 characters"},
      {"OverlongLogLine", PlainFile("0 0", game, std::string(kMaxTurnFileLineLength + 1, 'x') + "|\n"), 5,
       "longer than"},
      {"KeyLineNoHash", "----- PEMX Header -----\nmy plain key\n\n0 0\n", 2, "the side key is not a key hash"},
      {"EncryptedEndsAfterKeys", "----- PEMY Header -----\n\n\n", 4, "ends before the state line"},
      {"TooLarge", std::string(kMaxTurnFileSize + 1, '\n'), 0, "larger than 67108864 bytes"},
  };
}

class TurnFileHostileTest : public testing::TestWithParam<TurnFileHostileCase> {};

// Reads through the stream overload, where the other tests pass a string.
TEST_P(TurnFileHostileTest, IsRefusedWithItsLineAndReason) {
  const TurnFileHostileCase& c = GetParam();
  const TurnFileReader reader(kDefaultPbemFixedKey);
  std::istringstream in(c.text);
  const TurnFileReadResult result = reader.Read(in);
  ASSERT_FALSE(result.reading);
  EXPECT_EQ(result.problem.line, c.line) << result.problem.Text();
  EXPECT_NE(result.problem.reason.find(c.reason), std::string::npos) << result.problem.Text();
}

INSTANTIATE_TEST_SUITE_P(Files, TurnFileHostileTest, testing::ValuesIn(TurnFileHostileCases()),
                         [](const testing::TestParamInfo<TurnFileHostileCase>& info) {
                           return std::string(info.param.name);
                         });

// Every scrambled line of a file read with another fixed key comes out as other text: the key
// lines are no hashes, and without keys the state line is no state line.
TEST_F(TurnFileTest, AFileScrambledWithAnotherFixedKeyIsRefused) {
  const TurnFileReader otherKey("Wrong Key Here!");
  TurnFile withKeys = File(TurnFileHeader::Encrypted, {true, 1, -1, -1});
  withKeys.sideKeys[1] = SideKeyHash::Make("B's word");
  const TurnFileReadResult keyed = otherKey.Read(Compose(withKeys));
  ASSERT_FALSE(keyed.reading);
  EXPECT_EQ(keyed.problem.Text(), "line 3: the side key is not a key hash");

  const TurnFileReadResult unkeyed = otherKey.Read(Compose(File(TurnFileHeader::Encrypted, {true, 1, -1, -1})));
  ASSERT_FALSE(unkeyed.reading);
  EXPECT_EQ(unkeyed.problem.line, 4u) << unkeyed.problem.Text();
}

// The reader takes the parts only; a game state that does not read leaves the game as it
// was, and the problem names the turn file's line.
TEST_F(TurnFileTest, AGameStateThatDoesNotReadLeavesTheGameAsItWas) {
  // Cuts at the first line end from the middle on, so the game state starts with whole, valid
  // lines and fails only after about half the battle. That is what makes the unchanged second game
  // below a real check.
  const std::size_t cut = battle_.find('\n', battle_.size() / 2);
  TurnFile file = File(TurnFileHeader::Encrypted, {false, 0, -1, -1});
  file.gameState = battle_.substr(0, cut + 1) + "not a battle line\n";
  const TurnFileReading reading = ReadBack(Compose(file));
  EXPECT_EQ(reading.gameStateLine, 5u);

  std::unique_ptr<Control> second = OpenDemoGame(FWN_GAME_HOME, "Greyfold.scn");
  ASSERT_NE(second, nullptr);
  const std::string before = BattleText(*second);
  const std::optional<TurnFileProblem> problem = ReadTurnGameState(*second, reading);
  ASSERT_TRUE(problem);
  // The problem counts lines from the start of the turn file, not of the game state, so it cannot
  // lie before the game state's first line.
  EXPECT_GE(problem->line, reading.gameStateLine);
  EXPECT_TRUE(problem->reason.starts_with("the game state does not read: ")) << problem->Text();
  EXPECT_EQ(BattleText(*second), before);
}

TEST(TurnFileSeedTest, TheDrawSeedSumsTheGameStateAsItStandsInTheFile) {
  const TurnFileReader reader(kDefaultPbemFixedKey);
  // 'A' 65 + 'B' 66 + (byte 255 as -1) + '\t' 9; the line ends and the carriage return do not count.
  const TurnFileReadResult result = reader.Read(PlainFile("0 0", "AB\r\n\xff\t\n", "p|\n"));
  ASSERT_TRUE(result.reading) << result.problem.Text();
  EXPECT_EQ(result.reading->drawSeed, 139);
  // The carriage return before the line feed is taken as part of the line end and dropped, while
  // the byte 255 and the tab stay.
  EXPECT_EQ(result.reading->file.gameState, "AB\n\xff\t\n");
}

// A line that ends in a carriage return of its own reads back with it, also from a file whose
// line ends mail turned into carriage return and line feed; a marker line with one is no marker.
TEST(TurnFileCarriageReturnTest, ALineEndingInACarriageReturnReadsBackAsWritten) {
  // As the reader drops one carriage return before a line feed, the writer cannot put a line that
  // ends in one into the file just as it stands.
  const TurnFileWriter writer(kDefaultPbemFixedKey);
  const TurnFileReader reader(kDefaultPbemFixedKey);
  for (const TurnFileHeader header : {TurnFileHeader::Plain, TurnFileHeader::Encrypted}) {
    TurnFile file;
    file.header = header;
    // Lines ending in one and in two carriage returns, a line of nothing else, and a middle marker
    // followed by one, which has to stay text of the game state.
    file.gameState = "one\r\ntwo\r\r\n\r\n----- PEM Middle -----\r\nthree\n";
    file.actionLog = "Breport\r\nsecond line|\n----- PEM Trailer -----\r\n";
    TurnFileProblem problem;
    const std::optional<std::string> text = writer.Compose(file, problem);
    ASSERT_TRUE(text) << problem.Text();
    // Imitates the mail's change: a line feed without a carriage return before it gets one, so
    // "three\n" becomes "three\r\n", and a pair that is already there stays as it is.
    std::string mailed;
    for (std::size_t at = 0; at < text->size(); ++at) {
      if ((*text)[at] == '\n' && (at == 0 || (*text)[at - 1] != '\r')) mailed += '\r';
      mailed += (*text)[at];
    }
    for (const std::string& read : {*text, mailed}) {
      const TurnFileReadResult result = reader.Read(read);
      ASSERT_TRUE(result.reading) << result.problem.Text();
      EXPECT_EQ(result.reading->file.gameState, file.gameState);
      EXPECT_EQ(result.reading->file.actionLog, file.actionLog);
    }
  }
}

struct TurnWriterRefusal {
  const char* name;
  std::string gameState;
  std::string actionLog;
  std::size_t line;
  const char* reason;
};

std::string RepeatedLines(std::size_t count, std::size_t length) {
  std::string line(length, 'x');
  line += '\n';
  std::string text;
  text.reserve(count * line.size());
  for (std::size_t i = 0; i < count; ++i) text += line;
  return text;
}

class TurnFileWriterRefusalTest : public testing::TestWithParam<TurnWriterRefusal> {};

// The writer never writes what its reader would refuse, and refuses before it writes.
TEST_P(TurnFileWriterRefusalTest, RefusesTheWholeFile) {
  const TurnWriterRefusal& c = GetParam();
  // Header, side keys and state line keep their defaults, so only the game state or the log can be
  // the cause of the refusal.
  TurnFile file;
  file.gameState = c.gameState;
  file.actionLog = c.actionLog;
  std::ostringstream out;
  const std::optional<TurnFileProblem> problem = TurnFileWriter(kDefaultPbemFixedKey).Write(out, file);
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->line, c.line) << problem->Text();
  EXPECT_NE(problem->reason.find(c.reason), std::string::npos) << problem->Text();
  EXPECT_TRUE(out.str().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, TurnFileWriterRefusalTest,
    testing::Values(TurnWriterRefusal{"MiddleMarkerInTheGame", "a\n----- PEM Middle -----\nb\n", "", 4,
                                      "the game state has a line that would read as \"----- PEM Middle -----\""},
                    TurnWriterRefusal{"TrailerMarkerInTheLog", "a\n", "----- PEM Trailer -----\n", 5,
                                      "the action log has a line that would read as"},
                    TurnWriterRefusal{"OverlongGameLine", std::string(kMaxTurnFileLineLength + 1, 'x'), "", 3,
                                      "the game state has a line longer than 1048576 characters"},
                    // 33 characters of header and state line, then 64 lines of 1 MiB and their line ends.
                    TurnWriterRefusal{"TooLarge", RepeatedLines(64, kMaxTurnFileLineLength), "", 66,
                                      "the file would be larger than 67108864 bytes"}),
    [](const testing::TestParamInfo<TurnWriterRefusal>& info) { return std::string(info.param.name); });

TEST_F(TurnFileTest, ARefusedSaveLeavesThePreviousFile) {
  const TempFolder folder;
  const auto path = folder / "battle.bte";
  const TurnFile good = File(TurnFileHeader::Plain, {true, 1, -1, -1});
  // Save gives a problem when it fails, so false means that the file was written.
  ASSERT_FALSE(writer_.Save(path, good));
  const std::string saved = ReadWholeFile(path);
  EXPECT_EQ(saved, Compose(good));

  TurnFile bad = good;
  // The log already ends with a line end, so this adds a new last line, one character over the
  // limit.
  bad.actionLog += std::string(kMaxTurnFileLineLength + 1, 'x');
  EXPECT_TRUE(writer_.Save(path, bad));
  EXPECT_EQ(ReadWholeFile(path), saved);
  // The file itself is good here; the save fails because its folder does not exist.
  EXPECT_TRUE(writer_.Save(folder / "no folder" / "battle.bte", good));
}

}  // namespace
