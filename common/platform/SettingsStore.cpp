/*
 * Supplies a settings store held in memory and works out where the settings file belongs. The
 * store is one sorted map keyed by section and name, so a section exists only while it has an
 * entry. The file path starts from the configuration folder, which falls back on the home folder,
 * then the user database, then the current folder.
 */
#include "common/platform/SettingsStore.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <vector>

namespace {

class MemorySettingsStore : public SettingsStore {
public:
  std::optional<SettingValue> Read(const std::string& section, const std::string& name) const override {
    const auto found = values_.find({section, name});
    if (found == values_.end()) return std::nullopt;
    return found->second;
  }

  bool HasSection(const std::string& section) const override {
    // An empty name sorts before any other, so this finds the section's first entry; when there is
    // none it finds a later section or the end, which the comparison rules out.
    const auto next = values_.lower_bound({section, std::string()});
    return next != values_.end() && next->first.first == section;
  }

  bool Write(const std::string& section, const std::string& name, const SettingValue& value) override {
    values_[{section, name}] = value;
    return true;
  }

  bool RemoveSection(const std::string& section) override {
    std::erase_if(values_, [&section](const auto& entry) { return entry.first.first == section; });
    return true;
  }

  std::string Location() const override { return "memory"; }

private:
  std::map<std::pair<std::string, std::string>, SettingValue> values_;
};

std::filesystem::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* result = nullptr;
  // A user without an entry gives 0 with a null result, so both are checked. pw_dir points into
  // buffer and is copied into the returned path.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result) return result->pw_dir;
  return ".";
}

// A relative XDG_CONFIG_HOME is invalid and must be ignored.
std::filesystem::path ConfigFolder() {
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) {
    const std::filesystem::path folder(config);
    if (folder.is_absolute()) return folder;
  }
  return HomeFolder() / ".config";
}

}  // namespace

std::unique_ptr<SettingsStore> MakeMemorySettingsStore() {
  return std::make_unique<MemorySettingsStore>();
}

std::filesystem::path SettingsFilePath(const std::string& company, const std::string& program) {
  return ConfigFolder() / company / (program + ".json");
}
