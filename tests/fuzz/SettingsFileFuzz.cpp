// Any bytes in the settings file end as settings or as the built-in ones, never a crash:
// the program's options load from it, the start-up values read from it, and a text
// written into it afterwards reads back byte for byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "common/addons/GameOptions.h"
#include "common/addons/GameSettings.h"
#include "common/addons/HelpManuals.h"
#include "common/addons/ProgramOptions.h"
#include "common/platform/SettingsStore.h"
#include "kvb/kvb/options/OptionEffects.h"
#include "kvb/src/Units/mapfile/MapDecryption.h"
#include "tests/fuzz/FuzzFolder.h"
#include "tests/fuzz/FuzzProcess.h"

namespace {

constexpr std::size_t kLongestWrittenText = 64;

// The program's options store, filled as the main window fills it.
GameOptions::GameOptionsBase& ProgramOptionStore() {
  static const bool filled = [] {
    for (GameOptions::SerializedOptionBase* option : RegistrationOrder(GameOptions::programOptions)) {
      GameOptions::Instance->AddOption(option);
    }
    return true;
  }();
  static_cast<void>(filled);
  return *GameOptions::Instance;
}

// What the program reads from its settings as it starts.
void ReadStartUpValues() {
  ProgramOptionStore().LoadFromRegistry();
  for (const char* folder : {"sounds", "music", "back", "videos"}) ReadProfileString("Install", folder, "");
  ReadMapCipherSecrets();
  HelpViewerCommand("manual.pdf", "KV_D_Order");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  PrepareFuzzProcess();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const FuzzFolder folder("fuzz_settings");
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::filesystem::path file = folder.Write("fwn1.json", bytes);
  UseGameSettings(OpenJsonSettingsFile(file, nullptr));
  ReadStartUpValues();

  // A text of any bytes, such as a name the player typed, is kept as it was typed.
  const std::string text = bytes.substr(0, kLongestWrittenText);
  if (!WriteRegistryString("Fuzz", "text", text)) std::abort();
  const std::optional<SettingValue> stored = OpenJsonSettingsFile(file, nullptr)->Read("Fuzz", "text");
  const std::string* readBack = stored ? std::get_if<std::string>(&*stored) : nullptr;
  if (!readBack || *readBack != text) std::abort();
  RemoveSettingsSection("Options");
  UseGameSettings(nullptr);
  return 0;
}
