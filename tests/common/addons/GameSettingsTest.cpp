/*
 * Tests the registry-style functions that sit on top of the JSON settings: 32-bit numbers,
 * strings, profile strings and whole sections. The fixture puts a fresh settings file and the logs
 * in a temporary folder, and each test writes values and reads them back through these functions.
 * The last test stands apart, since it checks how the real settings file is located and opened.
 */
#include "common/addons/GameSettings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "common/addons/Auxiliary.h"
#include "common/addons/Logging.h"
#include "common/addons/OptionValues.h"
#include "common/platform/SettingsStore.h"
#include "tests/support/TempFolder.h"

namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class GameSettingsTest : public ::testing::Test {
protected:
  void SetUp() override {
    SetLogFolder(folder_.Path().string());
    UseGameSettings(OpenJsonSettingsFile(file_, nullptr));
  }
  void TearDown() override { UseGameSettings(nullptr); }

  std::string ErrorLog() const { return ReadWholeFile(folder_ / "Logs" / "error.log"); }
  // Writes straight to the settings, past the Dword functions, so a test can plant values those
  // would not produce.
  void Store(const std::string& name, const SettingValue& value) { GameSettings().Write("Options", name, value); }

  TempFolder folder_;
  std::filesystem::path file_ = folder_ / "settings.json";
};

// The same 32 bits are read from either form: 0xFFFFFFFF is stored as -1, and a typed 4294967295
// gives 0xFFFFFFFF as well. A missing name returns the default and logs nothing.
TEST_F(GameSettingsTest, DwordsKeepTheirBitsAndAreStoredSigned) {
  EXPECT_TRUE(WriteRegistryDword("Options", "toolbarcategory", 0xFFFFFFFFu));
  EXPECT_TRUE(WriteRegistryDword("Options", "rules", static_cast<std::uint32_t>(kDefaultRulesOptionValue)));
  EXPECT_EQ(GameSettings().Read("Options", "toolbarcategory"), SettingValue(std::int64_t{-1}));
  EXPECT_EQ(ReadRegistryDword("Options", "toolbarcategory", 0), 0xFFFFFFFFu);
  EXPECT_EQ(ReadRegistryDword("Options", "rules", 0), static_cast<std::uint32_t>(kDefaultRulesOptionValue));
  Store("hand", std::int64_t{4294967295});  // an unsigned form typed by hand reads the same
  EXPECT_EQ(ReadRegistryDword("Options", "hand", 0), 0xFFFFFFFFu);
  EXPECT_EQ(ReadRegistryDword("Options", "missing", 77), 77u);
  EXPECT_THAT(ErrorLog(), IsEmpty());
}

// The two numbers lie just outside what 32 bits hold: 4294967296 is one above the largest unsigned
// value, and -2147483649 one below the smallest signed one. The log must name the file, the
// setting and the reason.
TEST_F(GameSettingsTest, AnUnusableDwordIsLoggedAndGivesTheDefault) {
  struct Case {
    const char* name;
    SettingValue stored;
    const char* reason;
  };
  for (const Case& c : {
           Case{"volume_fx", std::string("loud"), "the text \"loud\" is not a number"},
           Case{"volume_bg", std::int64_t{4294967296}, "4294967296 does not fit in 32 bits"},
           Case{"volume_mx", std::int64_t{-2147483649}, "-2147483649 does not fit in 32 bits"},
       }) {
    Store(c.name, c.stored);
    EXPECT_EQ(ReadRegistryDword("Options", c.name, 40), 40u) << c.name;
    EXPECT_THAT(ErrorLog(), AllOf(HasSubstr(file_.string()), HasSubstr(std::string("\"") + c.name + "\""),
                                  HasSubstr(c.reason), HasSubstr("the default is used")))
        << c.name;
  }
}

// Here the last argument is not what comes back for a missing name or a number: the result is
// empty text. Callers that need a fallback use ReadProfileString, tested below.
TEST_F(GameSettingsTest, RegistryStringsKeepTheirType) {
  EXPECT_EQ(ReadRegistryString("Install", "sounds", "Media"), "");  // a section nothing wrote
  // The length 7 takes in the five letters and both NULs, which a plain literal would lose.
  WriteRegistryString("Install", "music", std::string("Music\0\0", 7));
  WriteRegistryDword("Install", "count", 3);
  EXPECT_EQ(ReadRegistryString("Install", "music", "x"), "Music");  // trailing NULs removed
  EXPECT_EQ(ReadRegistryString("Install", "count", "x"), "");       // a number read as text
  EXPECT_EQ(ReadRegistryString("Install", "sounds", "Media"), "");  // missing in a present section
}

// Unlike ReadRegistryString, this returns the given default for a missing name and also for a
// stored number.
TEST_F(GameSettingsTest, ProfileStringsFallBackToTheirDefault) {
  WriteRegistryString("Install", "music", "Tunes");
  WriteRegistryDword("Install", "back", 1);
  EXPECT_EQ(ReadProfileString("Install", "music", "Music"), "Tunes");
  EXPECT_EQ(ReadProfileString("Install", "back", "Background"), "Background");
  EXPECT_EQ(ReadProfileString("Install", "videos", "Media"), "Media");
}

// The final read gives its default 0 instead of the 12 written before.
TEST_F(GameSettingsTest, RemovingASectionForgetsItsValues) {
  WriteRegistryDword("DialogPreferences", "ORDERDIALOG_POS_X", 12);
  EXPECT_TRUE(RemoveSettingsSection("DialogPreferences"));
  EXPECT_EQ(ReadRegistryDword("DialogPreferences", "ORDERDIALOG_POS_X", 0), 0u);
}

// Does without the fixture, because OpenGameSettings must choose the file itself from the
// configuration folder, the company name and the game key.
TEST(OpenGameSettingsTest, UsesTheCompanyFolderAndTheGameKeyAndLogsDamage) {
  TempFolder config;
  SetLogFolder(config.Path().string());
  // Has to be set before the settings are opened, so that the path leads into the temporary folder
  // and not to the user's own configuration.
  setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
  const std::string previousKey = GameKey();
  SetGameKey("fwn1");
  std::filesystem::create_directories(config / "QJX LLC");
  std::ofstream(config / "QJX LLC" / "fwn1.json") << "{ not json";

  OpenGameSettings("QJX LLC");
  EXPECT_EQ(GameSettings().Location(), (config / "QJX LLC" / "fwn1.json").string());
  EXPECT_THAT(ReadWholeFile(config / "Logs" / "error.log"),
              AllOf(HasSubstr("[WARNING ID 1000]"), HasSubstr("fwn1.json"), HasSubstr("built-in settings are used")));
  // Reading still works after the damage: nothing was loaded, so the default 1 comes back.
  EXPECT_EQ(ReadRegistryDword("Options", "beep", 1), 1u);

  // Undoes the settings, key and environment variable, which would otherwise reach later tests in
  // this process.
  UseGameSettings(nullptr);
  SetGameKey(previousKey);
  unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
