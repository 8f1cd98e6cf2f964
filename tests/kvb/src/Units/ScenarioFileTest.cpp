/*
 * Tests how Control opens, reads and saves scenario and battle files, starting from the real files
 * of the game home. Most tests take the text of TarrowFord.scn, change one piece and check the
 * refusal, its wording and often that the game open before is untouched. Written turns a game into
 * text, which makes two games, or one game before and after a read, easy to compare. ReadScenario
 * and ReadBattle hand their reason back as text, while ReadBattleFile reports it as a message, so
 * the tests look for it in different places.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

#include "common/addons/Auxiliary.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "kvb/src/Units/state/ReinforcementEntry.h"
#include "kvb/src/Units/state/ReleaseEntry.h"
#include "kvb/src/Units/state/ScenarioHeader.h"
#include "kvb/src/Units/oob/UnitGroup.h"
#include "kvb/src/Units/state/WithdrawalEntry.h"
#include "tests/support/CaseNames.h"
#include "tests/support/RecordingMessageSink.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TitleScope.h"
#include "tests/kvb/src/Units/DemoScenarioTest.h"

namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::StartsWith;

// Every refusal of a scenario or battle names the line, or the lines, it met and says why.
constexpr const char* kLocatedReason = "lines? [0-9]+( to [0-9]+)?: [^ ].*";

const char* const kDemoScenarios[] = {"TarrowFord.scn", "Veldmark.scn", "Greyfold.scn", "Callowmere.scn"};

// The tables a read rebuilds because files do not carry them.
void ExpectSameDerivedTables(const Control& game, const Control& other) {
  // Compares the tables themselves, not the pointers to them, so both games must have been read
  // before this is called.
  EXPECT_EQ(*game.softDamage, *other.softDamage);
  EXPECT_EQ(*game.hardDamage, *other.hardDamage);
  for (int fort = 0; fort < kFortGroupCount; ++fort) {
    EXPECT_EQ(game.fortGroups[fort].centre, other.fortGroups[fort].centre);
    EXPECT_EQ(game.fortGroups[fort].members.Count(), other.fortGroups[fort].members.Count());
    EXPECT_EQ(game.fortGroups[fort].holderSide, other.fortGroups[fort].holderSide);
  }
}

// A scenario body with no map and no order of battle: the header of the given version
// (the lines it holds for that version), then the given section and closing lines.
std::string HeaderOnly(int version, const std::string& sixth, const std::string& rest) {
  std::string text = std::to_string(version) + "\nA|Title\n1450 6 14 8 0 1 2 3 12\n1 2 3 4\n5 6 7 8\n" + sixth +
                     "\n\n\n\n";
  return text + rest;
}

using ScenarioFileTest = DemoScenarioTest;

TEST_F(ScenarioFileTest, EachDemoScenarioSavesReadsBackAndSavesTheSameBattle) {
  for (const char* name : kDemoScenarios) {
    SCOPED_TRACE(name);
    auto opened = std::make_unique<Control>();
    ASSERT_TRUE(Open(*opened, name)) << opened->readErrorText;
    TempFolder folder;
    const CharString first = (folder / "First.btl").c_str();
    const CharString second = (folder / "Second.btl").c_str();
    ASSERT_TRUE(opened->SaveBattleFile(first));

    auto reread = std::make_unique<Control>();
    ASSERT_TRUE(reread->ReadBattleFile(first, true)) << reread->readErrorText;
    ASSERT_TRUE(reread->SaveBattleFile(second));
    // Equal files show that the reader lost or altered nothing that the writer puts out. Values
    // that are not written cannot show up this way, which is why the derived tables are compared
    // separately.
    EXPECT_EQ(ReadWholeFile(first.str()), ReadWholeFile(second.str()));
    EXPECT_EQ(Written(*opened), Written(*reread));
    EXPECT_EQ(reread->title, opened->title);
    EXPECT_EQ(reread->grid.Width(), opened->grid.Width());
    ExpectSameDerivedTables(*opened, *reread);
  }
  EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(ScenarioFileTest, ABattleSavedThroughTheChainReadsBackThroughIt) {
  ASSERT_TRUE(Open(*game, "Greyfold.scn")) << game->readErrorText;
  std::stringstream battle;
  ASSERT_TRUE(game->WriteBattle(battle));
  auto reread = std::make_unique<Control>();
  CharString error;
  ASSERT_TRUE(reread->ReadBattle(battle, error, true)) << error;
  EXPECT_EQ(error, "");
  // str() returns the whole buffer wherever the read position stands, so the text can still be
  // compared after ReadBattle has consumed it.
  EXPECT_EQ(Written(*reread), battle.str());
  // Makes sure there is a fort group to compare; two games without forts would pass the next check
  // without proving anything.
  ASSERT_TRUE(reread->fortGroups[0].InUse());
  ExpectSameDerivedTables(*game, *reread);
}

TEST_F(ScenarioFileTest, TheTestScenarioFillsTheGame) {
  ASSERT_TRUE(Open(*game, "TarrowFord.scn")) << game->readErrorText;
  EXPECT_EQ(game->title, "Tarrow Ford A Morning Skirmish");
  // The scenario gives bare file names, and the read puts the folder of each kind in front.
  EXPECT_EQ(game->mapFileName, "Maps/HarlCrossing.map");
  EXPECT_EQ(game->oobFileName, "OOBs/TarrowFord.oob");
  EXPECT_EQ(game->pdtFileName, "Data/FieldBattle.pdt");
  EXPECT_EQ(game->grid.Width(), 20);
  EXPECT_EQ(game->unitStacks[4][7].Count(), 2);
  EXPECT_EQ(game->unitStacks[4][7].Head()->value.item->Name(), "Sir Aldric Vane");
  // The wagons stand in column of march when the parameters give march thresholds.
  ASSERT_EQ(game->unitStacks[2][7].Count(), 1);
  EXPECT_TRUE(game->unitStacks[2][7].Head()->value.IsSupply());
  EXPECT_EQ(game->reinforcements.Count(), 1);
  EXPECT_EQ(game->reinforcements.Head()->value.group.units.Count(), 3);
  EXPECT_EQ(game->releases.Count(), 1);
  EXPECT_EQ(game->withdrawals.Count(), 1);
  EXPECT_EQ(game->supplySourceSide[19][7], 1);
  ASSERT_EQ(game->aiScripts.size(), 2u);
  EXPECT_EQ(game->aiScripts[1].name, "AI Script #2");
  EXPECT_EQ(game->victoryThresholds[3], 30);
  EXPECT_EQ(game->scaleSwitch, 1);
  // Comes from the section line "7 10 7 0 0 8/8 4": tag 7, hex (10, 7), the values 8/8 and the
  // holder 4.
  EXPECT_EQ(game->objectives[10][7].holder, 4);
  EXPECT_EQ(game->objectives[10][7].Value(1, 1), 8);
}

TEST_F(ScenarioFileTest, ObjectivesWithTurnRangesComeBackFromASavedBattle) {
  ASSERT_TRUE(Open(*game, "Veldmark.scn")) << game->readErrorText;
  TempFolder folder;
  const std::filesystem::path path = folder / "Veldmark.btl";
  ASSERT_TRUE(game->SaveBattleFile(path.c_str()));
  auto reread = std::make_unique<Control>();
  ASSERT_TRUE(reread->ReadBattleFile(path.c_str(), true)) << reread->readErrorText;
  // The kind, the per-turn mark and the separate values have to survive the save; a single flat
  // value could not give both 2 and 4 below.
  const Objective& capture = reread->objectives[33][22];
  EXPECT_EQ(capture.kind, 2);
  EXPECT_TRUE(capture.perTurn);
  EXPECT_EQ(capture.Value(8, 0), 2);
  EXPECT_EQ(capture.Value(9, 1), 4);
  EXPECT_EQ(reread->objectives[20][18].Value(1, 1), 8);
}

TEST_F(ScenarioFileTest, OlderVersionsReadTheFieldsTheyCarry) {
  // Version 1: nine postures without an end mark, no second nation values, eight loss
  // counts, no defensive-fire line; version 7: no scale switch on line 6.
  const std::string eightCounts = "1 2 3 4 5 6 7 8\n";
  std::istringstream first(HeaderOnly(1, "10 20 30 40",
                                       "1 1 1 1 1 1 1 1 1\n9 0 4 2 3\n50 60 -1\n" + eightCounts + "0\n1 0\n0\n"));
  ASSERT_TRUE(game->ReadScenario(first, false));
  EXPECT_EQ(game->fileVersionAsRead, 1);
  // This read passes false and holds the version of the file. The second read passes true and
  // holds the current battle version, while fileVersionAsRead still tells what the file said.
  EXPECT_EQ(game->heldFileVersion, 1);
  EXPECT_EQ(game->title, "A Title");
  EXPECT_EQ(game->scaleSwitch, 0);
  EXPECT_EQ(game->victoryThresholds[0], 10);
  EXPECT_EQ(game->aiPosture[0], 1);
  EXPECT_EQ(game->aiFlags, 9u);
  EXPECT_EQ(game->groundState, kFrozenGround);
  EXPECT_EQ(game->weatherPeriod, 3);
  EXPECT_EQ(game->supplyPoints[1], 60);
  // The eight counts end with supply of side 1, so the last number, 8, lands here.
  EXPECT_EQ(game->lossCounts.At(LossKind::Supply, 1), 8);
  EXPECT_EQ(game->lossPoints.At(LossKind::Cavalry, 1), 6);  // from line 5
  EXPECT_EQ(game->autoDefensiveFire[0], 1);

  // Here the postures end with -1, the supply list is nothing but its end mark, and the eight loss
  // counts are followed by eight zeros that take the place of the loss points in the header.
  std::istringstream seventh(HeaderOnly(7, "1 10 20 30 40", "3 3 -1\n0 0 0 0 0\n-1\n" + eightCounts +
                                                               "0 0 0 0 0 0 0 0\n0\n1 0\n0\n"));
  ASSERT_TRUE(game->ReadScenario(seventh, true));
  EXPECT_EQ(game->scaleSwitch, 0);  // the first value is a threshold before version 8
  EXPECT_EQ(game->victoryThresholds[0], 1);
  EXPECT_EQ(game->aiPosture[1], 3);
  // The first read set this posture to 1 in the same game object, so 0 also shows that a read
  // clears what an earlier one left.
  EXPECT_EQ(game->aiPosture[2], 0);  // beyond the list: the reset value
  EXPECT_EQ(game->lossPoints.At(LossKind::Infantry, 0), 0);  // the side-state line replaces line 4
  EXPECT_EQ(game->autoDefensiveFire[0], 1);  // this title's engine variant has the line from version 10
  EXPECT_EQ(game->heldFileVersion, kCurrentBattleVersion);
  EXPECT_EQ(game->fileVersionAsRead, 7);
}

TEST_F(ScenarioFileTest, AutoDefensiveFireLevelsGoSideBySideOnLineFifteen) {
  // Line 15 as a scenario author writes it: infantry and artillery of side 0, then of side 1.
  struct Case {
    const char* line;
    int infantry0;
    int artillery0;
    int infantry1;
    int artillery1;
  };
  std::string twentyZeros = "0";
  for (int i = 1; i < 20; ++i) twentyZeros += " 0";
  for (const Case& c : {Case{"0 1 2 2", 0, 1, 2, 2}, Case{"2 2 1 0", 2, 2, 1, 0}}) {
    SCOPED_TRACE(c.line);
    std::istringstream in(HeaderOnly(16, "0 10 20 30 40",
                                     "2 2 -1\n0 0 -1\n0 0 0 0 0\n-1\n" + twentyZeros + "\n" + c.line + "\n0\n1 0\n0 100 \n"));
    ASSERT_TRUE(game->ReadScenario(in, true));
    // The file goes side by side, but the array holds infantry of both sides first and then
    // artillery of both. The line "0 1 2 2" becomes 0, 2, 1, 2 in the array.
    EXPECT_EQ(game->autoDefensiveFire[0], c.infantry0);
    EXPECT_EQ(game->autoDefensiveFire[1], c.infantry1);
    EXPECT_EQ(game->autoDefensiveFire[2], c.artillery0);
    EXPECT_EQ(game->autoDefensiveFire[3], c.artillery1);
    std::ostringstream header;
    game->WriteHeader(header);
    // The header ends with this line, so the writer has to undo the reordering of the reader;
    // writing the array as it stands would give "0 2 1 2" for the first case.
    EXPECT_THAT(header.str(), ::testing::EndsWith("\n" + std::string(c.line) + "\n"));
  }
}

TEST_F(ScenarioFileTest, ANameWithItsFolderIsKeptAndWrittenWithoutIt) {
  ASSERT_TRUE(Open(*game, "TarrowFord.scn"));
  std::string text = ScenarioText("TarrowFord.scn");
  // 16 is the length of the bare map name. The backslash of the new name comes back as a forward
  // slash, and no second folder is put in front.
  text.replace(text.find("HarlCrossing.map"), 16, "Maps\\HarlCrossing.map");
  std::istringstream in(text);
  ASSERT_TRUE(game->ReadScenario(in, true));
  EXPECT_EQ(game->mapFileName, "Maps/HarlCrossing.map");
  EXPECT_THAT(Written(*game), HasSubstr("\nHarlCrossing.map\n"));
}

// Each case changes one line of the test scenario; every one fails the read and leaves
// the game that was open before as it was, and playable.
struct BadFile {
  // Describes the case in the test output; the other two fields are the text to look for and what
  // takes its place.
  const char* what;
  // Has to occur in TarrowFord.scn. Only the first occurrence is replaced, so several of these
  // carry neighbouring numbers or newlines to hit the intended line.
  const char* find;
  const char* replace;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadFile. Without it a failing case would print as raw bytes.
void PrintTo(const BadFile& bad, std::ostream* out) { *out << bad.what; }

class BadScenarioTest : public ScenarioFileTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadScenarioTest, FailsAndKeepsThePreviousGame) {
  ASSERT_TRUE(Open(*game, "TarrowFord.scn"));
  const std::string before = Written(*game);
  std::string text = ScenarioText("TarrowFord.scn");
  const std::size_t at = text.find(GetParam().find);
  // Stops the case when the sample file no longer holds the text, since replacing at npos would
  // throw.
  ASSERT_NE(at, std::string::npos);
  text.replace(at, std::string(GetParam().find).size(), GetParam().replace);
  std::istringstream in(text);
  CharString error;
  EXPECT_FALSE(game->ReadBattle(in, error, true));
  EXPECT_EQ(error, game->readErrorText);
  // MatchesRegex has to match the whole text, so the reason must begin with its line number.
  EXPECT_THAT(error.str(), MatchesRegex(kLocatedReason));
  // Has to come before the game is played on below, because NextPhase changes it.
  EXPECT_EQ(Written(*game), before);

  // Unchanged text is not enough: the game must also still work. It is moved on a phase, saved,
  // and read into a fresh Control.
  game->turnState.side = 1;
  CharString report;
  PhaseReportLists lists;
  game->NextPhase(report, lists);
  std::stringstream saved;
  ASSERT_TRUE(game->WriteBattle(saved));
  auto reread = std::make_unique<Control>();
  EXPECT_TRUE(reread->ReadBattle(saved, error, true)) << error;
}

// Most cases go just past a limit or use a value of the wrong kind. In "\n2 0\n" the 2 is the
// number of scripts and the 0 the chosen one, so "\n2 2\n" picks index 2 where only 0 and 1 exist.
// 4294967295 would turn into -1 if it were cut to 32 bits, and the largest and smallest int would
// overflow in later sums or negations.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadScenarioTest,
    ::testing::Values(BadFile{"version 18", "16\nTarrow", "18\nTarrow"}, BadFile{"tag 25", "15 0 7 0", "25 0 7 0"},
                      BadFile{"no end of sections", "0\n2 0\n", ""},
                      BadFile{"arrived group of side 2", "15 0 7 0", "5 2 0 3 3 0"},
                      BadFile{"chosen script out of range", "\n2 0\n", "\n2 2\n"},
                      BadFile{"no scripts", "\n2 0\n", "\n0 0\n"},
                      BadFile{"supply source off the map", "15 0 7 0", "15 20 7 0"},
                      BadFile{"organisation on the map", "1 1.1 ", "1 1 "},
                      BadFile{"order of battle outside the game home", "TarrowFord.oob", "../../etc/passwd"},
                      BadFile{"reinforcement hex off the map", "0 19 4 3", "0 40 4 3"},
                      BadFile{"last turn of two billion", "8 0 0 0 1 12", "8 0 0 0 1 2000000000"},
                      BadFile{"month 13", "1450 6 14 8 0 0", "1450 13 14 8 0 0"},
                      BadFile{"reinforcement in month 13", "2 1450 6 14 10", "2 1450 13 14 10"},
                      BadFile{"release at minute 60", "4 1450 6 14 9 0", "4 1450 6 14 9 60"},
                      BadFile{"objective holder abc", "7 10 7 0 0 8/8 4", "7 10 7 0 0 8/8 abc"},
                      BadFile{"objective holder 4294967295", "7 10 7 0 0 8/8 4", "7 10 7 0 0 8/8 4294967295"},
                      BadFile{"objective value of the smallest int", "7 10 7 0 0 8/8 4", "7 10 7 0 0 -2147483648 4"},
                      // Unsigned words and weights: a minus sign is refused, not wrapped round.
                      BadFile{"AI flags of -1", "\n0 0 0 0 1\n", "\n-1 0 0 0 1\n"},
                      BadFile{"rule flags of -1", "\n0 0 0 0 1\n", "\n0 0 -1 0 1\n"},
                      BadFile{"unit state of -1", "1 1.1 2 2 0 0 0 0 0 0 64", "1 1.1 2 2 0 0 0 0 -1 0 64"},
                      BadFile{"fatigue of the smallest int", "1 1.1 2 2 0 0 0 0 0 0 64",
                              "1 1.1 2 2 0 -2147483648 0 0 0 0 64"},
                      BadFile{"release of no item", "4 1450 6 14 9 0 70 3 0", "4 1450 6 14 9 0 70 9.9 0"},
                      BadFile{"supply points of the largest int", "\n100 100 0 0 0 0 0 -1", "\n2147483647 100 0 0 0 0 0 -1"},
                      BadFile{"a loss total of the largest int", "\n0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n",
                              "\n2147483647 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"},
                      BadFile{"second unit state of -1", "1 1.1 2 2 0 0 0 0 0 0 64", "1 1.1 2 2 0 0 0 0 0 -1 64"},
                      BadFile{"release flags of -1", "4 1450 6 14 9 0 70 3 0", "4 1450 6 14 9 0 70 3 -1"},
                      BadFile{"hex flags of -1", "15 0 7 0", "14 0 7 -1"},
                      BadFile{"script weight of -1", "2 60 Hold the Ford", "2 -1 Hold the Ford"}),
    CaseLabelName());

TEST_F(ScenarioFileTest, ABattleThatDoesNotReadHandsBackItsReason) {
  ASSERT_TRUE(Open(*game, "TarrowFord.scn"));
  std::string text = ScenarioText("TarrowFord.scn");
  // Tag 1 places a unit on the map. The path 1.1 is a unit, but 1 is the organisation above it.
  // The trailing space keeps longer paths from matching.
  text.replace(text.find("1 1.1 "), 6, "1 1 ");
  std::istringstream in(text);
  CharString error;
  EXPECT_FALSE(game->ReadBattle(in, error, true));
  EXPECT_THAT(error.str(), HasSubstr("ID 1 is an Organization and cannot be placed on the map"));
}

// An empty file, a file of another kind or version, and the scenario cut short at the end
// of each of its lines: each is refused with the line reached and why.
TEST_F(ScenarioFileTest, AFileThatDoesNotReadAlwaysSaysWhereAndWhy) {
  struct Case {
    std::string text;
    std::string error;
  };
  const Case cases[] = {
      {"", "line 1: the file is empty"},
      {"not a scenario\n", "line 1: the file does not begin with its version"},
      {"18\nBroken\n", "line 1: the file version 18 is not one of 1 to 17"},
      {"16\nBroken\n", "line 3: the file ends early"},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.text);
    CharString error;
    EXPECT_FALSE(game->ReadBattle(in, error, true)) << c.text;
    EXPECT_EQ(error.str(), c.error);
  }
  const std::string text = ScenarioText("TarrowFord.scn");
  // The scripts end the game; the notes after them are not the game's.
  const std::size_t scriptsEnd = text.find("\n", text.find("3.3 1450 6 14 9 0 11 6 1")) + 1;
  int refused = 0;
  // Each cut keeps the newline it ends on, so the reader sees whole lines and a missing rest. The
  // condition leaves out the cut right after the scripts, because that text is a complete game.
  for (std::size_t end = text.find('\n'); end + 1 < scriptsEnd; end = text.find('\n', end + 1)) {
    std::istringstream in(text.substr(0, end + 1));
    CharString error;
    // A cut that still reads has no reason to check and is not counted.
    if (game->ReadBattle(in, error, true)) continue;
    ++refused;
    EXPECT_THAT(error.str(), MatchesRegex(kLocatedReason)) << "cut after offset " << end;
  }
  // Keeps the loop honest: without a minimum the test would pass even if no cut were refused.
  EXPECT_GT(refused, 30);
}

// A long name, for a file the scenario names (up to a line's length) or for a unit: the
// refusal shows its start and end once, not the whole name.
TEST_F(ScenarioFileTest, ALongNameIsCutInTheRefusal) {
  const std::string middle(9000, 'n');
  struct Case {
    const char* find;
    std::string name;
    std::string start;
    std::string end;
  };
  // The first name is relative and is shown with its folder. The second begins with a slash and is
  // shown in quotes without one. The third stands where a unit's item path belongs.
  const Case cases[] = {
      {"HarlCrossing.map", "Long" + middle + ".map", "Maps/Longnnn", "nnn.map: no such file"},
      {"HarlCrossing.map", "/Long" + middle + ".map", "\"/Longnnn", "nnn.map\" is absolute"},
      {"4.1 32 32", "Q" + middle + " 32 32", "ID Qnnn", "nnn is too long for an item path"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    // A sink for each case, so that messages of an earlier case do not count towards the length
    // below.
    RecordingMessageSink sink;
    std::string text = ScenarioText("TarrowFord.scn");
    text.replace(text.find(c.find), std::string(c.find).size(), c.name);
    std::istringstream in(text);
    EXPECT_FALSE(game->ReadScenario(in, true));
    std::string shown = game->readErrorText.str();
    // The reason may come back as text or as a message, so both are joined before the length and
    // the wording are checked.
    for (const auto& message : sink.Messages()) shown += message.text;
    // The name has over 9000 characters, so a limit of 500 fails as soon as it is shown in full
    // anywhere.
    EXPECT_LT(shown.size(), 500u);
    EXPECT_THAT(shown, AllOf(HasSubstr(c.start), HasSubstr("..."), HasSubstr(c.end)));
  }
}

TEST_F(ScenarioFileTest, AScenarioThatDoesNotOpenLeavesTheGameAsItWas) {
  // The open game is a different scenario from the one that fails, so anything taken over from the
  // failed file would show in the comparison.
  ASSERT_TRUE(Open(*game, "Veldmark.scn"));
  const std::string before = Written(*game);
  std::string text = ScenarioText("TarrowFord.scn");
  text.replace(text.find("15 0 7 0"), 8, "25 0 7 0");
  std::istringstream in(text);
  CharString report;
  PhaseReportLists lists;
  EXPECT_FALSE(game->OpenScenario(in, report, lists));
  EXPECT_EQ(Written(*game), before);
  EXPECT_EQ(report, "");
}

TEST_F(ScenarioFileTest, AnAbsoluteFileNameIsRefusedAsAbsolute) {
  struct Case {
    const char* name;
    const char* absolute;
    const char* failure;
  };
  // The last case is written with backslashes but has to be reported with forward slashes, so it
  // is recognised as absolute in either spelling.
  const Case cases[] = {
      {"HarlCrossing.map", "/etc/hostname", "Map open file error"},
      {"TarrowFord.oob", "/etc/passwd", "OOB open file error"},
      {"FieldBattle.pdt", "/etc/hostname", "PDT open file error"},
      {"TarrowFord.oob", "\\etc\\passwd", "OOB open file error"},
  };
  for (const Case& c : cases) {
    RecordingMessageSink sink;
    std::string text = ScenarioText("TarrowFord.scn");
    text.replace(text.find(c.name), std::string(c.name).size(), c.absolute);
    std::istringstream in(text);
    EXPECT_FALSE(game->ReadScenario(in, true)) << c.absolute;
    // One reason names the lines, the file and why; the caller shows it, no box comes before.
    EXPECT_TRUE(sink.Messages().empty()) << c.absolute;
    EXPECT_THAT(game->readErrorText.str(), AllOf(StartsWith("lines 7 to 9: "), HasSubstr(c.failure),
                                                 HasSubstr("\"/etc/"), HasSubstr("is absolute")))
        << c.absolute;
  }
}

TEST_F(ScenarioFileTest, ARefusedBattleFileNamesTheFileTheLineAndTheReason) {
  struct Case {
    const char* find;
    const char* replace;
    const char* report;
  };
  // The last turn may be at most 1000, and the day is checked against its month: month 6 has 30
  // days, so 31 is refused. The third case checks the objective's hex and the bad word without
  // fixing the line number.
  const Case cases[] = {
      {"8 0 0 0 1 12\n", "8 0 0 0 1 2000000000\n",
       "Bad.btl file data error, line 3: the turn line: the last turn 2000000000 is not 0 to 1000"},
      {"1450 6 14 8 0 0", "1450 6 31 8 0 0",
       "Bad.btl file data error, line 3: the turn line: the day 31 is not 1 to 30"},
      {"7 10 7 0 0 8/8 4", "7 10 7 0 0 8/8 abc", ": the objective at (10, 7): the holder \"abc\" is not a whole number"},
  };
  TempFolder folder;
  const std::filesystem::path path = folder / "Bad.btl";
  for (const Case& c : cases) {
    RecordingMessageSink sink;
    std::string text = ScenarioText("TarrowFord.scn");
    text.replace(text.find(c.find), std::string(c.find).size(), c.replace);
    // The unnamed stream closes at the end of this statement, so the file is complete before it is
    // read. Each case overwrites the file of the one before.
    std::ofstream(path) << text;
    EXPECT_FALSE(game->ReadBattleFile(path.c_str(), true)) << c.replace;
    // back() on an empty list is undefined, so the case stops here when nothing was reported.
    ASSERT_FALSE(sink.Messages().empty()) << c.replace;
    EXPECT_THAT(sink.Messages().back().text, AllOf(HasSubstr("Bad.btl file data error"), HasSubstr(c.report)));
  }
}

// Every line that names a hex, with a hex off the map: the battle is refused with the
// file, the line and the hex, and the game that was open stays as it was.
TEST_F(ScenarioFileTest, EveryLineNamingAHexOffTheMapIsRefused) {
  ASSERT_TRUE(Open(*game, "TarrowFord.scn"));
  const std::string before = Written(*game);
  // Columns count from 0, so the width itself is the first x off the map; the same holds for the
  // height and y.
  const std::string width = std::to_string(game->grid.Width());
  const std::string height = std::to_string(game->grid.Height());
  const std::string unit = "1.2 2 2 0 0 0 0 0 0 64";
  const std::string reinforcement = "2 1450 6 14 10 0 60 0 0 ";
  const std::string group = "4.1 32 32 0 0 0 0 0 0 64";
  // Each line with @ where the hex goes.
  const std::string lines[] = {
      "1 " + unit + " @",
      reinforcement + "@ 1\n    " + group + "\n    0",
      reinforcement + "19 4 1\n    " + group + "\n    1\n    @ 40",
      "3 " + unit + " @ 0 0",
      "5 0 0 @ 1\n    " + group,
      "6 @ 256",
      "7 @ 0 0 8/8 4",
      "8 @ 0 2",
      "9 @ 1 1 1 1 1",
      "10 @ 3",
      "11 @ 4 100",
      "14 @ 1",
      "15 @ 0",
      "18 @ 4 100 0",
      "19 @ 4 100 0",
      "20 @ 4 100 0",
      "21 @ 4 100 0",
      "22 @ 4 100 0",
      "23 @ 3",
      "24 @ 3",
  };
  // A negative x alone, one past the last column, one past the last row, and the extreme ints,
  // which would overflow in any index arithmetic done before the range check.
  const std::string hexes[] = {"-1 0", width + " 0", "0 " + height, "2147483647 2147483647", "-2147483648 -1"};
  TempFolder folder;
  const std::filesystem::path path = folder / "Bad.btl";
  const std::string text = ScenarioText("TarrowFord.scn");
  // Finds the 0 that ends the sections together with the script line after it. Adding 1 steps over
  // the newline, so a record inserted here becomes the last one before the end mark.
  const std::size_t end = text.find("\n0\n2 0\n") + 1;
  for (const std::string& line : lines) {
    for (const std::string& hex : hexes) {
      std::string record = line;
      record.replace(record.find('@'), 1, hex);
      SCOPED_TRACE(record);
      const std::string bad = text.substr(0, end) + record + "\n" + text.substr(end);
      std::ofstream(path) << bad;
      RecordingMessageSink sink;
      EXPECT_FALSE(game->ReadBattleFile(path.c_str(), true));
      ASSERT_FALSE(sink.Messages().empty());
      // The file separates the two numbers with a space and the message with a comma: "20 0" is
      // shown as "20, 0".
      const std::string shown = hex.substr(0, hex.find(' ')) + ", " + hex.substr(hex.find(' ') + 1);
      EXPECT_THAT(sink.Messages().back().text, AllOf(HasSubstr("Bad.btl file data error, line "),
                                                     HasSubstr(": the hex (" + shown + ") is off the map")));
      EXPECT_EQ(Written(*game), before);
    }
  }
  // Where a record may have no hex, (-1, -1) says so.
  for (const std::string& line : {lines[2], lines[3], lines[4]}) {
    std::string record = line;
    // Both numbers have to be -1. The same records were refused above with "-1 0".
    record.replace(record.find('@'), 1, "-1 -1");
    std::istringstream in(text.substr(0, end) + record + "\n" + text.substr(end));
    EXPECT_TRUE(game->ReadScenario(in, true)) << record << ": " << game->readErrorText;
  }
}

TEST_F(ScenarioFileTest, AUnitWithAnUnknownItemIsLeftOut) {
  std::string text = ScenarioText("TarrowFord.scn");
  // No item has the path 1.99. Unlike the path of an organisation, which refuses the whole file,
  // an unknown path drops only its own unit, so the hex below holds one unit instead of two.
  text.replace(text.find("1 1.2 "), 6, "1 1.99 ");
  std::istringstream in(text);
  ASSERT_TRUE(game->ReadScenario(in, true)) << game->readErrorText;
  EXPECT_EQ(game->unitStacks[4][7].Count(), 1);
}

TEST_F(ScenarioFileTest, ABadFileIsReportedWithItsLine) {
  TempFolder folder;
  const std::filesystem::path path = folder / "Bad.btl";
  std::string text = ScenarioText("TarrowFord.scn");
  const std::size_t bad = text.find("15 0 7 0");
  text.replace(bad, 8, "25 0 7 0");
  // Counts the newlines before the changed text, so the expected line follows the sample file when
  // lines are added to it.
  const auto badLine = 1 + std::count(text.begin(), text.begin() + bad, '\n');
  std::ofstream(path) << text;
  ASSERT_TRUE(Open(*game, "TarrowFord.scn"));
  EXPECT_FALSE(game->ReadBattleFile(path.c_str(), true));
  ASSERT_FALSE(messages.Messages().empty());
  EXPECT_THAT(messages.Messages().back().text,
              HasSubstr("Bad.btl file data error, line " + std::to_string(badLine) + ": unknown section tag 25"));
  // These are the two units of the game opened before; the refused file did not clear their stack.
  EXPECT_EQ(game->unitStacks[4][7].Count(), 2);
}

TEST_F(ScenarioFileTest, OpeningDrawsOneScriptAndEmptiesTheOthers) {
  ASSERT_TRUE(Open(*game, "TarrowFord.scn"));
  // Weights 60 and 40: the chosen script keeps its orders.
  const int chosen = game->chosenAiScript;
  // The test sets no seed, so either script may be drawn. With two scripts, 1 - chosen is the
  // other one.
  ASSERT_TRUE(chosen == 0 || chosen == 1);
  EXPECT_TRUE(game->aiScripts[1 - chosen].orders.IsEmpty());
  if (chosen == 0) {
    EXPECT_EQ(game->aiScripts[0].orders.Count(), 2);
  }
}

// Three scripts weighing 50, 30 and 20: a roll of 80 reaches the second at the end of its
// share. The chosen one keeps its orders; the others keep their names and weights only.
TEST_F(ScenarioFileTest, TheRollOfTheOpeningChoosesTheScriptWhoseShareItFallsIn) {
  std::string text = ScenarioText("TarrowFord.scn");
  // Replaces everything from the end mark of the sections to the end of the file. "3 0" announces
  // three scripts, and each begins with its number of orders, its weight and its name, so "2 20
  // Wait" is followed by two orders.
  text.replace(text.rfind("\n0\n2 0\n") + 1, std::string::npos,
               "0\n3 0\n"
               "1 50 Hold\n3.2 1450 6 14 8 0 12 7 1\n"
               "1 30 Probe\n3.3 1450 6 14 9 0 11 8 1\n"
               "2 20 Wait\n3.2 1450 6 14 8 0 12 7 1\n3.3 1450 6 14 9 0 11 8 1\n");
  // Looks for a seed whose first general roll of a 100-sided die is 80.
  int seed = 0;
  for (;; ++seed) {
    ReseedRandom(seed, Draw::General);
    if (RollDie(100, Draw::General) == 80) break;
  }
  // Seeding again makes the opening repeat that roll. This works only while choosing the script is
  // the first general draw of the opening and uses the same die.
  ReseedRandom(seed, Draw::General);
  std::istringstream in(text);
  // The qualified name calls the version in Forces, which takes just the stream and no report or
  // lists.
  ASSERT_TRUE(game->Forces::OpenScenario(in)) << game->readErrorText;
  // The shares are 1 to 50, 51 to 80 and 81 to 100, so 80 is the last roll that still gives index
  // 1.
  EXPECT_EQ(game->chosenAiScript, 1);
  ASSERT_EQ(game->aiScripts.size(), 3u);
  EXPECT_TRUE(game->aiScripts[0].orders.IsEmpty());
  EXPECT_EQ(game->aiScripts[1].orders.Count(), 1);
  EXPECT_TRUE(game->aiScripts[2].orders.IsEmpty());
  EXPECT_EQ(game->aiScripts[2].name, "Wait");
  EXPECT_EQ(game->aiScripts[2].weight, 20u);
}

TEST_F(ScenarioFileTest, MissingMapAndOrderOfBattleAreBothReportedInOneReason) {
  std::string text = ScenarioText("TarrowFord.scn");
  text.replace(text.find("HarlCrossing.map"), 16, "Missing.map");
  text.replace(text.find("TarrowFord.oob"), 14, "Missing.oob");
  std::istringstream in(text);
  EXPECT_FALSE(game->ReadScenario(in, true));
  EXPECT_TRUE(messages.Messages().empty()) << "the caller shows the reason";
  // The missing map does not end the check: the order of battle is tried as well, and the two
  // reasons are joined with a semicolon. The parameter file is present and is not mentioned.
  EXPECT_EQ(game->readErrorText.str(),
            "lines 7 to 9: Map open file error: Maps/Missing.map: no such file; "
            "OOB open file error: OOBs/Missing.oob: no such file");
  EXPECT_EQ(game->grid.Width(), 1);
  EXPECT_EQ(game->grid.Height(), 1);
}

}  // namespace
