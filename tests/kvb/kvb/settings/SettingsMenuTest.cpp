/*
 * Exercises the settings menu and its rule and volume dialogs in a real main window, from the
 * command to the option, the check mark and the visible effect. Commands are sent straight to the
 * frame, but clicks and keys go through the display, so the tests must let messages run before
 * they read a result. The rule dialog opened by the command is worked from a watcher while the
 * command waits for it; the editable rule dialog and the volume dialog are shown modeless and
 * worked directly.
 */
#include <gtest/gtest.h>

#include <string>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/slider.h>
#include <wx/uiaction.h>

#include "kvb/kvb/FrameOptions.h"
#include "kvb/kvb/menus/CommandIds.h"
#include "kvb/kvb/settings/RuleDialog.h"
#include "kvb/kvb/settings/VolumeDialog.h"
#include "kvb/kvb/toolbar/FrameToolBar.h"
#include "kvb/src/Ai/control/Control.h"
#include "tests/kvb/kvb/MainWindowFixture.h"
#include "tests/kvb/kvb/DialogWatcher.h"
#include "tests/kvb/kvb/ScreenPicture.h"

namespace {

// Clicks the middle of the window through the display.
// Clicks at the left end of a check box, where its box is drawn.
void ClickBox(wxCheckBox& box) {
  wxUIActionSimulator pointer;
  pointer.MouseMove(box.GetScreenRect().GetPosition() + wxPoint(8, box.GetSize().y / 2));
  pointer.MouseClick();
}

class SettingsMenuTest : public MainWindowFixture {
protected:
  void SetUp() override { Open("Veldmark.scn"); }

  // Check marks are brought up to date by UpdateMenus; without that call the menu could still show
  // the state before the last command.
  bool Checked(int id) const {
    wxMenuBar* menu = frame_->GetMenuBar();
    menu->UpdateMenus();
    return menu->IsChecked(id);
  }
};

TEST_F(SettingsMenuTest, AnItemTurnsItsOptionOverAndItsCheckMarkFollows) {
  for (const auto& [id, option] : std::vector<std::pair<int, const char*>>{{kCmdBlinkHotSpot, "blink"},
                                                                           {kCmdSmoothScroll, "smooth"},
                                                                           {kCmdOnMapResults, "onmap"},
                                                                           {kCmdNightShading, "nightshading"},
                                                                           {kCmdBeepOnError, "beep"}}) {
    // Starts from whatever value the option has, so the test depends on the change and not on a
    // particular default.
    const bool before = OptionValue(option) != 0;
    EXPECT_EQ(Checked(id), before) << option;
    SendCommand(id);
    EXPECT_EQ(OptionValue(option) != 0, !before) << option;
    EXPECT_EQ(Checked(id), !before) << option;
  }
  // The loop has switched "onmap" off, and the game's flag must have followed without a restart or
  // a reload.
  EXPECT_FALSE(frame_->Game().onMapResults) << "the option's effect follows at once";
  SendCommand(kCmdPanelTop);
  EXPECT_TRUE(Checked(kCmdPanelTop));
  EXPECT_FALSE(Checked(kCmdPanelLeft));
  EXPECT_EQ(frame_->Panel().GetPosition().y, frame_->ToolBar().Bottom()) << "the panel moved to the top";
}

TEST_F(SettingsMenuTest, NoneHidesTheToolbarAndBringsItBack) {
  SetOption("toolbartype", 5);
  SendCommand(kCmdToolbarNone);
  EXPECT_TRUE(Checked(kCmdToolbarNone));
  EXPECT_FALSE(Checked(kCmdToolbarLarge));
  // Lets the toolbar take its new shape before its lower edge is read.
  PumpMessages();
  EXPECT_EQ(frame_->ToolBar().Bottom(), 3);
  SendCommand(kCmdToolbarNone);
  EXPECT_EQ(OptionValue("toolbartype"), 5);
  EXPECT_TRUE(Checked(kCmdToolbarLarge));
}

// In a running game the rules are shown only: every click is refused with the message and
// the marks stay; OK leaves the game's rules as they were.
TEST_F(SettingsMenuTest, OptionalRulesAreLockedInARunningGame) {
  frame_->Game().ruleFlags = {OptionalRule::PartialRetreats, OptionalRule::AutoDefensiveFire};
  // This flag and noEliminationsAfter start at the opposite of what is expected, so the test fails
  // if the watcher never reaches those steps.
  bool partialBefore = false;
  bool partialAfter = true;
  bool noEliminationsAfter = true;
  DialogWatcher<RuleDialog> watcher([&](RuleDialog& dialog, int tick) {
    // The two box clicks and the Default click are 20 ticks apart, so that one is handled before
    // the next is sent. The marks are read another 20 ticks later.
    if (tick == 0) {
      partialBefore = dialog.Box(106)->GetValue();
      ClickBox(*dialog.Box(106));
      return false;
    }
    if (tick == 20) {
      ClickBox(*dialog.Box(119));
      return false;
    }
    if (tick == 40) {
      Click(*dialog.FindWindow(RuleDialog::kDefaultButton));
      return false;
    }
    if (tick < 60) return false;
    partialAfter = dialog.Box(106)->GetValue();
    noEliminationsAfter = dialog.Box(119)->GetValue();
    SaveScreenPicture(dialog, "rule-dialog-locked");
    Click(*dialog.FindWindow(wxID_OK));
    return true;
  });
  SendCommand(kCmdOptionalRules);
  EXPECT_FALSE(watcher.forced) << "OK did not close the dialog";
  EXPECT_TRUE(partialBefore);
  EXPECT_TRUE(partialAfter) << "a locked box changed its mark";
  EXPECT_FALSE(noEliminationsAfter) << "a locked box changed its mark";
  // One message for each refused attempt: box 106, box 119 and the Default button.
  ASSERT_EQ(messages_.Messages().size(), 3u);
  for (const RecordingMessageSink::Message& message : messages_.Messages()) {
    EXPECT_EQ(message.text, "Optional rules can only be changed at the beginning of a scenario");
    EXPECT_EQ(message.caption, "Optional Rule Dialog");
  }
  EXPECT_EQ(frame_->Game().ruleFlags, (OptionalRules{OptionalRule::PartialRetreats, OptionalRule::AutoDefensiveFire}));
}

// Unlocked, as a new game is set up: "Partial Retreats" and "No Melee Eliminations"
// exclude each other, and the word comes back from the marks.
TEST_F(SettingsMenuTest, AnEditableRuleDialogKeepsTheExclusiveRulesApart) {
  // Bits 0x1 and 0x10000000 stand for no rule.
  RuleDialog dialog("RuleDialog", frame_, OptionalRules(BitOf(OptionalRule::NoMeleeEliminations) | 0x1 | 0x10000000), false);
  // Show does not wait for the dialog to close, so the test runs the messages itself and needs no
  // watcher.
  dialog.Show();
  dialog.Raise();
  // Clicks go to screen positions, so the dialog must be on the screen and in front before the
  // first one is sent.
  ASSERT_TRUE(PumpUntil([&] { return dialog.IsShownOnScreen(); }));
  PumpMessages();
  EXPECT_TRUE(dialog.Box(119)->GetValue());
  EXPECT_FALSE(dialog.Box(128)->GetValue());
  EXPECT_FALSE(dialog.Box(128)->GetToolTipText().empty());
  ClickBox(*dialog.Box(106));
  ASSERT_TRUE(PumpUntil([&] { return dialog.Box(106)->GetValue(); })) << "the click did not reach the box";
  // Box 119 was not clicked itself; the click on 106 cleared it because the two rules exclude each
  // other.
  EXPECT_FALSE(dialog.Box(119)->GetValue());
  EXPECT_EQ(dialog.Rules(), OptionalRules{OptionalRule::PartialRetreats}) << "bits without a box are cleared";
  SaveScreenPicture(dialog, "rule-dialog-editable");
  Click(*dialog.FindWindow(RuleDialog::kDefaultButton));
  // Waits for the word and not for a single mark, since Default changes many boxes at once.
  ASSERT_TRUE(PumpUntil([&] { return dialog.Rules() == kDefaultOptionalRules; }));
  EXPECT_TRUE(dialog.Box(102)->GetValue());
  EXPECT_TRUE(messages_.Messages().empty());
  dialog.Destroy();
}

TEST_F(SettingsMenuTest, TheVolumeSlidersSetTheVolumesAsTheyMove) {
  SendCommand(kCmdVolume);
  VolumeDialog& volume = frame_->Volume();
  ASSERT_TRUE(PumpUntil([&] { return volume.IsShownOnScreen(); }));
  // The sliders run from the top down, so a position is 100 minus the volume: full volume stands
  // at 0, and a music volume of 40 at 60.
  wxSlider& master = *volume.Slider(VolumeDialog::kMasterSlider);
  EXPECT_EQ(master.GetValue(), 0) << "full volume stands at the top";
  EXPECT_EQ(volume.Slider(VolumeDialog::kMusicSlider)->GetValue(), 60);
  volume.Raise();
  // Typed keys go to the window that has the focus, so the slider must hold it before End is sent.
  master.SetFocus();
  PumpMessages();
  wxUIActionSimulator keys;
  keys.Char(WXK_END);
  ASSERT_TRUE(PumpUntil([] { return OptionValue("volume_global") == 0; })) << "the slider did not move";
  // Only the master volume follows the master slider; effects and music keep their own values.
  EXPECT_EQ(OptionValue("volume_fx"), 100);
  EXPECT_EQ(OptionValue("volume_mx"), 40);
  SaveScreenPicture(volume, "volume-master-at-bottom");
  keys.Char(WXK_HOME);
  ASSERT_TRUE(PumpUntil([] { return OptionValue("volume_global") == 100; }));
  frame_->HideInfoDialogs();
  EXPECT_FALSE(volume.IsShown());
  // Changes the option while the dialog is hidden. When it is shown again it has to read the
  // option afresh and stand at 100 - 30 = 70.
  SetOption("volume_fx", 30);
  SendCommand(kCmdVolume);
  EXPECT_EQ(volume.Slider(VolumeDialog::kEffectsSlider)->GetValue(), 70) << "shown again at the volume as it is now";
  // Moving a slider sets a volume, so any event raised by placing the sliders must have been
  // handled before the option is checked.
  PumpMessages();
  EXPECT_EQ(OptionValue("volume_fx"), 30) << "showing the sliders sets no volume";
}

}  // namespace
