/*
 * Builds three dialogs on one base and turns the state of their controls into side choices. Each
 * derived constructor makes its radio groups, adds an Advantage row if it has one, and calls
 * Finish last to add the buttons and lay everything out. The results are computed on request from
 * the radio buttons and slider, so they must be read while the dialog object still exists. The
 * optional rules are the exception: rules_ holds them and changes only through the rules dialog.
 */
#include "kvb/kvb/files/NewScenarioDialogs.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/statbox.h>

#include "common/addons/HelpManuals.h"
#include "common/addons/StartupValues.h"
#include "common/xmfc/KeyboardOnShow.h"
#include "common/xmfc/WxText.h"
#include "kvb/kvb/settings/RuleDialog.h"
#include "kvb/kvb/widgets/AdvantageSliderRow.h"

namespace {

constexpr int kHelpButton = 9;

wxString SideLabel(int side) { return FromAnsi(sideNames[side].c_str()); }

// A group of radio buttons under a titled box; the first starts a group and is checked.
wxSizer* RadioGroup(wxWindow* parent, int boxId, const wxString& title, int firstId,
                    std::initializer_list<wxString> labels) {
  // Buttons get consecutive ids from firstId in the order of the labels. ChoiceOf and
  // PlayerControl find a choice by that offset, so reordering labels changes what they return.
  auto* box = new wxStaticBoxSizer(new wxStaticBox(parent, boxId, title), wxVERTICAL);
  int id = firstId;
  for (const wxString& label : labels) {
    auto* radio = new wxRadioButton(box->GetStaticBox(), id, label, wxDefaultPosition, wxDefaultSize,
                                    id == firstId ? wxRB_GROUP : 0);
    if (id == firstId) radio->SetValue(true);
    box->Add(radio, 0, wxALL, 3);
    ++id;
  }
  return box;
}

}  // namespace

// Makes no controls; until the derived constructor has called Finish the dialog has neither layout
// nor buttons.
NewScenarioDialog::NewScenarioDialog(wxWindow* parent, const std::string& templateName, const char* caption,
                                     OptionalRules rules, const char* helpDestination)
    : wxDialog(parent, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
               FromAnsi(templateName)),
      rules_(rules), helpDestination_(helpDestination) {}

wxSizer* NewScenarioDialog::AdvantageRow(int sliderId, int leftLabelId, int rightLabelId) {
  // The middle is 200 / 2 = 100, which AdvantageFromSlider turns into an advantage of 0.
  const AdvantageSliderRow row =
      MakeAdvantageSliderRow(*this, {sliderId, leftLabelId, rightLabelId}, kAdvantageSliderMax / 2);
  // Kept for SliderPosition, which reads the slider later.
  slider_ = row.slider;
  return row.sizer;
}

// A dialog without an Advantage row has no slider and reports the middle, the even setting.
int NewScenarioDialog::SliderPosition() const { return slider_ ? slider_->GetValue() : kAdvantageSliderMax / 2; }

void NewScenarioDialog::Finish(wxSizer* body, int rulesId) {
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, rulesId, "Rules..."), 0, wxALL, 4);
  buttons->Add(new wxButton(this, wxID_OK, "OK"), 0, wxALL, 4);
  buttons->Add(new wxButton(this, kHelpButton, "Help"), 0, wxALL, 4);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(body, 1, wxEXPAND | wxALL, 8);
  top->Add(buttons, 0, wxALIGN_CENTRE_HORIZONTAL | wxBOTTOM, 6);
  // Fits the window to the controls present now, so the body must be complete before Finish is
  // called.
  SetSizerAndFit(top);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ShowRules(); }, rulesId);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OpenHelpPdf("user.pdf", helpDestination_); }, kHelpButton);
  SetDefaultItem(FindWindow(wxID_OK));
  CentreOnParent();
  TakeKeyboardWhenShown(*this);
}

// The search goes down through child windows, which is needed because the buttons are children of
// the static box. An id that is missing or not a radio button gives null, and the callers here use
// the result unchecked.
wxRadioButton* NewScenarioDialog::Radio(int id) const { return dynamic_cast<wxRadioButton*>(FindWindow(id)); }

void NewScenarioDialog::ShowRules() {
  RuleDialog dialog("RuleDialog", this, rules_, false);
  // Leaving the rules dialog other than by OK keeps the earlier rules; after OK, opening it again
  // starts from the new ones.
  if (dialog.ShowModal() == wxID_OK) rules_ = dialog.Rules();
}

// ---- "A/I Selection Dialog" ----

namespace {
// Each side needs four ids in a row after its first: 102 to 105 for Side A and 107 to 110 for Side
// B. Another choice per side would run into the ids that follow.
constexpr int kSideAGroup = 101;
constexpr int kSideAFirst = 102;
constexpr int kSideBGroup = 106;
constexpr int kSideBFirst = 107;
constexpr int kChooseSlider = 111;
constexpr int kChooseRules = 112;
constexpr int kChooseLabelA = 113;
constexpr int kChooseLabelB = 114;
}  // namespace

ChooseDialog::ChooseDialog(wxWindow* parent, OptionalRules rules)
    : NewScenarioDialog(parent, "ChooseDialog", "A/I Selection Dialog", rules, "KV_D_Opt_Rules") {
  // Must keep the order of the SideChoice values, which ChoiceOf adds to the first id.
  const std::initializer_list<wxString> choices = {"Manual", "Command Control", "Automatic", "Automatic with FOW"};
  auto* sides = new wxBoxSizer(wxHORIZONTAL);
  sides->Add(RadioGroup(this, kSideAGroup, SideLabel(0) + " A/I", kSideAFirst, choices), 1, wxEXPAND | wxRIGHT, 8);
  sides->Add(RadioGroup(this, kSideBGroup, SideLabel(1) + " A/I", kSideBFirst, choices), 1, wxEXPAND);
  auto* body = new wxBoxSizer(wxVERTICAL);
  body->Add(sides, 0, wxEXPAND | wxBOTTOM, 10);
  body->Add(AdvantageRow(kChooseSlider, kChooseLabelA, kChooseLabelB), 0, wxEXPAND);
  Finish(body, kChooseRules);
}

SideChoice ChooseDialog::ChoiceOf(int firstRadio) const {
  for (const SideChoice choice : {SideChoice::CommandControl, SideChoice::Automatic, SideChoice::AutomaticWithFow}) {
    // With the first id 107, Automatic has the value 2 and is looked up at 109.
    if (Radio(firstRadio + static_cast<int>(choice))->GetValue()) return choice;
  }
  // Manual is not tested, being what remains when none of the other three is checked.
  return SideChoice::Manual;
}

SideChoices ChooseDialog::Choices() const {
  return ChoicesOfAllSides(ChoiceOf(kSideAFirst), ChoiceOf(kSideBFirst), SliderPosition(), Rules());
}

// ---- "New Scenario Dialog" ----

namespace {
constexpr int kFogOfWarBox = 103;
constexpr int kLocalSideGroup = 104;
constexpr int kModemSlider = 106;
constexpr int kModemRules = 107;
constexpr int kModemLabelA = 108;
constexpr int kModemLabelB = 109;
}  // namespace

NewModemDialog::NewModemDialog(wxWindow* parent, OptionalRules rules)
    : NewScenarioDialog(parent, "NewModemDialog", "New Scenario Dialog", rules, "KV_D_NewScn") {
  auto* body = new wxBoxSizer(wxVERTICAL);
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  // RadioGroup numbers the two buttons from kLocalSideA, so the second gets 102, which is
  // kLocalSideB.
  top->Add(RadioGroup(this, kLocalSideGroup, "Local Side", kLocalSideA, {SideLabel(0), SideLabel(1)}), 1,
           wxEXPAND | wxRIGHT, 8);
  top->Add(new wxCheckBox(this, kFogOfWarBox, "Fog-of-War"), 0, wxALIGN_CENTRE_VERTICAL);
  body->Add(top, 0, wxEXPAND | wxBOTTOM, 10);
  body->Add(AdvantageRow(kModemSlider, kModemLabelA, kModemLabelB), 0, wxEXPAND);
  Finish(body, kModemRules);
}

SideChoices NewModemDialog::Choices() const {
  // The box speaks of the other side: ChoicesOfRemotePlay sets the fog flag of the side not played
  // here.
  const bool fog = dynamic_cast<wxCheckBox*>(FindWindow(kFogOfWarBox))->GetValue();
  return ChoicesOfRemotePlay(Radio(kLocalSideB)->GetValue() ? 1 : 0, fog, SliderPosition(), Rules());
}

// ---- "Campaign Dialog" ----

namespace {
// The three radio buttons take 102 to 104, just below the id of the rules button.
constexpr int kCampaignGroup = 101;
constexpr int kCampaignFirst = 102;
constexpr int kCampaignRules = 105;
}  // namespace

CampaignDialog::CampaignDialog(wxWindow* parent, OptionalRules rules)
    : NewScenarioDialog(parent, "CampaignDialog", "Campaign Dialog", rules, "KV_D_Camp") {
  auto* body = new wxBoxSizer(wxVERTICAL);
  body->Add(RadioGroup(this, kCampaignGroup, "A/I", kCampaignFirst, {"Manual", "Commander Control", "Automatic"}), 0,
            wxEXPAND);
  // No Advantage row is made here, so slider_ stays null in this dialog.
  Finish(body, kCampaignRules);
}

// The offsets 1 and 2 follow the label order in the constructor; the first button, Manual, is the
// fallback.
SideControlMode CampaignDialog::PlayerControl() const {
  if (Radio(kCampaignFirst + 1)->GetValue()) return kCommandControl;
  if (Radio(kCampaignFirst + 2)->GetValue()) return kAutomaticControl;
  return kManualControl;
}
