#pragma once

#include <string>

#include <wx/dialog.h>

#include "kvb/kvb/files/SideChoices.h"

class wxRadioButton;
class wxSizer;
class wxSlider;

// The dialogs that settle who plays each side of a new scenario, with its Advantage and
// optional rules. Each reads its results from its controls, so closing it any way (OK,
// Escape, the close box) yields the choices shown.
class NewScenarioDialog : public wxDialog {
public:
  OptionalRules Rules() const { return rules_; }

protected:
  NewScenarioDialog(wxWindow* parent, const std::string& templateName, const char* caption,
                    OptionalRules rules, const char* helpDestination);

  // "Side A" - slider - "Side B" with the scale "100", "0", "100" under it; the slider
  // starts in the middle.
  wxSizer* AdvantageRow(int sliderId, int leftLabelId, int rightLabelId);
  int SliderPosition() const;
  // "Rules...", "OK" and "Help" at the bottom; lays the dialog out and centres it.
  void Finish(wxSizer* body, int rulesId);
  wxRadioButton* Radio(int id) const;

private:
  void ShowRules();

  OptionalRules rules_;
  std::string helpDestination_;
  wxSlider* slider_ = nullptr;
};

// "A/I Selection Dialog": no special mode.
class ChooseDialog : public NewScenarioDialog {
public:
  ChooseDialog(wxWindow* parent, OptionalRules rules);
  SideChoices Choices() const;

private:
  SideChoice ChoiceOf(int firstRadio) const;
};

// "New Scenario Dialog": network and e-mail play.
class NewModemDialog : public NewScenarioDialog {
public:
  // The "Local Side" radio buttons.
  static constexpr int kLocalSideA = 101;
  static constexpr int kLocalSideB = 102;

  NewModemDialog(wxWindow* parent, OptionalRules rules);
  SideChoices Choices() const;
};

// "Campaign Dialog": a campaign battle.
class CampaignDialog : public NewScenarioDialog {
public:
  CampaignDialog(wxWindow* parent, OptionalRules rules);
  SideControlMode PlayerControl() const;
};
