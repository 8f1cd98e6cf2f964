/*
 * Starts, paces, pauses and stops the computer's turn and shows opportunity fire. StartAI sets up
 * the turn, offers waiting orders and then asks for the first action; ticks of the frame's timer
 * arrive in OnTimer and lead to OnAIStep. The running state is spread over Game().aiRunning,
 * activated_, turn_, the step timer, the wait cursor and the step window, so stopping has to bring
 * them down together. StopAI leaves the turn object in place, CancelAI also stops the timer, and
 * DropAILoop discards the turn.
 */
#include "kvb/kvb/AIMenu.h"

#include <wx/utils.h>

#include "common/xmfc/MessagePump.h"
#include "common/xmfc/OkCancelQuestion.h"
#include "kvb/kvb/HexInfo.h"
#include "kvb/kvb/ai/AIAction.h"
#include "kvb/kvb/ai/AIStatusSuffix.h"
#include "kvb/kvb/ai/SideModes.h"
#include "kvb/kvb/menus/CommandIds.h"
#include "kvb/src/Ai/turn/ComputerTurn.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/state/ControlMode.h"

namespace {

// The four speed commands in order, with their delays between steps.
constexpr std::pair<int, int> kSpeedCommands[] = {
    {kCmdSpeedNoDelay, 0}, {kCmdSpeedHalfSecond, 500}, {kCmdSpeedOneSecond, 1000}, {kCmdSpeedTwoSeconds, 2000}};

}  // namespace

AIMenu::AIMenu(bool campaign, int campaignSide) : ModemMenu(campaign, campaignSide), stepTimer_(this, kAIStepTimer) {
  BindSideCommands();
  BindOrderCommands();
  BindLoopCommands();
}

// Defined here, where ComputerTurn is a complete type; the header has just a forward declaration,
// which the unique_ptr member could not delete through.
AIMenu::~AIMenu() = default;

void AIMenu::BindLoopCommands() {
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { OnActivateAI(); }, kCmdActivateAi);
  // The same commands pace a replay while one runs.
  for (const auto& [command, milliseconds] : kSpeedCommands) {
    // The init-captures copy the pair into the handler, so each menu item keeps its own id and
    // delay after the loop: the half-second item passes 500 to OnSpeedCommand, or its id to
    // SetReplaySpeed during a replay.
    Bind(
        wxEVT_MENU,
        [this, id = command, delay = milliseconds](wxCommandEvent&) {
          if (IsReplaying()) {
            SetReplaySpeed(id);
          } else {
            OnSpeedCommand(delay);
          }
        },
        command);
  }
  Bind(
      wxEVT_MENU,
      [this](wxCommandEvent&) {
        if (IsReplaying()) {
          ToggleReplayPause();
        } else {
          OnPauseCommand();
        }
      },
      kCmdSpeedPause);
  Bind(wxEVT_CHAR_HOOK, &AIMenu::OnCharHook, this);
}

void AIMenu::CreateChildDialogs() {
  ModemMenu::CreateChildDialogs();
  CreateActionWindow();
  CreateOrderWindow();
}

// The timer stops before the turn is released, so no tick can find it gone, and the base class's
// dialogs go last, in the reverse of the creation order.
void AIMenu::DestroyChildDialogs() {
  DestroyOrderWindow();
  stepTimer_.Stop();
  turn_.reset();
  if (actionWindow_) actionWindow_->Destroy();
  // Cleared because GetStatusText and DropAILoop test this pointer and may be called without a
  // step window.
  actionWindow_ = nullptr;
  ModemMenu::DestroyChildDialogs();
}

void AIMenu::HideCommandWindows() {
  ModemMenu::HideCommandWindows();
  HideOrderWindow();
}

// The remote-play layer's suffixes show during a replay only; otherwise the computer
// opponent's.
void AIMenu::GetStatusText(CharString& text) {
  if (IsReplaying()) {
    ModemMenu::GetStatusText(text);
    return;
  }
  Game().StatusText(text);
  // Without the step window there is no pause state or speed to report, so the game's own text
  // stands alone.
  if (!actionWindow_) return;
  const Control& game = Game();
  AIStatusState state;
  state.manualSide = game.ControlMode(game.turnState.side) == kManualControl;
  state.activated = activated_;
  state.pbemAITurn = IsPbemAITurn();
  state.onMapResults = game.onMapResults;
  state.paused = actionWindow_->IsPaused();
  state.speed = actionWindow_->Speed();
  text = text + AIStatusSuffix(state).c_str();
}

// ---- Starting and stopping ----

// A loop already running goes on as it is.
void AIMenu::StartAI() {
  if (Game().aiRunning) return;
  // A start after StopAI passes here too, so the choosers begin again with the phase's first.
  SetAIStateFromPhase();
  // When an order waits for the player, no action is chosen yet; the steps resume once the order
  // window has been answered.
  if (OfferOrdersForDecision()) return;
  NextAIAction();
}

void AIMenu::StartAIIfComputerSide() {
  if (Game().ControlMode(Game().turnState.side) != kManualControl) StartAI();
}

void AIMenu::OnActivateAI() {
  Control& game = Game();
  // A play-by-mail computer turn is let through even when a special mode is on.
  if (!IsPbemAITurn() && !NoSpecialMode()) {
    StatusError(kSpecialModeRefusal);
    return;
  }
  if (game.aiRunning) {
    StatusError("A/I is already active");
    return;
  }
  const bool manualSide = game.ControlMode(game.turnState.side) == kManualControl;
  // The question is skipped in one case, a manual side during a play-by-mail computer turn. A side
  // already under computer control is still asked about, even in such a turn.
  if (!(IsPbemAITurn() && manualSide) && !AskOkCancel(this, "OK to activate AI?", "Ask Before Activating AI")) return;
  View().ClearHexHighlight();
  View().ClearOverlay();
  ClearSightMark();
  if (manualSide) {
    // In a play-by-mail turn activated_ stays false, so code that must cover that case asks
    // IsPbemAITurn as well, as SpeedCommandsApply does.
    activated_ = !IsPbemAITurn();
    if (activated_) actionWindow_->ResetSpeed();
    // Planning is done here just for a manual side, and before StartAI, which may choose the first
    // action at once.
    game.PrepareAndPlan();
  }
  UpdateStatusText();
  StartAI();
}

void AIMenu::ResetAISpeed() {
  actionWindow_->ResetSpeed();
  UpdateStatusText();
}

// Neither the step timer nor turn_ is touched here, so a step already armed can still fire;
// CancelAI stops the timer first for that reason.
void AIMenu::StopAI() {
  Control& game = Game();
  activated_ = false;
  game.aiRunning = false;
  waitCursor_.reset();
  actionWindow_->SetRunning(false);
  Refresh();
  // The hexes are copied before the game's fields are reset, because the redraw below needs the
  // old places while the game no longer names a fire there.
  const HexCoor firer = game.currentFiringHex;
  const HexCoor target = game.currentTargetHex;
  game.currentFiringHex = HexCoor(-1, -1);
  game.currentTargetHex = HexCoor(-1, -1);
  View().RedrawLine(firer.x, firer.y, target.x, target.y);
  if (target.IsSet()) RedrawHex(target.x, target.y);
  CancelMelee();
  UpdateStatusText();
}

void AIMenu::CancelAI() {
  stepTimer_.Stop();
  StopAI();
}

// Unlike StopAI this redraws nothing and leaves the firing hexes alone, since the game they belong
// to is being replaced. It copes with a missing step window and can be repeated without harm.
void AIMenu::DropAILoop() {
  stepTimer_.Stop();
  if (actionWindow_) {
    actionWindow_->SetRunning(false);
    actionWindow_->Hide();
    // Lets the frame take input again in case it was disabled while the step window was up.
    Enable();
  }
  waitCursor_.reset();
  turn_.reset();
  stage_ = AIStage::Finished;
  activated_ = false;
  Game().aiRunning = false;
}

bool AIMenu::GameOpened() {
  // The loop is dropped before the base class goes on with the opened game, so no old step runs
  // against it.
  DropAILoop();
  return ModemMenu::GameOpened();
}

// The orders waiting for the player and a computer turn under way name organisations and
// units of the order of battle replaced.
void AIMenu::OrderOfBattleReplaced() {
  ModemMenu::OrderOfBattleReplaced();
  HideOrderWindow();
  DropAILoop();
}

void AIMenu::ResetDisplay() {
  DropAILoop();
  ModemMenu::ResetDisplay();
}

// Escape stops the computer while it plays the phasing side.
void AIMenu::OnCharHook(wxKeyEvent& event) {
  // Without a turn object, or when the player plays the side, Escape is passed on like other keys.
  if (event.GetKeyCode() == WXK_ESCAPE && ComputerPlaysPhasingSide() && turn_) {
    CancelAI();
    return;
  }
  event.Skip();
}

void AIMenu::OnTimer(int timerId) {
  // The base class sees every timer id first; this layer then acts on its own id alone.
  ModemMenu::OnTimer(timerId);
  if (timerId != kAIStepTimer) return;
  waitCursor_.reset();
  // Stopped before the step, not after it, so that a timer armed during OnAIStep for the next step
  // stays armed.
  stepTimer_.Stop();
  OnAIStep();
}

// ---- Speeds and pause ----

bool AIMenu::ComputerPlaysPhasingSide() const {
  const Control& game = Game();
  return activated_ || game.ControlMode(game.turnState.side) != kManualControl;
}

bool AIMenu::SpeedCommandsApply() const { return ComputerPlaysPhasingSide() || IsPbemAITurn(); }

void AIMenu::OnSpeedCommand(int milliseconds) {
  // With no turn object there is nothing to pace, so the command is ignored without a message.
  if (!SpeedCommandsApply() || !turn_) return;
  actionWindow_->SetSpeed(milliseconds, Game().onMapResults);
  UpdateStatusText();
}

// With results in the step window, the command brings that window up and leaves the switch to its
// OnRun. With results on the map, it flips the window's paused flag directly.
void AIMenu::OnPauseCommand() {
  if (!SpeedCommandsApply() || !turn_) return;
  if (!Game().onMapResults) {
    actionWindow_->ShowOverFrame();
    actionWindow_->OnRun();
  } else if (!actionWindow_->IsPaused()) {
    waitCursor_.reset();
    actionWindow_->SetPaused(true);
  } else {
    actionWindow_->SetPaused(false);
  }
  // Read back from the window after the switch, so aiRunning agrees with the pause state whichever
  // branch ran.
  Game().aiRunning = !actionWindow_->IsPaused();
  UpdateStatusText();
}

// ---- Opportunity fire ----

bool AIMenu::CheckTripFire(HexCoor firer, HexCoor target, bool reselect) {
  Control& game = Game();
  // The firer (-1, -1) stands for no given hex. Either call just reports whether a fire is
  // pending; ResolveTripFires carries it out.
  const bool pending = firer == HexCoor(-1, -1) ? game.CheckTripFire(target.x, target.y)
                                                 : game.SetupTripFire(firer.x, firer.y, target.x, target.y);
  if (!pending) return false;
  ResolveTripFires(reselect, false);
  return true;
}

void AIMenu::ResolveTripFires(bool reselect, bool scroll) {
  ::ResolveTripFires(Game(), WindowFireShow(reselect, scroll));
}

// While the player plays the side, a text still on the map is read before each fire; while
// the computer plays it, before each but the first, and the last result is read before the
// computer goes on. Who plays is asked at each fire: the turn's show outlives a hand-over.
TripFireShow AIMenu::WindowFireShow(bool reselect, bool scroll) {
  // The callbacks hold this, with scroll and reselect by value, so they can be kept after this
  // call returns but must not outlive the frame.
  TripFireShow show;
  show.before = [this, scroll](const TripFireShot& shot, bool first) {
    if (View().hexText.Length() != 0 && (!ComputerPlaysPhasingSide() || !first)) WaitReportInterval();
    ShowFireBefore(shot, scroll);
  };
  show.after = [this, reselect](const TripFireShot& shot, const CharString& result, const CharString& supplyLines) {
    ShowFireAfter(shot, result, supplyLines, reselect);
  };
  show.done = [this] {
    if (ComputerPlaysPhasingSide()) WaitReportInterval();
  };
  return show;
}

void AIMenu::ShowFireBefore(const TripFireShot& shot, bool scroll) {
  View().ShowHexText("", -1, -1, false);
  if (scroll) {
    ScrollToHex(shot.target.x, shot.target.y, kCentreScroll);
    PostHexUnitsWithSpotting(shot.target.x, shot.target.y);
  }
  // The firer's hex is redrawn before the effect is drawn over it; the other order would wipe the
  // effect out.
  RedrawHex(shot.firer.x, shot.firer.y);
  ShowFireEffectAt(shot.firer.x, shot.firer.y, shot.firerPosition, shot.target.x, shot.target.y);
}

// The game is in the middle of its change: the windows repaint, but no key, click or
// command is handled before the resolution is over.
void AIMenu::ShowFireAfter(const TripFireShot& shot, const CharString& result, const CharString& supplyLines,
                           bool reselect) {
  const HexCoor firer = shot.firer;
  const HexCoor target = shot.target;
  // The rows selected in the panel are read at this point and handed back, so making the target
  // current keeps the player's selection.
  if (reselect) SetCurrentHexSelect(target.x, target.y, Panel().SelectedRows());
  ClearFireMarks(firer.x, firer.y, target.x, target.y);
  PostFire(shot.firerPosition, firer.x, firer.y, target.x, target.y);
  ShowReport(result, "Fire Report", target.x, target.y);
  // The report on screen leaves out the supply lines; the posted one carries them unless results
  // show on the map.
  PostReport(Game().onMapResults ? result : result + supplyLines, target.x, target.y);
  RedrawChanges();
  RepaintWindows();
}

void AIMenu::WaitReportInterval() {
  // The wait cursor lasts until the function returns. The sleep blocks this thread, so no key,
  // click or timer tick is handled during the interval.
  const WaitCursor wait;
  wxMilliSleep(static_cast<unsigned long>(CurrentReportSettings().Interval()));
}
