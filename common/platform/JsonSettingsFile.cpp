#include <cstdint>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <iterator>
#include <stdexcept>
#include <string>

#include "common/platform/FileReplacement.h"
#include "common/platform/SettingsStore.h"
#include "common/platform/Windows1252.h"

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

// Sections hold values, so a real file nests two deep; a deeper one is damaged, and
// is refused before its depth can exhaust the stack.
constexpr int kMaxDepth = 32;

// A text that is not UTF-8 (the engine's texts are Windows-1252 bytes) is stored as an
// object holding it decoded from that code page under this one key.
constexpr const char* kWindows1252Key = "windows-1252";

bool IsUtf8(const std::string& text) {
  try {
    static_cast<void>(Json(text).dump());
    return true;
  } catch (const Json::type_error&) {
    return false;
  }
}

Json StoredText(const std::string& text) {
  if (IsUtf8(text)) return text;
  return Json::object({{kWindows1252Key, Windows1252ToUtf8(text)}});
}

// The bytes of a text stored either way; nothing for any other value.
std::optional<std::string> TextOf(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (!value.is_object() || value.size() != 1) return std::nullopt;
  const auto stored = value.find(kWindows1252Key);
  if (stored == value.end() || !stored->is_string()) return std::nullopt;
  return Utf8ToWindows1252(stored->get<std::string>());
}

bool IsUsable(const Json& value) {
  return IsWholeNumber(value) || TextOf(value).has_value();
}

bool IsBlank(const std::string& text) {
  return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

Json ParseBounded(const std::string& text) {
  return Json::parse(text, [](int depth, Json::parse_event_t, Json&) {
    if (depth > kMaxDepth) throw std::runtime_error("the file nests deeper than " + std::to_string(kMaxDepth) + " levels");
    return true;
  });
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
    if (IsWholeNumber(*value)) return SettingValue(value->get<std::int64_t>());
    if (std::optional<std::string> text = TextOf(*value)) return SettingValue(std::move(*text));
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
    if (const auto* text = std::get_if<std::string>(&value)) group[name] = StoredText(*text);
    else group[name] = std::get<std::int64_t>(value);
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
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in) {
      Report(Location() + ": cannot be read; the built-in settings are used");
      return;
    }
    // An empty file (a save cut short before anything was written) holds no settings.
    if (IsBlank(text)) return;
    try {
      Json parsed = ParseBounded(text);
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

  // Replaces the file whole, so that a failed or interrupted save leaves the old file.
  // A name that is not UTF-8 is written with a replacement character rather than end
  // the program.
  bool Save(const Json& document) const {
    std::error_code error;
    std::filesystem::create_directories(file_.parent_path(), error);
    const std::string text = document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    const FileReplacement saved = ReplaceFile(file_, text);
    if (!saved) return SaveFailed(saved.reason);
    return true;
  }

  bool SaveFailed(const std::string& reason) const {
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
