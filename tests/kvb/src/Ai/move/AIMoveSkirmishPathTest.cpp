#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kvb/src/Units/state/Objective.h"
#include "tests/kvb/src/Ai/move/SkirmishGame.h"

namespace skirmish {

// The first detachment below other troops goes to the top of a stack that holds few
// skirmishers and others than them; the move costs it a third of its allowance.
TEST_F(SkirmishTest, ADetachmentBelowOtherTroopsGoesToTheFront) {
  const UnitSetup detachment{.strength = kDetachmentMen, .state = kSkirmish};
  const struct {
    const char* what;
    std::function<void(GameBuilder&)> arrange;
    std::vector<std::string> after;  // empty: nothing moves
  } cases[] = {
      {"below spearmen", [&](GameBuilder& b) { b.Unit(oob::kSpearmen, kBody).Unit(oob::kArchers, kBody, detachment); },
       {oob::kArchers, oob::kSpearmen}},
      {"the first of two below spearmen",
       [&](GameBuilder& b) {
         b.Unit(oob::kSpearmen, kBody).Unit(oob::kArchers, kBody, detachment).Unit(kBowmen, kBody, detachment);
       },
       {oob::kArchers, oob::kSpearmen, kBowmen}},
      {"already in front", [&](GameBuilder& b) { b.Unit(oob::kArchers, kBody, detachment).Unit(oob::kSpearmen, kBody); },
       {}},
      {"below another detachment only",
       [&](GameBuilder& b) { b.Unit(kBowmen, kBody, detachment).Unit(oob::kArchers, kBody, detachment); }, {}},
      {"with a leader only", [&](GameBuilder& b) { b.Unit(oob::kVane, kBody).Unit(oob::kArchers, kBody, detachment); },
       {}},
      {"routed",
       [&](GameBuilder& b) {
         b.Unit(oob::kSpearmen, kBody).Unit(oob::kArchers, kBody, {.strength = kDetachmentMen, .state = kSkirmish | kRouted});
       },
       {}},
      {"more skirmishers than an eighth of the stacking limit",
       [&](GameBuilder& b) {
         b.Unit(oob::kSpearmen, kBody).Unit(oob::kArchers, kBody, {.strength = 201, .state = kSkirmish}).Unit(
             kBowmen, kBody, detachment);
       },
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameBuilder cased;
    Arrange(cased);
    c.arrange(cased);
    cased.Unit(oob::kMilitia, kEnemy);
    game = cased.Build();
    Prepare();
    const std::vector<std::string> before = Stack(kBody);
    moved.Clear();
    const bool acts = !c.after.empty();
    EXPECT_EQ(game->SkirmishersToFront(kBody.x, kBody.y, moved), acts);
    EXPECT_EQ(Stack(kBody), acts ? c.after : before);
    EXPECT_EQ(Hexes(moved), acts ? std::vector<HexCoor>{kBody} : std::vector<HexCoor>{});
    if (acts) {
      EXPECT_EQ(Text(), "Unit moves to front at (4, 7)\n    Holt Archers, \n ");
      EXPECT_GT(UnitAt(kBody).movementUsed, 0);
    }
    game.reset();  // before its builder
  }
}

// A detachment already on the screen hex does not move: asked to, it only goes to the
// front of its stack and stops there, while the troops it passed keep their movement.
TEST_F(SkirmishTest, ADetachmentOnTheScreenHexOnlyGoesToTheFront) {
  builder.Unit(oob::kSpearmen, kBody)
      .Unit(oob::kArchers, kBody, {.strength = kDetachmentMen, .state = kSkirmish})
      .Unit(oob::kMilitia, kEnemy);
  Build();
  game->scanHex = kBody;
  game->moveState.screenHex = kBody;
  EXPECT_FALSE(game->SkirmisherPathMove(2, moved, false));
  EXPECT_EQ(Stack(kBody), (std::vector<std::string>{oob::kSpearmen, oob::kArchers}));
  EXPECT_TRUE(moved.IsEmpty());

  EXPECT_TRUE(game->SkirmisherPathMove(2, moved, true));
  EXPECT_EQ(Stack(kBody), (std::vector<std::string>{oob::kArchers, oob::kSpearmen}));
  EXPECT_EQ(Text(), "Unit moves to front at (4, 7)\n    Holt Archers, \n ");
  EXPECT_EQ(Hexes(moved), std::vector<HexCoor>{kBody});
  EXPECT_EQ(UnitAt(kBody, 1).movementUsed, kMovementSpent);
  EXPECT_EQ(UnitAt(kBody, 2).movementUsed, 0);
}

// A detachment on an objective in cover near the enemy holds it, even at the start of its
// move: the screen forms there.
TEST_F(SkirmishTest, ADetachmentHoldsAnObjectiveInCover) {
  builder.Terrain(kBody, TerrainType::Forest)
      .Unit(oob::kArchers, kBody, {.strength = kDetachmentMen, .state = kSkirmish})
      .Unit(oob::kMilitia, kEnemy);
  Build();
  game->objectives[kBody.x][kBody.y].kind = kPointObjective;
  game->scanHex = kBody;
  game->moveState.screenHex = kScreen;
  EXPECT_FALSE(game->SkirmisherPathMove(1, moved, false));
  EXPECT_EQ(game->moveState.screenHex, kBody);
  EXPECT_TRUE(moved.IsEmpty());
  EXPECT_EQ(Stack(kBody), std::vector<std::string>{oob::kArchers});
}

// A detachment stops before a step that takes it more than 3 hexes from its parent unit.
TEST_F(SkirmishTest, ADetachmentKeepsWithinThreeHexesOfItsParent) {
  builder.Unit(oob::kArchers, HexCoor(4, 9), {.strength = 150})
      .Unit(oob::kArchers, kBody, {.strength = kDetachmentMen, .state = kSkirmish})
      .Unit(oob::kMilitia, kEnemy);
  Build();
  game->scanHex = kBody;
  game->moveState.screenHex = HexCoor(4, 3);
  EXPECT_TRUE(game->SkirmisherPathMove(1, moved, false));
  EXPECT_EQ(Text(), "Moving units at (4, 7)\n    Holt Archers,\n to hex at (4, 6) ");
  EXPECT_EQ(Hexes(moved), (std::vector<HexCoor>{kBody, HexCoor(4, 6)}));
  EXPECT_EQ(game->moveState.screenHex, HexCoor(4, 6));
}

// A detachment out of place joins the screen and stops there; formed troops, and
// detachments far from the enemy, are not its business.
TEST_F(SkirmishTest, ADetachmentOutOfPlaceAdvancesToTheScreen) {
  builder.Unit(oob::kSpearmen, kBody)
      .Unit(oob::kArchers, kBody, {.strength = kDetachmentMen, .state = kSkirmish})
      .Unit(oob::kMilitia, kEnemy);
  Build();
  game->scanHex = kBody;
  game->moveState.screenHex = kScreen;
  EXPECT_FALSE(game->SkirmisherAdvance(game->unitStacks[kBody.x][kBody.y].At(1), moved)) << "formed spearmen";
  game->parameters.Set(kAiDistanceLimit3, 5);
  EXPECT_FALSE(game->SkirmisherAdvance(game->unitStacks[kBody.x][kBody.y].At(2), moved)) << "the enemy 6 hexes off";
  EXPECT_TRUE(moved.IsEmpty());

  game->parameters.Set(kAiDistanceLimit3, 10);
  EXPECT_TRUE(game->SkirmisherAdvance(game->unitStacks[kBody.x][kBody.y].At(2), moved));
  EXPECT_EQ(Text(), "Moving units at (4, 7)\n    Holt Archers,\n to hex at (4, 4) ");
  EXPECT_EQ(Hexes(moved), (std::vector<HexCoor>{kBody, HexCoor(4, 6), HexCoor(4, 5), kScreen}));
  EXPECT_EQ(UnitAt(kScreen).movementUsed, kMovementSpent);
}

}  // namespace skirmish
