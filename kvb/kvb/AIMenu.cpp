#include "kvb/kvb/AIMenu.h"

#include <wx/utils.h>

#include "common/xmfc/MessagePump.h"
#include "common/xmfc/WaitCursor.h"
#include "kvb/kvb/HexInfo.h"
#include "kvb/src/Ai/Control.h"
#include "kvb/src/Units/state/ControlMode.h"
#include "kvb/src/rules/TripFireSequence.h"

AIMenu::AIMenu(bool campaign, int campaignSide) : ModemMenu(campaign, campaignSide) {
  BindSideCommands();
  BindOrderCommands();
}

void AIMenu::CreateChildDialogs() {
  ModemMenu::CreateChildDialogs();
  CreateOrderWindow();
}

void AIMenu::DestroyChildDialogs() {
  DestroyOrderWindow();
  ModemMenu::DestroyChildDialogs();
}

void AIMenu::HideCommandWindows() {
  ModemMenu::HideCommandWindows();
  HideOrderWindow();
}

void AIMenu::GetStatusText(CharString& text) { ModemMenu::GetStatusText(text); }

void AIMenu::StartAI() {
  if (OfferOrdersForDecision()) return;
}

void AIMenu::StartAIIfComputerSide() {
  if (Game().ControlMode(Game().turnState.side) != kManualControl) StartAI();
}

void AIMenu::OnActivateAI() {}

void AIMenu::ResetAISpeed() {}

bool AIMenu::CheckTripFire(HexCoor firer, HexCoor target, bool reselect) {
  Control& game = Game();
  const bool pending = firer == HexCoor(-1, -1) ? game.CheckTripFire(target.x, target.y)
                                                 : game.SetupTripFire(firer.x, firer.y, target.x, target.y);
  if (!pending) return false;
  ResolveTripFires(reselect, false);
  return true;
}

// The computer opponent does not run yet, so the phasing side plays under manual control
// unless its control mode says otherwise.
void AIMenu::ResolveTripFires(bool reselect, bool scroll) {
  Control& game = Game();
  const bool manual = game.ControlMode(game.turnState.side) == kManualControl;
  TripFireShow show;
  show.before = [&](const TripFireShot& shot, bool first) {
    if (View().hexText.Length() != 0 && (manual || !first)) WaitReportInterval();
    ShowFireBefore(shot, scroll);
  };
  show.after = [&](const TripFireShot& shot, const CharString& result, const CharString& supplyLines) {
    ShowFireAfter(shot, result, supplyLines, reselect);
  };
  ::ResolveTripFires(game, show);
  if (!manual) WaitReportInterval();
}

void AIMenu::ShowFireBefore(const TripFireShot& shot, bool scroll) {
  View().ShowHexText("", -1, -1, false);
  if (scroll) {
    ScrollToHex(shot.target.x, shot.target.y, kCentreScroll);
    PostHexUnitsWithSpotting(shot.target.x, shot.target.y);
  }
  RedrawHex(shot.firer.x, shot.firer.y);
  ShowFireEffectAt(shot.firer.x, shot.firer.y, shot.firerPosition, shot.target.x, shot.target.y);
}

void AIMenu::ShowFireAfter(const TripFireShot& shot, const CharString& result, const CharString& supplyLines,
                           bool reselect) {
  const HexCoor firer = shot.firer;
  const HexCoor target = shot.target;
  if (reselect) SetCurrentHexSelect(target.x, target.y, Panel().SelectedRows());
  ClearFireMarks(firer.x, firer.y, target.x, target.y);
  PostFire(shot.firerPosition, firer.x, firer.y, target.x, target.y);
  ShowReport(result, "Fire Report", target.x, target.y);
  PostReport(Game().onMapResults ? result : result + supplyLines, target.x, target.y);
  RedrawChanges();
  PumpMessages();
}

void AIMenu::WaitReportInterval() {
  const WaitCursor wait;
  wxMilliSleep(static_cast<unsigned long>(CurrentReportSettings().Interval()));
}
