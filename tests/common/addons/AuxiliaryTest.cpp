/*
 * Tests path building, file lookup, program names, text helpers and the traced message box, mostly
 * by running a table of cases through one call. The functions lean on process-wide state: the log
 * folder, game home, game key, log level and current folder. Tests that read a log therefore point
 * it at a temporary folder first, and those that change the home, key or program name put the
 * earlier value back.
 */
#include "common/addons/Auxiliary.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "common/addons/AutoScrollPause.h"
#include "common/addons/Logging.h"
#include "tests/support/RecordingMessageSink.h"
#include "tests/support/TempFolder.h"

namespace {

using ::testing::HasSubstr;

// The folder is put in front of plain names; a relative name that already holds a slash stays as
// it is, whether or not it starts with the given folder.
TEST(GameFileTest, BuildsPathsUnderTheGameHome) {
  struct Case {
    const char* folder;
    const char* name;
    const char* path;
  };
  for (const Case& c : {
           Case{"Data", "Loads.dat", "Data/Loads.dat"},
           Case{"Data", "MyDatabase.txt", "Data/MyDatabase.txt"},  // holds the folder's text, still a plain name
           Case{"Maps", "Maps/Brook.map", "Maps/Brook.map"},       // already names its folder
           Case{"Maps", "Extra/Brook.map", "Extra/Brook.map"},
           Case{"Data", "a..b.dat", "Data/a..b.dat"},
           Case{"Data", "C:\\x.dat", "Data/C:\\x.dat"},  // no drive letters or backslashes here
           Case{"", "cover.png", "cover.png"},
       }) {
    const GameFilePath result = GameFile(c.folder, c.name);
    EXPECT_TRUE(result.ok()) << c.name << ": " << result.error;
    EXPECT_EQ(result.path, c.path) << c.name;
  }
}

// A refusal leaves the path empty and quotes the name in its error. Two dots count when they form
// a whole path part, even behind the right folder, whereas "a..b.dat" in the test above passes.
TEST(GameFileTest, RefusesNamesThatLeaveTheGameHome) {
  struct Case {
    const char* name;
    const char* reason;
  };
  for (const Case& c : {
           Case{"/etc/passwd", "is absolute"},
           Case{"/home/player/Maps/Brook.map", "is absolute"},
           Case{"../secret.dat", "through \"..\""},
           Case{"Maps/../../secret.dat", "through \"..\""},
           Case{"..", "through \"..\""},
       }) {
    const GameFilePath result = GameFile("Maps", c.name);
    EXPECT_FALSE(result.ok()) << c.name;
    EXPECT_TRUE(result.path.empty()) << c.name;
    EXPECT_THAT(result.error, HasSubstr(std::string("\"") + c.name + "\"")) << c.name;
    EXPECT_THAT(result.error, HasSubstr(c.reason)) << c.name;
  }
}

// An empty name is no error: ok() holds, and the engine log is where the call shows up.
TEST(GameFileTest, AnEmptyNameGivesAnEmptyPathAndADebugLine) {
  TempFolder home;
  SetLogFolder(home.Path().string());
  const GameFilePath result = GameFile("Data", "");
  EXPECT_TRUE(result.ok());
  EXPECT_EQ(result.path, "");
  EXPECT_THAT(ReadWholeFile(home / "Logs" / "engine.log"), HasSubstr("in GameFile(), file is empty string"));
}

class FileExistsTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::filesystem::create_directories(home_ / "Data");
    std::ofstream(home_ / "Data" / "Loads.dat") << "[]";
    // Both old values are read before anything is changed, so TearDown can restore them.
    previousFolder_ = std::filesystem::current_path();
    previousHome_ = GameHome();
    SetGameHome(home_.Path().string());
  }
  void TearDown() override {
    // TearDown runs before the members are destroyed, so the process has left the temporary
    // folders by then.
    std::filesystem::current_path(previousFolder_);
    SetGameHome(previousHome_);
  }

  TempFolder home_;
  TempFolder elsewhere_;
  std::filesystem::path previousFolder_;
  std::string previousHome_;
};

// The current folder is tried first and gives the relative path back unchanged; from elsewhere the
// same name is found under the game home and comes back with that folder in front.
TEST_F(FileExistsTest, FindsFilesFromTheCurrentFolderAndFromTheGameHome) {
  std::filesystem::current_path(home_.Path());
  EXPECT_TRUE(FileExists("Data/Loads.dat"));
  EXPECT_EQ(LocateFile("Data/Loads.dat"), "Data/Loads.dat");

  std::filesystem::current_path(elsewhere_.Path());  // the current folder changed since start-up
  EXPECT_TRUE(FileExists("Data/Loads.dat"));
  EXPECT_EQ(LocateFile("Data/Loads.dat"), home_.Path().string() + "/Data/Loads.dat");

  EXPECT_FALSE(FileExists("Data/Weapons.dat"));
  EXPECT_FALSE(FileExists(""));
}

// The key loses just the last extension of the file name, so "fwn1.test.bin" gives "fwn1.test",
// and the dot in the folder "v1.2" cuts nothing.
TEST(ExecutableNamesTest, SplitsTheProgramNameAndTheGameKey) {
  struct Case {
    const char* path;
    const char* program;
    const char* key;
  };
  for (const Case& c : {
           Case{"/opt/games/ferrowen/fwn1", "fwn1", "fwn1"},
           Case{"/opt/games/fwn1.test.bin", "fwn1.test.bin", "fwn1.test"},
           Case{"/opt/v1.2/fwn1", "fwn1", "fwn1"},
           Case{"fwn1.exe", "fwn1.exe", "fwn1"},
       }) {
    const ExecutableNames names = SplitExecutablePath(c.path);
    EXPECT_EQ(names.programName, c.program) << c.path;
    EXPECT_EQ(names.gameKey, c.key) << c.path;
  }
}

// The expected text is the name of this test executable, so renaming the executable means changing
// it here too.
TEST(ExecutableNamesTest, ExeBaseNameTakesTheRunningProgram) {
  const std::string previousKey = GameKey();
  const std::string previousName = LogProgramName();
  ExeBaseName();
  EXPECT_EQ(LogProgramName(), "addons_tests");
  EXPECT_EQ(GameKey(), "addons_tests");
  SetGameKey(previousKey);
  SetLogProgramName(previousName);
}

TEST(ExpandLineBreaksTest, BackslashesBecomeLineBreaks) {
  struct Case {
    const char* text;
    const char* expanded;
  };
  for (const Case& c : {
           Case{"First line.\\ Second line.", "First line.\r\nSecond line."},
           Case{"Ends in a break\\", "Ends in a break\r\n"},
           Case{"Two blanks\\  indent", "Two blanks\r\n indent"},
           Case{"No break, two  blanks", "No break, two  blanks"},
           Case{"\\\\ x", "\r\n\r\nx"},
           Case{"", ""},
       }) {
    EXPECT_EQ(ExpandLineBreaks(c.text), c.expanded) << c.text;
  }
}

// Both results are held at once, which would fail if they shared one buffer.
TEST(ExpandLineBreaksTest, EachResultIsItsOwnValue) {
  const std::string first = ExpandLineBreaks("a\\b");
  const std::string second = ExpandLineBreaks("c\\d");
  EXPECT_EQ(first, "a\r\nb");
  EXPECT_EQ(second, "c\r\nd");
}

// Blanks may stand between the minus and the digits, but a plus sign, a second number or a lone
// minus is refused.
TEST(IsIntegerTest, AcceptsOneOptionallyNegativeIntegerWithWhiteSpaceAround) {
  for (const char* text : {"42", "-7", " 12 ", "- 5", "\t0\n", "007"}) EXPECT_TRUE(IsInteger(text)) << text;
  for (const char* text : {"1 2", "4-", "--1", "+1", "-", "", "   ", "12a", "1.5"}) {
    EXPECT_FALSE(IsInteger(text)) << "\"" << text << "\"";
  }
}

// Level 1 logs nothing, level 2 adds the two pause lines, and level 5 wraps those in a pair of
// trace lines.
TEST(MessageBoxXTest, TracesItselfAndTheAutoScrollPauseAroundTheBox) {
  struct Case {
    int level;
    std::vector<std::string> lines;  // what each engine-log line holds, in order
  };
  for (const Case& c : {Case{1, {}},
                        Case{2, {"in MessageBoxX(), _pause_auto_scrollX 1", "in MessageBoxX(), _pause_auto_scrollX 1"}},
                        Case{5,
                             {"[TRACE ID 2021]", "in MessageBoxX(), _pause_auto_scrollX 1",
                              "in MessageBoxX(), _pause_auto_scrollX 1", "[TRACE ID 2022]"}}}) {
    TempFolder home;
    SetLogFolder(home.Path().string());
    RecordingMessageSink sink;
    _loglevel = c.level;
    _pause_auto_scrollX = true;
    MessageBoxX("The pdf file could not be found: Rules.pdf", "Missing PDF");
    // The globals are reset before the first assertion, since a failing ASSERT leaves the test at
    // once and would carry them into later tests.
    _loglevel = 0;
    _pause_auto_scrollX = false;

    ASSERT_EQ(sink.Messages().size(), 1u) << c.level;
    EXPECT_EQ(sink.Messages()[0].caption, "Missing PDF");
    std::ifstream in(home / "Logs" / "engine.log");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // Equal counts rule out extra lines and keep the indexing below within both vectors.
    ASSERT_EQ(lines.size(), c.lines.size()) << c.level;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_THAT(lines[i], HasSubstr(c.lines[i])) << c.level;
      EXPECT_THAT(lines[i], HasSubstr(", MessageBoxX()) ")) << c.level;
    }
  }
  SetLogFolder("");
}

}  // namespace
