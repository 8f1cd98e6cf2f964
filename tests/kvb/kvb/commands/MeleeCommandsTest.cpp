/*
 * Exercises the melee commands one by one: beginning at a hex, adding the selected units, showing
 * odds, resolving and clearing. The melee being defined lives in the game, so commands made afresh
 * for each call still see what earlier ones did, and a normal run goes begin, add, resolve.
 * Refusals by the rules are texts, with an empty text for success, and the commands pass them to
 * the status line or a box of the fake frame. Tests often prepare the melee on the game directly,
 * which keeps the frame's log down to the command under test.
 */
#include "kvb/kvb/commands/MeleeCommands.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "kvb/src/Ai/records/AiOrder.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/rules/HexArea.h"
#include "kvb/src/Units/state/UnitState.h"
#include "tests/kvb/kvb/commands/FakeCommandFrame.h"
#include "tests/kvb/src/rules/MeleeGame.h"

using namespace meleemap;

namespace {

// The spearmen below the defending hex attack the militia in it; the current hex is below.
class MeleeCommandsTest : public ::testing::Test {
protected:
  // Unlike a fixture with a separate build step, this one fixes the board before the test body
  // runs, so tests needing other units make their own MeleeGame. Below the defending hex, row 0 is
  // the spearmen and row 1 the leader.
  MeleeCommandsTest() {
    melee_.builder.Unit(oob::kSpearmen, kBelow).Unit(oob::kVane, kBelow).Unit(oob::kMilitia, kDefence);
    melee_.Build();
    game().turnState.phase = kMeleePhase;
    frame_.current = kBelow;
    frame_.rows = {0};
  }
  Control& game() { return *melee_.game; }
  // Returns a new object on each call; what persists between calls is in game() and frame_.
  MeleeCommands Commands() { return MeleeCommands(game(), frame_); }
  std::string Odds() {
    int level = 0;
    return game().PredictMelee(level).c_str();
  }

  MeleeGame melee_;
  FakeCommandFrame frame_;
};

// A command that must be refused and the status text it must give.
struct RemoteRefusal {
  std::function<void(MeleeCommands&)> command;
  const char* refusal;
};

// Each refusal has to be the sole call to the frame, so the control check precedes even the
// ClearSightMark that adding and resolving otherwise start with. Showing odds changes nothing in
// the melee and is therefore still answered.
TEST_F(MeleeCommandsTest, UnderRemoteControlEveryCommandButTheOddsIsRefused) {
  const RemoteRefusal refusals[] = {
      {[](MeleeCommands& c) { c.BeginMeleeAt(kDefence.x, kDefence.y); }, "Cannot begin melee when under Remote Control"},
      {[](MeleeCommands& c) { c.ClearMelee(); }, "Cannot clear melee when under Remote Control"},
      {[](MeleeCommands& c) { c.AddToMelee(); }, "Cannot add to melee when under Remote Control"},
      {[](MeleeCommands& c) { c.ResolveMelee(); }, "Cannot resolve melee when under Remote Control"},
  };
  frame_.localControl = false;
  for (const RemoteRefusal& refused : refusals) {
    frame_.ClearCalls();
    MeleeCommands commands = Commands();
    refused.command(commands);
    EXPECT_EQ(frame_.Steps(), "StatusError") << refused.refusal;
    EXPECT_EQ(frame_.LastError(), refused.refusal);
  }
  // Checked after all four commands: the refused begin must not have defined a melee.
  EXPECT_EQ(game().melee.defendingHex, HexCoor());

  frame_.ClearCalls();
  Commands().ShowMeleeOdds();
  // A missing melee is reported in the odds box here, not on the status line.
  EXPECT_EQ(frame_.Calls(), "Message(Melee Odds:No defending hex has been specified) RepaintNow");
}

TEST_F(MeleeCommandsTest, BeginningAMeleeMarksTheHexMakesItCurrentAndShowsTheOdds) {
  const HexCoor earlier{4, 6};
  // Written straight into the state, as no unit stands on (4,6) and the rules are not asked about
  // it.
  game().melee.defendingHex = earlier;
  Commands().BeginMeleeAt(kDefence.x, kDefence.y);
  EXPECT_EQ(game().melee.defendingHex, kDefence);
  // The old hex (4,6) is redrawn first, then the mark is shown and (5,5) becomes current. No
  // attackers have been added yet, so the box holds the reason instead of odds.
  EXPECT_EQ(frame_.Calls(), "RedrawHexAndNeighbours(4,6) ShowMeleeMark(shown) SetCurrentHex(5,5) "
                            "Message(Melee Odds:No attacking units have been selected) RepaintNow");
}

// The target is the spearmen's own hex. No mark is shown and the current hex is left alone.
TEST_F(MeleeCommandsTest, ARefusedBeginGoesToTheStatusLine) {
  Commands().BeginMeleeAt(kBelow.x, kBelow.y);
  EXPECT_EQ(frame_.Steps(), "StatusError");
  EXPECT_EQ(frame_.LastError(), "Cannot melee against own units");
}

TEST_F(MeleeCommandsTest, AddingUnitsMarksTheBattleAndTestsOpportunityFireUnlessOnlyLeadersJoin) {
  ASSERT_EQ(game().TryBeginMelee(kDefence.x, kDefence.y), CharString());
  // Row 1 is the leader, who joins and marks the battle but brings no F.
  frame_.rows = {1};
  Commands().AddToMelee();
  EXPECT_EQ(frame_.Steps(), "ClearSightMark M RedrawCurrentHex") << "a leader alone draws no fire";

  // The melee and the committed leader stay from the first half; clearing the log separates the
  // two adds. Now the spearmen join and F follows, looking at their hex (5,6).
  frame_.ClearCalls();
  frame_.rows = {0};
  Commands().AddToMelee();
  EXPECT_EQ(frame_.Calls(), "ClearSightMark M RedrawCurrentHex F(-1,-1;5,6;reselect)");
  EXPECT_TRUE(melee_.UnitAt(kBelow, 1).Has(kCommittedToAttack));
}

// A selection containing a routed unit; the order of the rows is part of the case.
struct PartlyRefusedCase {
  const char* name;
  std::vector<int> rows;
  const char* steps;
};

// The rules keep the units committed before a refusal, so those are shown, the battle is
// marked and they draw opportunity fire as if they had been added alone.
TEST(MeleeCommandsPartlyRefused, UnitsCommittedBeforeARefusalJoinTheMelee) {
  const PartlyRefusedCase cases[] = {
      {"a spearman, then a routed one", {0, 2}, "ClearSightMark StatusError M RedrawCurrentHex F"},
      {"a leader, then a routed spearman", {1, 2}, "ClearSightMark StatusError M RedrawCurrentHex"},
      {"the routed spearman first", {2, 0}, "ClearSightMark StatusError"},
  };
  for (const PartlyRefusedCase& test : cases) {
    MeleeGame melee;
    melee.builder.Unit(oob::kSpearmen, kBelow)
        .Unit(oob::kVane, kBelow)
        .Unit(oob::kSpearmen, kBelow, {.state = kRouted})
        .Unit(oob::kMilitia, kDefence);
    melee.Build();
    melee.game->turnState.phase = kMeleePhase;
    ASSERT_EQ(melee.game->TryBeginMelee(kDefence.x, kDefence.y), CharString());
    FakeCommandFrame frame;
    frame.current = kBelow;
    frame.rows = test.rows;
    MeleeCommands(*melee.game, frame).AddToMelee();
    // StatusError stands before M, so the refusal is shown first and the units already in are
    // dealt with afterwards.
    EXPECT_EQ(frame.Steps(), test.steps) << test.name;
    EXPECT_EQ(frame.LastError(), "Cannot attack with units that have been routed") << test.name;
  }
}

// No melee is defined in either half. The second refusal therefore also shows that command over
// the units is tested before the defending hex.
TEST_F(MeleeCommandsTest, AddingRefusalsGoToTheStatusLine) {
  Commands().AddToMelee();
  EXPECT_EQ(frame_.Steps(), "ClearSightMark StatusError");
  EXPECT_EQ(frame_.LastError(), "No defending hex has been specified");

  frame_.ClearCalls();
  frame_.commanding = false;
  Commands().AddToMelee();
  EXPECT_EQ(frame_.LastError(), kNotCommandingUnits);
}

// The attack is prepared through the rules, so the log starts with the resolving itself. The other
// computer gets the melee before the report, and the local box closes the sequence.
TEST_F(MeleeCommandsTest, ResolvingShowsTheResultsInABoxAndSendsThemToTheOtherComputer) {
  ASSERT_EQ(melee_.Attack(kBelow, {1}), CharString());
  Commands().ResolveMelee();
  EXPECT_EQ(game().melee.defendingHex, HexCoor()) << "a resolved melee is no longer being defined";
  EXPECT_EQ(frame_.Steps(), "ClearSightMark ShowMeleeMark R ShowMeleeEffect RedrawAfterMove PostMelee PostReport Message");
  const FakeCommandFrame::Call& box = frame_.calls.back();
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(box.args.rfind("Melee Results:", 0), 0u) << box.args;
  // Index 6 is PostReport. It must carry the hex (5,5) and the same text as the box without its
  // title, so both players read the same result.
  EXPECT_EQ(frame_.calls[6].args, "5,5:" + box.args.substr(std::string("Melee Results:").size()));
}

// The crossbows above the defending hex take no part in the melee. Their side's order is given an
// organization but no area, and resolving has to fill that area in.
TEST(MeleeCommandsOrdersTest, ResolvingBringsTheComputersOrdersAroundTheHexUpToDate) {
  MeleeGame melee;
  melee.builder.Unit(oob::kSpearmen, kBelow).Unit(oob::kMilitia, kDefence).Unit(oob::kCrossbows, kAbove, kFacingDown);
  melee.Build();
  Control& game = *melee.game;
  game.turnState.phase = kMeleePhase;
  AiOrder order;
  order.organization = game.orderOfBattle->FindByPath(oob::kSecondCompany);
  // The order goes on list 1, the list read back at the end.
  game.orderLists.AddOrder(order, 1);
  FakeCommandFrame frame;
  frame.current = kBelow;
  frame.rows = {0};
  ASSERT_EQ(melee.Attack(kBelow, {1}), CharString());

  MeleeCommands(game, frame).ResolveMelee();

  EXPECT_EQ(game.orderLists.orders[1].Head()->value.area, (HexArea{5, 5, 4, 4})) << "the crossbows beside the hex";
}

// The report goes to one place or the other: with the option on, no box may open and the text ends
// the sequence on hex (5,5).
TEST_F(MeleeCommandsTest, WithResultsOnTheMapTheReportStandsOnTheDefendingHex) {
  ASSERT_EQ(melee_.Attack(kBelow, {1}), CharString());
  game().onMapResults = true;
  Commands().ResolveMelee();
  EXPECT_FALSE(frame_.Called("Message"));
  EXPECT_EQ(frame_.calls.back().name, "ShowHexText");
  EXPECT_EQ(frame_.calls.back().args.rfind("5,5:", 0), 0u);
}

// The refused resolve leaves the defending hex in place, so the player can still add units and try
// again.
TEST_F(MeleeCommandsTest, AMeleeWithoutAttackersIsNotResolved) {
  ASSERT_EQ(game().TryBeginMelee(kDefence.x, kDefence.y), CharString());
  Commands().ResolveMelee();
  EXPECT_EQ(frame_.Steps(), "ClearSightMark StatusError");
  EXPECT_EQ(frame_.LastError(), "No attacking units have been selected");
  EXPECT_EQ(game().melee.defendingHex, kDefence);
}

// This variant returns its text instead of showing it. With no melee it must not touch the frame
// at all, whereas ResolveMelee clears the sight mark even when it is refused.
TEST_F(MeleeCommandsTest, TheReportWithoutAMeleeSaysSoAndDoesNothing) {
  EXPECT_STREQ(Commands().ResolveMeleeReport().c_str(), "No melee has been defined");
  EXPECT_TRUE(frame_.calls.empty());
}

// The command hands the work to the frame's CancelMelee, and does so even here, where no melee is
// defined.
TEST_F(MeleeCommandsTest, ClearingDropsTheMeleeThroughTheFrame) {
  Commands().ClearMelee();
  EXPECT_EQ(frame_.Steps(), "CancelMelee");
}

}  // namespace
