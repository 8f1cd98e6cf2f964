/*
 * Asks for the turn timer's minutes and accepts only what ParseMinutes() can read. Until OnOK()
 * has accepted a text, Minutes() gives the value the dialog was opened with, so a cancelled dialog
 * changes nothing.
 */
#include "kvb/kvb/remote/TimerDialog.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "common/platform/MessageSink.h"
#include "kvb/src/remote/PlayerActions.h"

namespace {

constexpr float kTimerPlacement = 0.5f;
constexpr int kMinutesWidth = 60;  // dialog units

}  // namespace

// "15 min" gives 15, while " 15" and "-5" do not start with a digit and give none.
std::optional<int> TimerDialog::ParseMinutes(std::string_view text) {
  // The cast is needed because std::isdigit is undefined for negative char values.
  const auto digitsEnd =
      std::find_if(text.begin(), text.end(), [](char c) { return !std::isdigit(static_cast<unsigned char>(c)); });
  const std::string_view digits = text.substr(0, static_cast<std::size_t>(digitsEnd - text.begin()));
  int minutes = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), minutes);
  // A number too large for int, such as 99999999999, comes back as an error and is refused. No
  // lower bound is tested, since a sign never gets among the digits.
  if (digits.empty() || error != std::errc() || minutes > player_field::kMaxTurnTimerMinutes) return std::nullopt;
  return minutes;
}

TimerDialog::TimerDialog(wxWindow* parent, int minutes)
    : CSmartDialog("TimerDialog", parent, kTimerPlacement, kTimerPlacement, kRememberPosition, "Multi-Player Timer"),
      minutes_(minutes) {
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(new wxStaticText(this, wxID_ANY, kLabel), wxSizerFlags().Border());
  field_ = new wxTextCtrl(this, kMinutesField, std::to_string(minutes), wxDefaultPosition,
                          ConvertDialogToPixels(wxSize(kMinutesWidth, -1)));
  column->Add(field_, wxSizerFlags().Border(wxLEFT | wxRIGHT).Expand());
  column->Add(CreateButtonSizer(wxOK | wxCANCEL), wxSizerFlags().Border().Right());
  SetSizerAndFit(column);
  field_->SetFocus();
  field_->SelectAll();
}

void TimerDialog::OnOK() {
  const std::optional<int> minutes = ParseMinutes(field_->GetValue().ToStdString());
  if (!minutes) {
    ShowMessage("Enter a number of minutes from 0 (no timer) to " + std::to_string(player_field::kMaxTurnTimerMinutes),
                "Multi-Player Timer");
    // Leaving without the base class's OnOK() keeps the dialog open with the typed text still in
    // the field.
    return;
  }
  // Stored before the base class handles OK, so that Minutes() is right once the dialog has ended.
  minutes_ = *minutes;
  CSmartDialog::OnOK();
}
