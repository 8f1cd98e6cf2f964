/*
 * Runs the modeless window that has one column per side, a player list above an organisation tree,
 * and a row of four buttons below. Choices in the lists and trees end up in one shared selection,
 * which callers read through Selection(), while the buttons pass control to the handlers given at
 * construction. The constructor builds the controls and leaves the window hidden; the trees get
 * their images and items on the first ShowPlayers. Later, RefillTrees follows a changed order of
 * battle and RefreshPlayers a changed roster.
 */
#include "kvb/kvb/remote/MultiDialog.h"

#include <string>
#include <utility>

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "kvb/kvb/remote/PlayerIconLayout.h"
#include "kvb/kvb/remote/PlayerList.h"
#include "kvb/kvb/remote/PlayerTree.h"
#include "kvb/src/Units/Forces.h"
#include "kvb/src/Units/oob/ItemNames.h"
#include "kvb/src/remote/PlayerRoster.h"

namespace {

// First placed with its centre at three quarters of the frame's width and height.
constexpr float kMultiPlacement = 0.75f;

// Sizes in dialog units.
const wxSize kPlayerListSize(120, 48);
const wxSize kPlayerTreeSize(120, 130);

// These tables are indexed by side, 0 or 1, so that one loop in Build can make both columns.
constexpr std::array<int, 2> kListIds = {MultiDialog::kSideAList, MultiDialog::kSideBList};
constexpr std::array<int, 2> kTreeIds = {MultiDialog::kSideATree, MultiDialog::kSideBTree};
constexpr std::array<int, 2> kPlayersLabels = {MultiDialog::kSideAPlayersLabel, MultiDialog::kSideBPlayersLabel};
constexpr std::array<int, 2> kAssignmentsLabels = {MultiDialog::kSideAAssignmentsLabel,
                                                   MultiDialog::kSideBAssignmentsLabel};

}  // namespace

// The game and the roster are kept by reference and read again on later refreshes, so both must
// outlive the window.
MultiDialog::MultiDialog(wxWindow* parent, const Forces& game, const PlayerRoster& players,
                         MultiDialogHandlers handlers)
    : CSmartDialog("MultiDialog", parent, kMultiPlacement, kMultiPlacement, kRememberPosition, "Multi-Player Dialog"),
      game_(game),
      players_(players),
      handlers_(std::move(handlers)) {
  Build();
  Hide();
}

void MultiDialog::Build() {
  auto* columns = new wxBoxSizer(wxHORIZONTAL);
  for (int side = 0; side < 2; ++side) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    const std::string name = SideName(side);
    column->Add(new wxStaticText(this, kPlayersLabels[side], name + " Players"), wxSizerFlags().Border(wxTOP));
    lists_[side] =
        new PlayerList(this, kListIds[side], wxDefaultPosition, ConvertDialogToPixels(kPlayerListSize), players_, side);
    column->Add(lists_[side], wxSizerFlags().Expand());
    column->Add(new wxStaticText(this, kAssignmentsLabels[side], name + " Assignments"), wxSizerFlags().Border(wxTOP));
    trees_[side] = new PlayerTree(game_, players_);
    trees_[side]->Create(this, kTreeIds[side], wxDefaultPosition, ConvertDialogToPixels(kPlayerTreeSize));
    column->Add(trees_[side], wxSizerFlags(1).Expand());
    columns->Add(column, wxSizerFlags(1).Expand().Border());
    Bind(
        wxEVT_LISTBOX, [this, side](wxCommandEvent&) { OnListSelected(side); }, kListIds[side]);
    Bind(
        wxEVT_TREE_SEL_CHANGED, [this, side](wxTreeEvent&) { OnTreeSelected(side); }, kTreeIds[side]);
    // Focus counts as a selection because both trees share one selected organisation. After
    // choosing A in the first tree and B in the second, going back to A changes nothing in the
    // first tree, and only the focus event makes A the selection again. Skip lets the tree handle
    // its focus as usual.
    trees_[side]->Bind(wxEVT_SET_FOCUS, [this, side](wxFocusEvent& event) {
      event.Skip();
      OnTreeSelected(side);
    });
  }
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  const auto button = [&](int id, const char* label, const std::function<void()>& handler) {
    auto* made = new wxButton(this, id, label);
    buttons->Add(made, wxSizerFlags().Border());
    // The lambda refers to the std::function inside handlers_, not to a copy, so it stays valid as
    // long as the window does. An empty handler makes the button do nothing.
    Bind(
        wxEVT_BUTTON,
        [&handler](wxCommandEvent&) {
          if (handler) handler();
        },
        id);
    return made;
  };
  assign_ = button(kAssign, "Assign", handlers_.assign);
  deassign_ = button(kDeassign, "Deassign", handlers_.deassign);
  promote_ = button(kPromote, "Promote", handlers_.promote);
  switch_ = button(kSwitch, "Switch", handlers_.switchSide);
  auto* page = new wxBoxSizer(wxVERTICAL);
  page->Add(columns, wxSizerFlags(1).Expand());
  page->Add(buttons, wxSizerFlags().Center());
  SetSizerAndFit(page);
  // Both pairs of buttons start disabled and stay so until the owner enables them for a Commander
  // or a host.
  EnableCommanderButtons(false);
  EnableHostButtons(false);
}

void MultiDialog::ShowPlayers() {
  if (!filled_) {
    const wxColour mask(player_icons::kMaskRed, player_icons::kMaskGreen, player_icons::kMaskBlue);
    for (PlayerTree* tree : trees_) tree->LoadImages(player_icons::kSheet, player_icons::kCellWidth, mask);
    RefillTrees();
    filled_ = true;
  }
  RefreshPlayers();
  Show();
  Raise();
}

// Each tree shows its own side's organisations, unless the computer plays that side with fog
// of war.
void MultiDialog::RefillTrees() {
  // Refilling can raise selection events for items that are going or coming; the flag makes
  // OnTreeSelected ignore them.
  filling_ = true;
  for (int side = 0; side < 2; ++side) {
    PlayerTree& tree = *trees_[side];
    tree.SetSideExcluded(1 - side, true);
    tree.SetSideExcluded(side, game_.IsAutomaticWithFow(side));
    tree.Refill();
  }
  // The old pointer may belong to an order of battle that has been replaced, so it is dropped. The
  // selected player is kept.
  selection_.organisation = nullptr;
  filling_ = false;
}

void MultiDialog::RefreshPlayers() {
  for (int side = 0; side < 2; ++side) {
    lists_[side]->Reload();
    trees_[side]->RefreshImages();
  }
  // A selected position that no longer holds a player is cleared, so that no button acts on
  // someone who has left.
  if (selection_.HasPlayer() && !players_.Players(selection_.side).At(selection_.position)) {
    selection_.side = selection_.position = -1;
  }
}

void MultiDialog::EnableCommanderButtons(bool enable) {
  assign_->Enable(enable);
  deassign_->Enable(enable);
}

void MultiDialog::EnableHostButtons(bool enable) {
  promote_->Enable(enable);
  switch_->Enable(enable);
}

void MultiDialog::OnListSelected(int side) {
  const int line = lists_[side]->GetSelection();
  if (line == wxNOT_FOUND) return;
  selection_.side = side;
  // Roster positions count from 1 and list lines from 0, so the first line gives position 1.
  selection_.position = line + 1;
  // At most one player is selected across both lists.
  lists_[1 - side]->SetSelection(wxNOT_FOUND);
}

void MultiDialog::OnTreeSelected(int side) {
  if (filling_) return;
  const Item* selected = trees_[side]->GetSelectedItem();
  // A click can bring both a focus and a selection event; the second finds the same organisation
  // and is dropped, so the handler runs once per change.
  if (selected == selection_.organisation) return;
  selection_.organisation = selected;
  if (handlers_.showOrganisation) handlers_.showOrganisation(selected);
}

void MultiDialog::OnCancel() {
  // Closing forgets the player and the organisation, and the null organisation takes the highlight
  // off the map.
  selection_ = AssignmentSelection();
  if (handlers_.showOrganisation) handlers_.showOrganisation(nullptr);
  CSmartDialog::OnCancel();
}
