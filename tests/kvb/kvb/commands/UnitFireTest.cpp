/*
 * Checks which unit stands for a firing stack and how a fire runs from the player's request to the
 * report. The player's fire and the computer-chosen auto fire end in the same result steps, with a
 * target dialog between when the hex holds more than one possible target. The archers fire from
 * (4,6) at a hex two above, and the fake frame records the steps and supplies the dialog answers.
 * Tests add target units before Build(), which adds the archers and makes the game, and change
 * selection or options after it.
 */
#include "kvb/kvb/commands/UnitFire.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kvb/src/Units/state/UnitState.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "tests/kvb/kvb/commands/FakeCommandFrame.h"
#include "tests/kvb/src/rules/FireFixture.h"
#include "tests/support/GameBuilder.h"

namespace {

using namespace fire;

// A unit of the stack by its order-of-battle path, with state bits; 0 sets none, which makes
// spearmen or archers a formed unit.
struct Placed {
  const char* path;
  std::uint32_t state;
};

struct RepresentativeCase {
  const char* name;
  std::vector<Placed> stack;  // top first, every unit selected
  int position;
};

// A gun wins over a formed unit whichever comes first, and a formed unit wins over skirmishers:
// leader, skirmisher, spearmen, skirmisher gives 3. Skirmishers alone give the last of them. With
// just a leader and wagons nothing qualifies and the answer is the first position, 1.
TEST(RepresentativeUnitTest, TheLastGunElseTheFirstFormedUnitElseTheLastSkirmisher) {
  const RepresentativeCase cases[] = {
      {"a formed unit fixes the choice", {{oob::kVane, 0}, {oob::kArchers, kSkirmish}, {oob::kSpearmen, 0}, {oob::kSappers, kSkirmish}}, 3},
      {"the last skirmisher", {{oob::kArchers, kSkirmish}, {oob::kSpearmen, kSkirmish}}, 2},
      {"a gun after a formed unit", {{oob::kSpearmen, 0}, {oob::kMangonel, 0}, {oob::kArchers, 0}}, 2},
      {"a gun before a formed unit", {{oob::kMangonel, 0}, {oob::kSpearmen, 0}}, 1},
      {"leaders and wagons only", {{oob::kVane, 0}, {oob::kWagons, 0}}, 1},
      {"wagons are passed over", {{oob::kWagons, 0}, {oob::kArchers, kSkirmish}}, 2},
  };
  for (const RepresentativeCase& c : cases) {
    GameBuilder builder;
    std::vector<int> positions;
    for (const Placed& unit : c.stack) {
      builder.Unit(unit.path, kFirer, UnitSetup{HexDirection::Up, 0, unit.state, 0});
      // The size is taken before the push, so the first unit gets position 1, then 2 and so on.
      positions.push_back(static_cast<int>(positions.size()) + 1);
    }
    auto game = builder.Build();
    FakeCommandFrame frame;
    const UnitFire fire(*game, frame);
    EXPECT_EQ(fire.RepresentativePosition(kFirer.x, kFirer.y, positions), c.position) << c.name;
  }
}

// The archers fire at the hex two hexes above them.
class UnitFireTest : public ::testing::Test {
protected:
  // Adds the archers last, on their own hex, so a test's earlier units at the target are not
  // disturbed. Changing the builder after this has no effect on the game already made.
  void Build() {
    builder.Parameters(LinesOfMen);
    builder.Unit(oob::kArchers, kFirer);
    game = builder.Build();
    game->turnState.side = 0;
    game->turnState.phase = 2;
    (*game->softDamage)[kLongbow][0][2] = 1.5;
    // A fixed seed makes the random draws the same on each run, so the tests cannot pass or fail
    // by luck.
    ReseedRandom(7, Draw::General);
    frame.current = kFirer;
    frame.target = kTarget;
    frame.rows = {0};
    fire = std::make_unique<UnitFire>(*game, frame);
  }

  // Declared first, so it is in place before the builder and the game and outlives both.
  FixedWeek week;
  GameBuilder builder;
  std::unique_ptr<Control> game;
  FakeCommandFrame frame;
  // Declared last and so destroyed first, before the game and the frame it was made with.
  std::unique_ptr<UnitFire> fire;
};

// One unit in the target hex needs no choice, so no TargetDialog appears. The fire is sent and
// reported before F, which looks at the archers' own hex (4,6), as their fire may draw fire in
// return.
TEST_F(UnitFireTest, AFireAtOneUnitShowsItsReportAndTestsOpportunityFire) {
  builder.Unit(oob::kMilitia, kTarget);
  Build();
  fire->FireAtHex();
  EXPECT_EQ(frame.Steps(),
            "ClearSightMark RedrawChanges M ShowFireEffectAt ClearFireMarks PostFire PostReport ReportDialog "
            "RedrawView RepaintNow F")
      << frame.Calls();
  EXPECT_NE(frame.Calls().find("ReportDialog(Fire Report:"), std::string::npos);
  EXPECT_NE(frame.Calls().find("F(-1,-1;4,6;reselect)"), std::string::npos);
}

// The text on the map replaces the dialog; showing both would report the same fire twice.
TEST_F(UnitFireTest, OnMapResultsShowTheReportOnTheMapAndSendItWithoutTheExtraText) {
  builder.Unit(oob::kMilitia, kTarget);
  Build();
  game->onMapResults = true;
  fire->FireAtHex();
  EXPECT_TRUE(frame.Called("ShowHexText")) << frame.Calls();
  EXPECT_FALSE(frame.Called("ReportDialog"));
}

TEST_F(UnitFireTest, ARefusedFireOnlyShowsTheRulesText) {
  Build();
  // Has to follow Build(), which selects row 0. The refused fire still clears the sight mark, but
  // M is absent, so the battle is not marked.
  frame.rows = {};
  fire->FireAtHex();
  EXPECT_EQ(frame.Steps(), "ClearSightMark RedrawChanges StatusError") << frame.Calls();
}

// A target dialog closed without a row cancels the fire: nothing is resolved and the
// stack's tail is never hit.
TEST_F(UnitFireTest, ATargetDialogClosedWithoutARowCancelsTheFire) {
  builder.Unit(oob::kMilitia, kTarget).Unit(oob::kCrossbows, kTarget);
  Build();
  // Index 0 reaches the tail of the stack, the unit that would suffer if a cancelled dialog's
  // answer were used as a position.
  const int strength = game->unitStacks.At(kTarget.x, kTarget.y).At(0)->value.strength;
  // True is returned although nothing was fired, so the result does not tell whether a fire was
  // resolved. M precedes the dialog and therefore remains after a cancel.
  EXPECT_TRUE(fire->CarryOutFire({1}, kFirer.x, kFirer.y, kTarget.x, kTarget.y));
  EXPECT_EQ(frame.Steps(), "M TargetDialog") << frame.Calls();
  EXPECT_EQ(game->unitStacks.At(kTarget.x, kTarget.y).At(0)->value.strength, strength);
}

// The dialog answers the target's number among the hex's non-leaders, which the fire
// takes as it stands.
TEST_F(UnitFireTest, TheChosenTargetNumberIsTheTarget) {
  builder.Unit(oob::kMilitia, kTarget).Unit(oob::kCrossbows, kTarget);
  Build();
  // Neither unit in the hex is a leader, so target number 2 and stack position 2 are the same unit
  // here.
  frame.fireTargetAnswer = 2;
  fire->CarryOutFire({1}, kFirer.x, kFirer.y, kTarget.x, kTarget.y);
  // Compares the beginning of the log alone; what follows the fire effect is covered by the plain
  // fire test.
  EXPECT_EQ(frame.Steps().rfind("M TargetDialog RepaintNow ShowFireEffectAt", 0), 0u) << frame.Calls();
  EXPECT_EQ(game->currentTargetUnit.item, game->unitStacks.At(kTarget.x, kTarget.y).At(2)->value.item);
}

// Alt or Shift with a right click: the computer names the unit that would fire and the
// player confirms it; the fire then goes as the player's own.
TEST_F(UnitFireTest, AutoFireAsksBeforeTheNamedUnitFires) {
  builder.Unit(oob::kMilitia, kTarget);
  Build();
  // Cancel comes first because it leaves the archers unfired, and the same game can then serve the
  // OK pass.
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    frame.ClearCalls();
    // The current hex and selection are taken away so that auto fire has to find the archers
    // itself, and not reuse what the player had chosen.
    frame.current = HexCoor(0, 0);
    frame.rows = {};
    frame.okCancelAnswer = ok;
    fire->AutoFireAtHex();
    const std::string asked = "SetCurrentHex SelectUnit AskOkCancel";
    // The unit is shown as current and selected before the question, so the player sees whom the
    // box is about.
    EXPECT_EQ(frame.Steps().substr(0, asked.size()), asked) << frame.Calls();
    EXPECT_NE(frame.Calls().find("SetCurrentHex(4,6)"), std::string::npos) << frame.Calls();
    EXPECT_NE(frame.Calls().find("AskOkCancel(Auto Fire:Auto-fire from Holt Archers at (4, 6)\n)"), std::string::npos)
        << frame.Calls();
    // The report appears exactly when the player agrees.
    EXPECT_EQ(frame.Called("ReportDialog"), ok) << frame.Calls();
  }
}

// The target (4,0) lies six hexes from the archers. Nobody can reach it in either case, so the
// first text also shows that control is tested before a firing unit is looked for. Calls() is
// compared whole: a refusal must cause no other call.
TEST_F(UnitFireTest, AutoFireRefusals) {
  struct Case {
    const char* what;
    bool localControl;
    const char* status;
  } const cases[] = {
      {"remote control", false, "StatusError(Cannot fire while under Remote Control)"},
      {"no unit reaches the hex", true, "StatusError(No units can fire on specified hex)"},
  };
  builder.Unit(oob::kMilitia, HexCoor(4, 0));
  Build();
  frame.target = HexCoor(4, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    frame.ClearCalls();
    frame.localControl = c.localControl;
    fire->AutoFireAtHex();
    EXPECT_EQ(frame.Calls(), c.status);
  }
}

}  // namespace
