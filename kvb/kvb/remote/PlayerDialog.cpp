/*
 * Builds the player dialog as one column of controls and keeps no copy of the answers. The getters
 * read the controls directly, so they must be called while the dialog still exists.
 */
#include "kvb/kvb/remote/PlayerDialog.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr float kPlayerPlacement = 0.5f;
constexpr int kNameWidth = 160;  // dialog units

}  // namespace

PlayerDialog::PlayerDialog(wxWindow* parent, const std::string& name, bool host)
    : CSmartDialog("PlayerDialog", parent, kPlayerPlacement, kPlayerPlacement, kRememberPosition, "Player") {
  // Only the width is set in dialog units; a height of -1 leaves the control its default height.
  const wxSize fieldSize = ConvertDialogToPixels(wxSize(kNameWidth, -1));
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(new wxStaticText(this, wxID_ANY, "Player name:"), wxSizerFlags().Border());
  name_ = new wxTextCtrl(this, kNameField, name, wxDefaultPosition, fieldSize);
  name_->SetMaxLength(kMaxNameLength);
  column->Add(name_, wxSizerFlags().Border(wxLEFT | wxRIGHT).Expand());
  sameSide_ = new wxCheckBox(this, kSameSideBox, kSameSideText);
  // A disabled box keeps its value, so SameSide() is true for the host without a special case in
  // the getter.
  sameSide_->SetValue(host);
  sameSide_->Enable(!host);
  column->Add(sameSide_, wxSizerFlags().Border());
  column->Add(new wxStaticText(this, wxID_ANY, "Password (empty: none):"), wxSizerFlags().Border(wxLEFT | wxRIGHT));
  password_ = new wxTextCtrl(this, kPasswordField, wxEmptyString, wxDefaultPosition, fieldSize, wxTE_PASSWORD);
  column->Add(password_, wxSizerFlags().Border(wxLEFT | wxRIGHT).Expand());
  column->Add(CreateButtonSizer(wxOK | wxCANCEL), wxSizerFlags().Border().Right());
  SetSizerAndFit(column);
  // With the whole name selected, the first key typed replaces the offered name.
  name_->SetFocus();
  name_->SelectAll();
}

std::string PlayerDialog::Name() const { return name_->GetValue().ToStdString(); }
bool PlayerDialog::SameSide() const { return sameSide_->GetValue(); }
// Name() goes through the current locale's encoding; the password is taken as UTF-8, so characters
// outside that encoding survive.
std::string PlayerDialog::Password() const { return password_->GetValue().utf8_string(); }
