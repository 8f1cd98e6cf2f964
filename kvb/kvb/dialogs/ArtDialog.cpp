/*
 * Runs a window that lists guns and reports a change of selection or a search request through two
 * callbacks. Create must come first, since it builds the list that SelectRow uses without a check.
 * Refresh refills the list and lets shown_ decide whether the window is visible;
 * RemoveSelectedEntry shrinks it one gun at a time. The callbacks carry no gun, so a receiver has
 * SelectedEntry to ask, and the methods put the row and shown_ in order before calling
 * SelectionChanged.
 */
#include "kvb/kvb/dialogs/ArtDialog.h"

#include "common/addons/Callback.h"
#include "common/addons/HelpManuals.h"
#include "common/xmfc/WxText.h"
#include "kvb/kvb/dialogs/ArtList.h"
#include "kvb/kvb/dialogs/ListDialogLayout.h"

namespace {

constexpr float kArtPlacement = 0.75f;
constexpr long kArtDialogStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER;
const wxSize kClientDialogUnits(222, 97);

}  // namespace

ArtDialog::ArtDialog(Target& game) : CSmartDialog(kArtPlacement, kArtPlacement, kRememberPosition | kRememberSize), game_(game) {}

ArtDialog::~ArtDialog() = default;

bool ArtDialog::Create(wxWindow* parent) {
  if (!wxDialog::Create(parent, wxID_ANY, "Artillery Dialog", wxDefaultPosition, wxDefaultSize, kArtDialogStyle,
                        FromAnsi("ArtDialog"))) {
    return false;
  }
  // The dialog is the list's wx parent and deletes it, so list_ is a plain pointer.
  list_ = new ArtList(this, kListId, game_);
  LayOutListAndButtons(*this, *list_, kClientDialogUnits, kFindId, "Find");
  list_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { SelectionChanged(); });
  list_->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { Find(); });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Find(); }, kFindId);
  Bind(wxEVT_BUTTON, [](wxCommandEvent&) { OpenHelpPdf("user.pdf", "KV_D_Arty"); }, kListDialogHelpId);
  return true;
}

void ArtDialog::SetCallbacks(std::unique_ptr<Callbackk> selectionChanged, std::unique_ptr<Callbackk> find) {
  selectionChanged_ = std::move(selectionChanged);
  find_ = std::move(find);
}

void ArtDialog::OnInitDialog() {
  CSmartDialog::OnInitDialog();
  AddLayoutControls(ListAndButtonsLayout(kListId, kFindId), 0);
}

bool ArtDialog::Refresh() {
  if (!list_) return false;
  shown_ = false;
  // Read before ClearEntries, which empties the list. With row 4 remembered and three guns listed
  // now, RowToReselect gives -1 and no row is selected.
  const int remembered = list_->GetSelection();
  list_->ClearEntries();
  CollectArtillery();
  list_->UpdateFireMarks();
  Show(shown_);
  if (shown_) {
    SelectRow(RowToReselect(remembered, list_->RowCount()));
    SelectionChanged();
  }
  return shown_;
}

void ArtDialog::CollectArtillery() {
  // The leading :: picks the free function; without it the name would mean this method.
  for (const ArtilleryEntry& gun : ::CollectArtillery(game_)) {
    list_->AddEntry(gun.position, gun.x, gun.y);
    shown_ = true;
  }
}

std::optional<ArtilleryEntry> ArtDialog::SelectedEntry() const {
  if (!shown_ || !list_) return std::nullopt;
  return list_->EntryAt(list_->GetSelection());
}

void ArtDialog::RemoveSelectedEntry() {
  if (!shown_ || !list_ || list_->GetSelection() == wxNOT_FOUND) return;
  const int removed = list_->GetSelection();
  list_->RemoveRow(removed);
  // With three rows, removing row 2 leaves two and selects row 1; removing the sole row gives -1
  // and hides the dialog.
  const int next = RowAfterRemoval(removed, list_->RowCount());
  if (next >= 0) {
    SelectRow(next);
  } else {
    shown_ = false;
    Hide();
  }
  SelectionChanged();
}

void ArtDialog::HideDialog() {
  shown_ = false;
  if (GetHandle()) Hide();
}

void ArtDialog::SelectRow(int row) { list_->SetSelection(row >= 0 ? row : wxNOT_FOUND); }

// Leaving the dialog by a button drops the selected gun: the map goes back to its own mouse mode.
void ArtDialog::OnOK() {
  SelectRow(-1);
  SelectionChanged();
  CSmartDialog::OnOK();
}

void ArtDialog::OnCancel() {
  SelectRow(-1);
  SelectionChanged();
  CSmartDialog::OnCancel();
}

bool ArtDialog::Destroy() {
  // Cleared before the callback, so SelectedEntry already answers none if the callback asks.
  shown_ = false;
  SelectionChanged();
  return CSmartDialog::Destroy();
}

void ArtDialog::SelectionChanged() {
  if (selectionChanged_) selectionChanged_->Call();
}

void ArtDialog::Find() {
  if (find_) find_->Call();
}
