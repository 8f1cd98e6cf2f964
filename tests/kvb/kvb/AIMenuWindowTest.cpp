// The computer opponent plays its side in the window: its steps show in the step window at
// the player's pace, the speed and pause keys and Escape pace and stop it, and the phase is
// the player's again when it is done.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include <wx/button.h>
#include <wx/image.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "kvb/kvb/FrameOptions.h"
#include "kvb/kvb/MapView.h"
#include "kvb/kvb/ai/AIAction.h"
#include "kvb/kvb/menus/CommandIds.h"
#include "kvb/kvb/reports/ReportDialog.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/map/DirectionSet.h"
#include "kvb/src/Units/map/HexDirection.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/ControlMode.h"
#include "tests/kvb/kvb/MainWindowFixture.h"
#include "tests/kvb/kvb/ScreenPicture.h"
#include "tests/kvb/kvb/ScriptedQuestionScope.h"
#include "tests/kvb/kvb/phase/CancelledQuestions.h"

namespace {

constexpr int kSideA = 0;
constexpr int kSideB = 1;

class AIMenuWindowTest : public MainWindowFixture {
protected:
  // A game of two-player turns, one phase a side, with results in windows, whose phase
  // ends save no battle file: there is none to ask a name for.
  void Open(const char* scenario) {
    MainWindowFixture::Open(scenario);
    ASSERT_TRUE(SetOption("save", 0));
    Game().onMapResults = false;
    Game().SetRuleFlags(OptionalRules());
    frame_->SetTurnMenuText();
  }

  // Tarrow Ford with the League's side (Side B) played by the computer; the Crown's turn.
  void OpenWithComputerSideB() {
    Open("TarrowFord.scn");
    Game().SetAutomatic(kSideB, false);
  }

  Control& Game() const { return frame_->Game(); }
  AIAction& Window() const { return frame_->ActionWindow(); }
  std::string StatusLine() const { return frame_->GetStatusBar()->GetStatusText(0).ToStdString(); }

  // The step window holds the keyboard, so that a typed key reaches it.
  void TypeIntoWindow(int key) {
    ASSERT_TRUE(PumpUntil([this] {
      const wxWindow* focus = wxWindow::FindFocus();
      return focus && (focus == &Window() || focus->GetParent() == &Window());
    })) << "the step window never took the keyboard";
    TypeKey(key);
  }

  // Ctrl+N ends the Crown's turn; the computer's first step then waits in the step window.
  void EndTheCrownsTurn() {
    PressKey('n', wxMOD_CONTROL);
    ASSERT_TRUE(PumpUntil([this] { return Window().IsShown(); })) << "the computer never showed a step";
    ASSERT_EQ(Game().turnState.side, kSideB);
  }

  // Lets the window's events run for a while: a step that should not come would come meanwhile.
  static void LetRun() {
    WaitUntil(
        [] {
          PumpMessages();
          return false;
        },
        std::chrono::milliseconds(300));
  }

  // Steps by the window's Step until the computer moves a stack to another hex, at most
  // 60 steps: its path is then on the map.
  void StepUntilAMove() {
    for (int step = 0; step < 60; ++step) {
      if (Window().Text().str().find("to hex at (") != std::string::npos) return;
      Window().PressStep();
      ASSERT_TRUE(PumpUntil([this] { return Window().IsShown(); })) << "the computer's turn ended without a move";
      ASSERT_EQ(Game().turnState.side, kSideA);
    }
    FAIL() << "no move in 60 steps";
  }

  // Moves a lone Crown foot unit next to the League's foot, onto open ground: the League has a
  // target for its fire. The hex it went to, or (-1, -1).
  HexCoor PlaceCrownFootNextToTheLeague() {
    Control& game = Game();
    HexCoor league(-1, -1);
    HexCoor crown(-1, -1);
    for (int x = 0; x < game.grid.Width(); ++x) {
      for (int y = 0; y < game.grid.Height(); ++y) {
        const UnitStack& stack = game.unitStacks.At(x, y);
        if (stack.IsEmpty() || stack.At(0)->value.IsLeader() || stack.At(0)->value.item->Arm() != kArmInfantry)
          continue;
        if (game.HexSide(x, y, 0) == kSideB) league = {x, y};
        if (game.HexSide(x, y, 0) == kSideA && stack.Count() == 1) crown = {x, y};
      }
    }
    if (!league.IsSet() || !crown.IsSet()) return {-1, -1};
    for (HexDirection d = HexDirection::Up; d.IsValid(); d.Next()) {
      HexCoor next;
      if (!game.grid.Neighbor(d, league.x, league.y, next) || !game.unitStacks.At(next.x, next.y).IsEmpty() ||
          game.grid.IsWater(next.x, next.y)) {
        continue;
      }
      UnitStack& from = game.unitStacks[crown.x][crown.y];
      MapUnit moved = from.Head()->value;
      moved.facing = DirectionSet(d.Rotate(3).Value());
      from.Remove(from.Head());
      game.unitStacks[next.x][next.y].Append(moved);
      return next;
    }
    return {-1, -1};
  }

  // With results on the map, a lone Crown foot placed next to the League's foot, then the
  // Crown's turn ended: the foot's hex, or (-1, -1) when there is none.
  HexCoor EndTheCrownsTurnBesideTheLeague() {
    OpenWithComputerSideB();
    Game().onMapResults = true;
    const HexCoor crown = PlaceCrownFootNextToTheLeague();
    if (!crown.IsSet()) return crown;
    frame_->View().RedrawView();
    PressKey('n', wxMOD_CONTROL);
    return crown;
  }

  bool CrownsTurnAgain() const { return Game().turnState.side == kSideA && !Game().aiRunning; }

  // The pixels around the hex where the picture with the text differs from the picture
  // without it: the text and its outline as the player sees them.
  int TextPixelsAdded(const wxImage& with, const wxImage& without, HexCoor hex) const {
    const MapView& view = frame_->View();
    const int cx = view.HexX(hex.x, hex.y) - view.ScrollOffsetX();
    const int cy = view.HexY(hex.x, hex.y) - view.ScrollOffsetY();
    const int bottom = std::min(cy + view.HexHeight(), std::min(with.GetHeight(), without.GetHeight()) - 1);
    const int right = std::min(cx + 2 * view.ColumnPitch(), std::min(with.GetWidth(), without.GetWidth()) - 1);
    int count = 0;
    for (int y = std::max(cy - view.HexHeight(), 0); y <= bottom; ++y) {
      for (int x = std::max(cx - 2 * view.ColumnPitch(), 0); x <= right; ++x) {
        if (with.GetRed(x, y) != without.GetRed(x, y) || with.GetGreen(x, y) != without.GetGreen(x, y) ||
            with.GetBlue(x, y) != without.GetBlue(x, y)) {
          ++count;
        }
      }
    }
    return count;
  }

  // The map's picture as the screen shows it, saved under the name.
  wxImage MapPicture(const std::string& name) { return SaveScreenPicture(frame_->View(), name); }

  // The map's picture once the test takes the text off it: what the map shows there by itself.
  wxImage MapWithoutTheText() {
    frame_->View().ShowHexText("", -1, -1, false);
    PumpMessages();
    return MapPicture("without_the_result");
  }

  // Result reports the computer's fires may show are closed as the player's OK would.
  ModalAnswerer<ReportDialog> reports_;
  // A command of the test's own.
  static constexpr int kProbe = wxID_HIGHEST + 901;
  int probes_ = 0;
};

// The whole turn of the computer's side: the first move waits for the player; F9 runs the
// steps and F9 again pauses them; F8 plays the rest at once with the window hidden, and the
// next turn of the computer's side then passes by itself too.
TEST_F(AIMenuWindowTest, TheComputerPlaysItsTurnPausedAndResumedAndHandsThePhaseBack) {
  OpenWithComputerSideB();
  EndTheCrownsTurn();
  EXPECT_FALSE(frame_->IsEnabled()) << "nothing touches the game while a step shows";
  EXPECT_NE(Window().Text().str().find(" at ("), std::string::npos)
      << "an action at its hex: " << Window().Text().str();
  EXPECT_EQ(Window().RunButton().GetLabel(), "Run");
  LetRun();
  SaveScreenPicture(Window(), "ai_action_window");
  EXPECT_EQ(Window().TextBox().GetValue().ToStdString().find('\r'), std::string::npos);

  TypeIntoWindow(WXK_F9);
  ASSERT_TRUE(PumpUntil([this] { return Window().IsRunning(); }));
  EXPECT_EQ(Window().RunButton().GetLabel(), "Pause");
  TypeIntoWindow(WXK_F9);
  ASSERT_TRUE(PumpUntil([this] { return !Window().IsRunning() && Window().IsShown(); }));
  EXPECT_FALSE(Window().IsStepArmed()) << "paused, the window steps no more";
  EXPECT_EQ(Game().turnState.side, kSideB);
  EXPECT_NE(StatusLine().find(" (Speed: Medium)"), std::string::npos) << StatusLine();

  TypeIntoWindow(WXK_F8);
  ASSERT_TRUE(PumpUntil([this] { return CrownsTurnAgain(); })) << "the computer's turn never ended";
  EXPECT_FALSE(Window().IsShown()) << "the top speed keeps the window hidden";
  EXPECT_TRUE(frame_->IsEnabled());
  EXPECT_EQ(Game().turnState.turn, 2);
  EXPECT_EQ(StatusLine().find("(Speed"), std::string::npos) << "the player's side has no suffix: " << StatusLine();

  // The game is the player's: Next works, and the computer's next turn passes at its pace.
  PressKey('n', wxMOD_CONTROL);
  ASSERT_TRUE(PumpUntil([this] { return Game().turnState.turn == 3 && CrownsTurnAgain(); }));
}

// The Crown attacks at Tarrow Ford: played by the computer, its first moves show their path
// on the map, and the step window tells where the stack went.
TEST_F(AIMenuWindowTest, TheComputersMoveShowsItsPathOnTheMap) {
  Open("TarrowFord.scn");
  Game().SetAutomatic(kSideA, false);
  frame_->StartAIIfComputerSide();
  ASSERT_TRUE(PumpUntil([this] { return Window().IsShown(); })) << "the computer never showed a step";
  StepUntilAMove();
  LetRun();
  SaveScreenPicture(*frame_, "ai_move_path");
  EXPECT_EQ(Game().turnState.side, kSideA);
}

// With results on the map the step window never shows: the frame's timer paces the steps,
// F9 pauses them (the status line says so), Escape on the map stops them, and after
// "Activate A/I" the top speed plays the rest of the turn.
TEST_F(AIMenuWindowTest, ResultsOnTheMapArePacedByTheFramePausedByF9AndStoppedByEscape) {
  OpenWithComputerSideB();
  Game().onMapResults = true;
  PressKey('n', wxMOD_CONTROL);
  ASSERT_TRUE(PumpUntil([this] { return Game().turnState.side == kSideB && Game().aiRunning; }))
      << "the frame's timer never stepped";
  EXPECT_TRUE(frame_->IsEnabled());
  EXPECT_FALSE(Window().IsShown());

  PressKey(WXK_F9);
  ASSERT_TRUE(PumpUntil([this] { return Window().IsPaused(); })) << "F9 never paused the computer";
  EXPECT_NE(StatusLine().find(" (Paused) (Speed: Medium)"), std::string::npos) << StatusLine();
  LetRun();
  EXPECT_FALSE(Game().aiRunning);
  EXPECT_EQ(Game().turnState.side, kSideB) << "paused, the computer does not end its phase";

  PressKey(WXK_F9);
  ASSERT_TRUE(PumpUntil([this] { return !Window().IsPaused() && Game().aiRunning; })) << "F9 never resumed";
  PressKey(WXK_ESCAPE);
  ASSERT_TRUE(PumpUntil([this] { return !Game().aiRunning; })) << "Escape never stopped the computer";
  LetRun();
  EXPECT_FALSE(Game().aiRunning) << "stopped, no step is left armed";
  EXPECT_EQ(Game().turnState.side, kSideB);

  const ScriptedQuestionScope ok(QuestionAnswer::Yes);
  SendCommand(kCmdActivateAi);
  PressKey(WXK_F8);
  ASSERT_TRUE(PumpUntil([this] { return CrownsTurnAgain(); })) << "the computer's turn never ended";
  EXPECT_FALSE(Window().IsShown());
  EXPECT_TRUE(frame_->IsEnabled());
}

// A scenario that does not read puts the game back with new units: the computer's paused
// turn, planned on the old ones, is dropped, and F9 resumes nothing.
TEST_F(AIMenuWindowTest, AFailedOpenDropsThePausedComputerTurn) {
  OpenWithComputerSideB();
  Game().onMapResults = true;
  PressKey('n', wxMOD_CONTROL);
  ASSERT_TRUE(PumpUntil([this] { return Game().turnState.side == kSideB && Game().aiRunning; }));
  PressKey(WXK_F9);
  ASSERT_TRUE(PumpUntil([this] { return Window().IsPaused(); })) << "F9 never paused the computer";

  std::ofstream("Broken.scn") << "16\nBroken\n1451 13 2 7 0 0 0 1 16\n";
  ASSERT_FALSE(frame_->OpenScenario("./Broken.scn"));
  EXPECT_FALSE(Game().aiRunning);
  PressKey(WXK_F9);
  LetRun();
  EXPECT_FALSE(Game().aiRunning) << "F9 resumed a turn of the game before the read";
  EXPECT_EQ(Game().turnState.side, kSideB);
  SaveScreenPicture(*frame_, "ai_paused_turn_after_failed_open");
}

// With results on the map, an attack the computer carries out on the player's unit leaves
// its result at that unit's hex, in the window, until the computer's next step.
TEST_F(AIMenuWindowTest, TheComputersResultStaysOnTheMapUntilItsNextStep) {
  const HexCoor crown = EndTheCrownsTurnBesideTheLeague();
  ASSERT_TRUE(crown.IsSet());
  const MapView& view = frame_->View();
  const auto resultAtCrown = [&] { return view.hexText.Length() != 0 && view.hexTextHex == crown; };
  ASSERT_TRUE(PumpUntil([&] { return resultAtCrown() || CrownsTurnAgain(); }));
  ASSERT_TRUE(resultAtCrown()) << "the computer's turn passed with no result at the hex it attacked";
  const std::string text = view.hexText.str();
  LetRun();
  SaveScreenPicture(*frame_, "ai_result_on_map");
  EXPECT_EQ(view.hexText.str(), text) << "the result stays until the next step";
  PressKey(WXK_ESCAPE);
  ASSERT_TRUE(PumpUntil([this] { return !Game().aiRunning; }));
}

// The fewest pixels a short result and its outline change around its hex.
constexpr int kTextPixels = 40;

// A pace no test waits out, set after the computer's step that the test looks at has been
// armed: the step after it waits while the test looks, however long a busy machine makes
// the look take. It is also the interval an opportunity fire's result waits, so no step the
// test lets run may draw one.
constexpr int kNextStepHeld = 10 * 60 * 1000;

// With results on the map, the Crown's engine fires at the start of the computer's turn at
// Tarrow Ford: the fire line shows while the shot flies, then the result is written on the
// map at the target hex, in the pixels the player sees, and stays there, after the effects
// have played, until the computer's next step takes it away.
TEST_F(AIMenuWindowTest, TheComputersFireResultIsDrawnOnTheMapAtItsTargetUntilItsNextStep) {
  Open("TarrowFord.scn");
  Game().onMapResults = true;
  const MapView& view = frame_->View();
  Game().SetAutomatic(kSideA, false);
  frame_->StartAIIfComputerSide();
  // The fire is chosen and its carrying out armed at the usual pace; the step after that
  // is held.
  Window().SetSpeed(kNextStepHeld, true);
  ASSERT_TRUE(PumpUntil([this] { return Game().currentTargetHex.IsSet() || Game().turnState.side != kSideA; }));
  const HexCoor target = Game().currentTargetHex;
  ASSERT_TRUE(target.IsSet()) << "the computer's turn passed with no fire";
  MapPicture("ai_fire_line_on_map");

  ASSERT_TRUE(PumpUntil([&] { return view.hexText.Length() != 0 || !Game().currentTargetHex.IsSet(); }));
  ASSERT_TRUE(view.hexText.Length() != 0 && view.hexTextHex == target)
      << "the fire was carried out with no result at its target";
  const std::string text = view.hexText.str();
  const wxImage shown = MapPicture("ai_fire_result_on_map");
  ASSERT_TRUE(PumpUntil([this] { return !frame_->View().Animations().IsBusy(); })) << "the fire's effects never ended";
  LetRun();
  EXPECT_EQ(view.hexText.str(), text) << "the result went before the computer's next step";
  const wxImage stays = MapPicture("ai_fire_result_stays");
  const wxImage without = MapWithoutTheText();
  EXPECT_GE(TextPixelsAdded(shown, without, target), kTextPixels) << "\"" << text << "\" is not on the screen";
  EXPECT_GE(TextPixelsAdded(stays, without, target), kTextPixels)
      << "\"" << text << "\" was painted over before the next step";
  PressKey(WXK_ESCAPE);
  ASSERT_TRUE(PumpUntil([this] { return !Game().aiRunning; }));
}

// Escape in the step window stops the computer where it is; "Activate A/I" goes on.
TEST_F(AIMenuWindowTest, EscapeStopsTheStepsAndActivateGoesOn) {
  OpenWithComputerSideB();
  EndTheCrownsTurn();
  const CharString stopped = Window().Text();
  TypeIntoWindow(WXK_ESCAPE);
  ASSERT_TRUE(PumpUntil([this] { return !Window().IsShown(); }));
  EXPECT_TRUE(frame_->IsEnabled());
  EXPECT_FALSE(Game().aiRunning);
  LetRun();
  EXPECT_EQ(Game().turnState.side, kSideB) << "stopped, the computer does not end its phase";
  EXPECT_EQ(Window().Text(), stopped);

  const ScriptedQuestionScope ok(QuestionAnswer::Yes);
  SendCommand(kCmdActivateAi);
  ASSERT_TRUE(Window().IsShown());
  EXPECT_FALSE(frame_->IsAIActivated()) << "the side was the computer's already";
  TypeIntoWindow(WXK_F8);
  ASSERT_TRUE(PumpUntil([this] { return CrownsTurnAgain(); }));
}

// The player hands the rest of a phase of their own side to the computer, after the question.
TEST_F(AIMenuWindowTest, ActivatingTheComputerForThePlayersSideAsksFirstAndRefusesWhileItRuns) {
  Open("TarrowFord.scn");
  {
    const CancelledQuestions cancelled;
    SendCommand(kCmdActivateAi);
    ASSERT_EQ(cancelled.Questions().size(), 1u);
    EXPECT_EQ(cancelled.Questions()[0], "OK to activate AI?");
  }
  EXPECT_FALSE(frame_->IsAIActivated());
  EXPECT_FALSE(Window().IsShown());
  SendCommand(kCmdSpeedNoDelay);
  EXPECT_EQ(Window().Speed(), AIAction::kDefaultSpeed) << "the speed keys wait for the computer";

  const ScriptedQuestionScope ok(QuestionAnswer::Yes);
  SendCommand(kCmdActivateAi);
  EXPECT_TRUE(frame_->IsAIActivated());
  ASSERT_TRUE(Window().IsShown());
  EXPECT_NE(StatusLine().find(" (A/I Control) (Speed: Medium)"), std::string::npos) << StatusLine();
  EXPECT_EQ(Game().ControlMode(kSideA), kManualControl) << "the side stays the player's";

  Game().aiRunning = true;
  SendCommand(kCmdActivateAi);
  EXPECT_EQ(StatusLine(), "A/I is already active");
  frame_->View().rightClick->Call();
  EXPECT_EQ(StatusLine(), AIMenu::kUnderAIControl);
  Game().aiRunning = false;

  TypeIntoWindow(WXK_F8);
  ASSERT_TRUE(PumpUntil([this] { return Game().turnState.side == kSideB; }))
      << "the phase ends when the computer is done";
  EXPECT_FALSE(frame_->IsAIActivated());
}

// Opportunity fire is resolved in the middle of a change of the game, and the windows
// repaint between its fires: a command waiting meanwhile is not handled there, only once
// the resolution is over and the event loop runs again.
TEST_F(AIMenuWindowTest, TheRepaintBetweenOpportunityFiresHandlesNoWaitingCommand) {
  Open("TarrowFord.scn");
  frame_->Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { ++probes_; }, kProbe);
  frame_->GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_MENU, kProbe));
  frame_->Refresh();
  RepaintWindows();
  EXPECT_EQ(probes_, 0) << "a command came inside the game's change";
  ASSERT_TRUE(PumpUntil([this] { return probes_ == 1; }));
}

}  // namespace
