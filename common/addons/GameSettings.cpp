/*
 * Gives the program one replaceable settings store and typed reads and writes on top of it. All
 * access goes through GameSettings(), so whatever UseGameSettings installs last serves every later
 * call. Reads turn a missing or wrongly typed value into a fallback instead of failing, and only
 * the 32-bit read logs an unusable value. The game key must be set before OpenGameSettings,
 * because it forms part of the file's path.
 */
#include "common/addons/GameSettings.h"

#include <limits>
#include <optional>

#include "common/addons/Auxiliary.h"
#include "common/addons/Logging.h"
#include "common/platform/SettingsStore.h"

namespace {

// The memory store is made on the first call, so settings can be read before any file is opened.
std::unique_ptr<SettingsStore>& InstalledStore() {
  static std::unique_ptr<SettingsStore> store = MakeMemorySettingsStore();
  return store;
}

void LogSettingsProblem(const std::string& problem) {
  Log(LogDestination::ErrorLog, false, LogKind::Warning, kLogIdFileData, FWN_HERE, "%s", problem.c_str());
}

void LogUnusableValue(const std::string& section, const std::string& name, const std::string& reason) {
  LogSettingsProblem(GameSettings().Location() + ": section \"" + section + "\", value \"" + name + "\": " + reason +
                     "; the default is used");
}

// A 32-bit register holds signed and unsigned numbers alike.
std::optional<std::uint32_t> AsDword(std::int64_t number) {
  // The accepted range runs from -2147483648 to 4294967295. -1 and 4294967295 give the same 32
  // bits; 4294967296 is refused rather than cut down to 0.
  if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::uint32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::uint32_t>(number);
}

// A stored number counts as no text and is not logged; the callers choose what stands in for it.
std::optional<std::string> ReadText(const std::string& section, const std::string& name) {
  const std::optional<SettingValue> value = GameSettings().Read(section, name);
  if (!value || !std::holds_alternative<std::string>(*value)) return std::nullopt;
  return std::get<std::string>(*value);
}

bool Write(const std::string& section, const std::string& name, const SettingValue& value) {
  return GameSettings().Write(section, name, value);
}

}  // namespace

// Do not keep the reference across OpenGameSettings or UseGameSettings: they destroy the store it
// refers to.
SettingsStore& GameSettings() {
  return *InstalledStore();
}

void OpenGameSettings(const std::string& company) {
  // The logger is handed over as a callback. It must not rely on the new store, which is installed
  // only after the opening has returned.
  UseGameSettings(OpenJsonSettingsFile(SettingsFilePath(company, GameKey()), LogSettingsProblem));
}

void UseGameSettings(std::unique_ptr<SettingsStore> store) {
  // Null is replaced here because GameSettings() dereferences the pointer without a test.
  InstalledStore() = store ? std::move(store) : MakeMemorySettingsStore();
}

std::uint32_t ReadRegistryDword(const std::string& section, const std::string& name, std::uint32_t defaultValue) {
  const std::optional<SettingValue> value = GameSettings().Read(section, name);
  if (!value) return defaultValue;
  // The text case has to be handled first: std::get below throws when the value does not hold a
  // number.
  if (const auto* text = std::get_if<std::string>(&*value)) {
    LogUnusableValue(section, name, "the text \"" + *text + "\" is not a number");
    return defaultValue;
  }
  const std::int64_t number = std::get<std::int64_t>(*value);
  if (const std::optional<std::uint32_t> dword = AsDword(number)) return *dword;
  LogUnusableValue(section, name, std::to_string(number) + " does not fit in 32 bits");
  return defaultValue;
}

bool WriteRegistryDword(const std::string& section, const std::string& name, std::uint32_t value) {
  // Passing through the signed type stores 4294967295 as -1; AsDword turns that back into
  // 4294967295 on reading.
  return Write(section, name, static_cast<std::int64_t>(static_cast<std::int32_t>(value)));
}

std::string ReadRegistryString(const std::string& section, const std::string& name,
                               const std::string& /*defaultValue*/) {
  // Only NULs at the end are removed; one between other characters stays. A text made up of NULs
  // alone becomes empty.
  std::string text = ReadText(section, name).value_or(std::string());
  while (!text.empty() && text.back() == '\0') text.pop_back();
  return text;
}

bool WriteRegistryString(const std::string& section, const std::string& name, const std::string& text) {
  return Write(section, name, text);
}

// A stored empty text is returned as it is, not replaced by the default, and trailing NULs are
// kept, unlike in ReadRegistryString.
std::string ReadProfileString(const std::string& section, const std::string& name, const std::string& defaultValue) {
  return ReadText(section, name).value_or(defaultValue);
}

bool RemoveSettingsSection(const std::string& section) {
  return GameSettings().RemoveSection(section);
}
