#include "kvb/kvb/organisation/OrgDialog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include <wx/button.h>

#include "kvb/kvb/organisation/OrgTree.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/map/HexGrid.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "tests/kvb/kvb/MainWindowFixture.h"
#include "tests/kvb/kvb/ScreenPicture.h"
#include "tests/kvb/kvb/TreeClicks.h"

namespace {

// On Veldmark: Hurle's Retinue, a division of the Crown's right wing, led by Baron Anselm
// Roe at (16, 16); the Holt Reach contingent in that Ferrowen wing; the
// Marcher League's army.
constexpr const char* kHurlesRetinue = "1.2.2.2";
constexpr HexCoor kRoeHex{16, 16};
constexpr const char* kHoltContingent = "1.2.3";
constexpr const char* kRoe = "1.2.2.2.1";
constexpr const char* kLeagueHost = "3";

class OrgDialogTest : public MainWindowFixture {
protected:
  // Alt+Q, as the player opens it.
  OrgDialog& ShowDialog() {
    OrgDialog& dialog = frame_->Organisations();
    PressKey('q', wxMOD_ALT);
    EXPECT_TRUE(PumpUntil([&] { return dialog.IsShown(); })) << "Alt+Q did not show the window";
    dialog.Raise();
    PumpMessages();
    return dialog;
  }

  const Item* ItemAt(const char* path) const { return frame_->Game().orderOfBattle->FindByPath(path); }

  static std::vector<wxString> ChildLabels(const OrgTree& tree, const wxTreeItemId& node) {
    std::vector<wxString> labels;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree.GetFirstChild(node, cookie); child.IsOk(); child = tree.GetNextChild(node, cookie)) {
      labels.push_back(tree.GetItemText(child));
    }
    return labels;
  }
};

// Showing the tree moves nothing on the map; a click on a division makes its leader's hex
// current with the leader selected, and the division is picked out on the map until Cancel.
TEST_F(OrgDialogTest, ADivisionPickedInTheTreeIsHighlightedOnTheMapUntilCancel) {
  Open("Veldmark.scn", wxSize(1500, 900));
  frame_->SetZoomLevel(2);  // "2D Normal": the units of the division stand out
  MapView& view = frame_->View();
  const HexCoor before = view.CurrentHex();
  OrgDialog& dialog = ShowDialog();
  OrgTree& tree = dialog.Tree();
  EXPECT_EQ(dialog.GetTitle(), "Organization Dialog");
  EXPECT_EQ(tree.GetItemText(tree.GetRootItem()), "Organizations");
  EXPECT_EQ(ChildLabels(tree, tree.GetRootItem()), (std::vector<wxString>{"Ferrowen", "Marcher League"}));
  EXPECT_EQ(tree.GetItemImage(tree.FindItem(ItemAt("1"))), 0) << "an army under its nation shows its kind";
  EXPECT_EQ(tree.GetItemImage(tree.FindItem(ItemAt(kHoltContingent))), 10 + 1) << "a contingent shows its flag";
  EXPECT_FALSE(tree.FindItem(ItemAt(kRoe)).IsOk()) << "leaders have no nodes";
  WaitUntil([] {
    PumpMessages();
    return false;
  }, std::chrono::milliseconds(300));
  EXPECT_EQ(view.CurrentHex(), before) << "showing the window moved the map";
  EXPECT_EQ(view.overlay.Mode(), kOverlayNone);

  // The player moves the window off the middle of the map, where the division will show.
  dialog.Move(frame_->GetScreenPosition() + wxPoint(frame_->GetSize().x - dialog.GetSize().x, 150));
  PumpMessages();
  const Item* division = ItemAt(kHurlesRetinue);
  ClickTreeNode(tree, tree.FindItem(division));
  ASSERT_TRUE(PumpUntil([&] { return dialog.SelectedItem() == division; })) << "the click did not select the division";
  EXPECT_EQ(view.overlay.Mode(), kOverlayOrganisation);
  EXPECT_EQ(view.overlay.HighlightedItem(), division);
  EXPECT_EQ(view.CurrentHex(), kRoeHex);
  EXPECT_EQ(PanelHex(), kRoeHex);
  EXPECT_EQ(frame_->Panel().SelectedRows(), std::vector<int>{0}) << "the leader is selected in the panel";
  wxTreeItemIdValue cookie;
  PumpMessages();
  SaveScreenPicture(*frame_, "org-window-division-on-map");
  SaveScreenPicture(dialog, "org-window-tree");

  // A nation node carries no organisation: the map goes to its middle, the highlight off.
  ClickTreeNode(tree, tree.GetFirstChild(tree.GetRootItem(), cookie));
  ASSERT_TRUE(PumpUntil([&] { return view.overlay.Mode() == kOverlayNone; })) << "the nation's node kept the highlight";
  EXPECT_EQ(dialog.SelectedItem(), nullptr);
  const HexGrid& grid = frame_->Game().grid;
  EXPECT_EQ(view.CurrentHex(), HexCoor((grid.Width() - 1) / 2, (grid.Height() - 1) / 2));

  ClickTreeNode(tree, tree.FindItem(division));
  ASSERT_TRUE(PumpUntil([&] { return view.overlay.HighlightedItem() == division; }));
  ClickInRect(dialog, dialog.FindWindow(wxID_CANCEL)->GetRect());
  ASSERT_TRUE(PumpUntil([&] { return !dialog.IsShown(); })) << "Cancel did not close the window";
  EXPECT_EQ(view.overlay.Mode(), kOverlayNone) << "Cancel leaves the highlight on";
  EXPECT_TRUE(messages_.Messages().empty());
}

// Every organisation of the order of battle has its node, found by walking the tree and
// through the item index alike, unless its side is left out.
TEST_F(OrgDialogTest, EveryOrganisationIsFoundWithAndWithoutTheIndexUnlessItsSideIsLeftOut) {
  Open("Veldmark.scn");
  OrgTree& tree = ShowDialog().Tree();
  LinkedList<Item*> organisations;
  frame_->Game().orderOfBattle->CollectOrganizations(organisations);
  ASSERT_FALSE(organisations.IsEmpty());
  for (const bool indexed : {false, true}) {
    if (indexed) {
      tree.CreateItemIndex();
      tree.Fill();
    }
    for (const Item* organisation : organisations) {
      const wxTreeItemId node = tree.FindItem(organisation);
      ASSERT_TRUE(node.IsOk()) << organisation->Name() << " indexed " << indexed;
      EXPECT_EQ(tree.ItemOf(node), organisation) << organisation->Name() << " indexed " << indexed;
    }
    EXPECT_FALSE(tree.FindItem(nullptr).IsOk());
  }
  // Side B left out: its nation's node goes, and its organisations with it.
  tree.SetSideExcluded(1, true);
  tree.Fill();
  EXPECT_EQ(ChildLabels(tree, tree.GetRootItem()), std::vector<wxString>{"Ferrowen"});
  EXPECT_FALSE(tree.FindItem(ItemAt(kLeagueHost)).IsOk());
  EXPECT_TRUE(tree.FindItem(ItemAt(kHurlesRetinue)).IsOk());
}

// A new game replaces the order of battle: the tree lists the new game's organisations, and
// none of the old game's items, even while the window stays open.
TEST_F(OrgDialogTest, OpeningAnotherGameRefillsTheTree) {
  Open("Veldmark.scn");
  OrgDialog& dialog = ShowDialog();
  ASSERT_TRUE(frame_->OpenScenario("TarrowFord.scn"));
  OrgTree& tree = dialog.Tree();
  const OrderOfBattle& oob = *frame_->Game().orderOfBattle;
  std::vector<const Item*> listed;
  std::vector<wxTreeItemId> pending{tree.GetRootItem()};
  while (!pending.empty()) {
    const wxTreeItemId node = pending.back();
    pending.pop_back();
    if (const Item* item = tree.ItemOf(node)) listed.push_back(item);
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree.GetFirstChild(node, cookie); child.IsOk(); child = tree.GetNextChild(node, cookie)) {
      pending.push_back(child);
    }
  }
  ASSERT_FALSE(listed.empty());
  for (const Item* item : listed) EXPECT_FALSE(oob.ItemPath(item) == "0") << "a node keeps an item of the old game";
  EXPECT_EQ(dialog.SelectedItem(), nullptr);
}

// A scenario that does not read puts the open game back with new items: the open window
// lists those, and a click on a contingent picks out the contingent of the game now open.
TEST_F(OrgDialogTest, AScenarioThatDoesNotReadLeavesTheTreeTheGameReadBack) {
  Open("Veldmark.scn", wxSize(1500, 900));
  OrgDialog& dialog = ShowDialog();
  dialog.Move(frame_->GetScreenPosition() + wxPoint(frame_->GetSize().x - dialog.GetSize().x, 150));
  OrgTree& tree = dialog.Tree();
  const wxString contingent = tree.GetItemText(tree.FindItem(ItemAt(kHoltContingent)));
  ClickTreeNode(tree, tree.FindItem(ItemAt(kHurlesRetinue)));
  ASSERT_TRUE(PumpUntil([&] { return frame_->View().overlay.Mode() == kOverlayOrganisation; }));

  std::ofstream("Broken.scn") << "16\nBroken\n1451 13 2 7 0 0 0 1 16\n";
  ASSERT_FALSE(frame_->OpenScenario("./Broken.scn"));
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].caption, "File Read Error");
  ASSERT_TRUE(dialog.IsShown());
  EXPECT_EQ(dialog.SelectedItem(), nullptr);
  EXPECT_EQ(frame_->View().overlay.Mode(), kOverlayNone);

  const wxTreeItemId node = FindTreeLabel(tree, tree.GetRootItem(), contingent);
  ASSERT_TRUE(node.IsOk());
  ClickTreeNode(tree, node);
  const Item* picked = ItemAt(kHoltContingent);
  ASSERT_TRUE(PumpUntil([&] { return dialog.SelectedItem() != nullptr; })) << "the click selected nothing";
  EXPECT_EQ(dialog.SelectedItem(), picked) << "the node holds no item of this game";
  EXPECT_EQ(frame_->View().overlay.HighlightedItem(), picked);
  PumpMessages();
  SaveScreenPicture(*frame_, "org-window-after-failed-open");
}

}  // namespace
