/*
 * Connects the Settings menu to the player's stored options. A chosen item goes to a shared
 * settings routine, which reads and writes options by name through a small adapter. The update
 * handler asks the same adapter whether the item is checked, so the menu shows the stored value
 * and keeps no copy of its own.
 */
#include "kvb/kvb/OptionsMenu.h"

#include "common/addons/StartupValues.h"
#include "kvb/kvb/FrameOptions.h"
#include "kvb/kvb/settings/ClearSettings.h"
#include "kvb/kvb/settings/RuleDialog.h"
#include "kvb/kvb/settings/SettingsItems.h"
#include "kvb/src/Ai/control/Control.h"

namespace {

// The program's options by their settings names.
class ProgramSettings : public SettingsOptions {
public:
  std::int32_t Value(const std::string& name) const override { return OptionValue(name); }
  void Set(const std::string& name, std::int32_t value) override { SetOption(name, value); }
};

}  // namespace

OptionsMenu::OptionsMenu(bool campaign, int campaignSide) : ApplWindow(campaign, campaignSide) {
  // Both handlers cover the same id range, so a settings item with an id outside it would neither
  // act nor show its check mark.
  Bind(wxEVT_MENU, &OptionsMenu::OnSettingsItem, this, kFirstSettingsItem, kLastSettingsItem);
  Bind(wxEVT_UPDATE_UI, &OptionsMenu::OnUpdateSettingsItem, this, kFirstSettingsItem, kLastSettingsItem);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { ClearSettings(this); }, ToolkitCommandId(kCmdClearSettings));
}

// "Volume" belongs to the main window.
void OptionsMenu::OnSettingsItem(wxCommandEvent& event) {
  ProgramSettings options;
  if (event.GetId() == kCmdOptionalRules) {
    ShowOptionalRules();
  } else if (!PerformSettingsItem(event.GetId(), options, rememberedToolBarType)) {
    // An id that the settings routine does not take is passed on, so another handler can still
    // receive the command.
    event.Skip();
  }
}

void OptionsMenu::OnUpdateSettingsItem(wxUpdateUIEvent& event) {
  const ProgramSettings options;
  // An empty result means the item has no check state here; a present false is different and
  // clears the mark.
  if (const std::optional<bool> checked = SettingsItemChecked(event.GetId(), options)) {
    event.Enable(true);
    event.Check(*checked);
  } else {
    event.Skip();
  }
}

// The rules of a running game are shown only: they were fixed when it began.
void OptionsMenu::ShowOptionalRules() {
  RuleDialog dialog("RuleDialog", this, Game().ruleFlags, true);
  dialog.ShowModal();
}
