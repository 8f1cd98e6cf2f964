/*
 * Builds the small dialog that takes the host's address: a label, one text field and the OK and
 * Cancel buttons. The text is handed back just as typed, so checking it is up to the caller.
 */
#include "kvb/kvb/remote/IPAddressDialog.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr float kAddressPlacement = 0.5f;
constexpr int kAddressWidth = 160;  // dialog units

}  // namespace

IPAddressDialog::IPAddressDialog(wxWindow* parent)
    : CSmartDialog("IPAddressDialog", parent, kAddressPlacement, kAddressPlacement, kRememberPosition, "Host Address") {
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(new wxStaticText(this, wxID_ANY, kLabel), wxSizerFlags().Border());
  // The height of -1 keeps the field's default height; only the width is converted from dialog
  // units.
  address_ = new wxTextCtrl(this, kAddressField, wxEmptyString, wxDefaultPosition,
                            ConvertDialogToPixels(wxSize(kAddressWidth, -1)));
  address_->SetMaxLength(kMaxAddressLength);
  column->Add(address_, wxSizerFlags().Border(wxLEFT | wxRIGHT).Expand());
  column->Add(CreateButtonSizer(wxOK | wxCANCEL), wxSizerFlags().Border().Right());
  SetSizerAndFit(column);
  address_->SetFocus();
}

std::string IPAddressDialog::Address() const { return address_->GetValue().ToStdString(); }
