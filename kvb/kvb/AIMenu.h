#pragma once

#include "kvb/kvb/ModemMenu.h"
#include "kvb/src/Units/map/HexCoor.h"

class OrderDialog;
struct SideModeCommand;
struct TripFireShot;
class wxUpdateUIEvent;

// The layer of the A/I menu: who controls each side and the computer opponent's steps.
//
// Its work is spread over files by topic: the step loop, its speeds and the status line
// (AIMenu.cpp), the side modes, advantage and auto defensive fire commands
// (AIMenuSides.cpp), the order window of command control (AIMenuOrders.cpp).
class AIMenu : public ModemMenu {
public:
  AIMenu(bool campaign, int campaignSide);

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

  // Units entered the target hex, or fired from it: opportunity fire is drawn against them
  // from any enemy hex, or from the firer hex when one is given, and shown. True when a
  // fire took place. With reselect the target becomes the current hex afterwards.
  bool CheckTripFire(HexCoor firer, HexCoor target, bool reselect);

protected:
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

public:
  // Made with the child dialogs, hidden between decisions.
  OrderDialog* OrderWindow() const { return orderWindow_; }

private:
  // The order window's show callback: the selected order on the map, scrolled to its
  // organisation; a blank order once the window no longer waits.
  void ShowSelectedOrder();
  // Its place callback: the edited orders go to the game, and command 911 resumes the
  // steps once the window is down.
  void PlaceEditedOrders();
  void OnOrdersPlaced();

  OrderDialog* orderWindow_ = nullptr;  // a window of the frame

private:
  // What the window shows before and after each fire of ResolveTripFires.
  void ShowFireBefore(const TripFireShot& shot, bool scroll);
  void ShowFireAfter(const TripFireShot& shot, const CharString& result, const CharString& supplyLines, bool reselect);
  // Waits one report interval under the wait cursor, so that the text on the map is read.
  void WaitReportInterval();
};
