#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "common/platform/SettingsStore.h"

namespace {

using Json = nlohmann::ordered_json;

std::string Quoted(const std::string& text) {
  return '"' + text + '"';
}

bool IsWholeNumber(const Json& value) {
  if (!value.is_number_integer()) return false;
  return !value.is_number_unsigned() ||
         value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
}

bool IsUsable(const Json& value) {
  return value.is_string() || IsWholeNumber(value);
}

// Writes all of the text to the descriptor; false with errno set on failure.
bool WriteAll(int descriptor, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t written = ::write(descriptor, text.data() + done, text.size() - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(written);
  }
  return true;
}

class JsonSettingsFile : public SettingsStore {
public:
  JsonSettingsFile(std::filesystem::path file, SettingsProblemReporter reporter)
      : file_(std::move(file)), reporter_(std::move(reporter)) {
    Load();
  }

  std::optional<SettingValue> Read(const std::string& section, const std::string& name) const override {
    const auto group = document_.find(section);
    if (group == document_.end() || !group->is_object()) return std::nullopt;
    const auto value = group->find(name);
    if (value == group->end()) return std::nullopt;
    if (value->is_string()) return SettingValue(value->get<std::string>());
    if (IsWholeNumber(*value)) return SettingValue(value->get<std::int64_t>());
    return std::nullopt;
  }

  bool HasSection(const std::string& section) const override {
    const auto group = document_.find(section);
    return group != document_.end() && group->is_object() && !group->empty();
  }

  bool Write(const std::string& section, const std::string& name, const SettingValue& value) override {
    Json changed = document_;
    Json& group = changed[section];
    if (!group.is_object()) group = Json::object();
    std::visit([&group, &name](const auto& v) { group[name] = v; }, value);
    return Commit(std::move(changed));
  }

  bool RemoveSection(const std::string& section) override {
    if (!document_.contains(section)) return true;
    Json changed = document_;
    changed.erase(section);
    return Commit(std::move(changed));
  }

  std::string Location() const override { return file_.string(); }

private:
  void Report(const std::string& problem) const {
    if (reporter_) reporter_(problem);
  }

  void Load() {
    document_ = Json::object();
    std::error_code error;
    if (!std::filesystem::exists(file_, error)) return;
    std::ifstream in(file_, std::ios::binary);
    std::ostringstream text;
    if (!(in && text << in.rdbuf())) {
      Report(Location() + ": cannot be read; the built-in settings are used");
      return;
    }
    try {
      Json parsed = Json::parse(text.str());
      if (!parsed.is_object()) throw std::runtime_error("the file does not hold one object of sections");
      document_ = std::move(parsed);
    } catch (const std::exception& failure) {
      KeepDamagedCopy(failure.what());
      return;
    }
    ReportUnusableEntries();
  }

  // The damaged file stays beside the new one so that nothing the player wrote is lost.
  void KeepDamagedCopy(const std::string& reason) const {
    const std::filesystem::path copy = file_.string() + ".bad";
    std::error_code error;
    std::filesystem::copy_file(file_, copy, std::filesystem::copy_options::overwrite_existing, error);
    Report(Location() + ": " + reason + "; the built-in settings are used" +
           (error ? " (the damaged file could not be copied aside)" : "; the damaged file is kept as " + copy.string()));
  }

  void ReportUnusableEntries() const {
    for (const auto& [section, group] : document_.items()) {
      if (!group.is_object()) {
        Report(Location() + ": section " + Quoted(section) + " is not a group of values; it is ignored");
        continue;
      }
      for (const auto& [name, value] : group.items()) {
        if (IsUsable(value)) continue;
        Report(Location() + ": section " + Quoted(section) + ", value " + Quoted(name) + ": " + value.dump() +
               " is neither a whole number nor a text; it is ignored");
      }
    }
  }

  bool Commit(Json changed) {
    if (!Save(changed)) return false;
    document_ = std::move(changed);
    return true;
  }

  // Writes the document to a temporary file in the same folder and renames it over the
  // old file, so that a failed or interrupted save leaves the old file whole.
  bool Save(const Json& document) const {
    std::error_code error;
    std::filesystem::create_directories(file_.parent_path(), error);
    std::string temporary = file_.string() + ".XXXXXX";
    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0) return SaveFailed(std::strerror(errno));
    const bool written = WriteAll(descriptor, document.dump(2) + "\n") && ::fsync(descriptor) == 0;
    const int savedErrno = errno;
    if (::close(descriptor) != 0 || !written) {
      ::unlink(temporary.c_str());
      return SaveFailed(std::strerror(written ? errno : savedErrno));
    }
    if (::rename(temporary.c_str(), file_.c_str()) != 0) {
      const int renameErrno = errno;
      ::unlink(temporary.c_str());
      return SaveFailed(std::strerror(renameErrno));
    }
    return true;
  }

  bool SaveFailed(const char* reason) const {
    Report(Location() + ": cannot be written (" + reason + "); the settings stored before are kept");
    return false;
  }

  std::filesystem::path file_;
  SettingsProblemReporter reporter_;
  Json document_;
};

}  // namespace

std::unique_ptr<SettingsStore> OpenJsonSettingsFile(const std::filesystem::path& file,
                                                    SettingsProblemReporter reporter) {
  return std::make_unique<JsonSettingsFile>(file, std::move(reporter));
}
