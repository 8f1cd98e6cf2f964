// The panel picture an order-of-battle line gets for its kind, and the demo orders of battle
// already carrying them.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/oobpictures/OobLinePicture.h"

namespace {

struct LineCase {
  const char* line;
  const char* expected;
};

TEST(OobLinePicture, GivesPictureZeroTheFirstPictureOfItsKind) {
  const std::array<LineCase, 11> cases{{
      {"\tU 540 3 I 9 0 1 0 3 6 2 1 Tarrow Spearmen", "\tU 540 3 I 9 0 1 0 3 6 2 1 Tarrow Spearmen"},
      {"\tHolt_Reach U 200 2 V 1 0 3 0 2 8 1 0 Archers", "\tHolt_Reach U 200 2 V 1 30 3 0 2 8 1 0 Archers"},
      {"\tU 300 2 L 7 0 31 0 3 14 2 0 Light Horse", "\tU 300 2 L 7 40 31 0 3 14 2 0 Light Horse"},
      {"\tU 250 2 D 3 0 32 0 3 12 2 0 Mounted Crossbows", "\tU 250 2 D 3 40 32 0 3 12 2 0 Mounted Crossbows"},
      {"\tU 2 2 A 13 0 20 0 1 4 2 0 Mangonel", "\tU 2 2 A 13 60 20 0 1 4 2 0 Mangonel"},
      {"\tU 2 2 C 17 0 21 0 1 10 2 16 Springald", "\tU 2 2 C 17 60 21 0 1 10 2 16 Springald"},
      {"Ferrowen S 80 0 3 3 Tarrow Stores", "Ferrowen S 80 80 3 3 Tarrow Stores"},
      {"\tG 1 150 2 3 6 8 0 40 Heron", "\tG 1 150 2 3 6 8 90 40 Heron"},
      {"\tH 2 80 2 3 8 6 0 41 Longboats", "\tH 2 80 2 3 8 6 90 41 Longboats"},
      // A picture of its own, a leader's portrait and an organisation stay as they are.
      {"\tU 2 2 A 13 7 20 0 1 4 2 0 Mangonel", "\tU 2 2 A 13 7 20 0 1 4 2 0 Mangonel"},
      {"\tL 20 3 0 8 Sir Aldric Vane", "\tL 20 3 0 8 Sir Aldric Vane"},
  }};
  for (const LineCase& c : cases) EXPECT_EQ(WithKindPicture(c.line), c.expected) << c.line;
  for (const char* line : {"3", "\tBegin", "End", "Ferrowen B Tarrow Company", "\tU 540 3", ""}) {
    EXPECT_EQ(WithKindPicture(line), line);
  }
}

// Orders of battle edited by hand lose the pictures easily: fwn_oobpictures puts them back.
TEST(OobLinePicture, DemoOrdersOfBattleCarryTheirKindsPictures) {
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(FWN_SOURCE_HOME "/OOBs")) {
    std::ifstream in(entry.path());
    ++files;
    for (std::string line; std::getline(in, line);) {
      EXPECT_EQ(WithKindPicture(line), line) << entry.path() << ": run fwn_oobpictures on it";
    }
  }
  EXPECT_GT(files, 0);
}

}  // namespace
