#include "kvb/kvb/dialogs/TargetChoices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kvb/src/Units/state/UnitState.h"
#include "tests/kvb/src/rules/FireFixture.h"
#include "tests/support/GameBuilder.h"

namespace {

using fire::kFirer;
using fire::kTarget;

struct Listed {
  std::string text;
  int position;
  int targetNumber;
  bool operator==(const Listed&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Listed& row) {
  return out << "{" << row.text << ", " << row.position << ", " << row.targetNumber << "}";
}

std::vector<Listed> RowsOf(const TargetChoices& choices) {
  std::vector<Listed> rows;
  for (const TargetRow& row : choices.Rows()) rows.push_back({row.text.c_str(), row.position, row.targetNumber});
  return rows;
}

// A cauldron of boiling oil for the first company (path 1.9).
constexpr const char* kOilCauldron = "1.9";

// The oil cauldron and spearmen at the firer hex, the target hex above them holding the
// second side's leader, militia and mounted crossbows low on ammunition.
class TargetChoicesTest : public ::testing::Test {
protected:
  std::unique_ptr<Control> Build(UnitSetup militia = {}) {
    builder_.OrderOfBattle(fire::OrderOfBattleWith(fire::Company::First, "\tU 100 2 V 20 0 3 0 2 8 1 0 Holt Oil Cauldron\n"))
        .Parameters(fire::LinesOfMen)
        .Unit(kOilCauldron, kFirer)
        .Unit(oob::kSpearmen, kFirer)
        .Unit(oob::kMorrow, kTarget)
        .Unit(oob::kMilitia, kTarget, militia)
        .Unit(oob::kCrossbows, kTarget, {.state = kLowAmmo});
    return builder_.Build();
  }

  static constexpr int kOilOnly[] = {1};
  static constexpr int kSpearmenOnly[] = {2};

  GameBuilder builder_;
};

TEST_F(TargetChoicesTest, RowsListTheHexsUnitsButLeadersWithTheNumbersTheFireCounts) {
  const std::unique_ptr<Control> game = Build();
  ASSERT_EQ(game->LastFiringUnitIndex(kFirer.x, kFirer.y, kTarget.x, kTarget.y), 0) << "nobody faces the fire";
  const TargetChoices choices(*game, kSpearmenOnly, kFirer, kTarget);
  EXPECT_EQ(RowsOf(choices), (std::vector<Listed>{{"Fenwick Militia", 2, 1}, {"Fenwick Mounted Crossbows", 3, 2}}));
  EXPECT_EQ(choices.UnitAt(0), &game->unitStacks[kTarget.x][kTarget.y].At(2)->value);
  EXPECT_FALSE(choices.IsGreyed(0));
  EXPECT_TRUE(choices.IsGreyed(1)) << "low on ammunition";
  EXPECT_EQ(choices.TargetNumber(1), 2);
  EXPECT_EQ(choices.UnitAt(2), nullptr);
  EXPECT_EQ(choices.UnitAt(-1), nullptr);
  EXPECT_FALSE(choices.IsGreyed(2));
  EXPECT_EQ(choices.TargetNumber(2), std::nullopt) << "a row outside the list fires at nobody";
}

TEST_F(TargetChoicesTest, FogOfWarHidesNamesAndAmmunitionUnlessTheUnitsAreInContact) {
  const std::unique_ptr<Control> game = Build({.state = kUncrewed});
  game->SetAutomaticWithFow(1, true);
  const TargetChoices hidden(*game, kSpearmenOnly, kFirer, kTarget);
  EXPECT_EQ(RowsOf(hidden), (std::vector<Listed>{{"Unknown", 2, 1}, {"Unknown", 3, 2}}));
  EXPECT_TRUE(hidden.IsGreyed(0)) << "uncrewed, whatever fog of war hides";
  EXPECT_FALSE(hidden.IsGreyed(1)) << "fog of war hides the ammunition";

  // Spearmen next to the hex, facing it, reach into it with their zone of control.
  game->unitStacks[kTarget.x][kTarget.y + 1].Append(game->unitStacks[kFirer.x][kFirer.y].At(2)->value);
  ASSERT_TRUE(game->IsInEnemyZoc(kTarget.x, kTarget.y, 1));
  const TargetChoices inContact(*game, kSpearmenOnly, kFirer, kTarget);
  EXPECT_EQ(RowsOf(inContact)[0].text, "Fenwick Militia");
}

// Hot oil cannot reach into a siege tower: the units inside are not offered, and each row
// still names its own unit and the number the fire counts it by.
TEST_F(TargetChoicesTest, HotOilPassesOverUnitsInASiegeTower) {
  const std::unique_ptr<Control> game = Build({.state2 = kInTower});
  const TargetChoices oil(*game, kOilOnly, kFirer, kTarget);
  EXPECT_EQ(RowsOf(oil), (std::vector<Listed>{{"Fenwick Mounted Crossbows", 3, 2}}));
  EXPECT_EQ(oil.UnitAt(0), &game->unitStacks[kTarget.x][kTarget.y].At(3)->value);
  EXPECT_EQ(TargetChoices(*game, kSpearmenOnly, kFirer, kTarget).RowCount(), 2);
}

TEST_F(TargetChoicesTest, TheListEndsAtTheLastUnitThatCanTakeTheFire) {
  const std::unique_ptr<Control> game = Build({.facing = HexDirection::Down});
  const int last = game->LastFiringUnitIndex(kFirer.x, kFirer.y, kTarget.x, kTarget.y);
  ASSERT_EQ(last, 2) << "the militia facing the fire fill the front";
  EXPECT_EQ(RowsOf(TargetChoices(*game, kSpearmenOnly, kFirer, kTarget)),
            (std::vector<Listed>{{"Fenwick Militia", 2, 1}}));
}

}  // namespace
