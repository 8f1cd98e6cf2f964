#pragma once

#include "common/xmfc/CSmartDialog.h"

class Control;
class wxTextCtrl;

// The modeless "Parameter Data Dialog": the parameter report of the running game in a
// read-only text box. The main window makes it hidden and fills it on each request.
class ParameterDialog : public CSmartDialog {
public:
  static constexpr int kTextId = 101;
  static constexpr int kHelpId = 9;

  explicit ParameterDialog(wxWindow* parent);

  // Builds the report from the game's current data, shows it and brings the dialog up.
  void ShowReport(const Control& game);

  wxTextCtrl& TextBox() const { return *text_; }

protected:
  void OnInitDialog() override;

private:
  wxTextCtrl* text_ = nullptr;
};
