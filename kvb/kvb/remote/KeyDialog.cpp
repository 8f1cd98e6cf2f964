/*
 * Asks for one encryption key and lays the dialog out by the index it gets. Index 0 or 1 gives a
 * side's key, with a masked field and the side's name in the label; any other index gives the
 * network key, with a line on its purpose and a readable field.
 */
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

bool IsSideKey(int index) { return index == 0 || index == 1; }

}  // namespace

std::string KeyDialog::LabelFor(int index, bool again) {
  if (!IsSideKey(index)) return "Encryption key:";
  // For a side named X this gives "X encryption key:", or "Type the X encryption key again:" when
  // confirming. The network key has returned above, so "again" has no effect on it.
  const std::string label = std::string(SideName(index)) + " encryption key";
  return again ? "Type the " + label + " again:" : label + ":";
}

KeyDialog::KeyDialog(wxWindow* parent, int index, bool again)
    : CSmartDialog("KeyDialog", parent, kKeyPlacement, kKeyPlacement, kRememberPosition, "Encryption Key") {
  auto* column = new wxBoxSizer(wxVERTICAL);
  if (!IsSideKey(index)) {
    column->Add(new wxStaticText(this, kPurpose, modem_text::kNetworkKeyPurpose), wxSizerFlags().Border());
  }
  column->Add(new wxStaticText(this, kLabel, LabelFor(index, again)), wxSizerFlags().Border());
  field_ = new wxTextCtrl(this, kKeyField, wxEmptyString, wxDefaultPosition,
                          ConvertDialogToPixels(wxSize(kFieldWidth, -1)), IsSideKey(index) ? wxTE_PASSWORD : 0);
  field_->SetMaxLength(kMaxKeyLength);
  column->Add(field_, wxSizerFlags().Border(wxLEFT | wxRIGHT).Expand());
  column->Add(CreateButtonSizer(wxOK | wxCANCEL), wxSizerFlags().Border().Right());
  SetSizerAndFit(column);
  field_->SetFocus();
}

std::string KeyDialog::Key() const { return field_->GetValue().ToStdString(); }
