// The refusal roll of a charge that ran too long, and the melee the offensive fire leaves
// to the melee step.
#include <gtest/gtest.h>

#include <ostream>

#include "kvb/src/Ai/records/AiOrder.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "tests/kvb/src/Ai/combat/ComputerMeleeFixture.h"
#include "tests/kvb/src/rules/FireFixture.h"
#include "tests/kvb/src/rules/MeleeGame.h"

using namespace meleemap;

namespace {

using computer_melee::ComputerMeleeTest;
using computer_melee::kChargingHorse;
using computer_melee::MeleeProbe;

// The lancers' charge ran one point past their allowance of 14: they hold back when the
// general generator rolls at most their refusal score of 60. The roll follows the seed, so
// one seed sends them in and another holds them back, every time.
TEST_F(ComputerMeleeTest, TheRefusalRollFollowsTheSeedOfTheGeneralGenerator) {
  melee.builder.Unit(kHoltLancers, kBelow, kChargingHorse)
      .Unit(oob::kMilitia, kDefence, kFacingDown)
      .Parameters([](PdtTable& t) { FlatLosses(t, 100, 200); });
  Build();
  MapUnit& lancers = game->unitStacks[kBelow.x][kBelow.y].Head()->value;
  lancers.movementUsed = 15;
  ASSERT_EQ(MeleeProbe::RefusalScore(lancers, false, 1), 60);
  Order("3", kAiAttack);
  struct Case {
    int seed;
    bool goesIn;
  };
  for (const Case& c : {Case{1, false}, Case{2, true}}) {
    for (int trial = 0; trial < 2; ++trial) {
      game->ClearMelee();
      ReseedRandom(c.seed, Draw::General);
      EXPECT_EQ(Choose().Length() > 0, c.goesIn) << "seed " << c.seed << ", trial " << trial;
      EXPECT_EQ(Committed(kBelow), c.goesIn) << "seed " << c.seed << ", trial " << trial;
    }
  }
}

// The archers stand before the spearmen below the militia in the offensive fire phase.
struct FireOrMeleeCase {
  const char* name;
  double attackerPerMille, defenderPerMille;
  bool fires;
};

void PrintTo(const FireOrMeleeCase& c, std::ostream* out) { *out << c.name; }

class FireOrMeleeTest : public ComputerMeleeTest, public ::testing::WithParamInterface<FireOrMeleeCase> {};

TEST_P(FireOrMeleeTest, OffensiveFireLeavesAHexThatCanMeleeToTheMeleeStep) {
  const FireOrMeleeCase& c = GetParam();
  melee.builder.Unit(oob::kArchers, kBelow)
      .Unit(oob::kSpearmen, kBelow)
      .Unit(oob::kMilitia, kDefence, kFacingDown)
      .Parameters([&](PdtTable& t) {
        FlatLosses(t, c.attackerPerMille, c.defenderPerMille);
        fire::LinesOfMen(t);
      });
  Build();
  Order(oob::kFirstCompany, kAiAttack);
  const CharString fire = ChooseFire();
  EXPECT_EQ(fire.Length() > 0, c.fires) << fire.str();
  EXPECT_FALSE(Committed(kBelow)) << "the fire step leaves no melee defined";
  game->turnState.phase = kMeleePhase;
  EXPECT_EQ(Choose().Length() > 0, !c.fires);
  EXPECT_EQ(Committed(kBelow), !c.fires);
}

INSTANTIATE_TEST_SUITE_P(Odds, FireOrMeleeTest,
                         ::testing::Values(FireOrMeleeCase{"melee at an advantage", 100, 200, false},
                                           FireOrMeleeCase{"fire at a disadvantage", 200, 100, true}));

TEST_F(ComputerMeleeTest, EachUnitAsksForTheMeleeBeforeItsOwnFire) {
  // The horse's charge ran 3 points past its allowance: each melee it is asked into it
  // refuses on a roll of 85 or less. The spearmen cannot fire; the archers behind them
  // can, as every rank shares the front.
  melee.builder.Unit(oob::kBorderHorse, kBelow, kChargingHorse)
      .Unit(oob::kSpearmen, kBelow)
      .Unit(oob::kArchers, kBelow)
      .Unit(oob::kMilitia, kDefence, kFacingDown)
      .Parameters([](PdtTable& t) {
        FlatLosses(t, 100, 200);
        t.extendedLine.twoLineInfantry = t.extendedLine.threeLineInfantry = t.extendedLine.fourLineInfantry = 2000;
      });
  Build();
  game->unitStacks[kBelow.x][kBelow.y].Head()->value.movementUsed = 17;
  Order(oob::kFirstCompany, kAiAttack);
  struct Case {
    int seed;
    bool fires;  // the horse refuses both the spearmen's melee and the archers'
  };
  // Seed 5: the horse refuses the spearmen's melee but goes in with the archers, who
  // therefore do not fire.
  for (const Case& c : {Case{1, true}, Case{5, false}}) {
    game->ClearMelee();
    ReseedRandom(c.seed, Draw::General);
    EXPECT_EQ(ChooseFire().Length() > 0, c.fires) << "seed " << c.seed;
  }
}

}  // namespace
