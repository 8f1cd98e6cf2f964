#include "kvb/kvb/remote/KeyDialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "kvb/kvb/remote/ModemTexts.h"
#include "kvb/src/Units/oob/ItemNames.h"

namespace {

constexpr float kKeyPlacement = 0.5f;
constexpr int kFieldWidth = 160;  // dialog units

}  // namespace

std::string KeyDialog::LabelFor(int index) {
  if (index == 0 || index == 1) return std::string(SideName(index)) + " encryption key:";
  return "Encryption key:";
}

KeyDialog::KeyDialog(wxWindow* parent, int index)
    : CSmartDialog("KeyDialog", parent, kKeyPlacement, kKeyPlacement, kRememberPosition, "Encryption Key") {
  auto* column = new wxBoxSizer(wxVERTICAL);
  if (index != 0 && index != 1)
    column->Add(new wxStaticText(this, kPurpose, modem_text::kNetworkKeyPurpose), wxSizerFlags().Border());
  column->Add(new wxStaticText(this, kLabel, LabelFor(index)), wxSizerFlags().Border());
  field_ =
      new wxTextCtrl(this, kKeyField, wxEmptyString, wxDefaultPosition, ConvertDialogToPixels(wxSize(kFieldWidth, -1)));
  field_->SetMaxLength(kMaxKeyLength);
  column->Add(field_, wxSizerFlags().Border(wxLEFT | wxRIGHT).Expand());
  column->Add(CreateButtonSizer(wxOK | wxCANCEL), wxSizerFlags().Border().Right());
  SetSizerAndFit(column);
  field_->SetFocus();
}

std::string KeyDialog::Key() const { return field_->GetValue().ToStdString(); }
