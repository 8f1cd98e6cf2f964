#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

// A stored setting keeps its type: a whole number or a text.
using SettingValue = std::variant<std::int64_t, std::string>;

// Where the program keeps its settings between runs: named values in named sections
// ("Options", "Install", "DialogPreferences", ...). Used on the interface thread only.
class SettingsStore {
public:
  virtual ~SettingsStore() = default;

  // The stored value; nullopt when the section or the value is missing, or the stored
  // value is neither a whole number nor a text.
  virtual std::optional<SettingValue> Read(const std::string& section, const std::string& name) const = 0;

  // True when the section holds at least one value.
  virtual bool HasSection(const std::string& section) const = 0;

  // Stores the value, creating its section as needed. False when it could not be kept;
  // the previously stored settings are then unchanged.
  virtual bool Write(const std::string& section, const std::string& name, const SettingValue& value) = 0;

  // Forgets a whole section. False when the change could not be kept.
  virtual bool RemoveSection(const std::string& section) = 0;

  // Where the settings live, for messages ("/home/x/.config/QJX LLC/fwn1.json").
  virtual std::string Location() const = 0;
};

// Receives a one-line description of every problem a store meets: damaged content, a
// value that cannot be used, a file that cannot be written.
using SettingsProblemReporter = std::function<void(const std::string& problem)>;

// The settings of one program in a JSON file: one object per section, values as JSON
// numbers and strings. Every change rewrites the whole file through a temporary file in
// the same folder, so an interrupted save leaves the old file whole. A file that cannot
// be parsed is reported, copied aside as "<file>.bad" and treated as empty.
std::unique_ptr<SettingsStore> OpenJsonSettingsFile(const std::filesystem::path& file,
                                                    SettingsProblemReporter reporter);

// Settings held in memory only: the stand-in before the program opens its file.
std::unique_ptr<SettingsStore> MakeMemorySettingsStore();

// "$XDG_CONFIG_HOME/<company>/<program>.json"; without a usable XDG_CONFIG_HOME the
// configuration folder is "~/.config".
std::filesystem::path SettingsFilePath(const std::string& company, const std::string& program);
