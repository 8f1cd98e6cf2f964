#pragma once

#include <optional>
#include <string_view>

#include "common/xmfc/CSmartDialog.h"

class wxTextCtrl;

// Asks for the turn timer's minutes: the leading digits of the text, from 0 (no timer) to
// the most the timer can wait. OK on anything else says so and keeps the dialog open.
class TimerDialog : public CSmartDialog {
public:
  static constexpr int kMinutesField = 101;
  static constexpr const char* kLabel = "Enter timeout value in minutes";

  TimerDialog(wxWindow* parent, int minutes);

  // The minutes typed; valid after OK.
  int Minutes() const { return minutes_; }
  // The minutes the text's leading digits give; none without digits or past the bound.
  static std::optional<int> ParseMinutes(std::string_view text);

private:
  void OnOK() override;

  wxTextCtrl* field_ = nullptr;
  int minutes_ = 0;
};
