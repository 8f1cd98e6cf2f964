/*
 * Judges whether a click on a hex means a melee, and checks what such a click then does to the
 * game and the screen. A test places units through the builder, builds the game, adjusts phase or
 * selection and runs the click; tests with several boards make a fresh game in each pass. Results
 * are read from the melee state and unit marks in the game, and from the call log of the fake
 * frame, where Steps() gives names alone and Calls() adds the arguments. Selected rows count from
 * 0 but stack positions from 1, so row 0 is the unit at position 1.
 */
#include "kvb/kvb/commands/MeleeClick.h"
#include "kvb/kvb/commands/MeleeCommands.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "kvb/src/Units/state/MeleeMarks.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/Units/state/UnitState.h"
#include "kvb/src/rules/Move.h"
#include "tests/kvb/kvb/commands/FakeCommandFrame.h"
#include "tests/kvb/src/rules/MeleeGame.h"

using namespace meleemap;

namespace {

// The spearmen below the defending hex attack the militia in it; the clicks come from below.
class MeleeClickTest : public ::testing::Test {
protected:
  // Units have to be in builder_ before this runs, because the game is made from it here. Phase,
  // target and selection get their usual values afterwards, so a test that wants others must set
  // them after calling Build().
  void Build() {
    melee_.Build();
    game().turnState.phase = kMeleePhase;
    frame_.current = kBelow;
    frame_.target = kDefence;
    frame_.rows = {0};
    commands_.emplace(game(), frame_);
    click_.emplace(game(), frame_, *commands_);
  }
  Control& game() { return *melee_.game; }
  // Usable after Build(); until then the optional is empty and dereferencing it is undefined.
  MeleeClick& Click() { return *click_; }

  MeleeGame melee_;
  // Refers to the builder inside melee_, so melee_ has to stay declared above it.
  GameBuilder& builder_ = melee_.builder;
  FakeCommandFrame frame_;
  // Optional because commands and click both need the finished game. The order matters too: click_
  // is built from *commands_, and being declared later it is destroyed first.
  std::optional<MeleeCommands> commands_;
  std::optional<MeleeClick> click_;
};

// One board and one click with the expected verdict. The board is set up in two stages, since
// stacks, marks and the defending hex can be changed directly once the game exists.
struct DecisionCase {
  const char* name;
  HexCoor from;
  HexCoor to;
  // Runs before the game is built and adds the units.
  std::function<void(GameBuilder&)> arrange;
  // Runs on the built game, for state that the builder calls here do not set, such as a melee mark
  // or movement already used.
  std::function<void(Control&)> prepare;
  bool melee;
};

void Spearmen(GameBuilder& b) { b.Unit(oob::kSpearmen, kBelow); }
void NoChange(Control&) {}

// An enemy in the neighbouring hex makes a melee, while distance, own units or an empty hex do
// not. An empty hex still counts when it carries the target mark, is the defending hex, or faces
// charging cavalry that has used 99 movement; the same cavalry with movement left gives false, as
// that click is an ordinary move. The last two rows put either end of the click off the map, where
// the answer has to be false.
const DecisionCase kDecisions[] = {
    {"enemy next door", kBelow, kDefence, [](GameBuilder& b) { Spearmen(b); b.Unit(oob::kMilitia, kDefence); }, NoChange,
     true},
    {"enemy two hexes away", kFar, kDefence,
     [](GameBuilder& b) { b.Unit(oob::kSpearmen, kFar); b.Unit(oob::kMilitia, kDefence); }, NoChange, false},
    {"own units next door", kBelow, kDefence, [](GameBuilder& b) { Spearmen(b); b.Unit(oob::kArchers, kDefence); },
     NoChange, false},
    {"empty hex", kBelow, kDefence, Spearmen, NoChange, false},
    {"empty hex already marked as a melee target", kBelow, kDefence, Spearmen,
     [](Control& g) { g.meleeMarks[kDefence.x][kDefence.y] |= kMeleeTargetMark; }, true},
    {"empty hex that is the defending hex", kBelow, kDefence, Spearmen,
     [](Control& g) { g.melee.defendingHex = kDefence; }, true},
    {"empty hex in front of cavalry charging past its allowance", kBelow, kDefence,
     [](GameBuilder& b) { b.Unit(oob::kBorderHorse, kBelow, {.state = kCharging}); },
     [](Control& g) { g.unitStacks[kBelow.x][kBelow.y].At(1)->value.movementUsed = 99; }, true},
    {"empty hex in front of charging cavalry with movement left", kBelow, kDefence,
     [](GameBuilder& b) { b.Unit(oob::kBorderHorse, kBelow, {.state = kCharging}); }, NoChange, false},
    {"enemy with the current hex off the map", HexCoor(), kDefence,
     [](GameBuilder& b) { b.Unit(oob::kMilitia, kDefence); }, NoChange, false},
    {"enemy off the map", kBelow, HexCoor(5, 99), Spearmen, NoChange, false},
};

// The fixture's own game is never built here: each case gets a new one, so marks set by one case
// cannot leak into the next. The hexes go in as arguments, so the frame supplies just the
// selection.
TEST_F(MeleeClickTest, DecidesWhichClicksMeanAMelee) {
  for (const DecisionCase& decision : kDecisions) {
    MeleeGame melee;
    decision.arrange(melee.builder);
    melee.Build();
    decision.prepare(*melee.game);
    frame_.rows = {0};
    MeleeCommands commands(*melee.game, frame_);
    EXPECT_EQ(MeleeClick(*melee.game, frame_, commands).IsMeleeClick(decision.from, decision.to), decision.melee)
        << decision.name;
  }
}

// Two units join from (5,6) against (5,5), and the whole call log is compared, so a changed order
// of screen updates fails as well as a missing one. The opportunity-fire test F comes last, after
// the box, and names the attackers' hex (5,6).
TEST_F(MeleeClickTest, AClickOnAnEnemyBeginsTheMeleeAddsTheUnitsAndShowsTheOdds) {
  builder_.Unit(oob::kSpearmen, kBelow).Unit(oob::kSpearmen, kBelow).Unit(oob::kMilitia, kDefence);
  Build();
  frame_.rows = {0, 1};
  Click().MeleeByClick();
  EXPECT_EQ(game().melee.defendingHex, kDefence);
  EXPECT_TRUE(melee_.UnitAt(kBelow, 1).Has(kCommittedToAttack));
  EXPECT_TRUE(melee_.UnitAt(kBelow, 2).Has(kCommittedToAttack));
  int level = 0;
  // Asked from the game after the click, so the expected box text follows whatever the rules
  // predict for the units now committed. Copying into a std::string at once keeps the text
  // independent of the lifetime of the returned object.
  const std::string odds = game().PredictMelee(level).c_str();
  // Without this check an empty prediction would match an empty message box and the comparison
  // below would prove little.
  EXPECT_FALSE(odds.empty());
  EXPECT_EQ(frame_.Calls(), "ClearSightMark ShowMeleeMark(shown) RedrawCurrentHex RedrawHexAndNeighbours(5,6) M "
                            "Message(Melee Status:" + odds + ") RepaintNow F(-1,-1;5,6;reselect)");
}

// Units the rules accept stay in the melee even when others of the selection are refused.
TEST_F(MeleeClickTest, RefusedUnitsAreListedAndTheAcceptedOnesStay) {
  builder_.Unit(oob::kSpearmen, kBelow)
      .Unit(oob::kSpearmen, kBelow, {.state = kRouted})
      .Unit(oob::kWagons, kBelow)
      .Unit(oob::kMilitia, kDefence);
  Build();
  frame_.rows = {0, 1, 2};
  Click().MeleeByClick();
  EXPECT_EQ(game().melee.defendingHex, kDefence);
  EXPECT_TRUE(melee_.UnitAt(kBelow, 1).Has(kCommittedToAttack));
  EXPECT_EQ(frame_.Calls(),
            "ClearSightMark RefreshCurrentHex ShowMeleeMark(shown) RedrawCurrentHex RedrawHexAndNeighbours(5,6) M "
            "Message(Melee Status:Cannot attack with units that have been routed\n"
            "Non-fighting unit in attacking force\n) RepaintNow F(-1,-1;5,6;reselect)");
}

// Opportunity fire looks at the units that joined: a leader alone draws none.
TEST_F(MeleeClickTest, ALeaderWhoJoinsWhileTheOthersAreRefusedDrawsNoOpportunityFire) {
  builder_.Unit(oob::kVane, kBelow).Unit(oob::kSpearmen, kBelow, {.state = kRouted}).Unit(oob::kMilitia, kDefence);
  Build();
  frame_.rows = {0, 1};
  Click().MeleeByClick();
  EXPECT_TRUE(melee_.UnitAt(kBelow, 1).Has(kCommittedToAttack));
  EXPECT_EQ(frame_.Steps(),
            "ClearSightMark RefreshCurrentHex ShowMeleeMark RedrawCurrentHex RedrawHexAndNeighbours M Message RepaintNow");
}

// The click defines the melee before it offers the units to the rules. With the one unit refused,
// the defending hex has to go back to HexCoor(), the value for no melee, and no melee mark is
// shown. Compare the next test, where the melee is older than the click.
TEST_F(MeleeClickTest, AMeleeTheClickBeganIsDroppedWhenNoUnitJoins) {
  builder_.Unit(oob::kSpearmen, kBelow, {.state = kRouted}).Unit(oob::kMilitia, kDefence);
  Build();
  Click().MeleeByClick();
  EXPECT_EQ(game().melee.defendingHex, HexCoor());
  EXPECT_EQ(frame_.Steps(), "ClearSightMark Message RepaintNow");
  EXPECT_EQ(frame_.calls[1].args, "Melee Status:Cannot attack with units that have been routed\n");
}

TEST_F(MeleeClickTest, AMeleeDefinedBeforeTheClickKeepsItsUnitsWhenNoneJoin) {
  builder_.Unit(oob::kSpearmen, kAbove, {.facing = HexDirection::Down})
      .Unit(oob::kSpearmen, kBelow, {.state = kRouted})
      .Unit(oob::kMilitia, kDefence);
  Build();
  // Commits the unit above directly in the game, so the frame's log holds nothing but the click's
  // own calls. An empty string is the answer for success.
  ASSERT_EQ(melee_.Attack(kAbove, {1}), CharString());
  // The click adds no one, yet must not drop the melee as it would one it had begun itself, or the
  // unit above would lose its commitment.
  Click().MeleeByClick();
  EXPECT_EQ(game().melee.defendingHex, kDefence);
  EXPECT_TRUE(melee_.UnitAt(kAbove, 1).Has(kCommittedToAttack));
  EXPECT_EQ(frame_.Steps(), "ClearSightMark RefreshCurrentHex Message RepaintNow");
}

TEST_F(MeleeClickTest, ClickingASecondEnemyHexBeginsANewMeleeAndRedrawsTheOldOne) {
  const HexCoor second{4, 6};
  builder_.Unit(oob::kSpearmen, kBelow, {.facing = HexDirection::DownLeft})
      .Unit(oob::kMilitia, kDefence)
      .Unit(oob::kMilitia, second);
  Build();
  // Begins at (5,5) without the frame; the click on (4,6) then has to replace that melee.
  ASSERT_EQ(game().TryBeginMelee(kDefence.x, kDefence.y), CharString());
  frame_.target = second;
  Click().MeleeByClick();
  EXPECT_EQ(game().melee.defendingHex, second);
  // The call at index 1 names the old hex (5,5), whose melee would otherwise remain drawn on the
  // map after the defending hex has changed.
  EXPECT_EQ(frame_.calls[1].name + "(" + frame_.calls[1].args + ")", "RedrawHexAndNeighbours(5,5)");
}

// A refused begin leaves the melee defined before as it was, fought at its own level.
TEST_F(MeleeClickTest, ARefusedBeginKeepsTheEarlierMeleeAndItsLevel) {
  const HexCoor guns{4, 6};
  builder_.Unit(oob::kSpearmen, kBelow).Unit(oob::kMilitia, kDefence).Unit(oob::kMangonel, guns, {.state = kUncrewed});
  Build();
  ASSERT_EQ(game().TryBeginMelee(kDefence.x, kDefence.y), CharString());
  // Set after the begin so that a reset of the level by the refused attempt would show.
  game().melee.wallLevel = true;
  const MeleeClick::AttackersReport report = Click().AddAttackersReport(kBelow, std::vector<int>{1}, guns);
  EXPECT_STREQ(report.text.c_str(), "Cannot melee against uncrewed artillery");
  EXPECT_TRUE(report.joined.empty());
  EXPECT_EQ(game().melee.defendingHex, kDefence);
  EXPECT_TRUE(game().melee.wallLevel);
}

// The refusal goes to the status line instead of the melee box, and the defending hex stays unset,
// so command is tested before a melee is begun.
TEST_F(MeleeClickTest, UnitsNotUnderThePlayersCommandAreRefused) {
  builder_.Unit(oob::kSpearmen, kBelow).Unit(oob::kMilitia, kDefence);
  Build();
  frame_.commanding = false;
  Click().MeleeByClick();
  EXPECT_EQ(frame_.Steps(), "ClearSightMark StatusError");
  EXPECT_EQ(frame_.LastError(), kNotCommandingUnits);
  EXPECT_EQ(game().melee.defendingHex, HexCoor());
}

// A hex held by an enemy leader alone is overrun by a selection with movement left.
TEST_F(MeleeClickTest, InTheMovementPhaseAHexTheUnitsCanStillEnterIsMovedInto) {
  builder_.Unit(oob::kSpearmen, kBelow).Unit(oob::kMorrow, kDefence);
  Build();
  // Build() has set the Melee phase, so the change has to follow it.
  game().turnState.phase = kMovementPhase;
  // The click still counts as a melee click; it is MeleeByClick that turns it into a move, after
  // cancelling the melee.
  ASSERT_TRUE(Click().IsMeleeClick(kBelow, kDefence));
  Click().MeleeByClick();
  EXPECT_EQ(frame_.Calls(), "ClearSightMark CancelMelee MoveToHex(5,5)");
}

// Enemy skirmishers too weak to stand give ground before the move into their hex; the
// opportunity-fire test looks from where they went.
TEST_F(MeleeClickTest, InTheMovementPhaseWeakSkirmishersArePushedOutBeforeTheMove) {
  // The second pass has the frame refuse the move. Each pass needs its own game because the
  // skirmishers leave their hex during the first.
  for (const bool moved : {true, false}) {
    MeleeGame melee;
    melee.builder.Unit(oob::kSpearmen, kBelow).Unit(oob::kMilitia, kDefence, {.strength = 40, .state = kSkirmish});
    melee.Build();
    melee.game->turnState.phase = kMovementPhase;
    // The push is an optional rule, so it is switched on for this game explicitly.
    melee.game->ruleFlags.Set(OptionalRule::PushSkirmishers);
    FakeCommandFrame frame;
    frame.current = kBelow;
    frame.target = kDefence;
    frame.rows = {0};
    frame.moveAnswer = moved;
    MeleeCommands commands(*melee.game, frame);
    MeleeClick(*melee.game, frame, commands).MeleeByClick();
    // Holds in both passes: the retreat comes before the move and is not taken back when the move
    // fails, which is why the hex is redrawn either way.
    EXPECT_TRUE(melee.game->unitStacks[kDefence.x][kDefence.y].IsEmpty()) << "the skirmishers retreated";
    if (moved) {
      EXPECT_EQ(frame.Steps(), "ClearSightMark CancelMelee MoveToHex F RedrawHexAndNeighbours");
      // Index 3 is F, after ClearSightMark, CancelMelee and MoveToHex. Its arguments start with a
      // hex that ends at the first semicolon, and that hex may not be (5,5), which the skirmishers
      // have left.
      const std::string firer = frame.calls[3].args;
      EXPECT_NE(firer.substr(0, firer.find(';')), "5,5");
    } else {
      EXPECT_EQ(frame.Steps(), "ClearSightMark CancelMelee MoveToHex RedrawHexAndNeighbours");
      EXPECT_FALSE(melee.UnitAt(kBelow, 1).Has(kMoving)) << "a move that did not happen takes the marks off";
    }
  }
}

// The archers are the cavalry's own side, so the hex is not fought over. With 99 movement used the
// charge still goes in, although the phase is Melee.
TEST_F(MeleeClickTest, ChargingCavalryRidesIntoAHexTheEnemyDoesNotHold) {
  builder_.Unit(oob::kBorderHorse, kBelow, {.state = kCharging}).Unit(oob::kArchers, kDefence);
  Build();
  melee_.UnitAt(kBelow, 1).movementUsed = 99;
  Click().MeleeByClick();
  EXPECT_EQ(frame_.Calls(), "ClearSightMark CancelMelee MoveToHex(5,5)");
}

// An empty selection differs from a refused one: the melee stays defined, so units can be added
// later, and the box gives the reason.
TEST_F(MeleeClickTest, WithoutASelectionTheMeleeIsBegunAndTheBoxSaysSo) {
  builder_.Unit(oob::kSpearmen, kBelow).Unit(oob::kMilitia, kDefence);
  Build();
  frame_.rows.clear();
  Click().MeleeByClick();
  EXPECT_EQ(game().melee.defendingHex, kDefence);
  EXPECT_EQ(frame_.Calls(), "ClearSightMark Message(Melee Status:No attacking units have been selected) RepaintNow");
}

struct MeleePhaseCase {
  const char* name;
  std::function<void(GameBuilder&)> arrange;
  std::vector<int> rows;
  // Call names without arguments, in order.
  const char* steps;
};

// A click in move mode during the Melee phase.
TEST_F(MeleeClickTest, InTheMeleePhaseAClickBeginsMeleesOrChargesAndNeverMoves) {
  const MeleePhaseCase cases[] = {
      {"no unit selected", [](GameBuilder& b) { Spearmen(b); b.Unit(oob::kMilitia, kDefence); }, {},
       "ShowMeleeMark SetCurrentHex Message RepaintNow"},
      {"enemy hex", [](GameBuilder& b) { Spearmen(b); b.Unit(oob::kMilitia, kDefence); }, {0},
       "ClearSightMark ShowMeleeMark RedrawCurrentHex RedrawHexAndNeighbours M Message RepaintNow F"},
      {"empty hex", Spearmen, {0}, "StatusError"},
      {"own hex", [](GameBuilder& b) { Spearmen(b); b.Unit(oob::kArchers, kDefence); }, {0}, "StatusError"},
      {"charge into an empty hex", [](GameBuilder& b) { b.Unit(oob::kBorderHorse, kBelow, {.state = kCharging}); },
       {0}, "CancelMelee MoveToHex"},
  };
  for (const MeleePhaseCase& test : cases) {
    MeleeGame melee;
    test.arrange(melee.builder);
    melee.Build();
    melee.game->turnState.phase = kMeleePhase;
    // Spends the movement of the unit at position 1 in each case. The charge row depends on it,
    // since charging cavalry with movement left does not make a melee click.
    melee.UnitAt(kBelow, 1).movementUsed = 99;
    FakeCommandFrame frame;
    frame.current = kBelow;
    frame.target = kDefence;
    frame.rows = test.rows;
    MeleeCommands commands(*melee.game, frame);
    MeleeClick(*melee.game, frame, commands).MeleePhaseClick();
    EXPECT_EQ(frame.Steps(), test.steps) << test.name;
    // Wrapped in std::string because comparing two char pointers would compare addresses, not
    // text.
    if (std::string(test.steps) == "StatusError") {
      EXPECT_EQ(frame.LastError(), "Cannot move units unless in Movement Phase") << test.name;
    }
  }
}

}  // namespace
