/*
 * Checks the mode changes of UnitOverlay and the search for the innermost organisation above an
 * item. One mode is on at a time: switching on another replaces it, and switching on the same one
 * again clears it. Highlighted items are compared by address, so plain CompoundItem objects on the
 * stack are enough and no game is built. ShowFireTargets takes the range, firing hex and facing as
 * one value, which Fire() gives back.
 */
#include "kvb/src/view/overlay/UnitOverlay.h"

#include <gtest/gtest.h>

#include "kvb/src/Units/oob/CompoundItem.h"

namespace {

TEST(UnitOverlayTest, ToggleSwitchesAModeOnAndOffAndAnotherReplacesIt) {
  UnitOverlay overlay;
  EXPECT_TRUE(overlay.Toggle(kOverlayRouted));
  EXPECT_EQ(overlay.Mode(), kOverlayRouted);
  EXPECT_TRUE(overlay.Toggle(kOverlayFixed));
  EXPECT_EQ(overlay.Mode(), kOverlayFixed);
  // Switching off also returns true, because the marks on the map have to disappear.
  EXPECT_TRUE(overlay.Toggle(kOverlayFixed));
  EXPECT_EQ(overlay.Mode(), kOverlayNone);
}

// Items stand for order-of-battle entries; only their addresses matter here.
TEST(UnitOverlayTest, HighlightingTheSameItemsTwiceRedrawsOnce) {
  CompoundItem company(0, nullptr, ItemKind::Level3);
  CompoundItem other(0, nullptr, ItemKind::Level4);
  UnitOverlay overlay;
  EXPECT_TRUE(overlay.HighlightUnit(&company, nullptr));
  EXPECT_EQ(overlay.Mode(), kOverlayOrganisation);
  EXPECT_FALSE(overlay.HighlightUnit(&company, nullptr));
  EXPECT_TRUE(overlay.HighlightUnit(&company, &other));
  EXPECT_EQ(overlay.SecondItem(), &other);
  EXPECT_TRUE(overlay.Toggle(kOverlayMoved));
  EXPECT_EQ(overlay.HighlightedItem(), nullptr) << "another mode forgets the item";
  EXPECT_TRUE(overlay.HighlightUnit(nullptr, nullptr));
  EXPECT_EQ(overlay.Mode(), kOverlayNone);
}

// ClearFireTargets may be called at any time: with no fire shown it returns false and leaves
// another mode, such as kOverlayMoved, as it was.
TEST(UnitOverlayTest, FireTargetsGoOffOnlyWhenTheyAreShown) {
  UnitOverlay overlay;
  EXPECT_FALSE(overlay.ClearFireTargets());
  EXPECT_TRUE(overlay.ShowFireTargets({4, {3, 3}, HexDirection::Down}));
  EXPECT_EQ(overlay.Mode(), kOverlayFireTargets);
  EXPECT_EQ(overlay.Fire().range, 4);
  EXPECT_TRUE(overlay.ClearFireTargets());
  EXPECT_EQ(overlay.Mode(), kOverlayNone);
  overlay.Toggle(kOverlayMoved);
  EXPECT_FALSE(overlay.ClearFireTargets());
  EXPECT_EQ(overlay.Mode(), kOverlayMoved);
}

// Only the modes whose marks change with the phase are drawn again after a phase change.
TEST(UnitOverlayTest, APhaseChangeRedrawsForTheModesThatDependOnThePhase) {
  const bool redraws[] = {true, true, true, true, true, false, false, true, true,
                          true, false, true, true, true, false, false, false, true};
  for (int mode = 0; mode <= kOverlayLadders; ++mode) {
    UnitOverlay overlay;
    overlay.Toggle(mode);
    EXPECT_EQ(overlay.RedrawsAfterPhaseChange(false), redraws[mode]) << mode;
    EXPECT_TRUE(overlay.RedrawsAfterPhaseChange(true)) << "an AI order on the map is drawn anew: " << mode;
  }
  // With no mode on there is nothing to redraw. Mode 0 expects true in the table, so it is a real
  // mode and not the same as none.
  EXPECT_FALSE(UnitOverlay().RedrawsAfterPhaseChange(false));
}

TEST(UnitOverlayTest, ANewScenarioDropsAnItemHighlightButKeepsAPlainMode) {
  CompoundItem company(0, nullptr, ItemKind::Level3);
  UnitOverlay overlay;
  overlay.HighlightUnit(&company, nullptr);
  overlay.ForgetItems();
  EXPECT_EQ(overlay.Mode(), kOverlayNone);
  EXPECT_EQ(overlay.HighlightedItem(), nullptr);
  overlay.Toggle(kOverlayRouted);
  overlay.ForgetItems();
  EXPECT_EQ(overlay.Mode(), kOverlayRouted);
}

// The search follows the parent links upwards from the item and stops at the first organisation in
// the list.
TEST(UnitOverlayTest, TheInnermostListedOrganisationHoldsTheItem) {
  // Linked by their parents only: an organisation deletes the children it lists.
  CompoundItem army(0, nullptr, ItemKind::Level0);
  CompoundItem brigade(0, &army, ItemKind::Level4);
  // It has the same kind as its parent brigade, so only the parent link tells which of the two is
  // the outer one.
  CompoundItem battalion(0, &brigade, ItemKind::Level4);
  LinkedList<const Item*> listed;
  EXPECT_EQ(InnermostOrganisationOf(listed, &battalion), nullptr);
  listed.Append(&army);
  EXPECT_EQ(InnermostOrganisationOf(listed, &battalion), &army);
  listed.Append(&brigade);
  // The army was listed first and also contains the battalion, but the brigade is nearer, so
  // nearness decides and not list order.
  EXPECT_EQ(InnermostOrganisationOf(listed, &battalion), &brigade);
}

}  // namespace
