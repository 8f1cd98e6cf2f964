/*
 * Checks that clearing a melee resets its definition and releases the units next to the defending
 * hex, while units further off and the last refusal text stay as they were.
 */
#include "kvb/src/rules/Melee.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/GameBuilder.h"

namespace {

TEST(MeleeTest, ClearingTheMeleeFreesTheUnitsAroundItsDefendingHex) {
  GameBuilder builder;
  const UnitSetup committed{.state = kCommittedToAttack, .state2 = kStayOnGround};
  builder.Unit(oob::kMilitia, {5, 5})
      .Unit(oob::kSpearmen, {5, 4}, committed)
      .Unit(oob::kArchers, {5, 4}, committed)
      .Unit(oob::kBorderHorse, {8, 8}, committed);
  std::unique_ptr<Control> game = builder.Build();
  // Each field gets a value other than its cleared one, so that no check below can pass by
  // default; 0 is a real nation here, against -1 for none.
  game->melee.defendingHex = HexCoor(5, 5);
  game->melee.attackerStrength = 540;
  game->melee.allAttackersMounted = false;
  game->melee.attackingNation = 0;
  game->melee.attackReport = "Attack";
  game->melee.meleeLevel = 1;
  game->meleeRefusal = "No attacking units have been selected";

  game->ClearMelee();

  // Walks the whole stack, since both units in the hex must be released, not just the first.
  for (const UnitNode* node = game->unitStacks[5][4].Head(); node; node = node->next) {
    EXPECT_FALSE(node->value.Has(kCommittedToAttack));
    EXPECT_FALSE(node->value.Has(kStayOnGround));
  }
  EXPECT_TRUE(game->unitStacks[8][8].Head()->value.Has(kCommittedToAttack)) << "not next to the defending hex";
  EXPECT_EQ(game->melee.defendingHex, HexCoor());
  EXPECT_EQ(game->melee.attackerStrength, 0);
  EXPECT_TRUE(game->melee.allAttackersMounted);
  EXPECT_EQ(game->melee.attackingNation, -1);
  EXPECT_EQ(game->melee.attackReport, "");
  EXPECT_EQ(game->melee.meleeLevel, 0);
  EXPECT_EQ(game->meleeRefusal, "No attacking units have been selected") << "the last refusal stays";
}

}  // namespace
