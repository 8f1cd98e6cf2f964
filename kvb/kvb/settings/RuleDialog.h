#pragma once

#include <string>

#include <wx/dialog.h>

#include "kvb/kvb/settings/OptionalRules.h"

class wxCheckBox;
class wxCommandEvent;

// The optional rules in two columns of check boxes, each with its explanation as a tooltip.
// Locked, the boxes show the running game's rules and every change is refused with a
// message; the new-game set-up shows them unlocked and reads the rules back after OK.
class RuleDialog : public wxDialog {
public:
  static constexpr int kDefaultButton = 1006;
  static constexpr int kHelpButton = 9;

  RuleDialog(const std::string& templateName, wxWindow* parent, OptionalRules rules, bool locked);

  // The rules of the marks as they stand: bits without a box are 0.
  OptionalRules Rules() const { return marks_.Rules(); }
  wxCheckBox* Box(int control) const;

private:
  void AddBoxes();
  void ShowMarks();
  void OnBox(wxCommandEvent& event);
  void OnDefault();

  RuleMarks marks_;
};
