#pragma once

#include <memory>
#include <optional>

#include "common/addons/LinkedList.h"
#include "common/xmfc/WaitCursor.h"
#include "kvb/kvb/FrameTimer.h"
#include "kvb/kvb/ModemMenu.h"
#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/rules/TripFireSequence.h"

class AIAction;
class ComputerTurn;
class OrderDialog;
struct ComputerStep;
struct SideModeCommand;
class wxKeyEvent;
class wxUpdateUIEvent;

// The layer of the A/I menu: who controls each side and the computer opponent's steps.
//
// Its work is spread over files by topic: the step loop's start, stop, speeds and status
// line (AIMenu.cpp), its steps and what they show (AIMenuLoop.cpp), the side modes,
// advantage and auto defensive fire commands (AIMenuSides.cpp), the order window of command
// control (AIMenuOrders.cpp).
class AIMenu : public ModemMenu {
public:
  // The frame's timer that paces the steps when results show on the map.
  static constexpr int kAIStepTimer = 1;
  // The refusal of map clicks while the computer plays.
  static constexpr const char* kUnderAIControl = "Invalid command while under A/I Control";

  AIMenu(bool campaign, int campaignSide);
  ~AIMenu() override;

  void CreateChildDialogs() override;
  void DestroyChildDialogs() override;
  void HideCommandWindows() override;
  void GetStatusText(CharString& text) override;

  // Starts or resumes the computer's steps for the phasing side: first the orders that
  // wait for the player's decision, then the actions.
  void StartAI();
  // StartAI when the phasing side is not under manual control.
  void StartAIIfComputerSide();
  // "Activate A/I": the computer plays the rest of the phase for a side under manual control.
  void OnActivateAI();
  // A new game's loop runs unpaused at one step a second.
  void ResetAISpeed();
  // Stops the steps where they are (the step window's Cancel); Next or "Activate A/I"
  // starts them again.
  void StopAI();
  // Escape: stops the steps and the step armed on the frame's timer.
  void CancelAI();
  // "Activate A/I" switched the computer on for a side under manual control.
  bool IsAIActivated() const { return activated_; }
  AIAction& ActionWindow() const { return *actionWindow_; }
  // Made with the child dialogs, hidden between decisions.
  OrderDialog* OrderWindow() const { return orderWindow_; }

  // Units entered the target hex, or fired from it: opportunity fire is drawn against them
  // from any enemy hex, or from the firer hex when one is given, and shown. True when a
  // fire took place. With reselect the target becomes the current hex afterwards.
  bool CheckTripFire(HexCoor firer, HexCoor target, bool reselect);

protected:
  void OnTimer(int timerId) override;
  bool GameOpened() override;
  void OrderOfBattleReplaced() override;
  void ResetDisplay() override;

  // Shows and resolves the pending opportunity fire and every further one drawn at the same
  // target; with scroll the view goes to the target first.
  void ResolveTripFires(bool reselect, bool scroll);

  // ---- The side modes and settings (AIMenuSides.cpp) ----
  void BindSideCommands();
  // Commands 900 to 907: the side goes to the control the item names.
  void OnSideMode(int id);
  // False when the player cancelled the leader selection: the side's control stays.
  bool ApplySideMode(const SideModeCommand& command);
  void OnUpdateSideMode(wxUpdateUIEvent& event);
  void OnSetAdvantage();
  void OnAdjustAutoDefensiveFire();

  // ---- The order window of command control (AIMenuOrders.cpp) ----
  void BindOrderCommands();
  void CreateOrderWindow();
  void DestroyOrderWindow();
  void HideOrderWindow();
  // Asks the game for the next order that needs the player's decision; when there is one it
  // shows in the order window and the steps wait for its OK. True when an order waits.
  bool OfferOrdersForDecision();
  // A map click while the order window waits: the hex becomes the selected order's
  // destination, the map is redrawn and the hex becomes current. True when the window took
  // the click.
  bool TakeOrderDestination(HexCoor hex);

private:
  // The order window's show callback: the selected order on the map, scrolled to its
  // organisation; a blank order once the window no longer waits.
  void ShowSelectedOrder();
  // Its place callback: the edited orders go to the game, and command 911 resumes the
  // steps once the window is down.
  void PlaceEditedOrders();
  void OnOrdersPlaced();

  // ---- The step loop (AIMenuLoop.cpp) ----
  enum class AIStage { Choose, CarryOut, Finished };

  void BindLoopCommands();
  void CreateActionWindow();
  // A new computer turn for the phase: its choosers begin with the phase's first.
  void SetAIStateFromPhase();
  // The choice of the next action, and the carrying out of the one chosen.
  void NextAIAction();
  void ExecuteAIAction();
  // One tick: the step window's Step, or the frame's timer.
  void OnAIStep();
  // The next step of the computer's turn, with the report settings of the loop.
  ComputerStep TakeStep();
  void ShowStep(const ComputerStep& step);
  void ShowChoice(const ComputerStep& step);
  void ShowCarriedOut(const ComputerStep& step);
  void ShowFinished(const ComputerStep& step);
  // A choice (carriedOut false) or a result at the hex, in the step window or on the map.
  void ShowAIText(const CharString& text, HexCoor at, bool carriedOut);
  // The hexes a move passed through: sent, cut to what the player may see, redrawn.
  void ShowAIPath(LinkedList<HexCoor> path);
  void PostAIPath(const LinkedList<HexCoor>& path);
  void HideUnseenAIPath(LinkedList<HexCoor>& path);
  void RedrawAIPath(const LinkedList<HexCoor>& path);
  void ArmFrameStep(int milliseconds);
  void OnSpeedCommand(int milliseconds);
  void OnPauseCommand();
  bool SpeedCommandsApply() const;
  // The phasing side is the computer's, or the player handed it the phase.
  bool ComputerPlaysPhasingSide() const;
  void OnCharHook(wxKeyEvent& event);
  // The steps end without a trace: a new game replaces the one they played.
  void DropAILoop();
  TripFireShow WindowFireShow(bool reselect, bool scroll);

  // What the window shows before and after each fire of ResolveTripFires.
  void ShowFireBefore(const TripFireShot& shot, bool scroll);
  void ShowFireAfter(const TripFireShot& shot, const CharString& result, const CharString& supplyLines, bool reselect);
  // Waits one report interval under the wait cursor, so that the text on the map is read.
  void WaitReportInterval();

  OrderDialog* orderWindow_ = nullptr;  // a window of the frame
  AIAction* actionWindow_ = nullptr;
  std::unique_ptr<ComputerTurn> turn_;
  FrameTimer stepTimer_;
  std::optional<WaitCursor> waitCursor_;
  AIStage stage_ = AIStage::Finished;
  bool activated_ = false;
};
