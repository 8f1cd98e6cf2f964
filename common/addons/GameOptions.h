#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <type_traits>

#include "common/addons/OptionValues.h"

// The player's settings as typed options held by one store. The store knows nothing of
// what the options mean: the main window registers them, installs change callbacks,
// loads them from the settings and saves them again.
namespace GameOptions {

// What the store sees of every option: its settings name and its values, each kept as a
// signed 32-bit number whatever the option's type.
class SerializedOptionBase {
public:
  SerializedOptionBase(const char* name, std::int32_t defaultValue)
      : name_(name), current_(defaultValue), previous_(defaultValue), default_(defaultValue) {}
  virtual ~SerializedOptionBase() = default;
  SerializedOptionBase(const SerializedOptionBase&) = delete;
  SerializedOptionBase& operator=(const SerializedOptionBase&) = delete;

  // Runs the change callback with (previous, current, first time).
  virtual void Register() = 0;
  virtual void ResetToDefault() = 0;
  // Drops the change callback; the next registration counts as the first again. The
  // window that bound the callbacks calls it when it goes.
  virtual void Unbind() = 0;
  // Set with the value in its stored form.
  virtual bool SetStoredValue(std::int32_t value) = 0;

  const char* Name() const { return name_; }
  std::int32_t StoredValue() const;
  std::int32_t DefaultStoredValue() const { return default_; }

  // Makes a loaded value current, leaving the previous value alone, and registers.
  void Load(std::int32_t value);

protected:
  mutable std::recursive_mutex lock_;
  const char* name_;
  std::int32_t current_;
  std::int32_t previous_;
  std::int32_t default_;
};

// Logs a change callback's failure under the option's name, with a message box.
void ReportCallbackFailure(const char* function, const char* optionName);

template <class T>
constexpr const char* RegisterFunctionName() {
  if constexpr (std::is_same_v<T, bool>) return "GameOptions::TypedOption<bool,1>::Register";
  else if constexpr (std::is_same_v<T, int>) return "GameOptions::TypedOption<int,1>::Register";
  else if constexpr (std::is_same_v<T, ToolBarTypeValue>) return "GameOptions::TypedOption<ToolBarTypeValue,1>::Register";
  else if constexpr (std::is_same_v<T, ToolBarCategoryValue>) return "GameOptions::TypedOption<ToolBarCategoryValue,1>::Register";
  else if constexpr (std::is_same_v<T, CursorSizeValue>) return "GameOptions::TypedOption<CursorSizeValue,1>::Register";
  else if constexpr (std::is_same_v<T, ZoomLevel>) return "GameOptions::TypedOption<ZoomLevel,1>::Register";
  else if constexpr (std::is_same_v<T, HexInfoPosition>) return "GameOptions::TypedOption<HexInfoPosition,1>::Register";
  else if constexpr (std::is_same_v<T, Units2DValue>) return "GameOptions::TypedOption<Units2DValue,1>::Register";
  else static_assert(!sizeof(T), "options hold bool, int or one of the option value enumerations");
}

// One option of type T. A bool is stored as 1 or 0 and any non-zero value reads as true.
template <class T>
class TypedOption : public SerializedOptionBase {
public:
  using ChangeCallback = std::function<void(T previous, T current, bool first)>;
  // Whether the option may change now; an option without one always may.
  using Validator = std::function<bool()>;

  TypedOption(const char* name, T defaultValue) : SerializedOptionBase(name, ToStored(defaultValue)) {}

  T Get() const {
    const std::lock_guard<std::recursive_mutex> hold(lock_);
    return FromStored(current_);
  }

  // Makes the value current and runs the callback, even when the value does not change.
  // False, changing nothing, when the validator refuses.
  bool Set(T value) {
    const std::lock_guard<std::recursive_mutex> hold(lock_);
    if (validator_ && !validator_()) return false;
    previous_ = current_;
    current_ = ToStored(value);
    Register();
    return true;
  }

  bool SetStoredValue(std::int32_t value) override { return Set(FromStored(value)); }

  void ResetToDefault() override {
    const std::lock_guard<std::recursive_mutex> hold(lock_);
    Set(FromStored(default_));
  }

  // Without a callback nothing happens and the option stays unregistered. A callback that
  // throws is reported; the value stays and the option counts as registered all the same.
  void Register() override {
    const std::lock_guard<std::recursive_mutex> hold(lock_);
    if (!callback_) return;
    try {
      callback_(FromStored(previous_), FromStored(current_), !registered_);
    } catch (...) {
      ReportCallbackFailure(RegisterFunctionName<T>(), name_);
    }
    registered_ = true;
  }

  void Unbind() override {
    const std::lock_guard<std::recursive_mutex> hold(lock_);
    callback_ = nullptr;
    registered_ = false;
  }

  void SetCallback(ChangeCallback callback) { callback_ = std::move(callback); }
  void SetValidator(Validator validator) { validator_ = std::move(validator); }
  bool IsRegistered() const { return registered_; }

private:
  static std::int32_t ToStored(T value) {
    if constexpr (std::is_same_v<T, bool>) return value ? 1 : 0;
    else return static_cast<std::int32_t>(value);
  }
  static T FromStored(std::int32_t value) {
    if constexpr (std::is_same_v<T, bool>) return value != 0;
    else return static_cast<T>(value);
  }

  ChangeCallback callback_;
  Validator validator_;
  bool registered_ = false;
};

// Section name -> value name -> text: the options' form as a map of texts.
using SectionMap = std::map<std::string, std::map<std::string, std::string>>;

// The store's operations; each walks the options in the order they were added.
class GameOptionsBase {
public:
  virtual ~GameOptionsBase() = default;
  // False, adding nothing, when the store is full.
  virtual bool AddOption(SerializedOptionBase* option) = 0;
  virtual void LoadFromSectionMap(const SectionMap& sections) = 0;
  virtual void LoadFromRegistry() = 0;
  virtual void SaveToSectionMap(SectionMap& sections) const = 0;
  virtual void SaveToRegistry() const = 0;
  virtual void ResetAllToDefaults() = 0;
};

// The one store, with room for the program's 44 options; it does not own them. Loading
// never fails: a stored value that is missing, damaged or out of range gives the default,
// and the last two are logged.
class GameOptionsImpl : public GameOptionsBase {
public:
  static constexpr std::size_t Capacity = 44;
  static constexpr const char* Section = "Options";

  // Throws std::runtime_error "GameOptions is a singleton class" when a store exists.
  GameOptionsImpl();
  ~GameOptionsImpl() override;
  GameOptionsImpl(const GameOptionsImpl&) = delete;
  GameOptionsImpl& operator=(const GameOptionsImpl&) = delete;

  bool AddOption(SerializedOptionBase* option) override;
  void LoadFromSectionMap(const SectionMap& sections) override;
  void LoadFromRegistry() override;
  void SaveToSectionMap(SectionMap& sections) const override;
  void SaveToRegistry() const override;
  void ResetAllToDefaults() override;

  std::size_t Count() const { return count_; }

private:
  template <class Action>
  void ForEach(Action action) const {
    for (std::size_t i = 0; i < count_; ++i) action(*options_[i]);
  }

  std::array<SerializedOptionBase*, Capacity> options_{};
  std::size_t count_ = 0;
};

// The program's one store, set while it exists.
extern GameOptionsBase* Instance;

}  // namespace GameOptions
