#include "kvb/src/Units/state/ScenarioHeader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

TEST(ScenarioHeaderTest, TheDemoScenarioGivesItsTitleAndTurns) {
  std::ifstream in(std::string(FWN_SOURCE_HOME) + "/Scenarios/Veldmark.scn");
  ScenarioHeader header;
  std::string why;
  ASSERT_TRUE(ReadScenarioHeader(in, header, why)) << why;
  EXPECT_EQ(header.version, 16);
  EXPECT_EQ(header.title.str(), "Veldmark The Battle at the Wend Crossings");
  EXPECT_EQ(header.turnState.turn, 1);
  EXPECT_EQ(header.turnState.lastTurn, 16);
  const ScenarioNotes notes = ReadScenarioNotes(in);
  EXPECT_EQ(notes.designer.str(), "The Ferrowen project");
  EXPECT_EQ(notes.description.str().rfind("An autumn morning, 2 September 1451", 0), 0u) << notes.description.str();
  EXPECT_NE(notes.description.str().find("force them.\\ 16 turns"), std::string::npos) << notes.description.str();
}

TEST(ScenarioHeaderTest, BadFirstLinesAreRefused) {
  struct Case {
    const char* text;
    bool versionReadable;
  };
  const Case cases[] = {
      {"", false},
      {"not a scenario\n", false},
      {"18\nTitle\n1451 9 2 7 0 0 0 1 16\n", false},
      {"0\nTitle\n1451 9 2 7 0 0 0 1 16\n", false},
      {"16\nTitle\n1451 13 2 7 0 0 0 1 16\n", true},  // month 13
      {"16\nTitle\n1451 9 2 7 0 0 0 1 5000\n", true},  // last turn past the limit
      {"16\nTitle only\n", true},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.text);
    ScenarioHeader header;
    std::string why;
    EXPECT_FALSE(ReadScenarioHeader(in, header, why)) << c.text;
    EXPECT_EQ(IsReadableFileVersion(header.version), c.versionReadable) << c.text;
  }
}

// The sections end at the first line that is "0" alone: header lines and section lines
// that merely start with a 0 do not end them.
TEST(ScenarioHeaderTest, NotesFollowTheSectionsAndTheScripts) {
  std::istringstream in(
      "0 0 0 0 1\n"
      "15 0 21 0\n"
      "    0 4 5\n"
      "0\n"
      "2 1\n"
      "0 30 Hold\n"
      "2 70 Attack\n"
      "1.1 1451 9 2 8 0 31 16 1\n"
      "1.2 1451 9 2 8 0 31 16 1\n"
      "A. Designer\r\n"
      "First line.\\ Second\n"
      "third\n");
  const ScenarioNotes notes = ReadScenarioNotes(in);
  EXPECT_EQ(notes.designer.str(), "A. Designer");
  EXPECT_EQ(notes.description.str(), "First line.\\ Second third");
}

// A damaged file stops at its end: no sections' end, a script count far beyond what the
// file holds, or an order count past the end give empty notes, never a hang.
TEST(ScenarioHeaderTest, ShortOrDamagedNotesStopAtTheEndOfTheFile) {
  const char* const texts[] = {
      "1 2 3\n4 5 6\n",
      "0\n2147483647 0\n",
      "0\n1 0\n2147483647 100 Long\n",
      "0\nno count\n",
      "0\n",
  };
  for (const char* text : texts) {
    std::istringstream in(text);
    const ScenarioNotes notes = ReadScenarioNotes(in);
    EXPECT_EQ(notes.designer.str(), "") << text;
    EXPECT_EQ(notes.description.str(), "") << text;
  }
}

TEST(ScenarioHeaderTest, ALongDescriptionIsCut) {
  std::string text = "0\n1 0\n0 100 Script\nDesigner\n";
  for (int i = 0; i < 200; ++i) text += std::string(100, 'x') + "\n";
  std::istringstream in(text);
  EXPECT_EQ(ReadScenarioNotes(in).description.Length(), static_cast<int>(kMaxNotesLength));
}

}  // namespace
