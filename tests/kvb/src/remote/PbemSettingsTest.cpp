/*
 * Tests a fixed key and a network port read from the game settings, and the files that keep a turn
 * that was read. The settings are reached through UseGameSettings rather than passed in, so each
 * helper installs a memory store, reads once and puts null in its place. A setting that is
 * missing, of the wrong type or outside its limits gives the default.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "common/addons/GameSettings.h"
#include "common/platform/SettingsStore.h"
#include "kvb/src/remote/NetworkPortSetting.h"
#include "kvb/src/remote/PbemFixedKey.h"
#include "kvb/src/remote/net/DirectPlayPeer.h"
#include "kvb/src/remote/PbemWorkingFiles.h"
#include "kvb/src/remote/TurnFile.h"
#include "tests/support/TempFolder.h"

namespace {

// The fixed key read with the setting holding the value; nullopt leaves it missing.
std::string FixedKeyWith(const std::optional<SettingValue>& value) {
  std::unique_ptr<SettingsStore> store = MakeMemorySettingsStore();
  if (value) {
    // Writing has to come before the move below, which leaves store null.
    EXPECT_TRUE(store->Write(kPbemSettingsSection, kPbemFixedKeySetting, *value));
  }
  UseGameSettings(std::move(store));
  std::string key = ReadPbemFixedKey();
  UseGameSettings(nullptr);
  return key;
}

TEST(PbemFixedKeyTest, TheSettingGivesTheKeyWhenItIsFifteenPrintableCharacters) {
  EXPECT_EQ(FixedKeyWith(std::nullopt), "Halvmoor Dusk V");
  EXPECT_EQ(FixedKeyWith(SettingValue(std::string("Club Key 1_2~3!"))), "Club Key 1_2~3!");
  // Each value has one fault: 5 characters, 16 characters, 15 with a tab among them, and a number
  // instead of text.
  for (const SettingValue& bad : {SettingValue(std::string("short")), SettingValue(std::string("sixteen chars...")),
                                  SettingValue(std::string("Tab\there 123456")), SettingValue(std::int64_t{7})}) {
    EXPECT_EQ(FixedKeyWith(bad), kDefaultPbemFixedKey);
  }
}

// The port read with the setting holding the value; nullopt leaves it missing.
std::uint16_t PortWith(const std::optional<SettingValue>& value) {
  std::unique_ptr<SettingsStore> store = MakeMemorySettingsStore();
  if (value) {
    EXPECT_TRUE(store->Write(kNetworkSettingsSection, kNetworkPortSetting, *value));
  }
  UseGameSettings(std::move(store));
  // The port is read while the store is still installed; the next call replaces it.
  const std::uint16_t port = ReadNetworkPort();
  UseGameSettings(nullptr);
  return port;
}

TEST(NetworkPortTest, TheSettingGivesThePortWhenItIsOne) {
  const std::uint16_t defaultPort = PeerSettings{}.port;
  EXPECT_EQ(PortWith(std::nullopt), defaultPort);
  EXPECT_EQ(PortWith(SettingValue(std::int64_t{1})), 1);
  EXPECT_EQ(PortWith(SettingValue(std::int64_t{65535})), 65535);
  // 65536 and -1 would become 0 and 65535 if cut to 16 bits, so the range has to be checked on the
  // full number. The text is refused for its type, though its digits would make a possible port.
  for (const SettingValue& bad : {SettingValue(std::int64_t{0}), SettingValue(std::int64_t{65536}),
                                  SettingValue(std::int64_t{-1}), SettingValue(std::string("47650"))}) {
    EXPECT_EQ(PortWith(bad), defaultPort);
  }
}

TEST(PbemWorkingFilesTest, KeepsTheReadTurnInSavesAndReportsAMissingFolder) {
  const TempFolder home;
  TurnFile file;
  file.gameState = "battle\n";
  file.actionLog = "p|\n";
  // Saves does not exist yet, and storing reports that instead of creating it.
  const std::optional<TurnFileProblem> noSaves = StorePbemWorkingFiles(home.Path(), file);
  ASSERT_TRUE(noSaves);
  EXPECT_NE(noSaves->reason.find("pbemail.xxx"), std::string::npos) << noSaves->Text();

  std::filesystem::create_directory(home / "Saves");
  // An empty result means success.
  ASSERT_FALSE(StorePbemWorkingFiles(home.Path(), file));
  EXPECT_EQ(ReadWholeFile(home / "Saves" / "pbemail.xxx"), "battle\n");
  EXPECT_EQ(ReadWholeFile(home / "Saves" / "pbemail.yyy"), "p|\n");
}

}  // namespace
