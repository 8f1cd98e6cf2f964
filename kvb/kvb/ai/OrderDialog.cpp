/*
 * Lets the player edit a waiting order and its sub-orders on copies held here. ShowOrders fills
 * the copies and the list, the type buttons and map clicks change the copy behind the selected
 * row, and Finish ends the wait and clears them. The callbacks are called without arguments, so
 * the copies must still be in place when they run. Selecting a row also sets destination_, which
 * the next change of type writes into the order.
 */
#include "kvb/kvb/ai/OrderDialog.h"

#include <filesystem>
#include <string>

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "common/addons/HelpManuals.h"
#include "common/xmfc/WxText.h"
#include "kvb/kvb/ai/ScreenCorner.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/view/hexinfo/InfoArtLayout.h"
#include "kvb/src/view/window/SheetImage.h"

namespace {

constexpr int kGap = 6;
constexpr int kListRows = 5;
constexpr int kFieldWidth = 90;

// The button labels by order type.
constexpr std::array<const char*, kAiAttackExtreme + 1> kTypeLabels{"Defend (Extreme)", "Defend", "No Order", "Attack",
                                                                    "Attack (Extreme)"};

// A PNG keeps its own transparency; only the BMP takes its top-left colour as transparent.
std::unique_ptr<SheetImage> LoadPortraitSheet() {
  const std::string png = "Info/Leaders.png";
  // The BMP is read only when no PNG exists. Both paths are relative, so they depend on the
  // working directory.
  if (std::filesystem::exists(png)) return SheetImage::Load(png, false);
  return SheetImage::Load("Info/Leaders.bmp", true);
}

// Type 4, Attack (Extreme), gives 107 - 4 = 103 and type 0 gives 107, so the ids rise from the top
// button down.
int TypeButtonId(int type) { return OrderDialog::kDefendExtremeId - type; }

}  // namespace

// The game is kept by reference and must outlive the dialog.
OrderDialog::OrderDialog(wxWindow* parent, const Control& game)
    : wxDialog(parent, wxID_ANY, "Order Dialog", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "OrderDialog"),
      game_(game),
      portraits_(LoadPortraitSheet()) {
  // Creates the list and the type buttons, so it has to run before the handlers below are bound to
  // them.
  LayOut();
  Bind(wxEVT_PAINT, &OrderDialog::OnPaint, this);
  list_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnSelectOrder(); });
  for (int type = 0; type <= kAiAttackExtreme; ++type) {
    TypeButton(type).Bind(wxEVT_RADIOBUTTON, [this, type](wxCommandEvent&) { OnTypeButton(type); });
  }
  // These handlers replace the dialog's own treatment of OK and Cancel. The close box and Escape
  // arrive as Cancel too, so they also end the wait through Finish.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Finish(true); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Finish(false); }, wxID_CANCEL);
  Bind(wxEVT_BUTTON, [](wxCommandEvent&) { OpenHelpPdf("user.pdf", "KV_D_Order"); }, kHelpId);
  // Needs the final size, which LayOut has set by fitting the window to its sizer.
  PlaceAtScreenBottomRight(*this);
}

// Defined here because the header only declares SheetImage, and destroying the unique_ptr needs
// the complete type.
OrderDialog::~OrderDialog() = default;

// The portrait's cell stays clear at the top left; the leader's name and the list stand
// beside it, the type buttons and the fields below, the buttons at the bottom.
void OrderDialog::LayOut() {
  auto* nameAndList = new wxBoxSizer(wxVERTICAL);
  leaderName_ = new wxStaticText(this, kLeaderNameId, "Leader Name");
  list_ = new wxListBox(this, kOrganisationListId);
  list_->SetMinSize(wxSize(-1, list_->GetCharHeight() * (kListRows + 1)));
  nameAndList->Add(leaderName_, 0, wxEXPAND | wxBOTTOM, kGap);
  nameAndList->Add(list_, 1, wxEXPAND);

  auto* portrait = new wxBoxSizer(wxVERTICAL);
  portrait->AddSpacer(kPortraitY);
  // An empty cell of the portrait's size; OnPaint draws into it at kPortraitX and kPortraitY, so
  // the spacers and the drawing must use the same constants.
  portrait->Add(info_art::kPortraitWidth, info_art::kPortraitHeight);
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  top->AddSpacer(kPortraitX);
  top->Add(portrait);
  top->Add(nameAndList, 1, wxEXPAND | wxLEFT | wxTOP | wxRIGHT, 2 * kGap);

  auto* typeGroup = new wxStaticBoxSizer(new wxStaticBox(this, kTypeGroupId, "Order Type"), wxVERTICAL);
  // Runs from the highest type down so that Attack (Extreme) stands on top. That first button
  // alone carries wxRB_GROUP, which makes the later ones join its group.
  for (int type = kAiAttackExtreme; type >= 0; --type) {
    auto* button = new wxRadioButton(typeGroup->GetStaticBox(), TypeButtonId(type), kTypeLabels[type],
                                     wxDefaultPosition, wxDefaultSize, type == kAiAttackExtreme ? wxRB_GROUP : 0);
    typeButtons_[static_cast<std::size_t>(type)] = button;
    typeGroup->Add(button, 0, wxALL, 2);
  }
  TypeButton(kAiNoOrder).SetValue(true);

  auto* fields = new wxFlexGridSizer(2, kGap, kGap);
  const auto field = [&](const char* label, int id) {
    fields->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    auto* edit = new wxTextCtrl(this, id, wxEmptyString, wxDefaultPosition, wxSize(kFieldWidth, -1), wxTE_READONLY);
    fields->Add(edit);
    return edit;
  };
  location_ = field("Location", kLocationId);
  size_ = field("Size", kSizeId);
  health_ = field("Health", kHealthId);
  objective_ = field("Objective", kObjectiveId);
  auto* middle = new wxBoxSizer(wxHORIZONTAL);
  middle->Add(typeGroup, 0, wxEXPAND);
  middle->Add(fields, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 2 * kGap);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer();
  buttons->Add(new wxButton(this, wxID_OK, "OK"));
  buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxLEFT, kGap);
  buttons->Add(new wxButton(this, kHelpId, "Help"), 0, wxLEFT, kGap);

  auto* whole = new wxBoxSizer(wxVERTICAL);
  whole->Add(top, 0, wxEXPAND);
  whole->Add(middle, 0, wxEXPAND | wxALL, 2 * kGap);
  whole->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 2 * kGap);
  SetSizerAndFit(whole);
}

void OrderDialog::SetCallbacks(std::unique_ptr<Callbackk> show, std::unique_ptr<Callbackk> place) {
  show_ = std::move(show);
  place_ = std::move(place);
}

void OrderDialog::ShowOrders(const AiOrder& order, const LinkedList<AiOrder>& subOrders) {
  // Set before OnSelectOrder, so that the show callback it calls already finds the dialog active.
  active_ = true;
  order_ = order;
  subOrders_ = subOrders;
  leaderName_->SetLabel(FromAnsi(order_.leader.DisplayName().str()));
  list_->Clear();
  const auto name = [](const AiOrder& listed) {
    // An order without an organisation still gets a row, an empty one, because the row numbers
    // must stay in step with the sub-orders.
    return listed.organization ? FromAnsi(listed.organization->Name().str()) : wxString();
  };
  list_->Append(name(order_));
  for (const AiOrder& subOrder : subOrders_) list_->Append(name(subOrder));
  list_->SetSelection(0);
  // SetSelection sends no event, so the fields and the map are brought up to date by hand.
  OnSelectOrder();
  Show();
  Refresh();  // the portrait may be another leader's
}

LinkedList<AiOrder>::Node* OrderDialog::SelectedSubOrder() const {
  const int row = list_->GetSelection();
  // Row 0 is the order itself, and no selection gives -1; both answer null, which the callers turn
  // into order_.
  return row > 0 ? subOrders_.At(row) : nullptr;
}

const AiOrder& OrderDialog::SelectedOrder() const {
  const LinkedList<AiOrder>::Node* listed = SelectedSubOrder();
  return listed ? listed->value : order_;
}

AiOrder& OrderDialog::Selected() {
  LinkedList<AiOrder>::Node* listed = SelectedSubOrder();
  return listed ? listed->value : order_;
}

void OrderDialog::OnSelectOrder() {
  const AiOrder selected = SelectedOrder();
  ShowOrderFields(selected);
  ShowOrgSummary(selected.organization);
  CallShow();
}

// Choosing "No Order" changes the order but leaves the map as it is.
void OrderDialog::OnTypeButton(int type) {
  SetType(type);
  if (type != kAiNoOrder) CallShow();
}

void OrderDialog::SetType(int type) {
  AiOrder& order = Selected();
  // The order's reason is kept here, whereas a new destination marks the order as manual.
  order.SetOrder(type, destination_, order.reason, 0);
}

void OrderDialog::SetDestination(HexCoor hex) {
  AiOrder& order = Selected();
  if (order.type == kAiNoOrder) return;
  order.SetOrder(order.type, hex, kAiReasonManual, 0);
  // Also stores the new hex in destination_, so that a later change of type keeps it.
  ShowOrderFields(order);
  CallShow();
}

void OrderDialog::ShowOrderFields(const AiOrder& order) {
  // Setting the button from code sends no radio button event, so OnTypeButton does not run and the
  // order is not changed by being shown.
  TypeButton(ShownOrderType(order.type)).SetValue(true);
  destination_ = order.destination;
  objective_->ChangeValue(OrderHexText(order.destination));
  location_->ChangeValue(OrderHexText(order.leaderHex));
}

void OrderDialog::ShowOrgSummary(const Item* organization) {
  const OrgStrengthTexts texts = OrgStrengthTextsOf(game_.orderLists.summaries.Peek(organization));
  size_->ChangeValue(texts.size);
  health_->ChangeValue(texts.health);
}

// The show callback runs after the wait has ended, so that it clears the map's order;
// the placed orders are dropped only after the place callback has taken them.
void OrderDialog::Finish(bool place) {
  // Without a waiting order no callback runs; the window is still hidden and the copies cleared,
  // so a repeated Cancel does no more than that.
  if (active_) {
    active_ = false;
    CallShow();
    if (place && place_) place_->Call();
  }
  Hide();
  order_ = AiOrder();
  subOrders_.Clear();
}

void OrderDialog::CallShow() {
  if (show_) show_->Call();
}

std::optional<PortraitRect> OrderDialog::Portrait() const {
  if (!portraits_ || !order_.leader.item) return std::nullopt;
  return PortraitRectOf(order_.leader.item->Picture(), portraits_->Width(), portraits_->Height());
}

void OrderDialog::OnPaint(wxPaintEvent&) {
  // A paint handler must create its wxPaintDC even when it draws nothing, so this stands before
  // the early return.
  wxPaintDC dc(this);
  const std::optional<PortraitRect> cell = Portrait();
  if (!cell) return;
  // Both rectangles are given by their edges. Picture 13, a 48 by 60 cell at 48, 60, is taken from
  // 48, 60 to 96, 120 and drawn from 4, 14 to 52, 74.
  portraits_->Draw(dc, {kPortraitX, kPortraitY, kPortraitX + cell->width, kPortraitY + cell->height},
                   {cell->x, cell->y, cell->x + cell->width, cell->y + cell->height});
}
