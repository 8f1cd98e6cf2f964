/*
 * Runs the opening of a scenario and the start of a phase on the demo scenarios and checks what
 * each leaves in the game: report text, changed hexes, forts, damage tables, released units and
 * the melee being defined. The fixture keeps one report and one set of lists that the calls fill
 * and the tests then read. The phase cases arrange the units and the turn state by hand before
 * NextPhase, which acts on the phase the state already names.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <sstream>
#include <string>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/LoadDamageCurve.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/Units/state/ReinforcementEntry.h"
#include "kvb/src/Units/oob/WeaponRecord.h"
#include "tests/kvb/src/Units/DemoScenarioTest.h"
#include "tests/support/CaseNames.h"

namespace {

class ControlChainsTest : public DemoScenarioTest {
protected:
  bool OpenWithReports(const char* name) {
    std::istringstream in(ScenarioText(name));
    return game->OpenScenario(in, report, lists);
  }

  CharString report;
  PhaseReportLists lists;
};

TEST_F(ControlChainsTest, OpeningAScenarioReportsWhatTheScheduleHoldsForTheFirstTurn) {
  // Set before the opening so that the reset shows: without a hex here the last check would hold
  // even if nothing were abandoned.
  game->melee.defendingHex = HexCoor(3, 3);
  ASSERT_TRUE(OpenWithReports("TarrowFord.scn")) << game->readErrorText;
  // The Tarrow Company moves first at 8:00; its mangonel leaves at 12:00.
  EXPECT_EQ(report, "*** Withdrawal in 4 hours for ***\n    Tarrow Mangonel\n");
  EXPECT_TRUE(lists.changedHexes.IsEmpty());
  EXPECT_EQ(game->melee.defendingHex, HexCoor()) << "a melee being defined is abandoned";
}

TEST_F(ControlChainsTest, OpeningBuildsTheFortsAndTheDamageTablesOfTheMapScale) {
  ASSERT_TRUE(OpenWithReports("Greyfold.scn")) << game->readErrorText;
  EXPECT_TRUE(game->fortGroups[0].InUse());

  // The second scenario opens in the same game, so the tables checked below must have been built
  // for it and not left from Greyfold.
  ASSERT_TRUE(OpenWithReports("TarrowFord.scn"));
  ASSERT_EQ(game->scaleSwitch, 1);
  int curves = 0;
  for (const auto* node = game->orderOfBattle->Weapons().Head(); node; node = node->next) {
    const WeaponRecord& weapon = node->value;
    for (int slot = 0; slot < kWeaponLoadSlots; ++slot) {
      // Both curves start at zero, so a slot without a load expects a zero row in the game's
      // tables too.
      DamageCurve soft{};
      DamageCurve hard{};
      std::ostringstream errors;
      if (weapon.loads[slot]) BuildLoadDamageCurve(*weapon.loads[slot], 40, soft, hard, errors);
      EXPECT_EQ((*game->softDamage)[weapon.id][slot], soft) << weapon.name.str() << " slot " << slot;
      EXPECT_EQ((*game->hardDamage)[weapon.id][slot], hard) << weapon.name.str() << " slot " << slot;
      // Counts the curves that do some damage; otherwise tables of nothing but zeros could match
      // and pass.
      if (*std::max_element(soft.begin(), soft.end()) > 0) ++curves;
    }
  }
  EXPECT_GT(curves, 0);
}

// Entering each phase of the Fenwick Company's turn with a reinforcement due, a held
// unit with the enemy next to it and a melee being defined.
struct PhaseCase {
  int phase;
  bool reports;   // the turn-start reports run
  bool releases;  // held units spotted by the enemy are released
  bool clearsMelee;
};

// GoogleTest finds this overload through the namespace of PhaseCase and prints the phase's name in
// messages instead of the raw bytes.
void PrintTo(const PhaseCase& row, std::ostream* out) { *out << PhaseName(row.phase); }

class NextPhaseTest : public ControlChainsTest, public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(NextPhaseTest, RunsTheStepsOfThePhaseEntered) {
  const PhaseCase& expected = GetParam();
  ASSERT_TRUE(Open(*game, "TarrowFord.scn"));
  // The arrival count below is exact, so the entry must not depend on a lucky draw.
  game->reinforcements.Head()->value.chance = 100;
  game->turnState.side = 1;
  game->turnState.phase = expected.phase;
  game->turnState.date = GameDateTime(1450, 6, 14, 10, 0);
  MapUnit& held = game->unitStacks[12][4].Head()->value;
  held.Set(kAwaitingRelease);
  // Tarrow Spearmen step up beside it, where the spotting of the phase sees it closely.
  UnitNode* spearmen = game->FindUnitOfItem(game->orderOfBattle->FindByPath("1.2"), 4, 7);
  ASSERT_NE(spearmen, nullptr);
  // Append comes first because the value is read through the node that Remove takes out of the old
  // stack.
  game->unitStacks[12][3].Append(spearmen->value);
  game->unitStacks[4][7].Remove(spearmen);
  game->melee.defendingHex = HexCoor(8, 8);

  const CharString text = game->NextPhase(report, lists);

  EXPECT_EQ(text, report);
  EXPECT_EQ(report.Length() > 0, expected.reports) << report.str();
  EXPECT_EQ(game->arrivedGroups[1].Count(), expected.reports ? 1 : 0);
  EXPECT_EQ(held.Has(kAwaitingRelease), !expected.releases);
  // Either step changes hexes: phase 1 reports nothing, yet its release alone must fill the list.
  EXPECT_EQ(lists.changedHexes.Count() > 0, expected.reports || expected.releases);
  EXPECT_EQ(game->melee.defendingHex == HexCoor(), expected.clearsMelee);
}

INSTANTIATE_TEST_SUITE_P(Phases, NextPhaseTest,
                         ::testing::Values(PhaseCase{0, true, true, true}, PhaseCase{1, false, true, false},
                                           PhaseCase{2, false, false, false}, PhaseCase{3, false, false, false}),
                         CaseLabelName());

}  // namespace
