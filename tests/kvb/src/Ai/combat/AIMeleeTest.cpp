#include "kvb/src/Ai/combat/AIMelee.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "kvb/src/Ai/records/AiOrder.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/map/HexsideFeature.h"
#include "kvb/src/rules/HexArea.h"
#include "kvb/src/Units/state/Objective.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/Units/state/UnitState.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "tests/kvb/src/Ai/combat/ComputerMeleeFixture.h"
#include "tests/kvb/src/rules/MeleeGame.h"

using namespace meleemap;

namespace {

using computer_melee::ComputerMeleeTest;
using computer_melee::kChargingHorse;
using computer_melee::MeleeProbe;

// The spearmen's prediction against the militia, with the forces it reports.
constexpr const char* kSpearmenForces =
    "\n\nEffective attacking force of 772 (actual 540)\nEffective defending force of 811 (actual 600)\n";
// The predicted level each casualty setting gives the spearmen against the militia, and
// whether an attack order takes it (at level 0 or better).
struct OddsCase {
  double attackerPerMille, defenderPerMille;
  const char* prediction;
  bool taken;
};

void PrintTo(const OddsCase& c, std::ostream* out) { *out << c.prediction; }

class AttackOddsTest : public ComputerMeleeTest, public ::testing::WithParamInterface<OddsCase> {};

TEST_P(AttackOddsTest, AnAttackGoesInAtEvenOddsOrBetterAndIsDescribedWhole) {
  const OddsCase& c = GetParam();
  melee.builder.Unit(oob::kSpearmen, kBelow).Unit(oob::kMilitia, kDefence, kFacingDown).Parameters([&](PdtTable& t) {
    FlatLosses(t, c.attackerPerMille, c.defenderPerMille);
  });
  Build();
  Order(oob::kFirstCompany, kAiAttack);
  const CharString text = Choose();
  if (c.taken) {
    EXPECT_EQ(text.str(), std::string("Melee attack\n    Tarrow Spearmen\n") + c.prediction + kSpearmenForces +
                              "\nagainst target at (5, 5)");
    EXPECT_EQ(target, kDefence);
    EXPECT_EQ(game->melee.defendingHex, kDefence);
    EXPECT_TRUE(Committed(kBelow));
  } else {
    EXPECT_EQ(text, "");
    EXPECT_EQ(game->melee.defendingHex, HexCoor()) << "the refused melee is cleared";
    EXPECT_FALSE(Committed(kBelow));
    EXPECT_EQ(game->currentOrder, nullptr) << "the sweep ran through every order";
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, AttackOddsTest,
                         ::testing::Values(OddsCase{100, 200, "Advantage attacker", true},
                                           OddsCase{100, 100, "No prediction", true},
                                           OddsCase{130, 100, "Advantage (slight) defender", false},
                                           OddsCase{200, 100, "Advantage (strong) defender", false}));

TEST_F(ComputerMeleeTest, AHexWithoutCountedDefendersIsAttackedAtAnyPrediction) {
  // A leader alone does not count as a defender: even at a strong predicted disadvantage
  // the spearmen go in.
  melee.builder.Unit(oob::kSpearmen, kBelow).Unit(oob::kMorrow, kDefence).Parameters([](PdtTable& t) {
    FlatLosses(t, 200, 100);
  });
  Build();
  Order(oob::kFirstCompany, kAiAttack);
  const CharString text = Choose();
  EXPECT_NE(text, "");
  EXPECT_EQ(target, kDefence) << text.str();
  EXPECT_TRUE(Committed(kBelow));
}

// The lancers' charge against the militia: its effective force is 1800 against 811, so that
// the attacker's share of the losses sets the level.
struct ChargeCase {
  double attackerPerMille;
  const char* prediction;  // null when refused
};

void PrintTo(const ChargeCase& c, std::ostream* out) { *out << c.attackerPerMille; }

class ChargeLevelTest : public ComputerMeleeTest, public ::testing::WithParamInterface<ChargeCase> {};

TEST_P(ChargeLevelTest, AChargeGoesInAtASlightDisadvantageButNoWorse) {
  const ChargeCase& c = GetParam();
  melee.builder.Unit(kHoltLancers, kBelow, kChargingHorse)
      .Unit(oob::kMilitia, kDefence, kFacingDown)
      .Parameters([&](PdtTable& t) { FlatLosses(t, c.attackerPerMille, 100); });
  Build();
  game->unitStacks[kBelow.x][kBelow.y].Head()->value.movementUsed = 5;  // within its allowance of 14
  Order("3", kAiAttack);
  const CharString text = Choose();
  if (c.prediction == nullptr) {
    EXPECT_EQ(text, "") << "nor does an ordinary attack go in at that level";
    EXPECT_FALSE(Committed(kBelow));
    return;
  }
  EXPECT_EQ(text.str(), std::string("Charge attack\n") + c.prediction +
                            "\n\nEffective attacking force of 1800 (actual 300)\n"
                            "Effective defending force of 811 (actual 600)\n\nagainst target at (5, 5)");
  EXPECT_TRUE(Committed(kBelow));
}

INSTANTIATE_TEST_SUITE_P(Levels, ChargeLevelTest,
                         ::testing::Values(ChargeCase{300, "Advantage (slight) defender"},  // level -1
                                           ChargeCase{400, nullptr}));                      // level -2

TEST_F(ComputerMeleeTest, RefusalScoreWeighsTheExcessRatingFatigueAndOrder) {
  melee.builder.Unit(kHoltLancers, kBelow);  // rating 3
  Build();
  MapUnit& lancers = game->unitStacks[kBelow.x][kBelow.y].Head()->value;
  struct Case {
    int excess, fatigue;
    bool defend;
    int score;
  };
  const Case cases[] = {
      {2, 350, false, 85},   // 30 + 15 + 10 + 30
      {2, 350, true, 110},   // never goes in
      {1, 0, false, 60},
      {0, 650, false, 65},
  };
  for (const Case& c : cases) {
    lancers.fatigue = c.fatigue;
    EXPECT_EQ(MeleeProbe::RefusalScore(lancers, c.defend, c.excess), c.score)
        << c.excess << " excess, " << c.fatigue << " fatigue" << (c.defend ? ", defending" : "");
  }
}

TEST_F(ComputerMeleeTest, AHorsemanWhoseChargeRanTooLongKeepsItsHexOutOfTheMelee) {
  // The horse's charge ran 6 points past its allowance of 14: its refusal score of 130
  // beats any roll, while the spearmen of its organisation attack from below.
  melee.builder.Unit(oob::kSpearmen, kBelow)
      .Unit(oob::kBorderHorse, kAbove, {.facing = HexDirection::Down, .state = kTravel | kCharging})
      .Unit(oob::kMilitia, kDefence, kFacingDown)
      .Parameters([](PdtTable& t) { FlatLosses(t, 100, 200); });
  Build();
  game->unitStacks[kAbove.x][kAbove.y].Head()->value.movementUsed = 20;
  Order(oob::kFirstCompany, kAiAttack);
  const CharString text = Choose();
  EXPECT_EQ(text.str(), std::string("Melee attack\n    Tarrow Spearmen\nAdvantage attacker") + kSpearmenForces +
                            "\nagainst target at (5, 5)");
  EXPECT_TRUE(Committed(kBelow));
  EXPECT_FALSE(Committed(kAbove)) << "the rules accepted the horse before its refusal; it must not fight";
}

TEST_F(ComputerMeleeTest, UnderFogOfWarTheDescriptionNamesNoUnits) {
  melee.builder.Unit(oob::kSpearmen, kBelow)
      .Unit(oob::kMilitia, kDefence, kFacingDown)
      .Parameters([](PdtTable& t) { FlatLosses(t, 100, 200); });
  Build();
  game->SetAutomaticWithFow(0, true);
  Order(oob::kFirstCompany, kAiAttack);
  EXPECT_EQ(Choose(), "Melee attack\nAdvantage attacker\nagainst target at (5, 5)");
}

// The archers skirmish below the militia; the spearmen may join from above.
struct SkirmishCase {
  const char* name;
  int maxStacking;
  bool spearmen;
  bool taken;
};

void PrintTo(const SkirmishCase& c, std::ostream* out) { *out << c.name; }

class SkirmisherAttackTest : public ComputerMeleeTest, public ::testing::WithParamInterface<SkirmishCase> {};

TEST_P(SkirmisherAttackTest, SkirmishersAloneAttackOnlyUpToAnEighthOfTheStackingLimit) {
  const SkirmishCase& c = GetParam();
  melee.builder.Unit(oob::kArchers, kBelow, {.state = kSkirmish})
      .Unit(oob::kMilitia, kDefence, kFacingDown)
      .Parameters([&](PdtTable& t) {
        FlatLosses(t, 0, 100);
        t.stacking.maxStacking = c.maxStacking;
      });
  if (c.spearmen) melee.builder.Unit(oob::kSpearmen, kAbove, kFacingDown);
  Build();
  Order(oob::kFirstCompany, kAiAttack);
  EXPECT_EQ(Choose().Length() > 0, c.taken);
  EXPECT_EQ(Committed(kBelow), c.taken);
}

INSTANTIATE_TEST_SUITE_P(Limits, SkirmisherAttackTest,
                         ::testing::Values(SkirmishCase{"200 of 250", 2000, false, true},
                                           SkirmishCase{"200 of 125", 1000, false, false},
                                           SkirmishCase{"with formed spearmen", 1000, true, true}));

class DefendObjectiveTest : public ComputerMeleeTest, public ::testing::WithParamInterface<int> {};

TEST_P(DefendObjectiveTest, OnADefendOrderTheHoldersOfAPointObjectiveStayOut) {
  const int kind = GetParam();
  melee.builder.Unit(oob::kSpearmen, kBelow)
      .Unit(oob::kArchers, kAbove, kFacingDown)
      .Unit(oob::kMilitia, kDefence, kFacingDown)
      .Parameters([](PdtTable& t) { FlatLosses(t, 100, 200); });
  Build();
  game->objectives[kAbove.x][kAbove.y].kind = kind;
  game->objectives[kAbove.x][kAbove.y].holder = oob::kFerrowen;
  Order(oob::kFirstCompany, kAiDefend);
  ASSERT_NE(Choose(), "");
  EXPECT_TRUE(Committed(kBelow));
  EXPECT_EQ(Committed(kAbove), kind == kNoObjectiveKind);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DefendObjectiveTest, ::testing::Values(kPointObjective, kNoObjectiveKind));

TEST_F(ComputerMeleeTest, AFortSideFacesTheTargetsItLooksAt) {
  Build();
  game->grid.Cell(kBelow.x, kBelow.y).SetFeature(HexDirection::Up, HexsideFeature::Fort);
  struct Case {
    HexCoor target;
    bool faces;
  };
  const Case cases[] = {
      {kDefence, true},
      {{5, -1}, false},   // straight up, but no hex
      {{-1, 6}, false},
      {{-1, -1}, false},
      {{5, 8}, false},    // behind
  };
  for (const Case& c : cases) {
    EXPECT_EQ(game->FortSideFacesTarget(kBelow, c.target), c.faces) << c.target.x << ", " << c.target.y;
  }
}

TEST_F(ComputerMeleeTest, EnemyGunsInFrontAreAttackedFirst) {
  // A battery of the Marcher League after the builder's own companies.
  melee.builder.OrderOfBattle(GameBuilder::DefaultOrderOfBattle() +
                              "Marcher_League B Fenwick Guns\n\tBegin\n\tU 2 2 A 13 0 20 0 1 4 2 0 Fenwick Bombard\n\tEnd\n");
  // Skirmishers attack either front hex whatever their facing; the militia stands straight ahead.
  melee.builder.Unit(oob::kArchers, kBelow, {.state = kSkirmish})
      .Unit(oob::kMilitia, kDefence, kFacingDown)
      .Parameters([](PdtTable& t) { FlatLosses(t, 0, 100); });
  const HexCoor battery{6, 5};  // the archers' second front hex, clockwise of their facing
  ASSERT_EQ(HexDirection(kBelow.x, kBelow.y, battery.x, battery.y), HexDirection::UpRight);
  melee.builder.Unit("3.1", battery);
  Build();
  Order(oob::kFirstCompany, kAiAttack);
  const CharString text = Choose();
  EXPECT_EQ(target, battery) << text.str();
}

// On a defend order the spearmen below the militia attack only in touch with friends on
// both sides of the contact, or with none at all.
struct ContactCase {
  const char* name;
  bool wagonsBehind;   // friends beside the spearmen only
  bool archersBeside;  // friends beside the militia too
  bool taken;
};

void PrintTo(const ContactCase& c, std::ostream* out) { *out << c.name; }

class DefendContactTest : public ComputerMeleeTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(DefendContactTest, ADefenderDoesNotStrikeOutFromAnUnsupportedContact) {
  const ContactCase& c = GetParam();
  melee.builder.Unit(oob::kSpearmen, kBelow)
      .Unit(oob::kMilitia, kDefence, kFacingDown)
      .Parameters([](PdtTable& t) { FlatLosses(t, 100, 200); });
  if (c.wagonsBehind) melee.builder.Unit(oob::kWagons, {5, 7});
  if (c.archersBeside) melee.builder.Unit(oob::kArchers, kAbove, kFacingDown);
  Build();
  Order(oob::kFirstCompany, kAiDefend);
  EXPECT_EQ(Choose().Length() > 0, c.taken);
}

INSTANTIATE_TEST_SUITE_P(Contacts, DefendContactTest,
                         ::testing::Values(ContactCase{"alone", false, false, true},
                                           ContactCase{"friends behind only", true, false, false},
                                           ContactCase{"friends on both sides", true, true, true}));

// Melee results follow a fixed week, so that the resolution repeats.
class ResolvedMeleeTest : public ComputerMeleeTest {
protected:
  ResolvedMeleeTest() { FixWeekOfYear(20); }
  ~ResolvedMeleeTest() override { FixWeekOfYear(0); }
  const HexArea& Area(int side) const { return game->orderLists.orders[side].Head()->value.area; }
};

TEST_F(ResolvedMeleeTest, ExecutingTheChosenMeleeResolvesItAndRefreshesTheOrdersAround) {
  // The crossbows stand beside the militia, which holds its hex.
  melee.builder.Unit(oob::kSpearmen, kBelow)
      .Unit(oob::kMilitia, kDefence, kFacingDown)
      .Unit(oob::kCrossbows, kAbove, kFacingDown)
      .Parameters([](PdtTable& t) { FlatLosses(t, 100, 100); });
  Build();
  Order(oob::kFirstCompany, kAiAttack);
  Order(oob::kSecondCompany, kAiDefend);
  ASSERT_NE(Choose(), "");
  game->orderLists.ResetAreas(0);
  game->orderLists.ResetAreas(1);

  HexCoor resolved;
  const CharString report = game->ExecuteMelee(resolved);

  EXPECT_EQ(resolved, kDefence);
  EXPECT_NE(report, "");
  EXPECT_TRUE(TopUnit(*game, kBelow).Has(kCharged)) << "the spearmen have meleed";
  EXPECT_EQ(game->melee.defendingHex, HexCoor());
  EXPECT_EQ(Area(1), (HexArea{5, 5, 4, 4})) << "the crossbows beside the defending hex; not the hex itself";
  EXPECT_TRUE(Area(0).IsEmpty()) << "the defending hex is still the militia's";
  HexCoor next;
  EXPECT_EQ(game->ChooseMelee(next), "") << "the spearmen have meleed this phase";
  EXPECT_EQ(game->currentOrder, nullptr);
}

TEST_F(ResolvedMeleeTest, TheSweepMovesOnToTheNextOrderAndEndsEmpty) {
  // The first company's spearmen stand far from the enemy; the Holt lancers are in contact.
  melee.builder.Unit(oob::kSpearmen, {1, 1})
      .Unit(kHoltLancers, kBelow, {.state = kTravel})
      .Unit(oob::kMilitia, kDefence, kFacingDown)
      .Parameters([](PdtTable& t) { FlatLosses(t, 100, 200); });
  Build();
  Order(oob::kFirstCompany, kAiAttack);
  Order("3", kAiAttack);
  const CharString text = Choose();
  EXPECT_NE(text.str().find("Melee attack\n    Holt Lancers\n"), std::string::npos) << text.str();
  ASSERT_NE(game->currentOrder, nullptr);
  EXPECT_EQ(game->currentOrder, game->orderLists.orders[0].Head()->next);
  EXPECT_EQ(game->scanHex, kBelow) << "the sweep stays on the hex that attacked";
  HexCoor again;
  EXPECT_EQ(game->ChooseMelee(again), text) << "until the melee is resolved the same one is chosen";
  game->ExecuteMelee(again);
  EXPECT_EQ(game->ChooseMelee(again), "");
  EXPECT_EQ(game->currentOrder, nullptr);
}

}  // namespace
