/*
 * Runs the Clear Settings command against a real main window, once answered No and once Yes, and
 * checks the options, dialog placements, toolbar and menu afterwards. A scripted chooser stands in
 * for the question box, so no window waits for an answer.
 */
#include "kvb/kvb/settings/ClearSettings.h"

#include <gtest/gtest.h>

#include <string>

#include <wx/menu.h>

#include "common/addons/OptionValues.h"
#include "common/xmfc/QuestionChooser.h"
#include "kvb/kvb/FrameOptions.h"
#include "kvb/kvb/menus/CommandIds.h"
#include "kvb/kvb/settings/VolumeDialog.h"
#include "kvb/kvb/toolbar/FrameToolBar.h"
#include "kvb/src/Units/tables/OptionalRules.h"
#include "tests/kvb/kvb/MainWindowFixture.h"

namespace {

// Installs itself as the question chooser for as long as it lives and puts the previous one back
// when destroyed. Nested instances must therefore end in reverse order.
class ScriptedAnswer : public QuestionChooser {
public:
  // The members are set in the order they are declared, so answer_ is ready before the object is
  // installed.
  explicit ScriptedAnswer(QuestionAnswer answer) : answer_(answer), previous_(InstallQuestionChooser(this)) {}
  ~ScriptedAnswer() override { InstallQuestionChooser(previous_); }
  QuestionAnswer Ask(wxWindow*, const std::string& text, const std::string& caption) override {
    asked = "Yes/No/Cancel " + caption + ": " + text;
    return answer_;
  }
  QuestionAnswer AskYesNo(wxWindow*, const std::string& text, const std::string& caption) override {
    asked = "Yes/No " + caption + ": " + text;
    return answer_;
  }
  std::string asked;

private:
  QuestionAnswer answer_;
  QuestionChooser* previous_;
};

class ClearSettingsTest : public MainWindowFixture {
protected:
  void SetUp() override { Open("Veldmark.scn"); }
};

// The question offers Yes and No only, No the default: Enter alone clears nothing.
TEST_F(ClearSettingsTest, ClearSettingsAsksAndOnYesRestoresEveryDefault) {
  // Moves the options and the placement away from their defaults first, so that a reset can be
  // told from no change.
  SetOption("blink", 0);
  SetOption("rules", static_cast<int>(OptionalRules{OptionalRule::RoutLimiting}.Word()));
  SetOption("toolbarcategory", -1);
  VolumeDialog& volume = frame_->Volume();
  volume.WriteProfileInt("POS_SAVED", 1);
  {
    ScriptedAnswer no(QuestionAnswer::No);
    SendCommand(ToolkitCommandId(kCmdClearSettings));
    // rfind with position 0 matches at the start only, so text may follow the question. The prefix
    // shows that AskYesNo was used.
    EXPECT_EQ(no.asked.rfind("Yes/No Clear Settings: Are you sure?", 0), 0u) << no.asked;
    EXPECT_EQ(OptionValue("blink"), 0);
    EXPECT_EQ(volume.ReadProfileInt("POS_SAVED", 0), 1) << "No kept the dialog placements";
  }
  ScriptedAnswer yes(QuestionAnswer::Yes);
  SendCommand(ToolkitCommandId(kCmdClearSettings));
  EXPECT_EQ(volume.ReadProfileInt("POS_SAVED", 0), 0) << "the dialogs open at their first place again";
  EXPECT_EQ(OptionValue("blink"), 1);
  EXPECT_EQ(OptionValue("rules"), kDefaultRulesOptionValue);
  EXPECT_EQ(OptionValue("toolbarcategory"), 0);
  PumpMessages();
  EXPECT_EQ(frame_->ToolBar().Shape().kind, ToolBarKind::Drawn) << "the toolbar followed at once";
  wxMenuBar* menu = frame_->GetMenuBar();
  menu->UpdateMenus();
  EXPECT_TRUE(menu->IsChecked(kCmdBlinkHotSpot));
}

}  // namespace
