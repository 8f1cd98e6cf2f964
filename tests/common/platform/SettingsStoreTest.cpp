/*
 * Checks a settings store that keeps sections of named integers and texts in one JSON file. Most
 * tests change the file through one store, or plant it by hand, and then open a fresh store on the
 * same path, so that the values read come from disk and not from memory. Stores report trouble as
 * text to a callback, and the fixture gathers these texts in problems_; that list tells what is
 * accepted silently from what is reported. The last test checks how the path of the file follows
 * from the environment.
 */
#include "common/platform/SettingsStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include <cstdlib>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "common/platform/FileReplacement.h"
#include "tests/support/TempFolder.h"

namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The stream is a temporary, so the file is closed before the caller goes on. The folder has to
// exist already: a stream that cannot open drops the text silently.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class JsonSettingsFileTest : public ::testing::Test {
protected:
  std::unique_ptr<SettingsStore> Open() {
    // The callback holds the fixture's this pointer, so a store must not outlive the test. All
    // stores a test opens report into the same list.
    return OpenJsonSettingsFile(file_, [this](const std::string& problem) { problems_.push_back(problem); });
  }

  TempFolder folder_;
  // The subfolder does not exist at first. A store has to create it when it saves, and a test that
  // plants a file has to create it beforehand.
  std::filesystem::path file_ = folder_ / "QJX LLC" / "fwn1.json";
  std::vector<std::string> problems_;
};

TEST_F(JsonSettingsFileTest, ValuesWrittenAreReadBackByAFreshStoreWithTheirTypes) {
  {
    auto store = Open();
    EXPECT_TRUE(store->Write("Options", "volume_mx", std::int64_t{55}));
    EXPECT_TRUE(store->Write("Options", "rules", std::int64_t{-1}));
    EXPECT_TRUE(store->Write("Install", "music", std::string("Music")));
  }
  // The first store is gone by now, so these values can only come from the file.
  auto again = Open();
  EXPECT_EQ(again->Read("Options", "volume_mx"), SettingValue(std::int64_t{55}));
  EXPECT_EQ(again->Read("Options", "rules"), SettingValue(std::int64_t{-1}));
  EXPECT_EQ(again->Read("Install", "music"), SettingValue(std::string("Music")));
  EXPECT_EQ(again->Read("Install", "back"), std::nullopt);
  EXPECT_EQ(again->Read("Missing", "music"), std::nullopt);
  EXPECT_TRUE(again->HasSection("Install"));
  EXPECT_FALSE(again->HasSection("DialogPreferences"));
  EXPECT_THAT(problems_, IsEmpty());
}

TEST_F(JsonSettingsFileTest, TheFileIsOneObjectOfSections) {
  auto store = Open();
  store->Write("Options", "beep", std::int64_t{0});
  store->Write("Install", "sounds", std::string("Media"));
  // The sections appear in the order they were written, Options before Install, and not sorted by
  // name.
  EXPECT_EQ(ReadWholeFile(file_),
            "{\n  \"Options\": {\n    \"beep\": 0\n  },\n  \"Install\": {\n    \"sounds\": \"Media\"\n  }\n}\n");
  // No temporary file is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file_.parent_path()), {}), 1);
}

TEST_F(JsonSettingsFileTest, RemovingASectionForgetsOnlyThatSection) {
  auto store = Open();
  store->Write("DialogPreferences", "ORDERDIALOG_POS_X", std::int64_t{10});
  store->Write("Options", "beep", std::int64_t{1});
  EXPECT_TRUE(store->RemoveSection("DialogPreferences"));
  // Removing a section that is not there counts as success, since the wanted state already holds.
  EXPECT_TRUE(store->RemoveSection("NeverThere"));
  auto again = Open();
  EXPECT_EQ(again->Read("DialogPreferences", "ORDERDIALOG_POS_X"), std::nullopt);
  EXPECT_EQ(again->Read("Options", "beep"), SettingValue(std::int64_t{1}));
}

TEST_F(JsonSettingsFileTest, ADamagedFileGivesAnEmptyStoreIsReportedWithItsLineAndIsKeptAside) {
  std::filesystem::create_directories(file_.parent_path());
  const std::string damaged = "{\n  \"Options\": {\n    \"beep\": 1,\n    \"blink\" 0\n  }\n}\n";
  WriteFile(file_, damaged);
  auto store = Open();
  // The value of "beep" stands before the damage and could have been read, but nothing of a
  // damaged file is used.
  EXPECT_EQ(store->Read("Options", "beep"), std::nullopt);
  ASSERT_EQ(problems_.size(), 1u);
  EXPECT_THAT(problems_[0], AllOf(HasSubstr(file_.string()), HasSubstr("line 4"), HasSubstr("fwn1.json.bad")));
  EXPECT_EQ(ReadWholeFile(file_.string() + ".bad"), damaged);

  // The next change writes a sound file; the damaged copy stays.
  EXPECT_TRUE(store->Write("Options", "beep", std::int64_t{0}));
  EXPECT_EQ(Open()->Read("Options", "beep"), SettingValue(std::int64_t{0}));
  EXPECT_EQ(ReadWholeFile(file_.string() + ".bad"), damaged);
}

TEST_F(JsonSettingsFileTest, ARootThatIsNotAnObjectIsDamage) {
  std::filesystem::create_directories(file_.parent_path());
  WriteFile(file_, "[1, 2]");
  auto store = Open();
  // Nothing has been read from the store yet: opening it is enough to report the damage.
  ASSERT_EQ(problems_.size(), 1u);
  EXPECT_THAT(problems_[0], HasSubstr("one object of sections"));
}

TEST_F(JsonSettingsFileTest, HandEditedValuesOfOtherTypesAreReportedIgnoredAndKept) {
  std::filesystem::create_directories(file_.parent_path());
  // The large number is 2^64 - 1, above the int64 maximum of 9223372036854775807, so it is refused
  // and not wrapped to -1. "Install" is a text where a group of values is expected.
  WriteFile(file_,
            R"({"Options": {"beep": true, "volume_fx": 12.5, "blink": 1, "huge": 18446744073709551615},
                "Install": "Media"})");
  auto store = Open();
  EXPECT_EQ(store->Read("Options", "beep"), std::nullopt);
  EXPECT_EQ(store->Read("Options", "volume_fx"), std::nullopt);
  EXPECT_EQ(store->Read("Options", "huge"), std::nullopt);
  EXPECT_EQ(store->Read("Options", "blink"), SettingValue(std::int64_t{1}));
  EXPECT_EQ(store->Read("Install", "sounds"), std::nullopt);
  // Exactly four problems in this order; the valid "blink" between them adds none.
  EXPECT_THAT(problems_, ElementsAre(HasSubstr("\"beep\": true is neither"), HasSubstr("\"volume_fx\": 12.5"),
                                     HasSubstr("\"huge\": 18446744073709551615"),
                                     HasSubstr("section \"Install\" is not a group")));
  // Writing another value keeps what the player wrote by hand.
  store->Write("Options", "sound", std::int64_t{1});
  EXPECT_THAT(ReadWholeFile(file_), HasSubstr("12.5"));
}

TEST_F(JsonSettingsFileTest, AFileNestedTooDeepIsDamageKeptAside) {
  std::filesystem::create_directories(file_.parent_path());
  // The brackets are balanced, so depth is the only thing wrong. A parser that calls itself for
  // each of 100000 levels could run out of stack.
  const std::string deep = "{\"Options\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
  WriteFile(file_, deep);
  auto store = Open();
  EXPECT_EQ(store->Read("Options", "beep"), std::nullopt);
  ASSERT_EQ(problems_.size(), 1u);
  EXPECT_THAT(problems_[0], AllOf(HasSubstr("nests deeper than"), HasSubstr("fwn1.json.bad")));
  EXPECT_EQ(ReadWholeFile(file_.string() + ".bad"), deep);
}

TEST_F(JsonSettingsFileTest, AnEmptyFileIsAnEmptyStore) {
  std::filesystem::create_directories(file_.parent_path());
  for (const char* empty : {"", "  \n"}) {
    // Writing truncates the file, so the second round starts blank again and not with the value
    // saved by the first.
    WriteFile(file_, empty);
    auto store = Open();
    EXPECT_FALSE(store->HasSection("Options"));
    EXPECT_TRUE(store->Write("Options", "beep", std::int64_t{1}));
    EXPECT_EQ(Open()->Read("Options", "beep"), SettingValue(std::int64_t{1}));
  }
  EXPECT_THAT(problems_, IsEmpty());
  // An empty file is not damage, so there is nothing to keep aside.
  EXPECT_FALSE(std::filesystem::exists(file_.string() + ".bad"));
}

TEST_F(JsonSettingsFileTest, TextsThatAreNotUtf8ReadBackByteForByte) {
  std::string everyByte;
  // Starts at 1, so the text holds each byte value except zero.
  for (int byte = 1; byte < 256; ++byte) everyByte += static_cast<char>(byte);
  // The fourth text is valid UTF-8 and has to stay as it is. The last has the shape of a
  // three-byte character but encodes the surrogate U+D800, which UTF-8 forbids. In the second,
  // bytes such as 0x81 and 0x8d have no character in windows-1252, so decoding alone could not
  // bring them back.
  const std::string texts[] = {"Caf\xe9", "\x80\x81\x8d\x8f\x90\x9d\x9f", everyByte, "Caf\xc3\xa9", "\xed\xa0\x80"};
  {
    auto store = Open();
    for (std::size_t i = 0; i < std::size(texts); ++i) {
      EXPECT_TRUE(store->Write("Install", "text" + std::to_string(i), texts[i])) << i;
    }
  }
  auto again = Open();
  for (std::size_t i = 0; i < std::size(texts); ++i) {
    EXPECT_EQ(again->Read("Install", "text" + std::to_string(i)), SettingValue(texts[i])) << i;
  }
  EXPECT_THAT(problems_, IsEmpty());
  // The file stays readable text: a Windows text appears decoded, a UTF-8 one as it is.
  EXPECT_THAT(ReadWholeFile(file_), AllOf(HasSubstr("\"windows-1252\": \"Caf\xc3\xa9\""),
                                          HasSubstr("\"text3\": \"Caf\xc3\xa9\"")));
}

TEST_F(JsonSettingsFileTest, AFileOfAnEarlierVersionReadsAsBefore) {
  std::filesystem::create_directories(file_.parent_path());
  WriteFile(file_, "{\"Install\": {\"player\": \"Ren\xc3\xa9\", \"music\": \"Music\"}, \"Options\": {\"beep\": 1}}");
  auto store = Open();
  EXPECT_EQ(store->Read("Install", "player"), SettingValue(std::string("Ren\xc3\xa9")));
  EXPECT_EQ(store->Read("Options", "beep"), SettingValue(std::int64_t{1}));
  EXPECT_THAT(problems_, IsEmpty());
}

TEST_F(JsonSettingsFileTest, ANameThatIsNotUtf8NeverEndsTheProgram) {
  auto store = Open();
  // A lone 0xE9 at the end of the name is not UTF-8, and a JSON library may throw on such a text
  // when it writes. Only the success of the saves and the value stored afterwards are checked, not
  // the form this name takes in the file.
  EXPECT_TRUE(store->Write("Install", "player\xe9", std::string("x")));
  EXPECT_TRUE(store->Write("Options", "beep", std::int64_t{1}));
  EXPECT_EQ(Open()->Read("Options", "beep"), SettingValue(std::int64_t{1}));
}

// Holds the size of files this process may write to one byte while it lives, so that
// every save fails as it would on a full disk.
class FileSizeLimit {
public:
  FileSizeLimit() {
    getrlimit(RLIMIT_FSIZE, &saved_);
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that the store can report.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the soft
    // one again without special rights.
    limit.rlim_cur = 1;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    // The limit is lifted before the old handler returns, so no write in between can set off the
    // signal.
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
  }

private:
  rlimit saved_{};
  void (*previousHandler_)(int);
};

TEST_F(JsonSettingsFileTest, AFailedSaveReportsAndKeepsTheOldFileAndValues) {
  auto store = Open();
  ASSERT_TRUE(store->Write("Options", "beep", std::int64_t{1}));
  const std::string before = ReadWholeFile(file_);
  {
    FileSizeLimit fullDisk;
    EXPECT_FALSE(store->Write("Options", "beep", std::int64_t{0}));
    EXPECT_FALSE(store->RemoveSection("Options"));
  }
  // Memory has to agree with the file: the refused 0 must not stay in the store, and the section
  // must still be there after the failed removal.
  EXPECT_EQ(store->Read("Options", "beep"), SettingValue(std::int64_t{1}));
  EXPECT_EQ(ReadWholeFile(file_), before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file_.parent_path()), {}), 1);  // no leftovers
  // One report for the failed write and one for the failed removal.
  ASSERT_EQ(problems_.size(), 2u);
  EXPECT_THAT(problems_[0], AllOf(HasSubstr(file_.string()), HasSubstr("cannot be written")));
}

TEST_F(JsonSettingsFileTest, SavesReplaceTheFileTheOneWayEverySaveTakes) {
  auto store = Open();
  ASSERT_TRUE(store->Write("Options", "beep", std::int64_t{1}));
  namespace fs = std::filesystem;
  // Replacing a file by renaming another over it needs write permission on the folder, not on the
  // file. The store therefore has to respect the read-only mark itself.
  fs::permissions(file_, fs::perms::owner_read);
  EXPECT_FALSE(store->Write("Options", "beep", std::int64_t{0}));
  ASSERT_EQ(problems_.size(), 1u);
  EXPECT_THAT(problems_[0], AllOf(HasSubstr("cannot be written"), HasSubstr("read-only")));
  fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write);
  // Plays the part of a half-written file left by a save that was killed. The next successful save
  // has to clear it away.
  const fs::path killedSave = SavingFileName(file_, std::numeric_limits<int>::max());
  WriteFile(killedSave, "{\"Opt");
  EXPECT_TRUE(store->Write("Options", "beep", std::int64_t{2}));
  EXPECT_FALSE(fs::exists(killedSave));
  EXPECT_EQ(Open()->Read("Options", "beep"), SettingValue(std::int64_t{2}));
}

TEST(SettingsFilePathTest, FollowsTheConfigFolderOfTheSession) {
  const char* savedConfig = std::getenv("XDG_CONFIG_HOME");
  // Copied because the setenv calls below may invalidate the text getenv returned. Afterwards the
  // pointer only tells whether the variable was set at all.
  const std::string saved = savedConfig ? savedConfig : "";
  const char* home = std::getenv("HOME");

  setenv("XDG_CONFIG_HOME", "/tmp/config-test", 1);
  EXPECT_EQ(SettingsFilePath("QJX LLC", "fwn1"), "/tmp/config-test/QJX LLC/fwn1.json");
  setenv("XDG_CONFIG_HOME", "relative/config", 1);  // not absolute: ignored
  EXPECT_EQ(SettingsFilePath("QJX LLC", "fwn1"), std::filesystem::path(home) / ".config/QJX LLC/fwn1.json");
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(SettingsFilePath("QJX LLC", "fwn1"), std::filesystem::path(home) / ".config/QJX LLC/fwn1.json");

  // If the variable was unset at the start, the unsetenv above has already restored that state.
  if (savedConfig) setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
}

}  // namespace
