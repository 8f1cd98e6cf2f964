#pragma once

#include <cstdint>
#include <memory>
#include <string>

class SettingsStore;

// The program's settings store. Until OpenGameSettings runs it is an empty store in
// memory, so nothing touches the player's settings file before start-up names it.
SettingsStore& GameSettings();

// Opens "<config folder>/<company>/<GameKey()>.json" as the program's settings. Problems
// with the file are logged and never end the program.
void OpenGameSettings(const std::string& company);

// Makes the store the program's settings (tests, tools); null restores the empty one.
void UseGameSettings(std::unique_ptr<SettingsStore> store);

// A 32-bit value: the default when it is missing; a text, or a number that 32 bits cannot
// hold, is logged and gives the default. Stored as the signed number with the same bits.
std::uint32_t ReadRegistryDword(const std::string& section, const std::string& name, std::uint32_t defaultValue);
bool WriteRegistryDword(const std::string& section, const std::string& name, std::uint32_t value);

// A text: the empty text when the value is missing or is a number, in a section nothing
// wrote as well (a section exists as soon as it is asked for); trailing NUL characters
// are removed. The default stands for a section that cannot be opened, which the settings
// store never refuses.
std::string ReadRegistryString(const std::string& section, const std::string& name,
                               const std::string& defaultValue);
bool WriteRegistryString(const std::string& section, const std::string& name, const std::string& text);

// A text such as a media folder name: the default when the value is missing or a number.
std::string ReadProfileString(const std::string& section, const std::string& name, const std::string& defaultValue);

// Forgets a whole section ("Clear Settings..." forgets "DialogPreferences").
bool RemoveSettingsSection(const std::string& section);
