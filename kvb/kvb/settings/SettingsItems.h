#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "kvb/kvb/menus/CommandIds.h"

// The Settings menu's items that change an option: what each does and when it shows a
// check mark. Items that open a dialog ("Volume", "Optional Rules...", "Clear Settings...")
// are the menu layer's own.

// The options as the items read and change them, by settings name in their stored form.
class SettingsOptions {
public:
  virtual ~SettingsOptions() = default;
  virtual std::int32_t Value(const std::string& name) const = 0;
  virtual void Set(const std::string& name, std::int32_t value) = 0;
};

// The command ids the Settings menu's check marks are refreshed for.
inline constexpr int kFirstSettingsItem = kCmdIntroduction;
inline constexpr int kLastSettingsItem = kCmdPanelUndocked;

// Whether the item with the id is one of the option items.
bool IsOptionItem(int id);

// Carries out the item: a switch is turned over, a choice set to the item's value; "None"
// of the toolbar hides the bar, remembering its size, and shows it again at that size.
// False for an id that is not an option item.
bool PerformSettingsItem(int id, SettingsOptions& options, int& rememberedToolBarType);

// The item's check mark; none for ids that are not option items.
std::optional<bool> SettingsItemChecked(int id, const SettingsOptions& options);
