/*
 * Stages small melees and checks the strength worked out for each side, both as numbers and as the
 * text of its report. A test places units through the builder, calls Build, adjusts the game where
 * the setup cannot, and then calls Attack, whose empty answer means that the attack was accepted.
 * The totals, flags and reports are then read from the game's one melee definition, which later
 * Add and Recount calls update in place. The expected values hold whole numbers, cut down after
 * every step, so the order of the steps matters. The last two tests need no attack and call the
 * scaling and the hexside modifier directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "kvb/src/Units/map/HexGrid.h"
#include "kvb/src/Units/map/HexsideFeature.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/rules/Melee.h"
#include "tests/kvb/src/rules/MeleeGame.h"

using namespace meleemap;

namespace {

// The militia faces its attackers below, so that no attack strikes its flank.
void MilitiaFacingBelow(MeleeGame& melee) { melee.builder.Unit(oob::kMilitia, kDefence, kFacingDown); }

// Since the text is matched as one piece, a part of several lines also proves that no other line
// stands between them.
bool Contains(const CharString& text, const char* part) { return text.str().find(part) != std::string::npos; }

TEST(MeleeStrengthTest, InfantryAgainstInfantryWritesBothReports) {
  MeleeGame melee;
  MilitiaFacingBelow(melee);
  melee.builder.Unit(oob::kSpearmen, kBelow);
  melee.Build();
  // The numbers in braces are positions in the hex's stack, counted from 1 in the order of
  // placing.
  ASSERT_EQ(melee.Attack(kBelow, {1}), "");
  ASSERT_EQ(melee.game->CanResolveMelee(), "");
  const MeleeDefinition& m = melee.game->melee;
  // Each line starts from the whole number above it: 540 x 1.1 = 594, then 594 x 1.3 = 772.2, kept
  // as 772.
  EXPECT_EQ(m.attackReport.str(),
            "Attacker Strength Calculation\n============================"
            "\n>Tarrow Spearmen  (540)\n"
            "\tWeapon multiplier: x1.1\t594\n"
            "\tMelee rating: +30%\t772\n"
            "\tEffective strength:\t\t[772]\n");
  // The militia's morale line stands in brackets because it only announces its share; the total
  // line applies it: 600 x 1.3 = 780, x 1.3 = 1014, x 0.8 = 811.
  EXPECT_EQ(m.defenceReport.str(),
            "Defender Strength Calculation\n============================"
            "\n>Fenwick Militia  (600)\n"
            "\tWeapon multiplier: x1.3\t780\n"
            "\tMelee rating: +30%\t1014\n"
            "\t(Morale modifier: -20%)\n"
            "\tTotal modifiers: -20%\t811\n"
            "\tEffective strength:\t\t[811]\n"
            "\n");
  EXPECT_EQ(m.attackerStrength, 772);
  EXPECT_EQ(m.attackerMen, 540);
  EXPECT_EQ(m.defenderStrength, 811);
  EXPECT_EQ(m.defenderMen, 600);
  EXPECT_FALSE(m.allAttackersMounted);
  EXPECT_FALSE(m.allDefendersMounted);
  EXPECT_FALSE(m.allAttackersSkirmish);
  // The seeds are checked only for being set, so this test does not depend on their values.
  EXPECT_NE(m.attackerSeed, 0);
  EXPECT_NE(m.defenderSeed, 0);
}

TEST(MeleeStrengthTest, HeavyCavalryRidesInWithABonus) {
  MeleeGame melee;
  MilitiaFacingBelow(melee);
  melee.builder.Unit(kHoltLancers, kBelow);
  melee.Build();
  ASSERT_EQ(melee.Attack(kBelow, {1}), "");
  const MeleeDefinition& m = melee.game->melee;
  // The cavalry bonus comes before the weapon, 300 x 1.25 = 375 and 375 x 1.6 = 600. These lancers
  // get no melee rating line, so the weapon's result is also the effective strength.
  EXPECT_TRUE(Contains(m.attackReport,
                       "\n>Holt Lancers  (300)\n"
                       "\tHeavy Cav bonus: +25%\t375\n"
                       "\tWeapon multiplier: x1.6\t600\n"
                       "\tEffective strength:\t\t[600]\n"))
      << m.attackReport.str();
  EXPECT_TRUE(m.allAttackersMounted);
  EXPECT_EQ(m.attackerStrength, 600);
  EXPECT_EQ(m.attackerMen, 300);
}

TEST(MeleeStrengthTest, ChargingCavalryMultipliesItsStrength) {
  MeleeGame melee;
  MilitiaFacingBelow(melee);
  melee.builder.Unit(oob::kBorderHorse, kBelow, {.state = kCharging});
  melee.Build();
  melee.UnitAt(kBelow, 1).movementUsed = 4;
  ASSERT_EQ(melee.Attack(kBelow, {1}), "");
  const MeleeDefinition& m = melee.game->melee;
  // The charge triples what the rating has already raised: 300 x 0.9 = 270, x 1.3 = 351, x 3 =
  // 1053.
  EXPECT_TRUE(Contains(m.attackReport,
                       "\tWeapon multiplier: x0.9\t270\n"
                       "\tMelee rating: +30%\t351\n"
                       "\tCharge Factor: x3\t\t1053\n"))
      << m.attackReport.str();
}

TEST(MeleeStrengthTest, DismountedCavalryFightsAtThreeQuartersWithoutItsWeapon) {
  MeleeGame melee;
  MilitiaFacingBelow(melee);
  melee.builder.Unit(oob::kBorderHorse, kBelow);
  melee.Build();
  // Without kTravel the horse counts as dismounted. It must be cleared before Attack, which does
  // the counting: 300 x 3/4 = 225, then 225 x 1.3 = 292.5, kept as 292.
  melee.UnitAt(kBelow, 1).Clear(kTravel);
  ASSERT_EQ(melee.Attack(kBelow, {1}), "");
  const MeleeDefinition& m = melee.game->melee;
  EXPECT_TRUE(Contains(m.attackReport,
                       "\n>Border Horse  (300)\n"
                       "\tDismounted Cav: -25%\t225\n"
                       "\tMelee rating: +30%\t292\n"))
      << m.attackReport.str();
  EXPECT_FALSE(Contains(m.attackReport, "Weapon multiplier"));
  EXPECT_FALSE(m.allAttackersMounted);
}

TEST(MeleeStrengthTest, MountedDefendersAreCountedAsSuch) {
  MeleeGame melee;
  // The report rounds the crossbows' multiplier to x0.33, but the 100 expected from 300 men is a
  // true third; 0.33 would give 99.
  melee.builder.Unit(oob::kCrossbows, kDefence).Unit(oob::kSpearmen, kBelow, {.state = kBlock});
  melee.Build();
  ASSERT_EQ(melee.Attack(kBelow, {1}), "");
  const MeleeDefinition& m = melee.game->melee;
  EXPECT_TRUE(m.allDefendersMounted);
  // A crossbow is a poor melee weapon: a third of the men, whatever its multiplier.
  EXPECT_TRUE(Contains(m.defenceReport, "\n>Fenwick Mounted Crossbows  (300)\n\tWeapon multiplier: x0.33\t100\n"))
      << m.defenceReport.str();
}

TEST(MeleeStrengthTest, SkirmishersNeedNoFacingAndGetNoFlankBonus) {
  MeleeGame melee;
  melee.builder.Unit(oob::kMilitia, kDefence)  // facing Up, away from the attackers below
      .Unit(oob::kArchers, kBelow, {.facing = HexDirection::Down, .state = kSkirmish})
      .Unit(oob::kSpearmen, kBelow);
  melee.Build();
  // The archers attack alone first, with their backs to the militia, and are accepted because they
  // skirmish. The militia shows its rear here, yet the report must have no flank line.
  ASSERT_EQ(melee.Attack(kBelow, {1}), "");
  const MeleeDefinition& m = melee.game->melee;
  EXPECT_TRUE(m.allAttackersSkirmish);
  EXPECT_FALSE(Contains(m.attackReport, "Flank Attack"));
  EXPECT_EQ(melee.Add(kBelow, {2}), "");
  // One formed unit is enough to end the all-skirmish flag, and the same militia facing now earns
  // the spearmen their flank bonus.
  EXPECT_FALSE(m.allAttackersSkirmish);
  // The flank bonus works on the 772 already cut down: 772 x 1.4 = 1080.8, kept as 1080. Carrying
  // the fraction of 772.2 along would give 1081.
  EXPECT_TRUE(Contains(m.attackReport,
                       "\n>Tarrow Spearmen  (540)\n"
                       "\tWeapon multiplier: x1.1\t594\n"
                       "\tMelee rating: +30%\t772\n"
                       "\t(Flank Attack: +40%)\n"
                       "\tTotal modifiers: +40%\t1080\n"))
      << m.attackReport.str();
}

TEST(MeleeStrengthTest, FromTheWallOnlyTheDefendersOnTheWallCount) {
  MeleeGame melee;
  // The two militia units differ in strength so that the report shows which was counted: 400 on
  // the wall, 250 on the ground.
  melee.builder.Unit(oob::kMilitia, kDefence, {.strength = 400, .state2 = kOnWall})
      .Unit(oob::kMilitia, kDefence, {.strength = 250})
      .Unit(oob::kSpearmen, kBelow, {.state = kTravel, .state2 = kOnWall});
  melee.Build();
  // Both hexes get a standing wall before Attack, which settles the level of the melee.
  melee.game->wallsA[kBelow.x][kBelow.y] = MeleeGame::Standing();
  melee.game->wallsA[kDefence.x][kDefence.y] = MeleeGame::Standing();
  ASSERT_EQ(melee.Attack(kBelow, {1}), "");
  const MeleeDefinition& m = melee.game->melee;
  EXPECT_EQ(m.meleeLevel, kWallMeleeLevel);
  EXPECT_TRUE(m.wallLevel);
  ASSERT_EQ(melee.game->CanResolveMelee(), "");
  EXPECT_EQ(m.defenderMen, 400);
  EXPECT_TRUE(Contains(m.defenceReport, "\n>Fenwick Militia  (400)\n"));
  EXPECT_FALSE(Contains(m.defenceReport, "(250)"));
}

TEST(MeleeStrengthTest, ARecountForgetsTheUnitsThatLeft) {
  MeleeGame melee;
  MilitiaFacingBelow(melee);
  melee.builder.Unit(oob::kSpearmen, kBelow).Unit(oob::kArchers, kAbove, kFacingDown);
  melee.Build();
  ASSERT_EQ(melee.Attack(kBelow, {1}), "");
  ASSERT_EQ(melee.Add(kAbove, {1}), "");
  const MeleeDefinition& m = melee.game->melee;
  // The archers bring 200 men to the spearmen's 540.
  EXPECT_EQ(m.attackerMen, 740);

  const int archers[] = {1};
  melee.game->RemoveSelection(kAbove.x, kAbove.y, archers, 1);
  // The test recounts after each removal before it reads the totals, which must then match those
  // of an attack by the spearmen alone.
  melee.game->Recount();
  EXPECT_EQ(m.attackerMen, 540);
  EXPECT_EQ(m.attackerStrength, 772);
  EXPECT_FALSE(Contains(m.attackReport, "Holt Archers"));
  EXPECT_EQ(m.defenderStrength, 811);

  const int militia[] = {1};
  melee.game->RemoveSelection(kDefence.x, kDefence.y, militia, 1);
  melee.game->Recount();
  // With its last defender gone the side falls to zero and its report to the bare heading, while
  // the attacking nation stays known.
  EXPECT_EQ(m.defenderStrength, 0);
  EXPECT_EQ(m.defenderMen, 0);
  EXPECT_FALSE(m.allDefendersMounted) << "nobody counted is not all mounted";
  EXPECT_EQ(m.defenceReport, "Defender Strength Calculation\n============================\n");
  EXPECT_EQ(m.attackingNation, kFerrowen);
}

TEST(MeleeStrengthTest, ARoutedAndIsolatedDefenderCountsNothing) {
  MeleeGame melee;
  // The two states together have a line of their own that takes everything, instead of the
  // separate cuts of 66% and 50%.
  melee.builder.Unit(oob::kMilitia, kDefence, {.state = kRouted | kIsolated}).Unit(oob::kSpearmen, kBelow);
  melee.Build();
  ASSERT_EQ(melee.Attack(kBelow, {1}), "");
  EXPECT_EQ(melee.game->melee.defenderStrength, 0);
  EXPECT_TRUE(Contains(melee.game->melee.defenceReport, "\tRouted & isolated: -100%\t0\n"));
}

// The spearmen (772 before their reductions) attack the militia (1014 before theirs, then
// -20% for its morale); each state writes its line with the value after it.
TEST(MeleeStrengthTest, EachStateWritesItsLine) {
  struct Case {
    const char* line;
    bool defence;  // the line is in the defence report, else in the attack report
    UnitSetup defender;
    UnitSetup attacker;
  };
  const HexDirection down = HexDirection::Down;
  // The percentages stand for plain fractions: -33% leaves 1014 x 2/3 = 676 and -66% leaves 1014 /
  // 3 = 338. Disorder costs a defender one third but an attacker two thirds, 772 / 3 = 257. Open
  // order and disorder together cost the defender no more than disorder alone.
  const Case cases[] = {
      {"\tOO formation: -20%\t811\n", true, {.facing = down, .state2 = kOpenOrder}, {}},
      {"\tOO disordered: -33%\t\t676\n", true, {.facing = down, .state = kDisordered, .state2 = kOpenOrder}, {}},
      {"\tDisorder penalty: -33%\t676\n", true, {.facing = down, .state = kDisordered}, {}},
      {"\tIsolated: -50%\t\t507\n", true, {.facing = down, .state = kIsolated}, {}},
      {"\tRouted: -66%\t\t338\n", true, {.facing = down, .state = kRouted}, {}},
      {"\tOO formation: -20%\t617\n", false, {.facing = down}, {.state2 = kOpenOrder}},
      {"\tDisorder penalty: -66%\t257\n", false, {.facing = down}, {.state = kDisordered}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // A new game for each case keeps the states of one row out of the next.
    MeleeGame melee;
    melee.builder.Unit(oob::kMilitia, kDefence, c.defender).Unit(oob::kSpearmen, kBelow, c.attacker);
    melee.Build();
    ASSERT_EQ(melee.Attack(kBelow, {1}), "");
    const MeleeDefinition& m = melee.game->melee;
    const CharString& report = c.defence ? m.defenceReport : m.attackReport;
    EXPECT_TRUE(Contains(report, c.line)) << report.str();
  }
}

// Without the terrain rule the defending hex's terrain is shown but not counted; a leader
// on the defenders' level adds a fifth.
TEST(MeleeStrengthTest, TerrainIsShownWithoutTheRuleAndLeadersLeadTheirLevel) {
  MeleeGame melee;
  melee.builder.Terrain(kDefence, TerrainType::Forest)
      .Unit(oob::kMilitia, kDefence, kFacingDown)
      .Unit(oob::kMorrow, kDefence)
      .Unit(oob::kSpearmen, kBelow)
      .Parameters([](PdtTable& table) { table.terrainCombat.terrain[static_cast<int>(TerrainType::Forest)] = -20; });
  melee.Build();
  ASSERT_EQ(melee.Attack(kBelow, {1}), "");
  const MeleeDefinition& m = melee.game->melee;
  // The spearmen are set up in good order, yet attacking into the forest brings the disorder line.
  // The terrain's -20% stays in brackets and the strength remains 257.
  EXPECT_TRUE(Contains(m.attackReport, "\tDisorder penalty: -66%\t257\n\t(Terrain modifier: -20%)\n"
                                       "\tEffective strength:\t\t[257]\n"))
      << m.attackReport.str();
  // Morale and leader cancel out, -20% and +20%, so there is no total line and the strength stays
  // at 676, which is 1014 less a third.
  EXPECT_TRUE(Contains(m.defenceReport, "\t(Morale modifier: -20%)\n\t(Leader modifier: +20%)\n"
                                        "\tEffective strength:\t\t[676]\n"))
      << m.defenceReport.str();
}

TEST(MeleeStrengthTest, ScalingKeepsEveryValueButZeroAboveZero) {
  struct Case {
    int value, a, b, scaled;
  };
  // 2 x 1/3 and 1 x 4/5 would both be cut to 0 and are held at 1, while a true 0 stays 0.
  const Case cases[] = {{0, 1, 3, 0}, {2, 1, 3, 1}, {300, 3, 4, 225}, {1, 4, 5, 1}, {9, 2, 3, 6}};
  for (const Case& c : cases) {
    int value = c.value;
    Melee::ScaleNonZero(value, c.a, c.b);
    EXPECT_EQ(value, c.scaled) << c.value << " x " << c.a << "/" << c.b;
  }
}

TEST(MeleeStrengthTest, TheWorstHexsideFeatureCountsWithUncappedElevation) {
  MeleeGame melee;
  melee.builder.Unit(oob::kMilitia, kDefence).Parameters([](PdtTable& table) {
    table.terrainCombat.hexside[static_cast<int>(HexsideFeature::Fence)] = -10;
    table.terrainCombat.hexside[static_cast<int>(HexsideFeature::Wall)] = -30;
    table.terrainCombat.elevation = 25;
  });
  melee.Build();
  HexGrid& grid = melee.game->grid;
  // Fence and wall share the lower hexside, so the test can tell the worst one, -30, from their
  // sum, -40.
  grid.Cell(kDefence.x, kDefence.y).Features(HexsideFeature::Fence) = DirectionSet(HexDirection::Down.Value());
  grid.Cell(kDefence.x, kDefence.y).Features(HexsideFeature::Wall) = DirectionSet(HexDirection::Down.Value());
  grid.Cell(kDefence.x, kDefence.y).level = 3;
  // HexsideModifier looks outward from the defending hex, so setting that hex is enough and no
  // units need be selected.
  melee.game->melee.defendingHex = kDefence;
  // Three levels at 25 each give 75, added in full to the wall's -30. The upper side has no
  // feature and keeps the 75 alone.
  EXPECT_EQ(melee.game->HexsideModifier(HexDirection::Down), -30 + 75);
  EXPECT_EQ(melee.game->HexsideModifier(HexDirection::Up), 75);
}

}  // namespace
