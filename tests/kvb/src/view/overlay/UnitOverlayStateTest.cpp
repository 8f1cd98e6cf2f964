/*
 * Checks how UnitOverlayState moves between its modes and what it remembers with them. Toggle,
 * HighlightUnit, ShowFireTargets and ShowCommandedUnits each put one mode in place of the last,
 * and their bool result tells the caller whether the map needs drawing again. Items and fire data
 * go with their mode, so the tests look at the mode and the remembered data together after a
 * change.
 */
#include "kvb/src/view/overlay/UnitOverlayState.h"

#include <gtest/gtest.h>

#include "kvb/src/Units/oob/CompoundItem.h"

namespace {

TEST(UnitOverlayStateTest, ToggleSwitchesAModeOnAndOffAndAnotherReplacesIt) {
  UnitOverlayState overlay;
  EXPECT_TRUE(overlay.Toggle(kOverlayRouted));
  EXPECT_EQ(overlay.Mode(), kOverlayRouted);
  EXPECT_TRUE(overlay.Toggle(kOverlayFixed));
  EXPECT_EQ(overlay.Mode(), kOverlayFixed);
  EXPECT_TRUE(overlay.Toggle(kOverlayFixed));
  EXPECT_EQ(overlay.Mode(), kOverlayNone);
}

// Items stand for order-of-battle entries; only their addresses matter here.
TEST(UnitOverlayStateTest, HighlightingTheSameItemsTwiceRedrawsOnce) {
  CompoundItem company(0, nullptr, ItemKind::Level3);
  CompoundItem other(0, nullptr, ItemKind::Level4);
  UnitOverlayState overlay;
  EXPECT_TRUE(overlay.HighlightUnit(&company, nullptr));
  EXPECT_EQ(overlay.Mode(), kOverlayOrganisation);
  EXPECT_FALSE(overlay.HighlightUnit(&company, nullptr));
  // A new second item counts as a change even though the first stays the same.
  EXPECT_TRUE(overlay.HighlightUnit(&company, &other));
  EXPECT_EQ(overlay.SecondItem(), &other);
  EXPECT_TRUE(overlay.Toggle(kOverlayMoved));
  EXPECT_EQ(overlay.HighlightedItem(), nullptr) << "another mode forgets the item";
  // The mode at this point is kOverlayMoved, so a highlight of nothing ends whichever mode is on,
  // not just the organisation mode.
  EXPECT_TRUE(overlay.HighlightUnit(nullptr, nullptr));
  EXPECT_EQ(overlay.Mode(), kOverlayNone);
}

TEST(UnitOverlayStateTest, FireTargetsGoOffOnlyWhenTheyAreShown) {
  UnitOverlayState overlay;
  EXPECT_FALSE(overlay.ClearFireTargets());
  EXPECT_TRUE(overlay.ShowFireTargets(4, {3, 3}, HexDirection::Down));
  EXPECT_EQ(overlay.Mode(), kOverlayFireTargets);
  EXPECT_EQ(overlay.Overlay().fireRange, 4);
  EXPECT_TRUE(overlay.ClearFireTargets());
  EXPECT_EQ(overlay.Mode(), kOverlayNone);
  overlay.Toggle(kOverlayMoved);
  EXPECT_FALSE(overlay.ClearFireTargets());
  EXPECT_EQ(overlay.Mode(), kOverlayMoved);
}

// Only the modes whose marks change with the phase are drawn again after a phase change.
TEST(UnitOverlayStateTest, APhaseChangeRedrawsForTheModesThatDependOnThePhase) {
  // Indexed by mode number, so it needs kOverlayLadders + 1 entries; a mode added to the range
  // needs its entry here.
  const bool redraws[] = {true, true, true, true, true, false, false, true, true,
                          true, false, true, true, true, false, false, false, true};
  for (int mode = 0; mode <= kOverlayLadders; ++mode) {
    // A new overlay for each mode makes Toggle switch it on.
    UnitOverlayState overlay;
    overlay.Toggle(mode);
    EXPECT_EQ(overlay.RedrawsAfterPhaseChange(false), redraws[mode]) << mode;
    EXPECT_TRUE(overlay.RedrawsAfterPhaseChange(true)) << "an AI order on the map is drawn anew: " << mode;
  }
  EXPECT_FALSE(UnitOverlayState().RedrawsAfterPhaseChange(false));
}

TEST(UnitOverlayStateTest, ANewScenarioDropsAnItemHighlightButKeepsAPlainMode) {
  CompoundItem company(0, nullptr, ItemKind::Level3);
  UnitOverlayState overlay;
  // The highlight points at an item of the order of battle, which goes away with its scenario, so
  // the pointer has to be dropped.
  overlay.HighlightUnit(&company, nullptr);
  overlay.ForgetItems();
  EXPECT_EQ(overlay.Mode(), kOverlayNone);
  EXPECT_EQ(overlay.HighlightedItem(), nullptr);
  overlay.Toggle(kOverlayRouted);
  overlay.ForgetItems();
  EXPECT_EQ(overlay.Mode(), kOverlayRouted);
}

// The overlay keeps its own copies of the commanded organisations.
TEST(UnitOverlayStateTest, TheCommandedOrganisationsAreKeptByTheOverlay) {
  CompoundItem company(0, nullptr, ItemKind::Level3);
  UnitOverlayState overlay;
  {
    // The list dies at the end of this block while the company lives on, so the checks below can
    // pass only if the overlay copied the list.
    LinkedList<Item*> local;
    local.Append(&company);
    EXPECT_TRUE(overlay.ShowCommandedUnits(local, {}));
  }
  EXPECT_EQ(overlay.Mode(), kOverlayCommanded);
  // ASSERT_NE ends the test here on null, before the next line dereferences the pointer.
  ASSERT_NE(overlay.Overlay().localCommands, nullptr);
  EXPECT_EQ(overlay.Overlay().localCommands->Head()->value, &company);
  EXPECT_TRUE(overlay.Overlay().otherCommands->IsEmpty());
}

}  // namespace
