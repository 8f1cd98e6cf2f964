/*
 * Gives scenario and battle texts to ReadFilePreview and checks the title, turns, designer and
 * description that come out. Most texts are made of kHeader and kRest, with lines put before them
 * or parts left off, read in different play modes. What cannot be read stays empty, so a damaged
 * file gives a partial preview and not an error. The last test reads the demo scenarios themselves
 * and holds their notes against their own headers.
 */
#include "kvb/kvb/files/FilePreview.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "kvb/src/Units/state/ScenarioHeader.h"
#include "kvb/src/view/art/GameSeason.h"

namespace {

// The title is stored with '|' for a space, so "Wend|Crossing" shows as "Wend Crossing". The turns
// come from the 16 at the end of the third line, not from the first line: the text with a short
// third line below also starts with 16 and shows no turns.
const std::string kHeader = "16\nWend|Crossing\n1451 9 2 7 0 0 0 3 16\n";
// The last two lines are the designer and the description. A backslash and a space in the
// description stand for a line break, so the last line shows as "One.\r\nTwo".
const std::string kRest = "0 0 0 0 1\n0\n1 0\n0 100 Script\nThe Designer\nOne.\\ Two\n";

TEST(FilePreviewTest, ANewScenarioShowsTitleTurnsDesignerAndDescription) {
  std::istringstream in(kHeader + kRest);
  const FilePreview preview = ReadFilePreview(in, ModemMode::None, true);
  EXPECT_EQ(preview.title, "Wend Crossing");
  EXPECT_EQ(preview.turns, "16");
  EXPECT_EQ(preview.designer, "The Designer");
  EXPECT_EQ(preview.description, "One.\r\nTwo");
}

// The same text as in the test above; only the last argument differs, and it alone keeps designer
// and description empty.
TEST(FilePreviewTest, AnOldGameShowsTitleAndTurnsOnly) {
  std::istringstream in(kHeader + kRest);
  const FilePreview preview = ReadFilePreview(in, ModemMode::None, false);
  EXPECT_EQ(preview.title, "Wend Crossing");
  EXPECT_EQ(preview.turns, "16");
  EXPECT_EQ(preview.designer, "");
  EXPECT_EQ(preview.description, "");
}

TEST(FilePreviewTest, EmailAndHotSeatGamesStartWithTheirSectionHeader) {
  struct Case {
    std::string first;
    ModemMode mode;
    std::string title;
    std::string turns;
  };
  // PEMX and PEMY headers give a fixed title and no turns, although a readable battle follows.
  // After a PEM header the battle is read as usual, once the header and the state line are passed.
  // The '\r' in the second row is what a Windows line end leaves behind.
  const Case cases[] = {
      {"----- PEMX Header -----", ModemMode::PlayByEmail, kEncryptedTitle, ""},
      {"----- PEMY Header -----\r", ModemMode::HotSeat, kEncryptedTitle, ""},
      {"----- PEM Header -----", ModemMode::PlayByEmail, "Wend Crossing", "16"},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.first + "\nstate line\n" + kHeader + kRest);
    const FilePreview preview = ReadFilePreview(in, c.mode, false);
    EXPECT_EQ(preview.title, c.title) << c.first;
    EXPECT_EQ(preview.turns, c.turns) << c.first;
  }
}

TEST(FilePreviewTest, WhatCannotBeReadStaysEmpty) {
  // This header is readable and gives a title in mode None, so it is the mode that leaves the
  // title empty here.
  std::istringstream host(kHeader);
  EXPECT_EQ(ReadFilePreview(host, ModemMode::NetworkHost, false).title, "") << "a host's battle is scrambled whole";
  std::istringstream junk("PK\x03\x04 binary");
  EXPECT_EQ(ReadFilePreview(junk, ModemMode::None, true).title, "");
  // The third line ends after four numbers: the title read before it is kept, the turns stay
  // empty.
  std::istringstream badTurns("16\nTitle\n1451 9 2 7\n");
  const FilePreview partial = ReadFilePreview(badTurns, ModemMode::None, true);
  EXPECT_EQ(partial.title, "Title");
  EXPECT_EQ(partial.turns, "");
  EXPECT_EQ(ReadListedFilePreview("NoSuchFile.scn", ModemMode::None, true).title, "");
}

// A player chooses a demo by its notes: who made it, who fights whom and which side is A,
// how many turns, and a season that agrees with the date the map is drawn for.
TEST(FilePreviewTest, EveryDemoScenarioHasNotesAPlayerCanChooseBy) {
  for (const char* name : {"TarrowFord.scn", "Veldmark.scn", "Greyfold.scn", "Callowmere.scn"}) {
    SCOPED_TRACE(name);
    const std::string path = std::string(FWN_SOURCE_HOME) + "/Scenarios/" + name;
    std::ifstream in(path);
    const FilePreview preview = ReadFilePreview(in, ModemMode::None, true);
    EXPECT_EQ(preview.designer, "The Ferrowen project");
    const std::string& description = preview.description;
    EXPECT_NE(description.find("Crown of Ferrowen (Side A)"), std::string::npos) << description;
    EXPECT_NE(description.find("Marcher League (Side B)"), std::string::npos) << description;
    // The number comes from the preview, so the notes must name the same turns as the header, at
    // the start of a line.
    EXPECT_NE(description.find("\r\n" + preview.turns + " turns"), std::string::npos) << description;

    // The preview has already read from the first stream, so the header needs a new one from the
    // start of the file.
    std::ifstream again(path);
    ScenarioHeader header;
    std::string why;
    ASSERT_TRUE(ReadScenarioHeader(again, header, why)) << why;
    // The notes must name the season that follows from the header's month and must not name the
    // other; whatever is not autumn has to be called summer.
    const bool autumn = GameSeason(0, "Clear", header.turnState.date.month) == kAutumnSeason;
    EXPECT_EQ(description.find(autumn ? "summer" : "autumn"), std::string::npos) << description;
    EXPECT_NE(description.find(autumn ? "autumn" : "summer"), std::string::npos) << description;
  }
}

}  // namespace
