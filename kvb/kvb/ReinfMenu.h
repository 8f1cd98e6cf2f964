#pragma once

#include <memory>

#include "common/addons/Callback.h"
#include "kvb/kvb/AIMenu.h"
#include "kvb/src/Units/map/HexCoor.h"

class ArrivedDialog;
class ReleaseDialog;
class ScheduleDialog;
class WithdrawDialog;
class wxDialog;

// The layer of the Units menu: the scheduled, arrived, released and withdrawn units.
class ReinfMenu : public AIMenu {
public:
  ReinfMenu(bool campaign, int campaignSide);

  void CreateChildDialogs() override;
  void DestroyChildDialogs() override;
  void OrderOfBattleReplaced() override;

  // For the Next command while the phasing side has arrived groups to place: shows the
  // Arrived list; true when the player ends it with OK, after the placement of the group
  // chosen then, if any.
  bool ShowArrivedForPlacing();
  // Places the group of the Arrived list's selected row on the map; a refusal goes to the
  // status line and the group stays. The list closes after the last group.
  void PlaceSelectedArrival();

  ScheduleDialog& Scheduled() const { return *scheduleDialog_; }
  ArrivedDialog& Arrived() const { return *arrivedDialog_; }
  ReleaseDialog& Releases() const { return *releaseDialog_; }
  WithdrawDialog& Withdrawals() const { return *withdrawDialog_; }

protected:
  // The layers' dialogs are made once and go with the frame's child dialogs.
  template <class Dialog>
  static void DestroyDialog(Dialog*& dialog) {
    if (dialog) dialog->Destroy();
    dialog = nullptr;
  }
  template <class Frame>
  static std::unique_ptr<Callbackk> MakeCallback(Frame* frame, void (Frame::*method)()) {
    return std::make_unique<ClassCallbackk<Frame>>(frame, method);
  }

  // Brings a hex of the map into view and makes it current; nothing for a hex off the map.
  void GoToPlace(HexCoor hex);

private:
  void ShowScheduledHex();
  void ShowReleaseUnit();
  void ShowWithdrawalUnit();
  void ShowItemSchedule(wxDialog& dialog, const char* remoteRefusal);

  ScheduleDialog* scheduleDialog_ = nullptr;
  ArrivedDialog* arrivedDialog_ = nullptr;
  ReleaseDialog* releaseDialog_ = nullptr;
  WithdrawDialog* withdrawDialog_ = nullptr;
};
