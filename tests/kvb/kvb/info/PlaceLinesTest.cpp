/*
 * Checks the lists of places made from a game: objectives, supply sources, named locations and
 * leader casualties. The fixture builds a game, and each test writes its places straight into it
 * and compares the lines that come back, each with a text and the hex it belongs to. The order of
 * the lines is part of what is checked, and so is what fog of war leaves out or masks. The last
 * two tests cover text helpers that need no game.
 */
#include "kvb/kvb/info/PlaceLines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "kvb/src/Units/state/WithdrawnUnit.h"
#include "tests/support/FogOfWarGameTest.h"

namespace {

using ::testing::ElementsAre;

class PlaceLinesTest : public FogOfWarGameTest {
protected:
  // The tests and the helpers below use the game at once, so it must exist before a test body
  // starts.
  PlaceLinesTest() { Build(); }

  int NationOf(const char* path) const { return ItemAt(path)->Nation(); }

  // The holder is given by the path of a unit, whose nation is stored; nullptr stores -1 for
  // nobody. Text and number are set separately and are not checked against each other. The
  // reference returned lets a test set further fields, such as perTurn or variant.
  Objective& SetObjective(HexCoor hex, const char* holderPath, int kind, const char* valueText, int value = 0) {
    Objective& objective = game->objectives[hex.x][hex.y];
    objective.holder = holderPath ? NationOf(holderPath) : -1;
    objective.kind = kind;
    objective.valueText = valueText;
    objective.value = {value, value};
    return objective;
  }

  static std::vector<std::string> Texts(const std::vector<PlaceLine>& lines) {
    std::vector<std::string> texts;
    for (const PlaceLine& line : lines) texts.push_back(line.text);
    return texts;
  }
};

// Columns first, each from the top; the value by the objective's kind, right-aligned in three.
TEST_F(PlaceLinesTest, ObjectiveLinesByKindInColumnOrder) {
  // Set out of order on purpose: the lines must come sorted by x and then y, so (3, 1) and (3, 9)
  // come before (5, 5), and (11, 2) comes last.
  SetObjective({11, 2}, oob::kSpearmen, kPointObjective, "5");
  SetObjective({3, 9}, oob::kMilitia, kPointObjective, "10/5");
  SetObjective({3, 1}, oob::kMilitia, kExitObjective, "4", 4);
  SetObjective({5, 5}, oob::kSpearmen, kCaptureObjective, "-6", -6);
  SetObjective({6, 0}, oob::kSpearmen, kCaptureObjective, "1-4[5] 5-10[3]").perTurn = true;
  SetObjective({7, 7}, nullptr, kPointObjective, "8");  // nobody holds it

  const std::vector<PlaceLine> lines = ObjectiveLines(*game);

  // Only point objectives are padded: "5" becomes "  5", while "10/5" is already longer than three
  // characters and stays whole. Exit and capture values follow without padding and name their
  // kind.
  EXPECT_THAT(Texts(lines), ElementsAre("Side B\t( 3,  1) \tvalue = 4 Exit", "Side B\t( 3,  9) \tvalue = 10/5",
                                        "Side A\t( 5,  5) \tvalue = -6 Capture",
                                        "Side A\t( 6,  0) \tvalue = 1-4[5] 5-10[3] Capture",
                                        "Side A\t(11,  2) \tvalue =   5"));
  // The fifth and last line, as the objective at (7, 7) without a holder gives none.
  EXPECT_EQ(lines[4].hex, HexCoor(11, 2));
}

// A hidden objective of a computer side with fog of war is listed only when the other side
// holds its hex; an exit objective of such a side keeps its value to itself.
TEST_F(PlaceLinesTest, ObjectivesOfAComputerSideWithFogOfWar) {
  SetObjective({2, 2}, oob::kMilitia, kPointObjective, "7").variant = true;
  SetObjective({4, 4}, oob::kMilitia, kPointObjective, "9").variant = true;
  SetObjective({8, 3}, oob::kMilitia, kExitObjective, "4", 4);
  // Puts a unit of the other side on (4, 4). That objective is therefore listed, while the one at
  // (2, 2), also a variant, is missing from the lines.
  game->unitStacks[4][4].Append(UnitOf(oob::kSpearmen));
  game->SetAutomaticWithFow(1, true);

  EXPECT_THAT(Texts(ObjectiveLines(*game)),
              ElementsAre("Side B\t( 4,  4) \tvalue =   9", "Side B\t( 8,  3) \tvalue = ?? Exit"));
}

TEST_F(PlaceLinesTest, SupplySourcesAndLocations) {
  // The value is the side that owns the source and the indexes are its hex. They are set in
  // reverse, so the expected order again comes from the columns.
  game->supplySourceSide[10][1] = 1;
  game->supplySourceSide[2][5] = 0;
  const std::vector<PlaceLine> sources = SupplySourceLines(*game);
  EXPECT_THAT(Texts(sources), ElementsAre("Side A\t( 2,  5)", "Side B\t(10,  1)"));
  EXPECT_EQ(sources[1].hex, HexCoor(10, 1));

  // A label's position is a fraction, cut and not rounded to get its hex: 2.7 and 8.2 give (2, 8),
  // and 11.9 and 0.5 give (11, 0). The label whose third value is 0 is not listed.
  game->grid.labels.Append(MapLabel{2.7, 8.2, 1, 0, 0, "Oldbridge"});
  game->grid.labels.Append(MapLabel{5.0, 5.0, 0, 0, 0, "Unlisted Copse"});
  game->grid.labels.Append(MapLabel{11.9, 0.5, 2, 1, 1, "Tarrow Ford"});
  const std::vector<PlaceLine> locations = LocationLines(game->grid);
  EXPECT_THAT(Texts(locations), ElementsAre("Oldbridge (2, 8)", "Tarrow Ford (11, 0)"));
  EXPECT_EQ(locations[0].hex, HexCoor(2, 8));
}

TEST_F(PlaceLinesTest, LeaderCasualtiesWithAHexBySideWithTheirKind) {
  // The third argument is the kind: 0 gives "K", 1 gives "W" and 2 gives "C". Within a side the
  // lines keep the order in which the units were added.
  game->withdrawnUnits.Append(WithdrawnUnit(UnitOf(oob::kVane), {4, 5}, 0, false));
  game->withdrawnUnits.Append(WithdrawnUnit(UnitOf(oob::kMorrow), {6, 1}, 2, false));
  game->withdrawnUnits.Append(WithdrawnUnit(UnitOf(oob::kVane), HexCoor(), 1, false));  // left the map elsewhere
  game->withdrawnUnits.Append(WithdrawnUnit(UnitOf(oob::kVane), {1, 1}, 1, false));

  const auto lines = CasualtyLines(*game, false);
  // Stops the test when a line is missing, as the next lines index into the list; the size also
  // shows that the entry without a hex was dropped.
  ASSERT_EQ(lines[0].size(), 2u);
  EXPECT_EQ(lines[0][0].text, "K-Sir Aldric Vane");
  EXPECT_EQ(lines[0][1].text, "W-Sir Aldric Vane");
  EXPECT_EQ(lines[0][1].hex, HexCoor(1, 1));
  EXPECT_EQ(lines[0][1].kind, 1);
  ASSERT_EQ(lines[1].size(), 1u);
  EXPECT_EQ(lines[1][0].text, "C-Captain Hale Morrow");

  const auto withPoints = CasualtyLines(*game, true);
  // The points are asked of the game and not written as a number, so the test checks how they are
  // shown and not how they are worked out.
  const int points = game->WithdrawnUnitValue(game->withdrawnUnits.At(2)->value);
  EXPECT_EQ(withPoints[1][0].text, "C (" + std::to_string(points) + "VP)-Captain Hale Morrow");
}

TEST(CasualtyKindTextTest, KindsInCapitals) {
  EXPECT_STREQ(CasualtyKindText(0), "KILLED");
  EXPECT_STREQ(CasualtyKindText(1), "WOUNDED");
  EXPECT_STREQ(CasualtyKindText(2), "CAPTURED");
  // A kind outside 0 to 2 gives an empty string and not a null pointer, which EXPECT_STREQ would
  // tell apart.
  EXPECT_STREQ(CasualtyKindText(3), "");
  EXPECT_STREQ(CasualtyKindText(-1), "");
}

TEST(ExpandTabsTest, TabsWidenToTheNextStop) {
  // "Side A" ends at column 6, so the first tab adds two spaces to reach 8. The text up to the
  // second tab ends at 17, so that tab adds seven to reach 24, which with the space before it
  // makes eight.
  EXPECT_EQ(ExpandTabs("Side A\t( 3, 12) \tvalue", 8), "Side A  ( 3, 12)        value");
  // A tab that starts on a stop moves a full width: the two at the front reach column 8. The
  // number ends at 14 and the last tab adds two spaces to reach 16.
  EXPECT_EQ(ExpandTabs("\t\t   540\tX", 4), "           540  X");
  EXPECT_EQ(ExpandTabs("no tabs", 8), "no tabs");
}

}  // namespace
