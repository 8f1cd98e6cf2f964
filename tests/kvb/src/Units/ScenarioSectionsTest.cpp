/*
 * Checks how single scenario lines for forts, spotting levels and kept units are read, and how
 * spotting, breastworks and ladder lines are written back. The fixture loads a small scenario,
 * then a test sets the held file version, feeds a line straight to one reader and inspects the
 * table it filled. Reader inputs start after the section tag, while the writers put the tag out
 * themselves. Many input lines end in a spare 9 standing for the next tag, which shows whether the
 * reader took too few or too many numbers.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "common/xmfc/CountingStreamBuffer.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/tables/TitleTable.h"
#include "tests/kvb/src/Units/DemoScenarioTest.h"

namespace {

// The section lines read into the small demo scenario's game, one line at a time, in the
// file version each case gives. The tag has already been read.
class ScenarioSectionsTest : public DemoScenarioTest {
protected:
  // A fatal failure here keeps the test body from running, so no test works on a half-loaded game.
  void SetUp() override { ASSERT_TRUE(Open(*game, "TarrowFord.scn")) << game->readErrorText; }

  // The token that follows what the reader took: the next line's tag.
  static int NextToken(std::istream& in) {
    // Starts at 0 because extraction at the end of the stream leaves the variable untouched; a
    // reader that swallowed the 9 therefore yields 0.
    int next = 0;
    in >> next;
    return next;
  }
};

// Fort lines carry their interior access only from the version that brought it, which
// for towers depends on the engine variant; without it the access is empty.
struct FortLineCase {
  const char* what;
  // Member pointers let one loop body drive each fort kind: the reader to call and the table it
  // should fill.
  bool (Forces::*read)(std::istream&);
  HexTable<FortStructure> Forces::*table;
  int version;
  int variant;
  const char* line;
  int access;
};

TEST_F(ScenarioSectionsTest, FortLinesReadTheirAccessFromTheVersionThatCarriesIt) {
  const FortLineCase cases[] = {
      {"gate, version 11", &Forces::ReadFortGateLine, &Forces::gates, 11, kSiegeEngineVariant, "3 3 5 2 9", 0},
      {"gate, version 12", &Forces::ReadFortGateLine, &Forces::gates, 12, kSiegeEngineVariant, "3 3 5 2 4 9", 4},
      {"wall A, version 12", &Forces::ReadFortWallALine, &Forces::wallsA, 12, kSiegeEngineVariant, "3 3 5 2 9", 0},
      {"wall B, version 13", &Forces::ReadFortWallBLine, &Forces::wallsB, 13, kSiegeEngineVariant, "3 3 5 2 4 9", 4},
      {"tower A, version 9, variant 0", &Forces::ReadFortTowerALine, &Forces::towersA, 9, kFirstEngineVariant, "3 3 5 2 9", 0},
      {"tower A, version 10, variant 0", &Forces::ReadFortTowerALine, &Forces::towersA, 10, kFirstEngineVariant, "3 3 5 2 4 9", 4},
      {"tower B, version 3, variant 1", &Forces::ReadFortTowerBLine, &Forces::towersB, 3, kSiegeEngineVariant, "3 3 5 2 9", 0},
      {"tower B, version 4, variant 1", &Forces::ReadFortTowerBLine, &Forces::towersB, 4, kSiegeEngineVariant, "3 3 5 2 4 9", 4},
  };
  for (const FortLineCase& fortCase : cases) {
    SCOPED_TRACE(fortCase.what);
    engineVariant = fortCase.variant;
    // Version and variant are set for each case, since the previous case's values would otherwise
    // still decide whether the access is read.
    game->heldFileVersion = fortCase.version;
    (game.get()->*fortCase.table)[3][3] = FortStructure();
    // For "3 3 5 2 4 9" the hex is (3, 3), the sides 5, the value 2 and the access 4, leaving 9.
    std::istringstream in(fortCase.line);
    ASSERT_TRUE((game.get()->*fortCase.read)(in));
    const FortStructure& fort = (game.get()->*fortCase.table)[3][3];
    EXPECT_EQ(fort.sides, DirectionSet(5));
    EXPECT_EQ(fort.value, 2);
    EXPECT_EQ(fort.interiorAccess, DirectionSet(fortCase.access));
    EXPECT_EQ(NextToken(in), 9);
  }
}

TEST_F(ScenarioSectionsTest, FortLinesOffTheMapFail) {
  // At this version a gate line carries its access, so the five numbers are complete and only row
  // 40 can make it fail.
  game->heldFileVersion = 16;
  std::istringstream gate("3 40 5 2 4");
  EXPECT_FALSE(game->ReadFortGateLine(gate));
  std::istringstream tower("-1 3 5 2 4");
  EXPECT_FALSE(game->ReadFortTowerALine(tower));
}

// Version 4 lines hold hex and level; from version 5 a side stands before the level. A side other
// than 0 or 1, such as 7, sets both grids.
TEST_F(ScenarioSectionsTest, SpottedLinesSetOneSideOrBoth) {
  struct Case {
    const char* what;
    int version;
    const char* line;
    int side0;
    int side1;
  } const cases[] = {
      {"version 4 has no side", 4, "3 3 2 9", 2, 2},
      {"side 1", 5, "3 3 1 2 9", 0, 2},
      {"side 0", 16, "3 3 0 1 9", 1, 0},
      {"any other side", 16, "3 3 7 2 9", 2, 2},
  };
  for (const Case& spottedCase : cases) {
    SCOPED_TRACE(spottedCase.what);
    // Both grids are reset so that an expected 0 proves the other side was left alone, not that an
    // earlier case never touched it.
    game->spotted[0][3][3] = 0;
    game->spotted[1][3][3] = 0;
    game->heldFileVersion = spottedCase.version;
    std::istringstream in(spottedCase.line);
    ASSERT_TRUE(game->ReadSpotted(in));
    EXPECT_EQ(game->spotted[0][3][3], spottedCase.side0);
    EXPECT_EQ(game->spotted[1][3][3], spottedCase.side1);
    EXPECT_EQ(NextToken(in), 9);
  }
  // Cleared first, so a set mark below can only come from the off-map line.
  ReadErrorMark = false;
  std::istringstream offMap("3 30 1 2");
  EXPECT_FALSE(game->ReadSpotted(offMap));
  EXPECT_TRUE(ReadErrorMark) << "the frame reports the line of a bad spotted level";
  ReadErrorMark = false;
}

TEST_F(ScenarioSectionsTest, AKeptUnitReplacesTheOneOfItsItemAndBadLinesAreSkipped) {
  game->keptUnits.Clear();
  // Lines one and four name the same item with fatigue 3 and then 5; 1.99 finds no item.
  std::istringstream in(
      "1.2 2 2 0 3 0 0 0 0 64\n"
      "1.3 2 2 0 4 0 0 0 0 64\n"
      "1.99 2 2 0 0 0 0 0 0 64\n"
      "1.2 2 2 0 5 0 0 0 0 64\n"
      "9");
  // The skipped line also returns true, so one bad unit does not stop the reading.
  for (int line = 0; line < 4; ++line) EXPECT_TRUE(game->ReadUnitListLine(in)) << "line " << line + 1;
  EXPECT_EQ(NextToken(in), 9);
  ASSERT_EQ(game->keptUnits.Count(), 2);
  EXPECT_EQ(game->keptUnits.At(1)->value.item->Name(), "Vane's Household");
  // The replacing unit stands last: the old 1.2 entry is gone and the new one follows 1.3.
  const MapUnit& spearmen = game->keptUnits.At(2)->value;
  EXPECT_EQ(spearmen.item->Name(), "Tarrow Spearmen");
  EXPECT_EQ(spearmen.fatigue, 5) << "the later line wins";
}

TEST_F(ScenarioSectionsTest, WritersListOnlyHexesThatHoldSomething) {
  for (HexTable<int>& grid : game->spotted) grid.Clear();
  game->spotted[1][3][3] = 2;
  std::ostringstream spotted;
  game->WriteSpottedLines(spotted);
  EXPECT_EQ(spotted.str(), "8 3 3 1 2\n");

  game->breastworks.Clear();
  // A zero set and a ladder holding the None direction both count as nothing to write.
  game->breastworks[3][3] = DirectionSet(0);
  game->ladders.Clear();
  game->ladders[3][3] = DirectionSet(HexDirection::None.Value());
  std::ostringstream empty;
  game->WriteBreastworksLines(empty);
  game->WriteLadderLines(empty);
  EXPECT_EQ(empty.str(), "");

  // Unequal coordinates, (3, 4) and (4, 3), would expose a writer that swaps column and row.
  game->breastworks[3][4] = DirectionSet(6);
  game->ladders[4][3] = DirectionSet(HexDirection::Down.Value());
  std::ostringstream written;
  game->WriteBreastworksLines(written);
  game->WriteLadderLines(written);
  EXPECT_EQ(written.str(), "10 3 4 6\n24 4 3 " + std::to_string(HexDirection::Down.Value()) + "\n");
}

}  // namespace
