#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The fixed key that scrambles encrypted e-mail turn files. Every copy of the program that
// exchanges turn files must hold the same key, so it is a setting (section "PlayByEmail",
// value "fixed_key") whose default every copy shares.
inline constexpr std::string_view kDefaultPbemFixedKey = "Halvmoor Dusk V";
inline constexpr const char* kPbemSettingsSection = "PlayByEmail";
inline constexpr const char* kPbemFixedKeySetting = "fixed_key";
inline constexpr std::size_t kPbemFixedKeyLength = 15;

// A key of kPbemFixedKeyLength printable characters.
bool IsValidPbemFixedKey(std::string_view key);

// The key from the settings; the default when the setting is missing, and when it is not a
// valid key, which is logged.
std::string ReadPbemFixedKey();
