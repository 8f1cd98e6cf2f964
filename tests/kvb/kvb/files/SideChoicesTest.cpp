/*
 * Checks how the choices made before a game become one SideChoices: control and fog of war for
 * each side, the local side, the rules and the advantage. There is one function for each way to
 * start, namely all sides, campaign, hot seat and remote play. The arrays are indexed by side, so
 * the first value belongs to side 0.
 */
#include "kvb/kvb/files/SideChoices.h"

#include <gtest/gtest.h>

namespace {

TEST(SideChoicesTest, TheSliderGivesTheAdvantage) {
  // The slider runs against the advantage, which is 100 minus its position: 0 gives 100, 100 gives
  // 0, and the far end gives -100.
  EXPECT_EQ(AdvantageFromSlider(0), 100);
  EXPECT_EQ(AdvantageFromSlider(100), 0);
  EXPECT_EQ(AdvantageFromSlider(kAdvantageSliderMax), -100);
  for (const int advantage : {100, 35, 0, -100})
    EXPECT_EQ(AdvantageFromSlider(SliderFromAdvantage(advantage)), advantage);
}

TEST(SideChoicesTest, EachSideAsChosenAndThePlayerAwayFromAHiddenSide) {
  // The third argument is the slider's position, not the advantage: 100 is its middle and gives 0.
  const SideChoices manual = ChoicesOfAllSides(SideChoice::Manual, SideChoice::Manual, 100, {OptionalRule::ManualDefensiveFire});
  EXPECT_EQ(manual.control, (std::array{kManualControl, kManualControl}));
  EXPECT_EQ(manual.fogOfWar, (std::array{false, false}));
  EXPECT_EQ(manual.localSide, 0);
  EXPECT_EQ(manual.rules, OptionalRules{OptionalRule::ManualDefensiveFire});
  EXPECT_EQ(manual.advantage, 0);

  // Side 0 is the computer's with fog of war, so the local player is moved to side 1. Position 200
  // gives 100 - 200 = -100.
  const SideChoices hiddenA = ChoicesOfAllSides(SideChoice::AutomaticWithFow, SideChoice::CommandControl, 200, {});
  EXPECT_EQ(hiddenA.control, (std::array{kAutomaticControl, kCommandControl}));
  EXPECT_EQ(hiddenA.fogOfWar, (std::array{true, false}));
  EXPECT_EQ(hiddenA.localSide, 1);
  EXPECT_EQ(hiddenA.advantage, -100);

  // An automatic side without fog of war does not move the player, so he stays on side 0.
  const SideChoices open = ChoicesOfAllSides(SideChoice::Automatic, SideChoice::AutomaticWithFow, 0, {});
  EXPECT_EQ(open.fogOfWar, (std::array{false, true}));
  EXPECT_EQ(open.localSide, 0);
}

TEST(SideChoicesTest, ACampaignPlayerFacesTheComputerOrTheOtherPlayer) {
  // The side not played goes to the computer with fog of war. The local side is left empty here,
  // so whoever uses it must check for a value first.
  const SideChoices alone = ChoicesOfCampaign(kCommandControl, 1, false, kDefaultOptionalRules);
  EXPECT_EQ(alone.control, (std::array{kAutomaticControl, kCommandControl}));
  EXPECT_EQ(alone.fogOfWar, (std::array{true, false}));
  EXPECT_FALSE(alone.localSide.has_value());
  EXPECT_EQ(alone.advantage, 0);
  // Against another player both sides are manual, the fog lies on the opponent's side and the
  // local side is set.
  const SideChoices byEmail = ChoicesOfCampaign(kManualControl, 0, true, kDefaultOptionalRules);
  EXPECT_EQ(byEmail.control, (std::array{kManualControl, kManualControl}));
  EXPECT_EQ(byEmail.fogOfWar, (std::array{false, true}));
  EXPECT_EQ(byEmail.localSide, 0);
}

TEST(SideChoicesTest, HotSeatAndRemotePlayAreManual) {
  const SideChoices hotSeat = ChoicesOfHotSeat(kDefaultOptionalRules, 1);
  EXPECT_EQ(hotSeat.control, (std::array{kManualControl, kManualControl}));
  // Hot seat has fog of war on both sides, unlike remote play below, where only the side that is
  // not local has it.
  EXPECT_EQ(hotSeat.fogOfWar, (std::array{true, true}));
  EXPECT_EQ(hotSeat.localSide, 1);
  const SideChoices remote = ChoicesOfRemotePlay(1, true, 50, kDefaultOptionalRules);
  EXPECT_EQ(remote.control, (std::array{kManualControl, kManualControl}));
  EXPECT_EQ(remote.fogOfWar, (std::array{true, false}));
  EXPECT_EQ(remote.localSide, 1);
  EXPECT_EQ(remote.advantage, 50);
}

}  // namespace
