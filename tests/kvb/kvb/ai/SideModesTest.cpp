/*
 * Checks the rules behind the side items of the A/I menu by calling them directly, with no window
 * open. The tests follow one choice through its stages: the command id becomes a side and a
 * control, the current control decides which item is marked, and the chooser's position decides
 * whether the choice is refused. Auto defensive fire has a refusal rule of its own, tested last.
 * Each test walks a table of cases and prints the failing row's input.
 */
#include "kvb/kvb/ai/SideModes.h"

#include <gtest/gtest.h>

#include <string>

#include "kvb/kvb/menus/CommandIds.h"

namespace {

// The last two rows are ids outside the side items, one of them directly below the first, so an
// off-by-one at the lower end of the range shows up here.
TEST(SideModesTest, EachSideItemNamesItsSideAndControl) {
  const struct {
    int id;
    std::optional<SideModeCommand> command;
  } cases[] = {
      {kCmdSideAManual, SideModeCommand{0, kManualControl, false}},
      {kCmdSideACommandControl, SideModeCommand{0, kCommandControl, false}},
      {kCmdSideAAutomatic, SideModeCommand{0, kAutomaticControl, false}},
      {kCmdSideAAutomaticWithFow, SideModeCommand{0, kAutomaticControl, true}},
      {kCmdSideBManual, SideModeCommand{1, kManualControl, false}},
      {kCmdSideBCommandControl, SideModeCommand{1, kCommandControl, false}},
      {kCmdSideBAutomatic, SideModeCommand{1, kAutomaticControl, false}},
      {kCmdSideBAutomaticWithFow, SideModeCommand{1, kAutomaticControl, true}},
      {kCmdSideAManual - 1, std::nullopt},
      {kCmdSetAdvantage, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(SideModeOfCommand(c.id), c.command) << c.id;
}

// Whatever the side's control, exactly one of its four items is checked: the automatic
// ones tell fog of war apart, and the fog flag of a side under the player is not looked at.
TEST(SideModesTest, OneItemOfTheSideIsCheckedForEachControl) {
  const struct {
    int mode;
    bool fogOfWar;
    int checkedId;
  } cases[] = {
      {kManualControl, false, kCmdSideAManual},
      {kManualControl, true, kCmdSideAManual},
      {kCommandControl, false, kCmdSideACommandControl},
      {kAutomaticControl, false, kCmdSideAAutomatic},
      {kAutomaticControl, true, kCmdSideAAutomaticWithFow},
  };
  for (const auto& c : cases) {
    // The loop needs the ids from manual to automatic with fog to be consecutive and each to yield
    // a command, because the result is dereferenced unchecked.
    for (int id = kCmdSideAManual; id <= kCmdSideAAutomaticWithFow; ++id) {
      EXPECT_EQ(IsSideModeChecked(*SideModeOfCommand(id), c.mode, c.fogOfWar), id == c.checkedId)
          << "mode " << c.mode << " fog " << c.fogOfWar << " item " << id;
    }
  }
}

TEST(SideModesTest, ASpecialModeAllowsOnlyTheLocalSideWithoutFogOfWarAndNetworkPlayOnlyItsCommander) {
  const SideModeCommand manual{1, kManualControl, false};
  const SideModeCommand command{1, kCommandControl, false};
  const SideModeCommand automatic{1, kAutomaticControl, false};
  const SideModeCommand withFog{1, kAutomaticControl, true};
  // The flags stand in the order the failure message prints them: noSpecialMode, localSide,
  // networkPlay, commander.
  const SideModeChooser alone{true, true, false, false};
  const SideModeChooser localSide{false, true, false, false};
  const SideModeChooser otherSide{false, false, false, false};
  const SideModeChooser commander{false, true, true, true};
  const SideModeChooser sideMate{false, true, true, false};
  const struct {
    // Being the commander does not lift the special mode's ban on fog of war, and a side mate may
    // still choose manual control.
    SideModeCommand command;
    SideModeChooser chooser;
    std::string refusal;  // empty when allowed
  } cases[] = {
      {automatic, alone, ""},
      {withFog, alone, ""},
      {automatic, localSide, ""},
      {withFog, localSide, kSpecialModeRefusal},
      {automatic, otherSide, kSpecialModeRefusal},
      {withFog, otherSide, kSpecialModeRefusal},
      {command, commander, ""},
      {automatic, commander, ""},
      {withFog, commander, kSpecialModeRefusal},
      {manual, sideMate, ""},
      {command, sideMate, kCommanderOnlyRefusal},
      {automatic, sideMate, kCommanderOnlyRefusal},
  };
  for (const auto& c : cases) {
    // An allowed choice has no refusal, which value_or turns into the empty text of the table, so
    // one comparison serves both outcomes.
    EXPECT_EQ(SideModeRefusal(c.command, c.chooser).value_or(""), c.refusal)
        << c.command.mode << c.command.fogOfWar << c.chooser.noSpecialMode << c.chooser.localSide
        << c.chooser.networkPlay << c.chooser.commander;
  }
}

// When both reasons apply, as in the row with phases and no local control, the missing rule is
// reported and not the remote control.
TEST(SideModesTest, AutoDefensiveFireNeedsItsRuleInPhasesAndLocalControl) {
  const OptionalRules phases{OptionalRule::ManualDefensiveFire};
  const OptionalRules phasesWithAutoFire{OptionalRule::ManualDefensiveFire, OptionalRule::AutoDefensiveFire};
  const struct {
    OptionalRules rules;
    bool localControl;
    std::optional<std::string> refusal;
  } cases[] = {
      {OptionalRules{}, true, std::nullopt},
      {phasesWithAutoFire, true, std::nullopt},
      {phases, true, kAutoFireRuleRefusal},
      {phases, false, kAutoFireRuleRefusal},
      {OptionalRules{}, false, kAutoFireRemoteRefusal},
  };
  for (const auto& c : cases) {
    const std::optional<const char*> refusal = AutoDefensiveFireRefusal(c.rules, c.localControl);
    // The refusal becomes a string so that its text is compared, while an allowed case stays
    // nullopt on both sides.
    EXPECT_EQ(refusal ? std::optional<std::string>(*refusal) : std::nullopt, c.refusal)
        << c.rules.Word() << c.localControl;
  }
}

}  // namespace
