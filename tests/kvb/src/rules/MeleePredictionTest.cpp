/*
 * Checks the forecast a player gets before a melee is fought: the odds level, a number from -3 to
 * 3 that rises in the attacker's favour, and the text that goes with it. The tests start with the
 * plain ratio of losses, go on to the losses worked out from strengths, and end with whole games
 * in which units are placed, the game is built, an attack is committed and PredictMelee is asked.
 * The outcomes that have no odds use the levels -4 and 4, just outside the range.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/rules/Melee.h"
#include "kvb/src/rules/Move.h"
#include "tests/kvb/src/rules/MeleeGame.h"

using namespace meleemap;

namespace {

TEST(MeleePredictionTest, OddsLevelsAtTheirBoundaries) {
  struct Case {
    int attackerLoss, defenderLoss, level;
  };
  // The ratio is the attacker's loss over the defender's, so a large one gives a negative level.
  // With 21 and 10 it is 2.1, above 2.0, hence -3. The single-precision rows fix the type of the
  // arithmetic: computing the ratio in double would shift 8 : 5 and 6 : 5 by a level.
  const Case cases[] = {
      {21, 10, -3}, {2, 1, -2},   // 2.0 itself is not above 2.0
      {8, 5, -2},                 // 1.6 in single precision is above 1.6
      {6, 5, -1},                 // 1.2 in single precision is above 1.2
      {11, 10, 0},  {1, 1, 0},   {5, 6, 1},  // 5/6 in single precision is below 5/6
      {5, 8, 1},                  // 0.625 is not below 0.625
      {6, 10, 2},   {1, 2, 2},   // 0.5 is not below 0.5
      {4, 10, 3},   {0, 5, 3},
      {1, 0, -3},                 // an infinite ratio
      {0, 0, 0},                  // no ratio: no comparison holds
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Melee::OddsLevel(c.attackerLoss, c.defenderLoss), c.level) << c.attackerLoss << " : " << c.defenderLoss;
  }
}

TEST(MeleePredictionTest, MeleeOddsComparesTheMidpointLosses) {
  MeleeGame melee;
  melee.builder.Parameters([](PdtTable& table) { FlatLosses(table, 100, 100); });
  melee.Build();
  MeleeDefinition& m = melee.game->melee;
  struct Case {
    int defenderStrength, attackerStrength, level;
  };
  // Losses are a tenth of the other side's strength, plus a half, truncated.
  const Case cases[] = {{80, 50, -2}, {60, 50, -1}, {80, 0, -3}, {0, 0, 0}, {50, 50, 0}, {0, 50, 3}};
  for (const Case& c : cases) {
    m.defenderStrength = c.defenderStrength;
    m.attackerStrength = c.attackerStrength;
    EXPECT_EQ(melee.game->MeleeOdds(), c.level) << c.defenderStrength << " against " << c.attackerStrength;
  }
}

TEST(MeleePredictionTest, PredictionTextsByOdds) {
  // The spearmen (772, actual 540) attack the militia (811, actual 600).
  const std::string forces =
      "\n\nEffective attacking force of 772 (actual 540)\nEffective defending force of 811 (actual 600)\n";
  struct Case {
    double attackerPerMille, defenderPerMille;
    int level;
    const char* text;
  };
  // The levels follow the effective strengths, not the actual ones. With 100 and 130 per mille the
  // attacker loses 81 of 811 and the defender 100 of 772, a ratio of 0.81 and level 1; the actual
  // 600 and 540 would give 60 over 70, or 0.857, which is still level 0.
  const Case cases[] = {
      {100, 100, 0, "No prediction"},          {130, 100, -1, "Advantage (slight) defender"},
      {170, 100, -2, "Advantage defender"},    {200, 100, -3, "Advantage (strong) defender"},
      {100, 130, 1, "Advantage (slight) attacker"}, {100, 200, 2, "Advantage attacker"},
      {0, 100, 3, "Advantage (strong) attacker"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    MeleeGame melee;
    melee.builder.Unit(oob::kMilitia, kDefence, {.facing = HexDirection::Down})
        .Unit(oob::kSpearmen, kBelow)
        .Parameters([&](PdtTable& table) { FlatLosses(table, c.attackerPerMille, c.defenderPerMille); });
    melee.Build();
    ASSERT_EQ(melee.Attack(kBelow, {1}), "");
    // 99 is no level at all, so the check below also proves that PredictMelee wrote its output
    // parameter.
    int level = 99;
    EXPECT_EQ(melee.game->PredictMelee(level).str(), c.text + forces);
    EXPECT_EQ(level, c.level);
  }
}

TEST(MeleePredictionTest, FogOfWarHidesTheStrengths) {
  MeleeGame melee;
  melee.builder.Unit(oob::kMilitia, kDefence, {.facing = HexDirection::Down})
      .Unit(oob::kSpearmen, kBelow)
      .Parameters([](PdtTable& table) { FlatLosses(table, 100, 130); });
  auto game = melee.builder.Build();
  game->SetAutomaticWithFow(1, true);  // the computer plays the Marcher League with fog of war
  game->spotted[0][kDefence.x][kDefence.y] = 1;  // in contact, so the attacker knows the hex is held
  melee.game = std::move(game);
  ASSERT_EQ(melee.Attack(kBelow, {1}), "");
  int level = 99;
  // The same rates give "Advantage (slight) attacker" without fog, so the degree is withheld along
  // with the two strength lines, while the level passed back stays exact.
  EXPECT_EQ(melee.game->PredictMelee(level), "Advantage attacker");
  EXPECT_EQ(level, 1);
}

TEST(MeleePredictionTest, AChateauDefenderWillNotRetreat) {
  MeleeGame melee;
  melee.builder.Terrain(kDefence, TerrainType::Chateau)
      .Unit(oob::kMilitia, kDefence, {.facing = HexDirection::Down})
      .Unit(oob::kSpearmen, kBelow);
  melee.Build();
  ASSERT_EQ(melee.Attack(kBelow, {1}), "");
  int level = 99;
  const std::string text = melee.game->PredictMelee(level).str();
  EXPECT_NE(text.find("\n(Defender will not retreat)\n\nEffective attacking force of "), std::string::npos) << text;
  // 257 is a third of the 772 the same spearmen count for in the odds test, and 128 is half of
  // that, both truncated: each penalty works on the result of the one before.
  EXPECT_NE(melee.game->melee.attackReport.str().find("\tDisorder penalty: -66%\t257\n\tAttacking Chateau: -50%\t128\n"), std::string::npos)
      << melee.game->melee.attackReport.str();
}

TEST(MeleePredictionTest, MeleesWithoutOdds) {
  {
    SCOPED_TRACE("refused");
    MeleeGame melee;
    melee.builder.Unit(oob::kMilitia, kDefence);
    melee.Build();
    melee.game->TryBeginMelee(kDefence.x, kDefence.y);
    int level = 99;
    EXPECT_EQ(melee.game->PredictMelee(level), "No attacking units have been selected");
    // A refused melee gives -4; the other outcomes in this test, where no odds are compared
    // either, give 4.
    EXPECT_EQ(level, -4);
  }
  {
    SCOPED_TRACE("defenders gone");
    MeleeGame melee;
    melee.builder.Unit(oob::kMilitia, kDefence).Unit(oob::kSpearmen, kBelow);
    melee.Build();
    ASSERT_EQ(melee.Attack(kBelow, {1}), "");
    const int militia[] = {1};
    // The militia goes after the attack has been committed, so the prediction has to look at the
    // hex as it is now and not as it was when the melee began.
    melee.game->RemoveSelection(kDefence.x, kDefence.y, militia, 1);
    int level = 99;
    EXPECT_EQ(melee.game->PredictMelee(level), "Automatic victory");
    EXPECT_EQ(level, 4);
  }
  {
    SCOPED_TRACE("bridge");
    MeleeGame melee;
    melee.builder.Unit(oob::kSpearmen, kBelow);
    melee.Build();
    melee.game->bridges[kDefence.x][kDefence.y] = HexBridge{DirectionSet(HexDirection::Down.Value()), 10};
    ASSERT_EQ(melee.Attack(kBelow, {1}), "");
    int level = 99;
    EXPECT_EQ(melee.game->PredictMelee(level), "Bridge Melee initiated");
    EXPECT_EQ(level, 4);
  }
  {
    SCOPED_TRACE("wall");
    MeleeGame melee;
    melee.builder.Unit(oob::kMilitia, kDefence).Unit(kHoltRam, kBelow, {.state = kTravel});
    melee.Build();
    melee.game->wallsA[kDefence.x][kDefence.y] = MeleeGame::Standing();
    ASSERT_EQ(melee.Attack(kBelow, {1}), "");
    EXPECT_TRUE(melee.game->melee.structureMelee);
    int level = 99;
    EXPECT_EQ(melee.game->PredictMelee(level), "Wall Melee initiated");
    EXPECT_EQ(level, 4);
  }
}

TEST(MeleePredictionTest, SmallSkirmisherHexesEvadeAPush) {
  MeleeGame melee;
  melee.builder.Unit(oob::kMilitia, kDefence, {.strength = 200, .state = kSkirmish}).Unit(oob::kSpearmen, kBelow);
  melee.Build();
  // This assignment replaces the whole set of rule flags, leaving the push rule as the one in
  // force.
  melee.game->ruleFlags = {OptionalRule::PushSkirmishers};
  ASSERT_EQ(melee.Attack(kBelow, {1}), "");
  int level = 99;
  EXPECT_EQ(melee.game->PredictMelee(level), "Skirmishers will evade melee");
  EXPECT_EQ(level, 4);
}

}  // namespace
