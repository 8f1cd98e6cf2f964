#include "kvb/src/Ai/turn/ComputerTurn.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/addons/Logging.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/Units/state/UnitState.h"
#include "kvb/src/rules/path/PathSolver.h"
#include "tests/kvb/src/Ai/combat/ComputerMeleeFixture.h"
#include "tests/kvb/src/Ai/move/TripFireGame.h"
#include "tests/kvb/src/Units/DemoScenarioTest.h"
#include "tests/support/TempFolder.h"

using namespace meleemap;

namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using Kind = ComputerStep::Kind;

std::vector<ComputerChooser> ChoosersOf(int phase, OptionalRules rules) {
  ComputerChooser chooser = FirstChooser(phase, rules);
  std::vector<ComputerChooser> choosers{chooser};
  while (NextChooser(chooser, rules)) choosers.push_back(chooser);
  return choosers;
}

TEST(ComputerChooserTest, EachPhaseRunsItsChoosersInTurn) {
  using enum ComputerChooser;
  const OptionalRules turns;
  const OptionalRules meleePhase{OptionalRule::OptionalMeleeResolution};
  const OptionalRules phases{OptionalRule::ManualDefensiveFire};
  const OptionalRules both{OptionalRule::ManualDefensiveFire, OptionalRule::OptionalMeleeResolution};
  const struct {
    const char* what;
    int phase;
    OptionalRules rules;
    std::vector<ComputerChooser> choosers;
  } cases[] = {
      {"a two-player turn", kMovementPhase, turns, {OpeningFire, Movement, Fire, Melee}},
      {"the movement of a turn with a melee phase", kMovementPhase, meleePhase, {OpeningFire, Movement, Fire, Melee}},
      {"the melee phase of a turn", kMeleePhase, meleePhase, {Melee}},
      {"separate movement phase", kMovementPhase, phases, {Movement}},
      {"separate defensive fire phase", kDefensiveFirePhase, phases, {Fire}},
      {"separate offensive fire phase", kOffensiveFirePhase, phases, {Fire}},
      {"separate melee phase", kMeleePhase, phases, {Melee}},
      {"separate phases win over the melee phase", kOffensiveFirePhase, both, {Fire}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_THAT(ChoosersOf(c.phase, c.rules), ElementsAreArray(c.choosers));
  }
}

// The small melee map in separate phases, prepared for the computer's turn, with the
// first company under an attack order.
class ComputerTurnTest : public computer_melee::ComputerMeleeTest {
protected:
  void BuildInPhases() {
    Build();
    game->ruleFlags.Set(OptionalRule::ManualDefensiveFire);
    game->PrepareComputerTurn();
    Order(oob::kFirstCompany, kAiAttack);
  }
  // The archers at the foot of the militia's hex fire rather than melee.
  void ArchersFacingTheMilitia() {
    melee.builder.Unit(oob::kArchers, kBelow).Unit(oob::kMilitia, kDefence, kFacingDown).Parameters([](PdtTable& t) {
      FlatLosses(t, 200, 100);
      fire::LinesOfMen(t);
    });
  }
  std::vector<ComputerStep> RunAll(ComputerTurn& turn) {
    std::vector<ComputerStep> steps;
    turn.Run([&steps](const ComputerStep& step) { steps.push_back(step); });
    return steps;
  }

  fire::FixedWeek week;
  TripFireShow noShow;
};

// A fire is chosen by one step and resolved by the next; then the archers have fired and
// the phase is over.
TEST_F(ComputerTurnTest, AFireIsChosenThenCarriedOut) {
  ArchersFacingTheMilitia();
  BuildInPhases();
  ASSERT_NE(ChooseFire(), "");
  ComputerTurn turn(*game, noShow);
  EXPECT_EQ(turn.Chooser(), ComputerChooser::Fire);

  const ComputerStep chosen = turn.Step();
  EXPECT_EQ(chosen.kind, Kind::Chosen);
  EXPECT_THAT(chosen.text.str(), HasSubstr("Holt Archers"));
  EXPECT_EQ(chosen.hex, kBelow);
  EXPECT_EQ(chosen.target, kDefence);
  EXPECT_EQ(chosen.firingPosition, 1);
  EXPECT_EQ(TopUnit(*game, kDefence).strength, 600) << "choosing fires nothing";

  const ComputerStep done = turn.Step();
  EXPECT_EQ(done.kind, Kind::CarriedOut);
  EXPECT_NE(done.text, "");
  EXPECT_EQ(done.target, kDefence);
  EXPECT_LT(TopUnit(*game, kDefence).strength, 600) << done.text.str();
  EXPECT_TRUE(TopUnit(*game, kBelow).Has(kFired));
  EXPECT_EQ(done.withdrawal, "") << "archers that may not fire and move stay";

  const ComputerStep finished = turn.Step();
  EXPECT_EQ(finished.kind, Kind::Finished);
  EXPECT_EQ(finished.text, "A/I processing completed");
  EXPECT_TRUE(turn.IsOver());
  EXPECT_FALSE(turn.ReachedCap());
  EXPECT_EQ(turn.Actions(), 1);
  EXPECT_EQ(turn.Step().kind, Kind::Finished) << "a finished phase stays finished";
}

// Archers that may fire and move step back out of the enemy's reach after their fire in
// the Offensive Fire Phase, facing the enemy; the step gives the hexes they passed.
TEST_F(ComputerTurnTest, FirersThatMayFireAndMoveWithdrawAfterTheirFire) {
  std::string battle = fire::OrderOfBattleWith(fire::Company::Second, "");
  const std::string archers = " 0 Holt Archers\n";
  battle.replace(battle.find(archers), archers.size(), " 16 Holt Archers\n");
  melee.builder.OrderOfBattle(battle);
  ArchersFacingTheMilitia();
  BuildInPhases();
  ASSERT_NE(ChooseFire(), "");
  ComputerTurn turn(*game, noShow);
  ASSERT_EQ(turn.Step().kind, Kind::Chosen);
  const ComputerStep done = turn.Step();
  ASSERT_EQ(done.kind, Kind::CarriedOut);
  EXPECT_NE(done.text, "");
  EXPECT_THAT(done.withdrawal.str(), HasSubstr("Holt Archers"));
  const std::vector<HexCoor> path(done.path.begin(), done.path.end());
  ASSERT_EQ(path.size(), 2u) << done.withdrawal.str();
  EXPECT_EQ(path.front(), kBelow);
  EXPECT_EQ(HexDistance(path.back().x, path.back().y, kDefence.x, kDefence.y), 2);
  EXPECT_TRUE(game->unitStacks.At(kBelow.x, kBelow.y).IsEmpty());
  EXPECT_EQ(turn.Step().kind, Kind::Finished);
}

// A firing hex may hold any number of units (the files bound no stack): the withdrawal
// after the fire weighs the whole stack.
TEST_F(ComputerTurnTest, AFiringStackOfAnySizeIsWeighedForItsWithdrawal) {
  ArchersFacingTheMilitia();
  BuildInPhases();
  ASSERT_NE(ChooseFire(), "");
  ComputerTurn turn(*game, noShow);
  ASSERT_EQ(turn.Step().kind, Kind::Chosen);
  const MapUnit archers = TopUnit(*game, kBelow);
  for (int i = 0; i < 300; ++i) game->unitStacks[kBelow.x][kBelow.y].Append(archers);
  const ComputerStep done = turn.Step();
  ASSERT_EQ(done.kind, Kind::CarriedOut);
  EXPECT_EQ(done.withdrawal, "") << "archers that may not fire and move stay";
  EXPECT_EQ(game->unitStacks.At(kBelow.x, kBelow.y).Count(), 301);
}

// A melee is chosen by one step, resolved by the next, and the sweep then finds no more.
TEST_F(ComputerTurnTest, AMeleeIsChosenThenCarriedOut) {
  // The crossbows stand beside the militia, which holds its hex.
  melee.builder.Unit(oob::kSpearmen, kBelow)
      .Unit(oob::kMilitia, kDefence, kFacingDown)
      .Unit(oob::kCrossbows, kAbove, kFacingDown)
      .Parameters([](PdtTable& t) { FlatLosses(t, 100, 100); });
  BuildInPhases();
  Order(oob::kSecondCompany, kAiDefend);
  ASSERT_NE(Choose(), "");
  ComputerTurn turn(*game, noShow);
  EXPECT_EQ(turn.Chooser(), ComputerChooser::Melee);

  const ComputerStep chosen = turn.Step();
  EXPECT_EQ(chosen.kind, Kind::Chosen);
  EXPECT_THAT(chosen.text.str(), HasSubstr("Melee attack\n    Tarrow Spearmen\n"));
  EXPECT_EQ(chosen.hex, kDefence);
  EXPECT_FALSE(TopUnit(*game, kBelow).Has(kCharged)) << "choosing resolves nothing";

  const ComputerStep done = turn.Step();
  EXPECT_EQ(done.kind, Kind::CarriedOut);
  EXPECT_NE(done.text, "");
  EXPECT_EQ(done.hex, kDefence);
  EXPECT_TRUE(TopUnit(*game, kBelow).Has(kCharged)) << "the spearmen have meleed";

  EXPECT_EQ(turn.Step().kind, Kind::Finished);
  EXPECT_EQ(turn.Actions(), 1);
}

// Outside separate phases the attackers next to the defending hex draw opportunity fire
// when the melee is carried out, before it is resolved: the enemy bowmen beside the
// spearmen fire at them.
TEST_F(ComputerTurnTest, AttackersDrawOpportunityFireBeforeTheMeleeIsResolved) {
  const HexCoor beside{kBelow.x + 1, kBelow.y};
  ASSERT_EQ(HexDistance(beside.x, beside.y, kBelow.x, kBelow.y), 1);
  melee.builder.OrderOfBattle(fire::OrderOfBattleWith(fire::Company::Second, tripfire::kBowmenLine));
  melee.builder.Unit(oob::kSpearmen, kBelow)
      .Unit(oob::kMilitia, kDefence, kFacingDown)
      .Unit(tripfire::kBowmen, beside, {.facing = HexDirection::DownLeft})
      .Parameters([](PdtTable& t) {
        FlatLosses(t, 100, 200);
        fire::LinesOfMen(t);
      });
  Build();
  game->ruleFlags.Set(OptionalRule::OptionalMeleeResolution);
  tripfire::TripFireRecorder unused;
  tripfire::Arm(*game, unused);
  Order(oob::kFirstCompany, kAiAttack);
  ASSERT_NE(Choose(), "");
  std::vector<HexCoor> firedAt;
  TripFireShow show;
  show.after = [&](const TripFireShot& shot, const CharString&, const CharString&) { firedAt.push_back(shot.target); };
  ComputerTurn turn(*game, show);
  ASSERT_EQ(turn.Chooser(), ComputerChooser::Melee);
  ASSERT_EQ(turn.Step().kind, Kind::Chosen);
  EXPECT_TRUE(firedAt.empty()) << "choosing draws no fire";
  ASSERT_EQ(turn.Step().kind, Kind::CarriedOut);
  EXPECT_THAT(firedAt, ::testing::Contains(kBelow));
}

// However the choosers behave, the phase ends at the cap, with a warning in the log: with
// a cap of one action the fire is carried out and nothing more is chosen.
TEST_F(ComputerTurnTest, ThePhaseEndsAtTheActionCapWithAWarning) {
  TempFolder logs;
  SetLogFolder(logs.Path().string());
  ArchersFacingTheMilitia();
  BuildInPhases();
  ASSERT_NE(ChooseFire(), "");
  ComputerTurn turn(*game, noShow, 1);
  EXPECT_EQ(turn.Step().kind, Kind::Chosen);
  EXPECT_EQ(turn.Step().kind, Kind::CarriedOut);
  EXPECT_EQ(turn.Step().kind, Kind::Finished);
  EXPECT_TRUE(turn.ReachedCap());
  std::ifstream in(LogFilePath(LogDestination::AiLog));
  const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  SetLogFolder("");
  EXPECT_THAT(log, HasSubstr("the phase ended after 1 actions, the most one phase may take"));
}

// A whole two-player turn of the computer on a demo: its steps run the choosers in the
// turn's order, every chosen fire and melee is carried out by the next step, and the
// turn ends well inside the cap with the melee chooser.
class ComputerTurnDemoTest : public DemoScenarioTest {};

TEST_F(ComputerTurnDemoTest, ATwoPlayerTurnRunsOpeningFireMovementFireAndMelee) {
  game->SetPathNodeBudget(kRepeatableNodesPerMs);
  ASSERT_TRUE(Open(*game, "Veldmark.scn")) << game->readErrorText;
  game->ruleFlags.Clear(OptionalRule::ManualDefensiveFire);
  game->ruleFlags.Clear(OptionalRule::OptionalMeleeResolution);
  ASSERT_EQ(game->turnState.phase, kMovementPhase);
  for (int side = 0; side < 2; ++side) game->SetAutomatic(side, false);
  const std::vector<ComputerChooser> order{ComputerChooser::OpeningFire, ComputerChooser::Movement,
                                           ComputerChooser::Fire, ComputerChooser::Melee};
  ComputerTurn turn(*game, TripFireShow());
  std::size_t reached = 0;
  bool awaitingCarryOut = false;
  for (ComputerStep step = turn.Step(); step.kind != Kind::Finished; step = turn.Step()) {
    while (reached < order.size() && order[reached] != step.chooser) ++reached;
    ASSERT_LT(reached, order.size()) << "a chooser out of order";
    EXPECT_EQ(step.kind == Kind::CarriedOut, awaitingCarryOut) << step.text.str();
    awaitingCarryOut = step.kind == Kind::Chosen && step.chooser != ComputerChooser::Movement;
  }
  EXPECT_EQ(turn.Chooser(), ComputerChooser::Melee);
  EXPECT_FALSE(turn.ReachedCap());
  EXPECT_GT(turn.Actions(), 0);
}

}  // namespace
