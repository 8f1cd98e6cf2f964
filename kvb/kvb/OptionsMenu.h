#pragma once

#include "kvb/kvb/ApplWindow.h"

// The layer of the Settings menu: each item changes one of the player's options and shows
// it as a check mark; "Optional Rules..." shows the running game's rules and "Clear
// Settings..." puts every option and dialog placement back to its start.
class OptionsMenu : public ApplWindow {
public:
  OptionsMenu(bool campaign, int campaignSide);

private:
  void OnSettingsItem(wxCommandEvent& event);
  void OnUpdateSettingsItem(wxUpdateUIEvent& event);
  void ShowOptionalRules();
};
