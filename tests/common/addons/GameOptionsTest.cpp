/*
 * Tests the option store: typed options with defaults, callbacks and validators, loaded from and
 * saved to the game settings or a section map. ProgramRun stands for one start of the program, and
 * reopening the settings between two runs makes the second depend on what reached the file. The
 * fixture keeps the settings file and the logs in one temporary folder, so tests can compare
 * values, callback calls, file text and log lines.
 */
#include "common/addons/GameOptions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "common/addons/GameSettings.h"
#include "common/addons/Logging.h"
#include "common/addons/OptionValues.h"
#include "common/platform/SettingsStore.h"
#include "tests/support/RecordingMessageSink.h"
#include "tests/support/TempFolder.h"

namespace {

using GameOptions::GameOptionsImpl;
using GameOptions::SectionMap;
using GameOptions::SerializedOptionBase;
using GameOptions::TypedOption;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

template <class T>
using Call = std::tuple<T, T, bool>;

// Records every callback of an option as (previous, current, first).
template <class T>
void Record(TypedOption<T>& option, std::vector<Call<T>>& calls) {
  // The lambda keeps a reference to the vector, which must stay alive as long as the option can
  // still run its callback.
  option.SetCallback([&calls](T previous, T current, bool first) { calls.emplace_back(previous, current, first); });
}

// One run of a program: the store and a few options of every kind, added to it.
struct ProgramRun {
  ProgramRun() {
    // Taking the addresses in the constructor body is sound although the options are declared
    // after the store: all members are built by then.
    const std::initializer_list<SerializedOptionBase*> options = {&beep, &volumeMx, &category, &rules};
    for (SerializedOptionBase* option : options) store.AddOption(option);
  }

  GameOptionsImpl store;
  TypedOption<bool> beep{"beep", true};
  TypedOption<int> volumeMx{"volume_mx", 40};
  TypedOption<ToolBarCategoryValue> category{"toolbarcategory", ToolBarCategoryValue::All};
  TypedOption<int> rules{"rules", kDefaultRulesOptionValue};
};

// Settings and logs are process-wide, so SetUp points both at this test's folder; the log folder
// comes first so that problems met while opening land there.
class GameOptionsTest : public ::testing::Test {
protected:
  void SetUp() override {
    SetLogFolder(folder_.Path().string());
    OpenSettings();
  }
  // Detaches the settings from the file before folder_ is destroyed.
  void TearDown() override { UseGameSettings(nullptr); }

  // A store object reading the file afresh, as the next run of the program does.
  void OpenSettings() { UseGameSettings(OpenJsonSettingsFile(file_, [](const std::string&) {})); }

  // Opens the settings again after writing, so that the next load works from the new text.
  void WriteSettingsFile(const std::string& text) {
    std::ofstream(file_) << text;
    OpenSettings();
  }
  std::string ErrorLog() const { return ReadWholeFile(folder_ / "Logs" / "error.log"); }

  TempFolder folder_;
  std::filesystem::path file_ = folder_ / "fwn1.json";
  RecordingMessageSink sink_;
};

// With nothing stored, a callback gets the default as both previous and current value, with the
// first flag set. Loading must not create the settings file.
TEST_F(GameOptionsTest, TheFirstLoadFromEmptySettingsRunsEachCallbackWithItsDefaultAndWritesNothing) {
  ProgramRun run;
  std::vector<Call<bool>> beepCalls;
  std::vector<Call<int>> volumeCalls;
  std::vector<Call<ToolBarCategoryValue>> categoryCalls;
  Record(run.beep, beepCalls);
  Record(run.volumeMx, volumeCalls);
  Record(run.category, categoryCalls);

  run.store.LoadFromRegistry();

  EXPECT_THAT(beepCalls, ElementsAre(Call<bool>{true, true, true}));
  EXPECT_THAT(volumeCalls, ElementsAre(Call<int>{40, 40, true}));
  EXPECT_THAT(categoryCalls,
              ElementsAre(Call<ToolBarCategoryValue>{ToolBarCategoryValue::All, ToolBarCategoryValue::All, true}));
  EXPECT_FALSE(std::filesystem::exists(file_));
  EXPECT_TRUE(run.beep.IsRegistered());
  EXPECT_FALSE(run.rules.IsRegistered());  // no callback: never registered
}

TEST_F(GameOptionsTest, OptionsSavedAreLoadedByTheNextRun) {
  {
    ProgramRun first;
    first.beep.Set(false);
    first.volumeMx.Set(75);
    first.category.Set(ToolBarCategoryValue::StaticAll);
    // Sets a bit that the default leaves clear: 211909002 becomes 211909006, the number looked for
    // in the file below.
    first.rules.Set(kDefaultRulesOptionValue | 0x4);
    first.store.SaveToRegistry();
  }
  // A fresh settings object makes the values come from the file, not from what the first run held
  // in memory.
  OpenSettings();
  ProgramRun next;
  std::vector<Call<int>> volumeCalls;
  Record(next.volumeMx, volumeCalls);
  next.store.LoadFromRegistry();

  EXPECT_FALSE(next.beep.Get());
  EXPECT_EQ(next.volumeMx.Get(), 75);
  EXPECT_EQ(next.category.Get(), ToolBarCategoryValue::StaticAll);
  EXPECT_EQ(next.rules.Get(), kDefaultRulesOptionValue | 0x4);
  EXPECT_THAT(volumeCalls, ElementsAre(Call<int>{40, 75, true}));  // the previous value stays the default
  EXPECT_THAT(ReadWholeFile(file_), AllOf(HasSubstr("\"toolbarcategory\": -1"), HasSubstr("\"rules\": 211909006")));
  EXPECT_THAT(ErrorLog(), IsEmpty());
}

// The text breaks off inside the object, so it cannot be parsed. The file is opened a second time
// because the fixture's own handler drops problems, while this one writes them to the error log.
TEST_F(GameOptionsTest, ADamagedSettingsFileGivesTheDefaultsAndALogLine) {
  WriteSettingsFile("{\"Options\": {\"beep\": 0,");
  UseGameSettings(OpenJsonSettingsFile(file_, [](const std::string& problem) {
    Log(LogDestination::ErrorLog, false, LogKind::Warning, kLogIdFileData, FWN_HERE, "%s", problem.c_str());
  }));
  ProgramRun run;
  run.store.LoadFromRegistry();
  EXPECT_TRUE(run.beep.Get());
  EXPECT_EQ(run.volumeMx.Get(), 40);
  EXPECT_THAT(ErrorLog(), AllOf(HasSubstr(file_.string()), HasSubstr("parse error"), HasSubstr("built-in settings")));
}

// Each value is judged by itself: "loud" and a number beyond 32 bits fall back to their defaults,
// while the 12 beside them is still loaded.
TEST_F(GameOptionsTest, HandEditedValuesThatCannotBeUsedAreLoggedAndGiveTheDefault) {
  WriteSettingsFile(R"({"Options": {"beep": 5, "volume_mx": "loud", "toolbarcategory": 99999999999, "rules": 12}})");
  ProgramRun run;
  run.store.LoadFromRegistry();

  EXPECT_TRUE(run.beep.Get());  // any non-zero number reads as true...
  EXPECT_EQ(run.volumeMx.Get(), 40);
  EXPECT_EQ(run.category.Get(), ToolBarCategoryValue::All);
  EXPECT_EQ(run.rules.Get(), 12);
  EXPECT_THAT(ErrorLog(), AllOf(HasSubstr("\"volume_mx\": the text \"loud\" is not a number"),
                                HasSubstr("\"toolbarcategory\": 99999999999 does not fit in 32 bits")));

  run.store.SaveToRegistry();
  EXPECT_THAT(ReadWholeFile(file_), HasSubstr("\"beep\": 5"));  // ...and is saved back unchanged until set
  run.beep.Set(true);
  run.store.SaveToRegistry();
  EXPECT_THAT(ReadWholeFile(file_), HasSubstr("\"beep\": 1"));
}

// The calls follow the steps: the load gives (40, 40) as the first, Set(40) repeats it without the
// flag, Set(10) gives (40, 10), and the reset gives (10, 40).
TEST_F(GameOptionsTest, SetAlwaysRunsTheCallbackEvenForTheSameValue) {
  ProgramRun run;
  std::vector<Call<int>> calls;
  Record(run.volumeMx, calls);
  run.store.LoadFromRegistry();
  EXPECT_TRUE(run.volumeMx.Set(40));
  EXPECT_TRUE(run.volumeMx.Set(10));
  run.store.ResetAllToDefaults();
  EXPECT_THAT(calls, ElementsAre(Call<int>{40, 40, true}, Call<int>{40, 40, false}, Call<int>{40, 10, false},
                                 Call<int>{10, 40, false}));
}

// The exception must not reach the caller: Set still returns true and the option counts as
// registered. No load came before, so this Set is what registers it, as the logged function name
// shows.
TEST_F(GameOptionsTest, AThrowingCallbackIsReportedAndTheValueStays) {
  ProgramRun run;
  run.beep.SetCallback([](bool, bool, bool) { throw std::runtime_error("no sound card"); });
  EXPECT_TRUE(run.beep.Set(false));
  EXPECT_FALSE(run.beep.Get());
  EXPECT_TRUE(run.beep.IsRegistered());
  ASSERT_EQ(sink_.Messages().size(), 1u);
  EXPECT_THAT(sink_.Messages()[0].text, HasSubstr("Error in callback for option beep"));
  EXPECT_THAT(ReadWholeFile(folder_ / "Logs" / "engine.log"),
              AllOf(HasSubstr("[ERROR ID 0]"), HasSubstr("GameOptions::TypedOption<bool,1>::Register()"),
                    HasSubstr("Error in callback for option beep")));
}

// The value is stored before the callback runs, so the outer call reads 150. It then sets 100, and
// the nested call stops there because 100 is not above 100. The outer Set must not write 150 back
// afterwards.
TEST_F(GameOptionsTest, ACallbackMayReadAndSetItsOwnOption) {
  ProgramRun run;
  std::vector<int> seen;
  run.volumeMx.SetCallback([&run, &seen](int, int current, bool) {
    seen.push_back(run.volumeMx.Get());
    if (current > 100) run.volumeMx.Set(100);
  });
  run.volumeMx.Set(150);
  EXPECT_EQ(run.volumeMx.Get(), 100);
  EXPECT_THAT(seen, ElementsAre(150, 100));
}

// The 7 was never saved, so loading from empty settings returns the option to its default,
// callback or not.
TEST_F(GameOptionsTest, AnOptionWithoutACallbackKeepsItsValues) {
  ProgramRun run;
  run.rules.Set(7);
  run.store.LoadFromRegistry();
  EXPECT_EQ(run.rules.Get(), kDefaultRulesOptionValue);
  EXPECT_FALSE(run.rules.IsRegistered());
}

// The validator is asked on each change, so flipping the captured flag is enough to allow the
// second Set.
TEST_F(GameOptionsTest, AValidatorThatRefusesLeavesTheOptionAlone) {
  ProgramRun run;
  bool allowed = false;
  std::vector<Call<int>> calls;
  Record(run.volumeMx, calls);
  run.volumeMx.SetValidator([&allowed] { return allowed; });
  EXPECT_FALSE(run.volumeMx.Set(60));
  run.volumeMx.ResetToDefault();
  EXPECT_EQ(run.volumeMx.Get(), 40);
  // The value was 40 before the reset too, so it is the empty call list that shows the reset was
  // refused as well.
  EXPECT_THAT(calls, IsEmpty());
  allowed = true;
  EXPECT_TRUE(run.volumeMx.Set(60));
  EXPECT_EQ(run.volumeMx.Get(), 60);
}

// Reading stops at the first character that is not part of the number, so "12abc" gives 12. Text
// with no number in front, or one too large, keeps the default 40 and is logged.
TEST_F(GameOptionsTest, SectionMapsLoadTheLeadingNumberAndRefuseTheRest) {
  struct Case {
    const char* text;
    int value;
    const char* logged;  // null when nothing is logged
  };
  for (const Case& c : {Case{"12abc", 12, nullptr}, Case{"  -3", -3, nullptr}, Case{"+8", 8, nullptr},
                        Case{"abc", 40, "\"abc\" is not a number"},
                        Case{"99999999999", 40, "\"99999999999\" does not fit in 32 bits"}}) {
    // A new run for each case puts volume_mx back to 40, so no value carries over from the case
    // before.
    ProgramRun run;
    run.store.LoadFromSectionMap({{"Options", {{"volume_mx", c.text}}}});
    EXPECT_EQ(run.volumeMx.Get(), c.value) << c.text;
    if (c.logged) {
      EXPECT_THAT(ErrorLog(), HasSubstr(c.logged)) << c.text;
    }
  }
}

// Saving adds its own section beside "Install", which must come through untouched. A true bool is
// written as "1" and StaticAll as "-1".
TEST_F(GameOptionsTest, SectionMapsSaveEveryOptionAsDecimalText) {
  ProgramRun run;
  run.category.Set(ToolBarCategoryValue::StaticAll);
  SectionMap sections{{"Install", {{"music", "Music"}}}};
  run.store.SaveToSectionMap(sections);
  EXPECT_EQ(sections, (SectionMap{{"Install", {{"music", "Music"}}},
                                  {"Options",
                                   {{"beep", "1"}, {"volume_mx", "40"}, {"toolbarcategory", "-1"},
                                    {"rules", "211909002"}}}}));
}

// The options all share one name and are still accepted, so the number of options is what makes
// the store refuse the last.
TEST_F(GameOptionsTest, TheStoreRefusesAFortyFifthOption) {
  GameOptionsImpl store;
  std::vector<std::unique_ptr<TypedOption<int>>> options;
  for (std::size_t i = 0; i < GameOptionsImpl::Capacity; ++i) {
    options.push_back(std::make_unique<TypedOption<int>>("option", 0));
    EXPECT_TRUE(store.AddOption(options.back().get()));
  }
  TypedOption<bool> extra{"extra", false};
  EXPECT_FALSE(store.AddOption(&extra));
  EXPECT_EQ(store.Count(), GameOptionsImpl::Capacity);
  EXPECT_THAT(ReadWholeFile(folder_ / "Logs" / "error.log"), HasSubstr("option \"extra\" is not added"));
}

TEST_F(GameOptionsTest, OnlyOneStoreMayExistAtATime) {
  {
    GameOptionsImpl first;
    EXPECT_EQ(GameOptions::Instance, &first);
    try {
      GameOptionsImpl second;
      ADD_FAILURE() << "a second store was built";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), "GameOptions is a singleton class");
    }
    // The second constructor threw, so no destructor ran for it and Instance must still point to
    // the first store. It becomes null when the first goes out of scope.
    EXPECT_EQ(GameOptions::Instance, &first);
  }
  EXPECT_EQ(GameOptions::Instance, nullptr);
}

}  // namespace
