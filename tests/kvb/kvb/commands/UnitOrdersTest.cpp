/*
 * Runs order commands through UnitOrders on small built games and checks what reaches a recording
 * frame, along with the resulting stacks and selected rows. The fixture's Build joins the parts:
 * the game comes first, then the UnitMoves on it, then the UnitOrders over both, so a test sets up
 * its builder before Build and its frame after. A test then calls Run with a command number and
 * reads back the frame's calls, with or without their arguments, or its error texts. Tables of
 * cases that change the game build a new one for each case. The last test does without the fixture
 * and asks FacingDrawsTripFire directly.
 */
#include "kvb/kvb/commands/UnitOrders.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kvb/kvb/commands/UnitMoves.h"
#include "kvb/kvb/menus/CommandIds.h"
#include "kvb/src/Units/state/UnitState.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "tests/kvb/kvb/commands/CommandTestGame.h"
#include "tests/kvb/kvb/commands/FakeCommandFrame.h"
#include "tests/support/GameBuilder.h"

namespace {

// The expected call texts below spell this hex out as 3,3, so they must change along with it.
constexpr HexCoor kHex{3, 3};
using Highlight = CommandFrame::Highlight;

// Orders to the units at (3, 3) of a small game, through a recording frame.
class UnitOrdersTest : public ::testing::Test {
protected:
  // Applies to the fixture's own builder; a test that makes another GameBuilder has to call
  // OpenGroundCosts on it too.
  UnitOrdersTest() { OpenGroundCosts(builder); }
  // The moves and orders are built on one particular game, so a new game must replace all three
  // together. The current hex is set back to kHex here, and a test with units elsewhere sets it
  // again after this call.
  void Build(GameBuilder& gameBuilder) {
    game = gameBuilder.Build();
    MovementAtNoon(*game);
    frame.current = kHex;
    moves = std::make_unique<UnitMoves>(*game, frame, 0);
    orders = std::make_unique<UnitOrders>(*game, frame, *moves);
  }
  // The spearmen are added first and so stand in row 0, selected, with the archers below them in
  // row 1.
  void BuildSpearmen() {
    builder.Unit(oob::kSpearmen, kHex).Unit(oob::kArchers, kHex);
    Build(builder);
    frame.rows = {0};
  }

  // Members are destroyed in reverse order, so orders and moves go before the frame and the game
  // they were built on.
  GameBuilder builder;
  std::unique_ptr<Control> game;
  FakeCommandFrame frame;
  std::unique_ptr<UnitMoves> moves;
  std::unique_ptr<UnitOrders> orders;
};

struct RemoteCase {
  int command;
  const char* refusal;
};

TEST_F(UnitOrdersTest, EachOrderHasItsOwnRefusalWithoutLocalControl) {
  // The table must be changed before BuildSpearmen, which builds the game from it. With the
  // builder's own table the stakes order is disabled and has a refusal of its own, as
  // ArcherStakesNeedTheParameterTableAndTheWeather shows.
  builder.Parameters([](PdtTable& table) {
    table.archerStakes.allowed = true;
    table.marchModifiers.infantryThreshold[0] = 1;
  });
  BuildSpearmen();
  frame.localControl = false;
  const RemoteCase cases[] = {
      {301, "Cannot change units while under Remote Control"},
      {302, "Cannot change units while under Remote Control"},
      {303, "Cannot move units while under Remote Control"},
      {304, "Cannot move units while under Remote Control"},
      {305, "Cannot move units while under Remote Control"},
      {306, "Cannot change formation while under Remote Control"},
      {321, "Cannot change formation while under Remote Control"},
      {307, "Cannot change skirmish while under Remote Control"},
      {317, "Cannot change to/from sapper while under Remote Control"},
      {308, "Cannot change block while under Remote Control"},
      {309, "Cannot change extended line while under Remote Control"},
      {320, "Cannot change open order while under Remote Control"},
      {310, "Cannot change to charging under Remove Control"},
      {311, "Cannot construct breastworks under Remote Control"},
      {319, "Cannot deploy or remove archer stakes under Remote Control"},
      {316, "Cannot change to/from ladder while under Remote Control"},
      {312, "Cannot change repairing while under Remote Control"},
      {318, "Cannot change repairing while under Remote Control"},
      {313, "May not remove units while under Remote Control"},
      {314, "Artillery dialog unavailable while under Remote Control"},
      {1607, "Cannot move units while under Remote Control"},
      {1608, "Cannot move units while under Remote Control"},
      {1614, "Cannot select units while under Remote Control"},
      {1605, "Cannot move units while under Remote Control"},
  };
  // One game serves the whole table, since a refused order must not get as far as M. The calls are
  // cleared before each command, so comparing with a list of one text also proves that no second
  // error was shown.
  for (const RemoteCase& c : cases) {
    frame.ClearCalls();
    orders->Run(c.command);
    EXPECT_EQ(frame.Errors(), std::vector<std::string>{c.refusal}) << c.command << ": " << frame.Calls();
    EXPECT_FALSE(frame.Called("M")) << c.command;
  }
}

// The steps are the names of the recorded calls without their arguments, parted by blanks; rows
// holds the selection before the order.
struct StepsCase {
  int command;
  Highlight highlight;
  std::vector<int> rows;
  const char* steps;
};

// The steps after a successful order, in order; Y only while the highlight asks for it.
TEST_F(UnitOrdersTest, SuccessfulOrdersTakeTheirStepsInOrder) {
  // The highlight that brings in Y differs by command: FireRange adds it to 303 and 301 but not to
  // 302, which has it under ReachableHexes, and 1607 goes without it even under FireRange. The
  // place of M differs too: last for 303, 304 and 305, but straight after ClearSightMark for 306,
  // 301 and 302.
  const StepsCase cases[] = {
      {303, Highlight::None, {0, 1}, "ClearSightMark P R O F M"},
      {303, Highlight::FireRange, {0, 1}, "ClearSightMark P Y R O F M"},
      {304, Highlight::ReachableHexes, {0, 1}, "ClearSightMark P Y R O F M"},
      {305, Highlight::None, {0, 1}, "ClearSightMark S R O F M"},
      {306, Highlight::FireRange, {0}, "ClearSightMark M P Y R O F"},
      {301, Highlight::FireRange, {1}, "ClearSightMark M DeselectAll SelectUnit S Y G"},
      {302, Highlight::FireRange, {0}, "ClearSightMark M DeselectAll SelectUnit S G"},
      {302, Highlight::ReachableHexes, {0}, "ClearSightMark M DeselectAll SelectUnit S Y G"},
      {1607, Highlight::FireRange, {0}, "ClearSightMark R O M"},
      {1608, Highlight::None, {0}, "ClearSightMark R O M"},
  };
  // A successful order changes the game, so each case starts from a fresh one.
  for (const StepsCase& c : cases) {
    GameBuilder caseBuilder;
    OpenGroundCosts(caseBuilder);
    caseBuilder.Unit(oob::kSpearmen, kHex).Unit(oob::kArchers, kHex);
    Build(caseBuilder);
    // Assigning over the frame keeps the same object, which the new moves and orders already refer
    // to, while dropping recorded calls and settings left from the case before. That also wipes
    // the current hex set by Build, so it is set again.
    frame = FakeCommandFrame();
    frame.current = kHex;
    frame.rows = c.rows;
    frame.highlight = c.highlight;
    orders->Run(c.command);
    EXPECT_EQ(frame.Steps(), c.steps) << c.command << ": " << frame.Calls();
  }
}

struct UnitCase {
  int command;
  const char* path;
  std::uint32_t state;
  Highlight highlight;
  const char* steps;
};

// Orders that one kind of unit can take, each on its own.
TEST_F(UnitOrdersTest, FormationOrdersTakeTheirStepsInOrder) {
  // For 310 FireRange brings no Y and ReachableHexes does, while 308 and 321 take Y under
  // FireRange. 307 has neither P, R nor F and calls SetCurrentHexSelect instead.
  const UnitCase cases[] = {
      {310, oob::kBorderHorse, 0, Highlight::FireRange, "ClearSightMark M P R O F"},
      {310, oob::kBorderHorse, 0, Highlight::ReachableHexes, "ClearSightMark M P Y R O F"},
      {308, oob::kSpearmen, 0, Highlight::FireRange, "ClearSightMark M P Y R O F"},
      {307, oob::kArchers, 0, Highlight::None, "ClearSightMark M SetCurrentHexSelect O"},
      {321, oob::kSpearmen, 0, Highlight::FireRange, "ClearSightMark M S Y R O F"},
  };
  for (const UnitCase& c : cases) {
    GameBuilder caseBuilder;
    OpenGroundCosts(caseBuilder);
    caseBuilder.Parameters([](PdtTable& table) {
      table.marchModifiers.infantryThreshold[0] = 1;
      table.marchModifiers.infantryThreshold[1] = 1;
      table.stacking.skirmisherFraction = 2;
    });
    // The unit stands alone in the hex, so row 0 is the one under orders.
    caseBuilder.Unit(c.path, kHex, UnitSetup{HexDirection::Up, 0, c.state, 0});
    Build(caseBuilder);
    frame = FakeCommandFrame();
    frame.current = kHex;
    frame.rows = {0};
    frame.highlight = c.highlight;
    orders->Run(c.command);
    EXPECT_EQ(frame.Steps(), c.steps) << c.command << " " << c.path << ": " << frame.Calls();
  }
}

// The archers go from row 1 to the top, giving archers over spearmen with row 0 selected; sent to
// the bottom from there, they are selected in row 1 again. The selection follows the units, not
// the old row number.
TEST_F(UnitOrdersTest, ToTopAndToBottomSelectTheRowTheUnitsWentTo) {
  BuildSpearmen();
  frame.rows = {1};
  orders->Run(kCmdToTop);
  EXPECT_EQ(StackPaths(*game, kHex), (std::vector<std::string>{oob::kArchers, oob::kSpearmen}));
  EXPECT_EQ(frame.rows, std::vector<int>{0});
  // Set again so that the second half starts from row 0 even if the check above failed.
  frame.rows = {0};
  orders->Run(kCmdToBottom);
  EXPECT_EQ(frame.rows, std::vector<int>{1});
  EXPECT_NE(frame.Calls().find("S(3,3:1)"), std::string::npos) << frame.Calls();
}

// With no row selected the order ends at the error and never reaches M, yet the sight mark has
// already been cleared.
TEST_F(UnitOrdersTest, ARefusedOrderOnlyShowsTheRulesText) {
  BuildSpearmen();
  frame.rows = {};
  orders->Run(kCmdTurnClockwise);
  EXPECT_EQ(frame.Steps(), "ClearSightMark StatusError") << frame.Calls();
}

TEST_F(UnitOrdersTest, UnitsOfAnotherPlayerAreRefusedAfterTheSightMarkIsCleared) {
  BuildSpearmen();
  frame.commanding = false;
  orders->Run(kCmdChangeFormation);
  EXPECT_EQ(frame.Calls(), std::string("ClearSightMark StatusError(") + kNotCommandingUnits + ")");
}

// Two grounds for refusal hold at once, no selection and units of another player. The single text
// shows which is tested first, and that the order stops there.
TEST_F(UnitOrdersTest, ExtendedLineWithoutSelectionRefusesBeforeTheOwnerTest) {
  BuildSpearmen();
  frame.rows = {};
  frame.commanding = false;
  orders->Run(kCmdExtendedLine);
  EXPECT_EQ(frame.Errors(), std::vector<std::string>{"No units have been selected to change extended line"});
}

// An empty answer stands for a dialog closed without a choice. Unlike the steps above, calls
// includes the arguments.
struct DialogCase {
  int command;
  std::optional<HexDirection> answer;
  const char* calls;
};

// The flank and direction dialogs: closed without a choice the order ends silently.
TEST_F(UnitOrdersTest, OrdersWithADirectionAskForIt) {
  // M comes after the dialog's answer, so a closed dialog leaves the game alone. With UpRight the
  // extended line also reaches the neighbouring hex (4, 2), which gets its own R and G; the
  // breastworks calls stay at (3, 3).
  const DialogCase cases[] = {
      {309, std::nullopt, "ClearSightMark FlankDialog(1)"},
      {309, HexDirection::UpRight, "ClearSightMark FlankDialog(1) M S(3,3:0) R(3,3) O(3,3) PlaySelectionMoveSound(3,3:1) "
                                   "R(4,2) G(4,2) F(-1,-1;3,3;reselect)"},
      {311, std::nullopt, "ClearSightMark DirectionDialog(Breastworks Dialog:3)"},
      {311, HexDirection::Up, "ClearSightMark DirectionDialog(Breastworks Dialog:3) M P R(3,3) O(3,3) F(-1,-1;3,3;reselect)"},
  };
  for (const DialogCase& c : cases) {
    GameBuilder caseBuilder;
    OpenGroundCosts(caseBuilder);
    caseBuilder.Parameters([](PdtTable& table) { table.extendedLine.twoLineInfantry = 200; });
    caseBuilder.Unit(oob::kSpearmen, kHex);
    Build(caseBuilder);
    frame = FakeCommandFrame();
    frame.current = kHex;
    frame.rows = {0};
    // Both dialogs get the same answer, as each command opens just one of them.
    frame.flankAnswer = c.answer;
    frame.directionAnswer = c.answer;
    orders->Run(c.command);
    EXPECT_EQ(frame.Calls(), c.calls) << c.command;
  }
}

// Run returns before anything else, without even a remote control refusal or ClearSightMark. The
// last check shows that lost local control does not itself disable a command.
TEST_F(UnitOrdersTest, ColumnOfMarchDoesNothingWithoutTheTitlesSwitch) {
  BuildSpearmen();
  EXPECT_FALSE(orders->IsEnabled(kCmdColumnOfMarch));
  frame.localControl = false;
  orders->Run(kCmdColumnOfMarch);
  EXPECT_TRUE(frame.calls.empty()) << frame.Calls();
  EXPECT_TRUE(orders->IsEnabled(kCmdTurnClockwise));
}

// Run does not rely on the caller having asked IsEnabled: a disabled order that is run anyway is
// refused with its reason.
TEST_F(UnitOrdersTest, ArcherStakesNeedTheParameterTableAndTheWeather) {
  BuildSpearmen();
  EXPECT_FALSE(orders->IsEnabled(kCmdArcherStakes));
  orders->Run(kCmdArcherStakes);
  EXPECT_EQ(frame.LastError(), "The PDT doesn't currently allow the use of archer stakes in this Scenario");
}

// Local control is off, yet the texts are those of the fog and modem tests. Fog has to be switched
// off again before the second run, as its refusal comes first.
TEST_F(UnitOrdersTest, UndoIsRefusedUnderFogAndInRemoteModesWithoutALocalControlTest) {
  BuildSpearmen();
  frame.localControl = false;
  game->SetAutomaticWithFow(1, true);
  orders->Run(kCmdUndoMovement);
  EXPECT_EQ(frame.LastError(), "No movement undo when FOW is in effect");
  game->SetAutomaticWithFow(1, false);
  frame.specialMode = true;
  orders->Run(kCmdUndoMovement);
  EXPECT_EQ(frame.LastError(), "No movement undo when using modems");
}

TEST_F(UnitOrdersTest, UndoTakesTheMovesBackAndRedrawsTheirHexes) {
  BuildSpearmen();
  // The move goes through the same UnitMoves that orders was given, which is where undo finds it.
  // Its calls are cleared afterwards so that the steps below belong to the undo alone.
  ASSERT_TRUE(moves->MoveToHex(3, 2)) << frame.Calls();
  frame.ClearCalls();
  orders->Run(kCmdUndoMovement);
  // The spearmen return to the top, above the archers who stayed, and not to the end of the stack.
  EXPECT_EQ(StackPaths(*game, kHex), (std::vector<std::string>{oob::kSpearmen, oob::kArchers}));
  EXPECT_TRUE(StackPaths(*game, {3, 2}).empty());
  EXPECT_EQ(frame.Steps(), "RedrawHexes SetCurrentHex") << frame.Calls();
}

// From (3, 0) Up leads off the map, which ends the order without an error text or M. Down then
// takes the same unit to (3, 1), and the current hex goes along.
TEST_F(UnitOrdersTest, KeypadMovesTowardTheMapEdgeDoNothing) {
  builder.Unit(oob::kSpearmen, {3, 0});
  Build(builder);
  frame.current = HexCoor(3, 0);
  frame.rows = {0};
  orders->Run(1605);  // keypad 8: Up, off the map
  EXPECT_EQ(frame.Steps(), "ClearSightMark");
  orders->Run(1602);  // keypad 2: Down
  EXPECT_EQ(frame.current, HexCoor(3, 1)) << frame.Calls();
}

TEST_F(UnitOrdersTest, RemoveFromMapAsksFirstAndStopsOnNo) {
  BuildSpearmen();
  frame.yesNoAnswer = false;
  orders->Run(kCmdRemoveFromMap);
  EXPECT_EQ(frame.Steps(), "ClearSightMark RedrawChanges AskYesNo");
}

// The game has no guns in either half; the order goes by what the frame's RefreshArtillery
// answers.
TEST_F(UnitOrdersTest, ArtilleryDialogWithoutGunsRefuses) {
  BuildSpearmen();
  orders->Run(kCmdArtilleryDialog);
  EXPECT_EQ(frame.Steps(), "ClearSightMark RefreshArtillery StatusError");
  EXPECT_EQ(frame.LastError(), "No artillery units available");
  frame.artilleryAnswer = true;
  frame.ClearCalls();
  orders->Run(kCmdArtilleryDialog);
  EXPECT_EQ(frame.Calls(), "ClearSightMark RefreshArtillery PanelRepaintNow SetMouseMode(fire)");
}

// The dialog opens with row 0 selected, and the chosen row 1 goes to both S and SelectUnitsAtHex.
// Neither ClearSightMark nor M is called.
TEST_F(UnitOrdersTest, SelectionDialogChoiceSelectsInPanelAndMap) {
  BuildSpearmen();
  frame.unitsAnswer = std::vector<int>{1};
  orders->Run(kCmdSelectUnits);
  EXPECT_EQ(frame.Calls(), "SelectionDialog(3,3:0) S(3,3:1) SelectUnitsAtHex(3,3:1)");
}

struct FacingCase {
  const char* name;
  std::vector<std::pair<const char*, std::uint32_t>> units;  // item path, state bits
  bool ruleSet;
  bool draws;
};

TEST(FacingDrawsTripFireTest, SmallSkirmishLinesEscapeOnlyUnderTheRule) {
  // Escaping trip fire under the rule takes a small line with nothing but skirmishers: adding
  // formed spearmen to the archers, or using the larger spearmen unit, draws it again. Leaders
  // alone draw none.
  const FacingCase cases[] = {
      {"formed unit", {{oob::kSpearmen, 0}}, true, true},
      {"small skirmishers, rule set", {{oob::kArchers, kSkirmish}}, true, false},
      {"small skirmishers, rule clear", {{oob::kArchers, kSkirmish}}, false, true},
      {"skirmishers with a formed unit", {{oob::kArchers, kSkirmish}, {oob::kSpearmen, 0}}, true, true},
      {"large skirmish line", {{oob::kSpearmen, kSkirmish}}, true, true},
      {"leaders only", {{oob::kVane, 0}}, true, false},
  };
  for (const FacingCase& c : cases) {
    GameBuilder builder;
    std::vector<int> positions;
    for (const auto& [path, state] : c.units) {
      builder.Unit(path, kHex, UnitSetup{HexDirection::Up, 0, state, 0});
      // The size is read before the push, so positions count from 1 in stack order (1, then 2),
      // unlike the frame's rows, which count from 0.
      positions.push_back(static_cast<int>(positions.size()) + 1);
    }
    auto game = builder.Build();
    if (c.ruleSet) game->ruleFlags.Set(OptionalRule::NoOpportunityFireAgainstSkirmishers);
    FakeCommandFrame frame;
    UnitMoves moves(*game, frame, 0);
    const UnitOrders orders(*game, frame, moves);
    EXPECT_EQ(orders.FacingDrawsTripFire(kHex.x, kHex.y, positions), c.draws) << c.name;
  }
}

}  // namespace
