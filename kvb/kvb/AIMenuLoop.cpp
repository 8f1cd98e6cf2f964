// The computer opponent's steps in the window: a step chooses the next action, the next
// carries it out; each is shown in the step window or, with results on the map, at its hex.
// The game's side of the steps is the computer turn's (ComputerTurn); here is only what
// is shown, and when.
#include <algorithm>
#include <chrono>
#include <vector>

#include "kvb/kvb/AIMenu.h"
#include "kvb/kvb/ai/AIAction.h"
#include "kvb/kvb/menus/CommandIds.h"
#include "kvb/kvb/menus/ProgramKeys.h"
#include "kvb/src/Ai/turn/ComputerTurn.h"
#include "kvb/src/Ai/control/Control.h"

namespace {

// The speed and pause keys work while the step window holds the keyboard too.
std::vector<wxAcceleratorEntry> SpeedKeys() {
  std::vector<wxAcceleratorEntry> keys = ProgramKeys();
  std::erase_if(keys, [](const wxAcceleratorEntry& key) {
    return key.GetCommand() < kCmdSpeedNoDelay || key.GetCommand() > kCmdSpeedPause;
  });
  return keys;
}

}  // namespace

void AIMenu::CreateActionWindow() {
  actionWindow_ = new AIAction();
  actionWindow_->Create(this);
  actionWindow_->SetCallbacks([this] { OnAIStep(); }, [this] { StopAI(); });
  actionWindow_->ForwardKeys(SpeedKeys());
}

// The old turn goes first: it gives the game back the trip-fire callback it replaced.
void AIMenu::SetAIStateFromPhase() {
  turn_.reset();
  turn_ = std::make_unique<ComputerTurn>(Game(), WindowFireShow(false, true));
  stage_ = AIStage::Choose;
}

// ---- The steps ----

void AIMenu::OnAIStep() {
  if (!turn_) return;
  // The effects of the last step play to their end before the next step changes the map.
  if (View().Animations().IsBusy()) {
    ArmFrameStep(static_cast<int>(CombatAnimator::kFrameTime.count()));
    return;
  }
  Control& game = Game();
  game.aiRunning = !actionWindow_->IsPaused();
  switch (stage_) {
    case AIStage::Choose:
      Refresh();
      NextAIAction();
      return;
    case AIStage::CarryOut: ExecuteAIAction(); return;
    case AIStage::Finished: break;
  }
  game.aiRunning = false;
  Refresh();
  turn_.reset();
  EndPhase(true);
}

void AIMenu::NextAIAction() {
  RedrawChanges();
  CancelMelee();
  HideCommandWindows();
  View().ShowHexText("", -1, -1, false);
  if (!actionWindow_->IsPaused()) waitCursor_.emplace();
  ShowStep(TakeStep());
}

void AIMenu::ExecuteAIAction() {
  SetModified(true);
  ShowStep(TakeStep());
}

// Reports of the opportunity fire the step draws belong to the step window and follow its pace.
ComputerStep AIMenu::TakeStep() {
  PushReportSettings(actionWindow_, actionWindow_->IsRunning(), actionWindow_->Speed());
  ComputerStep step = turn_->Step();
  PopReportSettings();
  switch (step.kind) {
    case ComputerStep::Kind::Chosen:
      stage_ = step.chooser == ComputerChooser::Movement ? AIStage::Choose : AIStage::CarryOut;
      break;
    case ComputerStep::Kind::CarriedOut: stage_ = AIStage::Choose; break;
    case ComputerStep::Kind::Finished: stage_ = AIStage::Finished; break;
  }
  return step;
}

// ---- What each step shows ----

void AIMenu::ShowStep(const ComputerStep& step) {
  switch (step.kind) {
    case ComputerStep::Kind::Chosen: ShowChoice(step); return;
    case ComputerStep::Kind::CarriedOut: ShowCarriedOut(step); return;
    case ComputerStep::Kind::Finished: ShowFinished(step); return;
  }
}

void AIMenu::ShowChoice(const ComputerStep& step) {
  const HexCoor target = step.target;
  if (target.IsSet()) ScrollToHex(target.x, target.y, 0);
  switch (step.chooser) {
    case ComputerChooser::Movement:
      ShowAIPath(step.path);
      SetModified(true);
      break;
    case ComputerChooser::Fire:
    case ComputerChooser::OpeningFire:
      View().RedrawFireLine();
      PostHexUnits(step.hex.x, step.hex.y);
      ShowFireEffectAt(step.hex.x, step.hex.y, step.firingPosition, target.x, target.y);
      PostFire(step.firingPosition, step.hex.x, step.hex.y, target.x, target.y);
      break;
    case ComputerChooser::Melee:
      View().ShowMeleeMark(false);
      View().RedrawHexAndNeighbours(target.x, target.y);
      if (!Game().IsMeleeTarget(target.x, target.y)) ShowMeleeEffect(target.x, target.y);
      if (!Game().onMapResults) PostReport(step.text, target.x, target.y);
      break;
  }
  ShowAIText(step.text, target, false);
}

void AIMenu::ShowCarriedOut(const ComputerStep& step) {
  const bool onMap = Game().onMapResults;
  const HexCoor hex = step.hex;
  if (step.chooser == ComputerChooser::Melee) {
    RedrawAfterMove(hex.x, hex.y);
    PostMelee(hex.x, hex.y);
    PostReport(step.text, hex.x, hex.y);
    ShowAIText(step.text, hex, true);
    return;
  }
  const HexCoor target = step.target;
  ClearFireMarks(hex.x, hex.y, target.x, target.y);
  PostHexUnitsWithSpotting(hex.x, hex.y);
  PostHexUnitsWithSpotting(target.x, target.y);
  CharString report = onMap ? step.text : step.text + step.supplyLines;
  PostReport(report, target.x, target.y);
  if (step.withdrawal.Length() != 0) {
    ShowAIPath(step.path);
    if (!onMap) report = report + "\n" + step.withdrawal;
  }
  ShowAIText(report, target, true);
}

void AIMenu::ShowFinished(const ComputerStep& step) {
  activated_ = false;
  ShowAIText(step.text, HexCoor(), false);
}

void AIMenu::ShowAIText(const CharString& text, HexCoor at, bool carriedOut) {
  if (!Game().onMapResults) {
    waitCursor_.reset();
    actionWindow_->ShowText(text);
    return;
  }
  if (carriedOut && at.IsSet()) View().ShowHexText(text.c_str(), at.x, at.y, false);
  if (!actionWindow_->IsPaused()) ArmFrameStep(actionWindow_->Speed());
}

void AIMenu::ArmFrameStep(int milliseconds) { stepTimer_.Start(std::chrono::milliseconds(std::max(milliseconds, 1))); }

// ---- The path of a move ----

void AIMenu::ShowAIPath(LinkedList<HexCoor> path) {
  PostAIPath(path);
  HideUnseenAIPath(path);
  RedrawAIPath(path);
}

void AIMenu::PostAIPath(const LinkedList<HexCoor>& path) {
  const LinkedList<HexCoor>::Node* head = path.Head();
  if (!head) return;
  HexCoor previous = head->value;
  for (const HexCoor& hex : path) {
    PostMove(previous.x, previous.y, hex.x, hex.y);
    PostHexControl(hex.x, hex.y);
    previous = hex;
  }
}

// A move the player may not see at either end leaves no marks, and shows only the end
// the player sees.
void AIMenu::HideUnseenAIPath(LinkedList<HexCoor>& path) {
  if (path.IsEmpty()) return;
  Control& game = Game();
  const HexCoor first = path.Head()->value;
  const HexCoor last = path.At(0)->value;
  const bool firstSeen = game.CanSeeHex(first.x, first.y);
  const bool lastSeen = game.CanSeeHex(last.x, last.y);
  if (!firstSeen || !lastSeen) {
    game.ClearUndo();
    path.Clear();
    if (firstSeen) {
      path.Append(first);
    } else if (lastSeen) {
      path.Append(last);
    }
  }
  if (actionWindow_->Speed() >= AIAction::kDefaultSpeed) PlayHexMovementSound(last.x, last.y);
}

void AIMenu::RedrawAIPath(const LinkedList<HexCoor>& path) {
  if (path.IsEmpty()) return;
  for (const HexCoor& hex : path) {
    RedrawHex(hex.x, hex.y);
    RedrawFogAround(hex.x, hex.y, false);
  }
  const HexCoor last = path.At(0)->value;
  ScrollToHex(last.x, last.y, 0);
}
