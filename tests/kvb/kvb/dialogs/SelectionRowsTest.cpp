#include "kvb/kvb/dialogs/SelectionRows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/GameBuilder.h"

namespace {

using Rows = std::vector<std::string>;

constexpr HexCoor kOwnHex{5, 5};
constexpr HexCoor kContactHex{5, 3};  // above the spearmen at (5, 4), who face it
constexpr HexCoor kFarHex{10, 8};

// The builder's companies, a scout unit at the top of the order of battle (it belongs to
// no organisation), and the League's company twice: next to the spearmen and far away.
class SelectionRowsTest : public ::testing::Test {
protected:
  void SetUp() override {
    builder.OrderOfBattle(GameBuilder::DefaultOrderOfBattle() + "Ferrowen U 100 2 V 1 0 3 0 2 8 1 0 Lone Scouts\n");
    builder.Unit(oob::kVane, kOwnHex)
        .Unit(oob::kSpearmen, kOwnHex, {.strength = 512})
        .Unit(oob::kWagons, kOwnHex)
        .Unit("3", kOwnHex)
        .Unit(oob::kSpearmen, {5, 4})
        .Unit(oob::kMorrow, kContactHex)
        .Unit(oob::kMilitia, kContactHex)
        .Unit(oob::kMorrow, kFarHex)
        .Unit(oob::kMilitia, kFarHex);
    game = builder.Build();
  }

  GameBuilder builder;
  std::unique_ptr<Control> game;
};

// Leaders go without brackets; a wagon has strength but no weapon; a unit at the top of
// the order of battle names no organisation.
TEST_F(SelectionRowsTest, RowsOfKnownUnits) {
  EXPECT_EQ(SelectionRowTexts(*game, kOwnHex), (Rows{"Sir Aldric Vane, First Company",
                                                    "[512 9] Tarrow Spearmen, First Company",
                                                    "[30] Tarrow Wagons, First Company", "[100 1] Lone Scouts"}));
  EXPECT_EQ(SelectionRowTexts(*game, kFarHex), (Rows{"Captain Hale Morrow, Fenwick Company",
                                                    "[600 9] Fenwick Militia, Fenwick Company"}));
  EXPECT_TRUE(SelectionRowTexts(*game, {-1, -1}).empty());
}

// Units of a side the computer plays with fog of war are unknown unless they are in
// contact with the enemy, and then show no strength or weapon.
TEST_F(SelectionRowsTest, UnitsUnderFogOfWar) {
  game->SetAutomaticWithFow(1, true);
  EXPECT_EQ(SelectionRowTexts(*game, kFarHex), (Rows{"Unknown", "Unknown"}));
  EXPECT_EQ(SelectionRowTexts(*game, kContactHex), (Rows{"Captain Hale Morrow, Fenwick Company",
                                                        "[???] Fenwick Militia, Fenwick Company"}));
  EXPECT_EQ(SelectionRowTexts(*game, kOwnHex)[1], "[512 9] Tarrow Spearmen, First Company") << "the player's own side";
}

struct KeptRowsCase {
  std::vector<int> rows;
  int unitCount;
  std::vector<int> kept;
};

// A preselection never holds more rows than the hex has units, nor a row outside it.
TEST(RowsWithinTest, KeepsEachRowOfTheListOnce) {
  const KeptRowsCase cases[] = {
      {{0, 2}, 3, {0, 2}},
      {{2, 0, 2}, 3, {0, 2}},
      {{0, 1, 2, 3, 4}, 2, {0, 1}},
      {{-1, 3, 128}, 3, {}},
      {{0}, 0, {}},
  };
  for (const KeptRowsCase& row : cases) {
    SCOPED_TRACE(row.unitCount);
    EXPECT_EQ(RowsWithin(row.rows, row.unitCount), row.kept);
  }
}

}  // namespace
