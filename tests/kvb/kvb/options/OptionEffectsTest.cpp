/*
 * Checks what happens in the view, the frame and the sound when a program option takes a value.
 * InstallOptionEffects() ties the options to their targets; a later Load() or Set() stores the
 * value and runs the option's callback, which may compare it with the target's state before it
 * acts. One recording object plays all three targets and turns each call into a line of text that
 * the tests compare. The first load after installing counts as start-up, and several options do
 * less then than they do later. The options are global to the program, so the fixture puts them
 * back after each test.
 */
#include "kvb/kvb/options/OptionEffects.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/addons/GameOptions.h"
#include "common/addons/GameSettings.h"
#include "common/addons/OptionValues.h"
#include "common/addons/ProgramOptions.h"
#include "common/platform/SettingsStore.h"
#include "kvb/kvb/FrameOptions.h"
#include "kvb/kvb/options/OptionTargets.h"
#include "kvb/kvb/options/SoundOptionTarget.h"
#include "tests/support/RecordingMessageSink.h"
#include "tests/support/TempFolder.h"

namespace {

using GameOptions::programOptions;
using GameOptions::SerializedOptionBase;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsSupersetOf;
using ::testing::Not;
using ::testing::Contains;
using ::testing::HasSubstr;

// Indexed by the numeric value of ViewSwitch, so the names must keep the order of that
// enumeration. A switch without a name here would read past the end of the array.
const char* const kSwitchNames[] = {"Beep",    "Blink",   "Smooth",     "Outlines",     "Slopes", "Contours",
                                    "AutoScroll", "Bases", "Flags",     "Leaders",      "Carnage", "AltOutline",
                                    "AltHighlight", "Labels", "AltLabels", "NightShading", "DivisionColours",
                                    "DragPath"};
// Indexed by the value of ViewChoice in the same way.
const char* const kChoiceNames[] = {"ContourColour", "ContourWidth", "UnitSymbols"};

// Two fixed decimals make float levels comparable as text: 0.4f, which has no exact binary form,
// becomes "0.40".
std::string Level(float level) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2f", level);
  return text;
}

// Writes down every call as text and keeps the state the calls change; with `failing`
// every call that does work throws instead.
class RecordingTargets : public OptionViewTarget, public OptionFrameTarget, public SoundOptionTarget {
public:
  // One object stands in for all three targets, so calls to the view, the frame and the sound land
  // in a single list in the order they were made. It has to live as long as the effects are
  // installed on it.
  OptionTargets Targets() { return {*this, *this, *this}; }

  // A switch that was never set reads as off. The lookup avoids operator[], which would insert an
  // entry and cannot be used in a const method.
  bool Switch(ViewSwitch which) const override { return switches.count(which) && switches.at(which); }
  void SetSwitch(ViewSwitch which, bool on) override {
    // Noting comes before storing, so a call that throws leaves the switch as it was.
    Note(std::string("view.SetSwitch ") + kSwitchNames[static_cast<int>(which)] + " " + (on ? "1" : "0"));
    switches[which] = on;
  }
  // A choice that was never stored reads as 0, which is why an option clamped to 0 finds nothing
  // to change.
  int Choice(ViewChoice which) const override { return choices.count(which) ? choices.at(which) : 0; }
  void StoreChoice(ViewChoice which, int value) override {
    Note(std::string("view.StoreChoice ") + kChoiceNames[static_cast<int>(which)] + " " + std::to_string(value));
    choices[which] = value;
  }
  void RedrawView() override { Note("view.RedrawView"); }
  void SetCursorIndex(int index) override { Note("view.SetCursorIndex " + std::to_string(index)); }

  // The toolbar calls are only written down, with no state behind them. Store and Set have
  // separate texts because the tests tell the start-up call from the later one by them.
  void StoreToolBarType(int type) override { Note("frame.StoreToolBarType " + std::to_string(type)); }
  void StoreToolBarCategory(int category) override { Note("frame.StoreToolBarCategory " + std::to_string(category)); }
  void SetToolBarType(int type) override { Note("frame.SetToolBarType " + std::to_string(type)); }
  void SetToolBarCategory(int category) override { Note("frame.SetToolBarCategory " + std::to_string(category)); }
  bool IsMoveMode() const override { return moveMode; }
  int PanelPosition() const override { return panelPosition; }
  void SetPanelPosition(int position) override {
    Note("frame.SetPanelPosition " + std::to_string(position));
    // The position is kept so that PanelPosition() answers with the last one sent, as a callback
    // that reads it back would expect.
    panelPosition = position;
  }
  void LayOut() override { Note("frame.LayOut"); }
  void RedrawPanel() override { Note("frame.RedrawPanel"); }
  void SetOnMapResults(bool on) override { Note(std::string("frame.SetOnMapResults ") + (on ? "1" : "0")); }

  void SetGlobalVolume(float level) override { Note("sound.SetGlobalVolume " + Level(level)); }
  void SetEffectsVolume(float level) override { Note("sound.SetEffectsVolume " + Level(level)); }
  void SetMusicVolume(float level) override { Note("sound.SetMusicVolume " + Level(level)); }
  void SetBackgroundVolume(float level) override { Note("sound.SetBackgroundVolume " + Level(level)); }
  void PlayRandomMusic() override { Note("sound.PlayRandomMusic"); }
  void StopMusic() override { Note("sound.StopMusic"); }
  void PlayRandomBack() override { Note("sound.PlayRandomBack"); }
  void StopBack() override { Note("sound.StopBack"); }

  std::vector<std::string> calls;
  std::map<ViewSwitch, bool> switches;
  std::map<ViewChoice, int> choices;
  int panelPosition = 0;
  // Decides which cursor index a cursor size leads to; the tests set it to false to get the index
  // used outside move mode.
  bool moveMode = true;
  bool failing = false;

private:
  // Every recorded call passes through here. When failing, it throws before anything is written,
  // so a failed call leaves no text behind.
  void Note(const std::string& call) {
    if (failing) throw std::runtime_error("the window is gone");
    calls.push_back(call);
  }
};

// One option given a value, at the load at start-up (first) or afterwards; the view and
// the frame start with every switch off, every choice 0, the panel on the left.
struct EffectCase {
  const char* key;
  // The stored value as a plain number, which may lie outside the option's range: Run() expects
  // the option to keep it unchanged while the calls show the clamped one.
  int value;
  bool first;
  // The complete list in order; an empty list means that the callback must not touch any target.
  std::vector<std::string> calls;
  // Switches already on when the value arrives, which shows whether an effect is skipped when
  // nothing would change.
  std::set<ViewSwitch> onBefore = {};
  bool moveMode = true;
};

// The program's options with their effects on recording targets; settings in memory.
class OptionEffectsTest : public ::testing::Test {
protected:
  // Settings held in memory keep the tests away from any settings file.
  OptionEffectsTest() { UseGameSettings(MakeMemorySettingsStore()); }
  ~OptionEffectsTest() override {
    // The effects go first, so that loading the defaults afterwards does not call the targets. The
    // members are still alive here, since they are destroyed only after this body has run.
    RemoveOptionEffects(programOptions);
    for (SerializedOptionBase* option : RegistrationOrder(programOptions)) option->Load(option->DefaultStoredValue());
    UseGameSettings(nullptr);
  }

  // Each case on freshly installed effects, so that its load is the first when it says so.
  void Run(const std::vector<EffectCase>& cases) {
    for (const EffectCase& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.key << " = " << c.value << (c.first ? " at start-up" : " later"));
      // Removing and installing again makes the next load count as the first one, whatever the
      // previous case did.
      RemoveOptionEffects(programOptions);
      InstallOptionEffects(programOptions, targets_.Targets());
      SerializedOptionBase* found = FindOption(programOptions, c.key);
      // A fatal failure here leaves Run() only, so the remaining cases are skipped.
      ASSERT_NE(found, nullptr);
      SerializedOptionBase& option = *found;
      // Uses up the start-up load, so that the load under test is a later one.
      if (!c.first) option.Load(option.DefaultStoredValue());
      // The default load above may have moved switches, choices and the panel, so the state is
      // reset after it. The calls are cleared last, which leaves only those of the tested load.
      targets_.switches.clear();
      for (ViewSwitch on : c.onBefore) targets_.switches[on] = true;
      targets_.choices.clear();
      targets_.panelPosition = 0;
      targets_.moveMode = c.moveMode;
      targets_.calls.clear();
      option.Load(c.value);
      EXPECT_THAT(targets_.calls, ElementsAreArray(c.calls));
      EXPECT_EQ(option.StoredValue(), c.value) << "the option keeps what it was given";
    }
  }

  RecordingTargets targets_;
  RecordingMessageSink messages_;
};

// Most switches are compared with the view first: outlines set to 1 over an off switch makes a
// call, set to 0 makes none. Contours needs its switch on beforehand to show the way back to off,
// and labels shows that a switch already on is left alone.
TEST_F(OptionEffectsTest, ViewSwitchesFollowTheOptionWhenTheyDiffer) {
  Run({
      {"outlines", 1, true, {"view.SetSwitch Outlines 1"}},
      {"outlines", 0, false, {}},
      {"slopes", 1, false, {"view.SetSwitch Slopes 1"}},
      {"contours", 0, false, {"view.SetSwitch Contours 0"}, {ViewSwitch::Contours}},
      {"blink", 1, true, {"view.SetSwitch Blink 1"}},
      {"auto", 1, false, {"view.SetSwitch AutoScroll 1"}},
      {"bases", 1, false, {"view.SetSwitch Bases 1"}},
      {"flags", 1, false, {"view.SetSwitch Flags 1"}},
      {"leaders", 1, false, {"view.SetSwitch Leaders 1"}},
      {"carnage", 1, false, {"view.SetSwitch Carnage 1"}},
      {"altoutline", 1, false, {"view.SetSwitch AltOutline 1"}},
      {"highlight", 1, false, {"view.SetSwitch AltHighlight 1"}},
      {"labels", 1, false, {}, {ViewSwitch::Labels}},
      {"colors", 1, false, {"view.SetSwitch DivisionColours 1"}},
      // Flags that are only stored are stored every time.
      {"beep", 0, false, {"view.SetSwitch Beep 0"}},
      {"smooth", 1, false, {"view.SetSwitch Smooth 1"}, {ViewSwitch::Smooth}},
      {"drag_path", 1, true, {"view.SetSwitch DragPath 1"}, {ViewSwitch::DragPath}},
      // Alternative labels repaint the panel too, except at start-up.
      {"alt_labels", 1, false, {"view.SetSwitch AltLabels 1", "frame.RedrawPanel"}},
      {"alt_labels", 1, true, {"view.SetSwitch AltLabels 1"}},
      {"alt_labels", 1, false, {}, {ViewSwitch::AltLabels}},
      // Night shading is applied at start-up whenever it is on.
      {"nightshading", 1, true, {"view.SetSwitch NightShading 1"}, {ViewSwitch::NightShading}},
      {"nightshading", 1, false, {}, {ViewSwitch::NightShading}},
      {"nightshading", 0, true, {}},
      {"onmap", 0, false, {"frame.SetOnMapResults 0"}},
      // Options without an effect are read where they are used.
      {"intro", 0, false, {}},
      {"rules", 5, false, {}},
  });
}

// Values are clamped to 0 to 2 before they are compared: 7 becomes 2, while -1 becomes 0, which
// equals the current choice and so makes no call. The cursor size does nothing at start-up. Later
// it sends the clamped size as index in move mode, so 7 gives 2, but outside move mode size 1
// gives index 4.
TEST_F(OptionEffectsTest, ChoicesAreClampedAndRedrawnOnlyAfterStartUp) {
  Run({
      {"contourscolor", 7, false, {"view.StoreChoice ContourColour 2", "view.RedrawView"}},
      {"contourscolor", -1, false, {}},
      {"contourswidth", 7, true, {"view.StoreChoice ContourWidth 2"}},
      {"contourswidth", 1, false, {"view.StoreChoice ContourWidth 1", "view.RedrawView"}},
      {"units", 2, false, {"view.StoreChoice UnitSymbols 2", "view.RedrawView"}},
      {"units", -1, true, {}},
      {"cursorsize", 7, true, {}},
      {"cursorsize", 7, false, {"view.SetCursorIndex 2"}},
      {"cursorsize", -1, false, {"view.SetCursorIndex 0"}},
      {"cursorsize", 1, false, {"view.SetCursorIndex 4"}, {}, false},
  });
}

// Stored types 1 and 2 stand for 4 and 5, and the rest are clamped to 0 to 5, so 9 gives 5, -3
// gives 0 and 3 stays 3. The category is clamped to -1 to 6, so -1 is a valid result there.
TEST_F(OptionEffectsTest, TheToolbarIsStoredAtStartUpAndRebuiltLater) {
  Run({
      {"toolbartype", 1, true, {"frame.StoreToolBarType 4"}},
      {"toolbartype", 2, false, {"frame.SetToolBarType 5"}},
      {"toolbartype", 9, true, {"frame.StoreToolBarType 5"}},
      {"toolbartype", -3, false, {"frame.SetToolBarType 0"}},
      {"toolbartype", 3, false, {"frame.SetToolBarType 3"}},
      {"toolbarcategory", 7, true, {"frame.StoreToolBarCategory 6"}},
      {"toolbarcategory", -5, false, {"frame.SetToolBarCategory -1"}},
      {"toolbarcategory", 3, false, {"frame.SetToolBarCategory 3"}},
  });
}

// Position 4 is the undocked panel and also the upper limit, so 9 ends there too. It is always
// reached through position 0, even though the panel already stands at 0 in these cases. After
// start-up each position is followed by its own layout; at start-up there is none.
TEST_F(OptionEffectsTest, TheUndockedPanelIsDockedOnTheLeftFirst) {
  Run({
      {"info", 4, true, {"frame.SetPanelPosition 0", "frame.SetPanelPosition 4"}},
      {"info", 9, false, {"frame.SetPanelPosition 0", "frame.LayOut", "frame.SetPanelPosition 4", "frame.LayOut"}},
      {"info", 2, false, {"frame.SetPanelPosition 2", "frame.LayOut"}},
      {"info", -1, true, {"frame.SetPanelPosition 0"}},
  });
}

// A volume is a percentage clamped to 0 to 100 and divided by 100, so 150 gives 1.00, -20 gives
// 0.00 and 40 gives 0.40. Volumes are passed on at start-up as well, whereas the music and
// background switches start or stop a track only later.
TEST_F(OptionEffectsTest, VolumesAreLevelsFromZeroToOneAndTracksStartOnlyAfterStartUp) {
  Run({
      {"volume_global", 150, false, {"sound.SetGlobalVolume 1.00"}},
      {"volume_global", 100, true, {"sound.SetGlobalVolume 1.00"}},
      {"volume_fx", -20, false, {"sound.SetEffectsVolume 0.00"}},
      {"volume_mx", 40, true, {"sound.SetMusicVolume 0.40"}},
      {"volume_bg", 60, true, {"sound.SetBackgroundVolume 0.60"}},
      {"volume_bg", 100, false, {"sound.SetBackgroundVolume 1.00"}},
      {"music", 1, true, {}},
      {"music", 1, false, {"sound.PlayRandomMusic"}},
      {"music", 0, false, {"sound.StopMusic"}},
      {"back", 1, true, {}},
      {"back", 1, false, {"sound.PlayRandomBack"}},
      {"back", 0, false, {"sound.StopBack"}},
  });
}

// The callback runs on every Set(), even with an equal value. The volume is therefore sent twice,
// while the second outlines callback finds the switch already on and makes no call.
TEST_F(OptionEffectsTest, SettingAnOptionToItsValueRunsItsCallbackAgain) {
  InstallOptionEffects(programOptions, targets_.Targets());
  programOptions.volumeMx.Set(70);
  programOptions.volumeMx.Set(70);
  programOptions.outlines.Set(true);
  programOptions.outlines.Set(true);
  EXPECT_THAT(targets_.calls, ElementsAre("sound.SetMusicVolume 0.70", "sound.SetMusicVolume 0.70",
                                          "view.SetSwitch Outlines 1"));
}

// The exception thrown by the target does not leave Set(). It becomes one message per option, in
// the order the options were set, and the value stored before the callback ran stays.
TEST_F(OptionEffectsTest, AFailedEffectIsReportedAndTheOptionKeepsItsValue) {
  InstallOptionEffects(programOptions, targets_.Targets());
  targets_.failing = true;
  programOptions.outlines.Set(true);
  programOptions.volumeMx.Set(10);
  programOptions.toolBarType.Set(ToolBarTypeValue::Large);
  ASSERT_EQ(messages_.Messages().size(), 3u);
  EXPECT_EQ(messages_.Messages()[0].text, "Unknown error registering map outlines setting.");
  EXPECT_EQ(messages_.Messages()[0].caption, "Error");
  EXPECT_EQ(messages_.Messages()[1].text, "Unknown error registering music volume setting.");
  EXPECT_EQ(messages_.Messages()[2].text, "Unknown error registering toolbar type setting.");
  EXPECT_TRUE(programOptions.outlines.Get());
  EXPECT_EQ(programOptions.volumeMx.Get(), 10);
}

// The option table: every key with its default, in the order the options are registered,
// loaded, saved and reset.
TEST_F(OptionEffectsTest, TheOptionsAreRegisteredInTheirOrderWithTheirDefaults) {
  // Rows are matched by position, not by key, so a new option needs its row at the place where it
  // is registered. The numbers are stored values, which is why switches appear as 0 or 1.
  const std::pair<const char*, int> table[] = {
      {"intro", 1},         {"prompt", 1},        {"started", 0},     {"beep", 1},        {"blink", 1},
      {"smooth", 0},        {"toolbartype", 4},   {"toolbarcategory", 0}, {"cursorsize", 1}, {"outlines", 1},
      {"slopes", 1},        {"contours", 0},      {"sound", 1},       {"volume_global", 100}, {"volume_fx", 100},
      {"volume_bg", 100},   {"volume_mx", 40},    {"music", 1},       {"back", 1},        {"save", 1},
      {"last", 0},          {"initial", 1},       {"auto", 1},        {"encrypt", 0},     {"info", 0},
      {"ask", 0},           {"bases", 1},         {"flags", 1},       {"leaders", 1},     {"carnage", 1},
      {"contourscolor", 0}, {"contourswidth", 1}, {"units", 0},       {"altoutline", 0},  {"highlight", 0},
      {"labels", 1},        {"alt_labels", 0},    {"nightshading", 1}, {"nosave", 0},     {"onmap", 1},
      {"colors", 0},        {"wheel", 1},         {"drag_path", 0},   {"rules", kDefaultRulesOptionValue},
  };
  const std::vector<SerializedOptionBase*> order = RegistrationOrder(programOptions);
  // Fatal on purpose: the loop below indexes the table with the position in the order.
  ASSERT_EQ(order.size(), std::size(table));
  for (std::size_t i = 0; i < order.size(); ++i) {
    EXPECT_STREQ(order[i]->Name(), table[i].first) << "option " << i + 1;
    EXPECT_EQ(order[i]->DefaultStoredValue(), table[i].second) << table[i].first;
  }
}

// Each option whose work can fail names itself to the player; the four that only store a
// flag have no message of their own.
TEST_F(OptionEffectsTest, EveryFailingEffectHasItsOwnMessage) {
  const std::pair<const char*, const char*> table[] = {
      {"blink", "Unknown error registering hex blink setting."},
      {"toolbartype", "Unknown error registering toolbar type setting."},
      {"toolbarcategory", "Unknown error registering toolbar category setting."},
      {"cursorsize", "Unknown error registering cursor size setting."},
      {"outlines", "Unknown error registering map outlines setting."},
      {"slopes", "Unknown error registering map slopes setting."},
      {"contours", "Unknown error registering map contours setting."},
      {"volume_global", "Unknown error registering global volume setting."},
      {"volume_fx", "Unknown error registering sound effects volume setting."},
      {"volume_bg", "Unknown error registering background sound volume setting."},
      {"volume_mx", "Unknown error registering music volume setting."},
      {"music", "Unknown error registering background music setting."},
      {"back", "Unknown error registering background sound setting."},
      {"auto", "Unknown error registering auto-scroll setting."},
      {"info", "Unknown error registering hex info position setting."},
      {"bases", "Unknown error registering map bases setting."},
      {"flags", "Unknown error registering map flags setting."},
      {"leaders", "Unknown error registering map leaders setting."},
      {"carnage", "Unknown error registering map carnage setting."},
      {"contourscolor", "Unknown error registering map contour color setting."},
      {"contourswidth", "Unknown error registering map contour width setting."},
      {"units", "Unknown error registering map 2D units setting."},
      {"altoutline", "Unknown error registering map alt outline setting."},
      {"highlight", "Unknown error registering map alt highlight setting."},
      {"labels", "Unknown error registering map labels setting."},
      {"alt_labels", "Unknown error registering map alt labels setting."},
      {"nightshading", "Unknown error registering night shading setting."},
      {"colors", "Unknown error registering map colors setting."},
  };
  InstallOptionEffects(programOptions, targets_.Targets());
  // Loading the defaults gets start-up over with. Otherwise cursorsize, music and back would do
  // nothing on their first value, and no message would come.
  for (SerializedOptionBase* option : RegistrationOrder(programOptions)) option->Load(option->DefaultStoredValue());
  // The defaults have turned many switches on, and a value of 2 also counts as on. Without this,
  // those effects would find nothing to change and would never reach the throwing call.
  targets_.switches.clear();
  targets_.failing = true;
  for (const auto& [key, message] : table) {
    SCOPED_TRACE(key);
    const std::size_t before = messages_.Messages().size();
    // 2 differs from every view state the recording targets start with.
    ASSERT_TRUE(FindOption(programOptions, key)->SetStoredValue(2));
    // Exactly one new message per option. As a throwing call stores nothing, each key meets the
    // same target state as the one before it.
    ASSERT_EQ(messages_.Messages().size(), before + 1);
    EXPECT_EQ(messages_.Messages().back().text, message);
    EXPECT_EQ(messages_.Messages().back().caption, "Error");
  }
  // The last message so far is the one for colors, which contains "Unknown error". The check can
  // therefore pass for beep only if its failure posts a new message with other wording.
  for (const char* key : {"beep", "smooth", "onmap", "drag_path"}) {
    FindOption(programOptions, key)->SetStoredValue(0);
    EXPECT_THAT(messages_.Messages().back().text, Not(HasSubstr("Unknown error"))) << key;
  }
}

// The frame's registration: empty settings give every option its default, and each
// callback runs once as at start-up.
TEST_F(OptionEffectsTest, WithoutStoredOptionsEveryOptionTakesItsDefaultAndStartsNothing) {
  // Registration loads every option from the settings and runs its callback. The store is declared
  // before anything else, so it is still there when UnregisterFrameOptions() runs at the end.
  const OptionsStore store = RegisterFrameOptions(targets_.Targets());
  ASSERT_EQ(GameOptions::Instance != nullptr, true);
  for (SerializedOptionBase* option : RegistrationOrder(programOptions)) {
    EXPECT_EQ(option->StoredValue(), option->DefaultStoredValue()) << option->Name();
  }
  // A superset is enough here, since other switches that are on by default make calls of their
  // own.
  EXPECT_THAT(targets_.calls, IsSupersetOf({"frame.StoreToolBarType 4", "frame.StoreToolBarCategory 0",
                                            "frame.SetPanelPosition 0", "sound.SetBackgroundVolume 1.00",
                                            "sound.SetGlobalVolume 1.00", "sound.SetMusicVolume 0.40",
                                            "frame.SetOnMapResults 1", "view.SetSwitch NightShading 1",
                                            "view.SetSwitch Beep 1"}));
  // These are beginnings of calls, so "sound.PlayRandom" rules out music and background sound
  // alike. Both options are on by default, yet nothing may start playing during registration.
  for (const char* never :
       {"view.SetCursorIndex", "sound.PlayRandom", "sound.Stop", "frame.LayOut", "view.RedrawView", "frame.RedrawPanel"}) {
    EXPECT_THAT(targets_.calls, Not(Contains(HasSubstr(never))));
  }
  EXPECT_EQ(RuleFlagsOption(), kDefaultOptionalRules);
  UnregisterFrameOptions();
}

TEST_F(OptionEffectsTest, TheSoundEngineTakesTheLevelsWhenItStarts) {
  const OptionsStore store = RegisterFrameOptions(targets_.Targets());
  // Registration has already sent the levels once; clearing the list shows that
  // ReapplySoundOptions() sends them again by itself. It sends levels only and starts no track.
  targets_.calls.clear();
  ReapplySoundOptions();
  EXPECT_THAT(targets_.calls, ElementsAre("sound.SetGlobalVolume 1.00", "sound.SetEffectsVolume 1.00",
                                          "sound.SetBackgroundVolume 1.00", "sound.SetMusicVolume 0.40"));
  targets_.calls.clear();
  // The default cursor size is 1, which outside move mode means index 4.
  targets_.moveMode = false;
  ReapplyCursorOption();
  EXPECT_THAT(targets_.calls, ElementsAre("view.SetCursorIndex 4"));
  UnregisterFrameOptions();
}

// Two runs of the program over one settings file: what the first changed and saved, the
// second loads, and its callbacks apply it as at start-up.
TEST_F(OptionEffectsTest, ChangedOptionsAreInForceInTheNextRun) {
  TempFolder folder;
  const auto file = folder / "fwn1.json";
  UseGameSettings(OpenJsonSettingsFile(file, [](const std::string&) {}));
  {
    // The block ends the first run: its store is destroyed before the second run registers. Saving
    // has to come before UnregisterFrameOptions().
    const OptionsStore store = RegisterFrameOptions(targets_.Targets());
    programOptions.info.Set(HexInfoPosition::Right);
    programOptions.toolBarType.Set(ToolBarTypeValue::Large);
    programOptions.volumeMx.Set(70);
    programOptions.outlines.Set(false);
    SaveFrameOptions(0, nullptr);
    UnregisterFrameOptions();
  }
  // Puts the options in memory back to their defaults, so that the changed values seen later can
  // only come from the file.
  for (SerializedOptionBase* option : RegistrationOrder(programOptions)) option->Load(option->DefaultStoredValue());
  UseGameSettings(OpenJsonSettingsFile(file, [](const std::string&) {}));
  // A fresh recorder drops the calls and the state of the first run, as a newly started program
  // would have none.
  targets_ = RecordingTargets();
  const OptionsStore store = RegisterFrameOptions(targets_.Targets());
  EXPECT_EQ(programOptions.info.Get(), HexInfoPosition::Right);
  EXPECT_EQ(programOptions.volumeMx.Get(), 70);
  // Right is passed on as position 1 and Large as type 5, through the Store call and without a
  // layout, which marks them as start-up calls.
  EXPECT_THAT(targets_.calls, IsSupersetOf({"frame.StoreToolBarType 5", "frame.SetPanelPosition 1",
                                            "sound.SetMusicVolume 0.70"}));
  // Outlines are on by default and the new recorder starts with them off, so this call would
  // appear if the saved false had been lost.
  EXPECT_THAT(targets_.calls, Not(Contains("view.SetSwitch Outlines 1")));
  UnregisterFrameOptions();
}

}  // namespace
