/*
 * Shows the organisation tree in a resizable window and passes the player's selection on to the
 * owner. Each refill first sets the tree's filter from the game, then rebuilds the nodes and
 * forgets the old selection. The filling_ flag separates selection events caused by that
 * rebuilding from the player's own.
 */
#include "kvb/kvb/organisation/OrgDialog.h"

#include <wx/button.h>

#include "common/addons/Callback.h"
#include "common/addons/HelpManuals.h"
#include "kvb/kvb/organisation/OrgImageLayout.h"
#include "kvb/kvb/organisation/OrgTree.h"
#include "kvb/src/Units/Forces.h"

namespace {

// First placed at three quarters of the frame's width and two thirds of its height.
constexpr float kVerticalPlacement = 2.0f / 3.0f;
constexpr float kHorizontalPlacement = 0.75f;

// The layout in dialog units.
const wxSize kOrgClientSize(197, 250);
const wxPoint kTreePosition(7, 7);
const wxSize kTreeSize(183, 213);
constexpr int kOrgButtonTop = 228;
const wxSize kOrgButtonSize(50, 14);

}  // namespace

OrgDialog::OrgDialog(const std::string& templateName, wxWindow* parent, const Forces& game)
    : CSmartDialog(templateName, parent, kVerticalPlacement, kHorizontalPlacement,
                   kRememberPosition | kRememberSize, "Organization Dialog", wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      game_(game),
      tree_(new OrgTree("Organizations", game)) {
  SetClientSize(ConvertDialogToPixels(kOrgClientSize));
  // Create already fills the tree, with the default filter and without images. Refill later builds
  // it again with the sides and the grouping set.
  tree_->Create(this, kTreeId, ConvertDialogToPixels(kTreePosition), ConvertDialogToPixels(kTreeSize));
  tree_->LoadImages(org_images::kSidesSheet, org_images::kCellWidth,
                    wxColour(org_images::kMaskRed, org_images::kMaskGreen, org_images::kMaskBlue));
  const wxSize button = ConvertDialogToPixels(kOrgButtonSize);
  new wxButton(this, wxID_OK, "OK", ConvertDialogToPixels(wxPoint(7, kOrgButtonTop)), button);
  new wxButton(this, wxID_CANCEL, "Cancel", ConvertDialogToPixels(wxPoint(73, kOrgButtonTop)), button);
  new wxButton(this, kHelpId, "Help", ConvertDialogToPixels(wxPoint(140, kOrgButtonTop)), button);
  // Bound after the tree is created and first filled, so events from that filling do not reach the
  // handler.
  Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent&) { OnSelectionChanged(); }, kTreeId);
  Bind(wxEVT_BUTTON, [](wxCommandEvent&) { OpenHelpPdf("user.pdf", "KV_D_Org"); }, kHelpId);
  Hide();
}

// Defined here, where Callback.h is included, because the header only declares Callbackk and the
// unique_ptr members need the full type to delete it.
OrgDialog::~OrgDialog() = default;

void OrgDialog::SetCallbacks(std::unique_ptr<Callbackk> selection, std::unique_ptr<Callbackk> cancel) {
  selectionCallback_ = std::move(selection);
  cancelCallback_ = std::move(cancel);
}

// The tree grows with the window; OK stays at the left, Cancel keeps its share of the
// width and Help stays at the right.
void OrgDialog::OnInitDialog() {
  CSmartDialog::OnInitDialog();
  const LayoutEntry entries[] = {{kTreeId, kAnchorTop | kAnchorLeft, kGrowsHorizontally | kGrowsVertically},
                                 {wxID_OK, kAnchorBottom | kAnchorLeft, 0},
                                 {wxID_CANCEL, kAnchorBottom, 0},
                                 {kHelpId, kAnchorBottom | kAnchorRight, 0}};
  AddLayoutControls(entries, 0);
}

// Fills on each call, since which sides the computer plays under fog of war may have changed since
// the last time.
void OrgDialog::ShowOrganisations() {
  Refill();
  Show();
  Raise();
}

void OrgDialog::Refill() {
  // Nodes go and come while filling: no selection of theirs is the player's.
  filling_ = true;
  // The filter has to be complete before Fill, which reads it once for all rows.
  tree_->SetSideExcluded(1, game_.IsAutomaticWithFow(1));
  tree_->SetSideExcluded(0, game_.IsAutomaticWithFow(0));
  tree_->SetGroupByNation(true);
  tree_->Fill();
  // The old pointer may lead into an order of battle that no longer exists.
  selected_ = nullptr;
  filling_ = false;
}

void OrgDialog::OnSelectionChanged() {
  if (filling_) return;
  // Stored before the callback runs, so the owner can read SelectedItem from inside it. The root
  // and nations also trigger the callback, with a null item.
  selected_ = tree_->GetSelectedItem();
  if (selectionCallback_) selectionCallback_->Call();
}

void OrgDialog::OnCancel() {
  if (cancelCallback_) cancelCallback_->Call();
  CSmartDialog::OnCancel();
}
