/*
 * Moves the registered options' values between the options and either a map of texts or the
 * program's settings. The store keeps bare pointers and walks them in the order they were added,
 * so options must be added before a load or save can reach them. Loading ends in each option's
 * Load, which runs its change callback; callbacks should therefore be installed before loading if
 * they are to see the loaded values. Each option guards its values with its own lock, while the
 * list of options has none.
 */
#include "common/addons/GameOptions.h"

#include <optional>
#include <stdexcept>

#include "common/addons/GameSettings.h"
#include "common/addons/Logging.h"

namespace GameOptions {

GameOptionsBase* Instance = nullptr;

namespace {

void LogRefusedText(const char* optionName, const std::string& text, const char* reason) {
  Log(LogDestination::ErrorLog, false, LogKind::Warning, kLogIdFileData, FWN_HERE,
      "section \"%s\", value \"%s\": \"%s\" %s; the default is used", GameOptionsImpl::Section, optionName,
      text.c_str(), reason);
}

// Leading white space, an optional sign and digits; anything after the digits is ignored.
std::optional<std::int32_t> ParseStoredText(const char* optionName, const std::string& text) {
  // "12 px" gives 12, "px" throws invalid_argument and "3000000000" throws out_of_range. Both
  // failures are logged and end as no value, which makes the caller load the default.
  try {
    return std::stoi(text);
  } catch (const std::invalid_argument&) {
    LogRefusedText(optionName, text, "is not a number");
  } catch (const std::out_of_range&) {
    LogRefusedText(optionName, text, "does not fit in 32 bits");
  }
  return std::nullopt;
}

// The result points into the caller's map and holds only while that entry exists; null means that
// the section or the value is missing.
const std::string* FindText(const SectionMap& sections, const char* name) {
  const auto section = sections.find(GameOptionsImpl::Section);
  if (section == sections.end()) return nullptr;
  const auto value = section->second.find(name);
  return value == section->second.end() ? nullptr : &value->second;
}

}  // namespace

std::int32_t SerializedOptionBase::StoredValue() const {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  return current_;
}

// The validator is not asked, unlike in Set. With a default of 3 and a stored 5, the first load
// calls back with (3, 5, true). Register takes the same lock again, which works because the mutex
// is recursive.
void SerializedOptionBase::Load(std::int32_t value) {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  current_ = value;
  Register();
}

// Called from the catch block of Register, so the option's lock is still held while this logs.
void ReportCallbackFailure(const char* function, const char* optionName) {
  const std::string text = std::string("Error in callback for option ") + optionName;
  Log(LogDestination::EngineLog, true, LogKind::Error, kLogIdDebug, __FILE__, __LINE__, function, "%s", text.c_str());
}

GameOptionsImpl::GameOptionsImpl() {
  // Throwing before the assignment leaves Instance on the existing store; the destructor does not
  // run for an object whose constructor threw.
  if (Instance) throw std::runtime_error("GameOptions is a singleton class");
  Instance = this;
}

GameOptionsImpl::~GameOptionsImpl() {
  if (Instance == this) Instance = nullptr;
}

// The option must outlive the store's use of it. Duplicates are not detected: an option added
// twice takes two places and is loaded twice.
bool GameOptionsImpl::AddOption(SerializedOptionBase* option) {
  if (count_ == Capacity) {
    Log(LogDestination::ErrorLog, false, LogKind::Error, kLogIdDebug, FWN_HERE,
        "the options store is full (%zu options); option \"%s\" is not added", Capacity, option->Name());
    return false;
  }
  options_[count_++] = option;
  return true;
}

void GameOptionsImpl::LoadFromSectionMap(const SectionMap& sections) {
  ForEach([&sections](SerializedOptionBase& option) {
    const std::string* text = FindText(sections, option.Name());
    // A missing text yields no value silently; only a text that cannot be parsed is logged. Either
    // way just this option falls back to its default and the walk goes on.
    const std::optional<std::int32_t> value = text ? ParseStoredText(option.Name(), *text) : std::nullopt;
    option.Load(value.value_or(option.DefaultStoredValue()));
  });
}

void GameOptionsImpl::LoadFromRegistry() {
  ForEach([](SerializedOptionBase& option) {
    // The casts keep the bits, so a default of -1 travels as 4294967295 and comes back as -1.
    const std::uint32_t stored =
        ReadRegistryDword(Section, option.Name(), static_cast<std::uint32_t>(option.DefaultStoredValue()));
    option.Load(static_cast<std::int32_t>(stored));
  });
}

void GameOptionsImpl::SaveToSectionMap(SectionMap& sections) const {
  ForEach([&sections](const SerializedOptionBase& option) {
    // Indexing creates the section and the entry when they are missing and overwrites an old text;
    // other entries in the map stay.
    sections[Section][option.Name()] = std::to_string(option.StoredValue());
  });
}

void GameOptionsImpl::SaveToRegistry() const {
  ForEach([](const SerializedOptionBase& option) {
    WriteRegistryDword(Section, option.Name(), static_cast<std::uint32_t>(option.StoredValue()));
  });
}

void GameOptionsImpl::ResetAllToDefaults() {
  // The reset goes through Set, so callbacks run and an option whose validator refuses keeps its
  // value.
  ForEach([](SerializedOptionBase& option) { option.ResetToDefault(); });
}

}  // namespace GameOptions
